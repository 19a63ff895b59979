#include "ui/qt/DatabaseReport.h"
#include "texts/FailureTexts.h"

#include "texts/DatabaseTexts.h"
#include "ui/qt/DatabaseFolder.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/TextCodec.h"

#include <QApplication>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>

namespace {

// A window system that puts the keyboard into every window shown, whatever
// the window asks, does so as it maps it: an activation that soon after the
// showing is the window system's, not the user's.
constexpr qint64 ActivatedByShowingMilliseconds = 500;

} // namespace

DatabaseReport::DatabaseReport(QWidget* main)
    : QMessageBox(QMessageBox::Critical, ApplicationTitle(), QString(), QMessageBox::Ok, main), main_(main)
{
    setObjectName(QStringLiteral("DatabaseReport"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    QPushButton* folder = addButton(tr("&Databases..."), QMessageBox::ActionRole);
    connect(folder, &QPushButton::clicked, this, [this] { ShowDatabaseFolder(main_); });
    placement_.Beside(main);
}

void DatabaseReport::Tell(const std::vector<core::DatabaseFailure>& failures)
{
    QStringList lines;
    for (const core::DatabaseFailure& failure : failures)
        lines.append(texts::DatabaseFailureLine(PathToQt(failure.fileName), texts::FailureCause(failure.failure)));
    setText(texts::DatabasesLeftOut(failures.size()));
    setInformativeText(lines.join(QLatin1Char('\n')));
    if (isVisible())
        return;
    // At the start, before any window is active, the keys are the main
    // window's.
    typingIn_ = QApplication::activeWindow() ? QApplication::activeWindow() : main_.data();
    shownFor_.start();
    show();
}

void DatabaseReport::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    // Sized for its text now, before the window system shows it.
    if (!event->spontaneous())
        placement_.Shown(this);
}

bool DatabaseReport::event(QEvent* event)
{
    // A click on the box, later, gives it the keys; the window system's
    // activation at its showing goes back to where the user was typing.
    if (event->type() == QEvent::WindowActivate && shownFor_.isValid()
        && shownFor_.elapsed() < ActivatedByShowingMilliseconds) {
        shownFor_.invalidate();
        if (typingIn_ && typingIn_->isVisible())
            typingIn_->activateWindow();
    }
    return QMessageBox::event(event);
}
