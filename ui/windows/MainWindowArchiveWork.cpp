// The main window's work on the worker: what it shows while that runs,
// what it puts back after, Esc, and the handlers that wait for it.

#include "ui/windows/MainWindow.h"

#include "core/archive/PackedImage.h"
#include "ui/qt/ErrorReport.h"
#include "ui/windows/FileBrowser.h"
#include "ui_MainWindow.h"

#include <algorithm>

void MainWindow::connectArchiveWork()
{
    connect(&cancelKey_, &CancelKey::Pressed, this, &MainWindow::cancelArchiveWork);
    connect(&archiveWork_, &ArchiveWork::Progress, this, [this](quint64 done, quint64 total, bool own) {
        barReported_ = own;
        if (total != ui_->progressBar->Maximum())
            ui_->progressBar->SetMaximum(total);
        ui_->progressBar->SetPosition(done);
    });
    connect(&archiveWork_, &ArchiveWork::Idle, this, &MainWindow::runWaitingHandlers);
    // The reading of a selection another directory took the place of.
    connect(browser_, &FileBrowser::directoryShown, this, [this] { dropSelectionRead(); });
}

bool MainWindow::readsAnArchive(const core::ImageLocation& image)
{
    if (image.InsideArchive())
        return true;
    try {
        return core::IsListedArchive(image.path);
    } catch (const core::FileError&) {
        return false; // the handler's own open says why
    }
}

void MainWindow::beginArchiveWork(ArchiveTask task)
{
    task_ = task;
    barMaximumBefore_ = ui_->progressBar->Maximum();
    barPositionBefore_ = ui_->progressBar->Position();
    barReported_ = false;
    fileNameBefore_ = ui_->fileNameLabel->text();
    cancelKey_.Arm();
}

void MainWindow::endArchiveWork(const QString& note)
{
    cancelKey_.Disarm();
    task_ = ArchiveTask::None;
    // How far a reading came into its archive is no position of the bar's
    // own: it goes back to what it showed. What a conversion wrote stays,
    // as it does after one of a file.
    if (!barReported_ || !note.isEmpty()) {
        ui_->progressBar->SetMaximum(barMaximumBefore_);
        ui_->progressBar->SetPosition(barPositionBefore_);
    }
    if (!note.isEmpty())
        ui_->progressBar->ShowNote(note);
}

void MainWindow::cancelArchiveWork()
{
    dropWaitingClicks();
    archiveWork_.Cancel();
}

void MainWindow::runOrWait(bool load, std::function<void()> handler)
{
    // A selection being read gives way to the next one.
    if (!archiveWork_.Running() || (load && task_ == ArchiveTask::Selection)) {
        handler();
        return;
    }
    // One load reads the list as it stands by then.
    const bool loadWaits = std::any_of(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return w.load; });
    if (!load || !loadWaits)
        waiting_.push_back({load, std::move(handler)});
}

core::ImageLocation MainWindow::asLoaded(const core::ImageLocation& clicked) const
{
    return !clicked.path.empty() && clicked.path == selected_.path ? selected_ : clicked;
}

void MainWindow::runWaitingHandlers()
{
    while (!archiveWork_.Running() && !waiting_.empty()) {
        const Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        next.handler();
    }
}

void MainWindow::dropWaitingClicks()
{
    std::erase_if(waiting_, [](const Waiting& w) { return !w.load; });
}
