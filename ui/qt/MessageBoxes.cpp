#include "ui/qt/MessageBoxes.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// A box is as wide as its text needs, which for a short message leaves too
// little room in its title bar for the title ("Ca...erk"). The window
// manager draws the bar in a font of its own that the program cannot ask
// for; the desktop's title font, bold, stands in for it. Beside the title
// a bar holds the window's icon and up to three buttons, each about as wide
// as the bar is high, and a margin at either end.
void MakeRoomForTitle(QMessageBox& box)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int bar = metrics.height() + 8;
    const int wide = metrics.horizontalAdvance(box.windowTitle()) + 5 * bar;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    grid->addItem(
        new QSpacerItem(wide - margins.left() - margins.right(), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
        grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

QString ApplicationTitle() { return QStringLiteral("Cartwerk"); }

void ShowModalMessage(QWidget* window, MessageKind kind, const QString& title, const QString& text,
                      const QString& details)
{
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information, title, text,
                    QMessageBox::Ok, window ? window->window() : nullptr);
    box.setObjectName(kind == MessageKind::Error ? QStringLiteral("ErrorReport") : QStringLiteral("InformationBox"));
    if (!details.isEmpty())
        box.setInformativeText(details);
    MakeRoomForTitle(box);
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
    MakeRoomForTitle(box);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint); // as ShowModalMessage's box
    box.exec();
    return box.clickedButton() == accept;
}
