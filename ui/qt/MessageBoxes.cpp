#include "ui/qt/MessageBoxes.h"

#include <QMessageBox>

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
