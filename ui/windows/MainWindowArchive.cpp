// The selection of an archive: listed, and its image's start read, on the
// worker; the chooser between the two where it holds several images.

#include "ui/windows/MainWindow.h"
#include "texts/FailureTexts.h"

#include "core/archive/PackedImage.h"
#include "core/files/PathRules.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/FileBrowser.h"
#include "ui/windows/HeaderEditorPage.h"
#include "ui/windows/ImageChooser.h"
#include "ui_MainWindow.h"

// What the worker read of the archive selected.
struct MainWindow::ArchiveRead {
    core::OfferedImages offered;
    core::ImageLocation image;             // the image read, where it read one
    core::CartridgeImage start;            // its start, as the Cartridge window reads it
    std::optional<core::FileError> unread; // why that start could not be read
};

// Reads the image's start, or keeps why it could not; a cancel goes on.
void MainWindow::readImageStart(ArchiveRead& read)
{
    try {
        core::ReadCartridgeImage(read.image, read.start);
    } catch (const core::FileError& failure) {
        if (failure.cause() == core::FileCause::Cancelled)
            throw;
        read.unread = failure;
    }
}

void MainWindow::readArchiveSelection(const std::string& path)
{
    // The entry to go back to when the reading is cancelled: the one loaded.
    const std::string loadedName = core::FileNamePart(selected_.path);
    entryBefore_ = core::JoinDirectoryAndName(browser_->shownDirectory(), loadedName) == selected_.path ? loadedName
                                                                                                        : std::string();
    beginArchiveWork(ArchiveTask::Selection);
    ui_->fileNameLabel->SetFileName(PathToQt(core::FileNamePart(path)));
    auto read = std::make_shared<ArchiveRead>();
    archiveWork_.Start(
        [path, read](ArchiveWork::Job&) {
            read->offered = core::ListImages(path);
            if (read->offered.images.size() == 1) {
                // An archive of one image: its start at once, on the worker.
                read->image = core::LocationOf(read->offered, read->offered.images.front());
                readImageStart(*read);
            }
        },
        [this, path, read](std::exception_ptr failure) { archiveListed(path, *read, failure); });
}

void MainWindow::archiveListed(const std::string& path, ArchiveRead& read, std::exception_ptr failure)
{
    if (ArchiveWork::WasCancelled(failure)) {
        selectionCancelled();
        return;
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const core::FileError& why) {
            // Reported as any failed load is; the Cartridge window shows the
            // archive as a file, and why.
            selectArchiveAlone(path, why, true);
            return;
        } catch (const std::exception& other) {
            endArchiveWork();
            forgetLoad();
            selected_ = core::FileLocation(path);
            ShowErrorReport(this, other);
            cartridge_.showImage(selected_);
            return;
        }
    }
    const std::vector<core::ArchiveMember>& images = read.offered.images;
    if (images.empty()) {
        selectArchiveAlone(path, core::FileError(core::FileCause::NoImageInArchive, path), false);
        return;
    }
    if (images.size() == 1) {
        selectArchivedImage(read.image, read);
        return;
    }
    // Of several, the one the user chooses; Cancel chooses none.
    const std::optional<core::ArchiveMember> chosen =
        ImageChooser::choose(this, PathToQt(core::FileNamePart(path)), images);
    if (task_ != ArchiveTask::Selection)
        return; // the archive went from its directory meanwhile
    if (!chosen) {
        selectArchiveAlone(path, core::FileError(core::FileCause::SeveralImages, path), false);
        return;
    }
    readChosenImage(core::LocationOf(read.offered, *chosen));
}

void MainWindow::readChosenImage(const core::ImageLocation& image)
{
    auto read = std::make_shared<ArchiveRead>();
    read->image = image;
    archiveWork_.Start([read](ArchiveWork::Job&) { readImageStart(*read); },
                       [this, read](std::exception_ptr failure) {
                           if (ArchiveWork::WasCancelled(failure))
                               selectionCancelled();
                           else
                               selectArchivedImage(read->image, *read);
                       });
}

void MainWindow::selectArchiveAlone(const std::string& path, const core::FileError& why, bool report)
{
    endArchiveWork();
    forgetLoad();
    selected_ = core::FileLocation(path);
    ui_->fileNameLabel->SetFileName(PathToQt(core::FileNamePart(path)));
    if (report) {
        ShowErrorReport(this, why);
    } else {
        // Said without a box, so that arrowing through a folder stops nowhere.
        headerEditor_->showWhyEmpty(texts::FileCauseText(why.cause()));
    }
    cartridge_.showImage(selected_, why);
}

void MainWindow::selectArchivedImage(const core::ImageLocation& image, ArchiveRead& read)
{
    endArchiveWork();
    forgetLoad();
    selected_ = image;
    ui_->fileNameLabel->SetFileName(PathToQt(core::FileNamePart(image.path)));
    if (read.unread) {
        ShowErrorReport(this, *read.unread);
        cartridge_.showUnread(image, *read.unread);
        return;
    }
    RunGuarded(this, [&] { loadMemberHeader(image, read.start); });
    cartridge_.showRead(image, std::move(read.start));
}

void MainWindow::selectionCancelled()
{
    endArchiveWork(tr("Reading cancelled; nothing was selected."));
    ui_->fileNameLabel->SetFileName(fileNameBefore_);
    // The file loaded before went from its directory meanwhile: its fields go too.
    if (!browser_->reselect(entryBefore_) && !entryBefore_.empty())
        selectedFileVanished(core::JoinDirectoryAndName(browser_->shownDirectory(), entryBefore_));
}

void MainWindow::dropSelectionRead()
{
    if (task_ != ArchiveTask::Selection)
        return;
    archiveWork_.Drop();
    dropWaitingClicks();
    endArchiveWork();
    ui_->fileNameLabel->SetFileName(fileNameBefore_);
}
