// The selection of an archive: listed, and its image's start read, on the
// worker; the chooser between the two where it holds several images.

#include "ui/windows/Main.h"
#include "texts/FailureTexts.h"

#include "core/archive/PackedImage.h"
#include "core/files/PathRules.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/Cartridge.h"
#include "ui/windows/ImageChooser.h"
#include "ui_Main.h"

// What the worker read of the archive selected.
struct THauptF::ArchiveRead {
    core::OfferedImages offered;
    core::ImageLocation image;             // the image read, where it read one
    core::CartridgeImage start;            // its start, as the Cartridge window reads it
    std::optional<core::FileError> unread; // why that start could not be read
};

// Reads the image's start, or keeps why it could not; a cancel goes on.
void THauptF::ReadImageStart(ArchiveRead& read)
{
    try {
        core::ReadCartridgeImage(read.image, read.start);
    } catch (const core::FileError& failure) {
        if (failure.cause() == core::FileCause::Cancelled)
            throw;
        read.unread = failure;
    }
}

void THauptF::ReadArchiveSelection(const std::string& path)
{
    // The entry to go back to when the reading is cancelled: the one loaded.
    const std::string loadedName = core::FileNamePart(selected_.path);
    entryBefore_ = core::JoinDirectoryAndName(ui_->FileListBox1->Directory(), loadedName) == selected_.path
        ? loadedName
        : std::string();
    BeginArchiveWork(ArchiveTask::Selection);
    ui_->Dateiname->SetFileName(PathToQt(core::FileNamePart(path)));
    auto read = std::make_shared<ArchiveRead>();
    archiveWork_.Start(
        [path, read](TArchiveWork::Job&) {
            read->offered = core::ListImages(path);
            if (read->offered.images.size() == 1) {
                // An archive of one image: its start at once, on the worker.
                read->image = core::LocationOf(read->offered, read->offered.images.front());
                ReadImageStart(*read);
            }
        },
        [this, path, read](std::exception_ptr failure) { ArchiveListed(path, *read, failure); });
}

void THauptF::ArchiveListed(const std::string& path, ArchiveRead& read, std::exception_ptr failure)
{
    if (TArchiveWork::WasCancelled(failure)) {
        SelectionCancelled();
        return;
    }
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const core::FileError& why) {
            // Reported as any failed load is; the Cartridge window shows the
            // archive as a file, and why.
            SelectArchiveAlone(path, why, true);
            return;
        } catch (const std::exception& other) {
            EndArchiveWork();
            ForgetLoad();
            selected_ = core::FileLocation(path);
            ShowErrorReport(this, other);
            cartridge_.ShowImage(selected_);
            return;
        }
    }
    const std::vector<core::ArchiveMember>& images = read.offered.images;
    if (images.empty()) {
        SelectArchiveAlone(path, core::FileError(core::FileCause::NoImageInArchive, path), false);
        return;
    }
    if (images.size() == 1) {
        SelectArchivedImage(read.image, read);
        return;
    }
    // Of several, the one the user chooses; Cancel chooses none.
    const std::optional<core::ArchiveMember> chosen
        = TImageChooser::Choose(this, PathToQt(core::FileNamePart(path)), images);
    if (task_ != ArchiveTask::Selection)
        return; // the archive went from its directory meanwhile
    if (!chosen) {
        SelectArchiveAlone(path, core::FileError(core::FileCause::SeveralImages, path), false);
        return;
    }
    ReadChosenImage(core::LocationOf(read.offered, *chosen));
}

void THauptF::ReadChosenImage(const core::ImageLocation& image)
{
    auto read = std::make_shared<ArchiveRead>();
    read->image = image;
    archiveWork_.Start([read](TArchiveWork::Job&) { ReadImageStart(*read); },
                       [this, read](std::exception_ptr failure) {
                           if (TArchiveWork::WasCancelled(failure))
                               SelectionCancelled();
                           else
                               SelectArchivedImage(read->image, *read);
                       });
}

void THauptF::SelectArchiveAlone(const std::string& path, const core::FileError& why, bool report)
{
    EndArchiveWork();
    ForgetLoad();
    selected_ = core::FileLocation(path);
    ui_->Dateiname->SetFileName(PathToQt(core::FileNamePart(path)));
    if (report) {
        ShowErrorReport(this, why);
    } else {
        // Said without a box, so that arrowing through a folder stops nowhere.
        ui_->GateReason->setText(texts::FileCauseText(why.cause()));
    }
    cartridge_.ShowImage(selected_, why);
}

void THauptF::SelectArchivedImage(const core::ImageLocation& image, ArchiveRead& read)
{
    EndArchiveWork();
    ForgetLoad();
    selected_ = image;
    ui_->Dateiname->SetFileName(PathToQt(core::FileNamePart(image.path)));
    if (read.unread) {
        ShowErrorReport(this, *read.unread);
        cartridge_.ShowUnread(image, *read.unread);
        return;
    }
    RunGuarded(this, [&] { LoadMemberHeader(image, read.start); });
    cartridge_.ShowRead(image, std::move(read.start));
}

void THauptF::SelectionCancelled()
{
    EndArchiveWork(tr("Reading cancelled; nothing was selected."));
    ui_->Dateiname->SetFileName(fileNameBefore_);
    // The file loaded before went from its directory meanwhile: its fields go too.
    if (!ui_->FileListBox1->Reselect(entryBefore_) && !entryBefore_.empty())
        SelectedFileVanished(core::JoinDirectoryAndName(ui_->FileListBox1->Directory(), entryBefore_));
}

void THauptF::DropSelectionRead()
{
    if (task_ != ArchiveTask::Selection)
        return;
    archiveWork_.Drop();
    DropWaitingClicks();
    EndArchiveWork();
    ui_->Dateiname->SetFileName(fileNameBefore_);
}
