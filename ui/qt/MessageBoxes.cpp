#include "ui/qt/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

QString ApplicationTitle()
{
    return QStringLiteral("Cartwerk");
}

void ShowModalMessage(QWidget* window, MessageKind kind, const QString& title, const QString& text, const QString& details)
{
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                    title, text, QMessageBox::Ok, window ? window->window() : nullptr);
    box.setObjectName(kind == MessageKind::Error ? QStringLiteral("ErrorReport")
                                                 : QStringLiteral("InformationBox"));
    if (!details.isEmpty())
        box.setInformativeText(details);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Above the windows that stay on top (the Strings window), which would
    // otherwise cover a box that blocks them all.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

bool AskModalQuestion(QWidget* window, const QString& text, const QString& doIt)
{
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::NoButton,
                    window ? window->window() : nullptr);
    box.setObjectName(QStringLiteral("QuestionBox"));
    QPushButton* accept = box.addButton(doIt, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint); // as ShowModalMessage's box
    box.exec();
    return box.clickedButton() == accept;
}
