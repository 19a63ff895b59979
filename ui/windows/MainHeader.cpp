// The header editor's two handlers: the load on every file-list selection
// and the write on "&Change".

#include "ui/windows/Main.h"
#include "texts/FailureTexts.h"

#include "core/archive/PackedImage.h"
#include "core/cartridge/HeaderCodec.h"
#include "core/files/ByteSource.h"
#include "core/files/CheckedFile.h"
#include "core/files/PathRules.h"
#include "core/image/FirstWord.h"
#include "core/strings/ScanReading.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/FieldAccess.h"
#include "ui/qt/TextCodec.h"
#include "ui/qt/WindowRefusal.h"
#include "texts/WindowTexts.h"
#include "ui/windows/Cartridge.h"
#include "ui_Main.h"

void THauptF::ClearHeaderFields()
{
    SetFieldString(ui_->CartName, "");
    SetFieldString(ui_->CartID, "");
    SetFieldString(ui_->Manufact, "");
    SetFieldString(ui_->Country, "");
    SetFieldString(ui_->CartSize, "");
    SetFieldString(ui_->IntelName, "");
}

void THauptF::ForgetLoad()
{
    ClearHeaderFields();
    ui_->GateReason->clear();
    loaded_.reset();
    proposedOutput_.clear();
    proposedFor_ = {};
}

void THauptF::FileListBox1DblClick()
{
    RunOrWait(true, [this] { LoadSelection(); });
}

void THauptF::LoadSelection()
{
    DropSelectionRead();
    const std::string path = SelectedImage();
    std::exception_ptr unreadable;
    bool archive = false;
    try {
        archive = core::IsListedArchive(path);
    } catch (...) {
        unreadable = std::current_exception();
    }
    if (archive) {
        ReadArchiveSelection(path);
        return;
    }
    // Any other file loads at once, on this thread, as it always did.
    RunGuarded(this, [&] {
        ForgetLoad();
        selected_ = core::FileLocation(path);
        if (unreadable)
            std::rethrow_exception(unreadable);
        LoadFileHeader(path);
    });
    // The Cartridge window follows every load, also one the header editor
    // refused (a read-only file, a lock): it only reads.
    cartridge_.ShowImage(selected_);
}

void THauptF::SelectedFileVanished(const std::string& path)
{
    DropSelectionRead();
    ForgetLoad();
    selected_ = {};
    // Gone with its directory, the list's reason stands for it.
    const QString unreadable = ui_->FileListBox1->Unreadable();
    ui_->Dateiname->SetFileName(unreadable.isEmpty()
                                    ? texts::FileCauseText(core::FileCause::NotFound)
                                    : unreadable);
    cartridge_.ShowImage(core::FileLocation(path));
}

void THauptF::LoadFileHeader(const std::string& image)
{
    auto file = core::CheckedFile::OpenExisting(image);
    ui_->Dateiname->SetFileName(PathToQt(core::FileNamePart(image)));
    core::FileSource source(file);
    ShowHeader({image, file.Size(), std::nullopt, file.Identity()}, core::FirstWordOrder(file), source);
    file.Close();
}

void THauptF::LoadMemberHeader(const core::ImageLocation& image, const core::CartridgeImage& start)
{
    // The start the worker read serves the header too: the image is not
    // unpacked again.
    core::MemorySource source(start.stored, core::NameOf(image));
    ui_->Dateiname->SetFileName(PathToQt(core::FileNamePart(image.path)) + QStringLiteral(" \u00BB ")
                                + QString::fromStdString(image.member->path));
    ShowHeader({image.path, image.member->size.value_or(0), std::nullopt, {}}, image.member->order, source);
    // The fields show what the image holds; Change writes nothing into it.
    if (loaded_ && loaded_->header)
        ui_->GateReason->setText(texts::FileCauseText(core::FileCause::InsideArchive));
}

void THauptF::ShowHeader(core::ImageSnapshot shown, core::ByteOrder firstWord, core::ByteSource& image)
{
    // The String Parser reads a file of a known order readably from the
    // start; the user may still tick or clear the box.
    if (const auto flip = core::ReadableByteFlip(firstWord))
        ui_->FlipChr->setChecked(*flip);
    const auto sizeName = core::SizeName(shown.size);
    // An image of any size whose first word tells its order gets an
    // output proposed too, as an 8 or 16 MiB one always did.
    if (sizeName || firstWord != core::ByteOrder::Unknown)
        ProposeOutput(SelectedLocation());
    if (!sizeName) {
        // The fields stay empty; the page says why, and where to look instead.
        ui_->GateReason->setText(texts::HeaderGateText());
        loaded_ = std::move(shown);
        return;
    }
    ui_->ProgressBar1->SetMaximum(shown.size);
    SetFieldString(ui_->CartSize, *sizeName);

    shown.header = core::ReadHeaderImage(image);
    const core::HeaderFields fields = core::ReadHeader(
        *shown.header, [this](const std::string& name) { SetFieldString(ui_->CartName, name); });
    SetFieldString(ui_->Manufact, fields.manufacturer);
    SetFieldString(ui_->CartID, fields.cartId);
    SetFieldString(ui_->Country, fields.country);
    loaded_ = std::move(shown);
}

void THauptF::Button2Click()
{
    RunOrWait(false, [this, location = SelectedLocation()] { ChangeHeader(AsLoaded(location)); });
}

void THauptF::ChangeHeader(const core::ImageLocation& location)
{
    bool reload = false;
    RunGuarded(this, [this, &reload, &location] {
        const std::string& image = location.path;
        if (image.empty())
            throw WindowRefusalError(WindowRefusal::NoFileSelected, image);
        core::RefuseInPlaceChange(location);
        if (!loaded_ || loaded_->path != image)
            throw WindowRefusalError(WindowRefusal::HeaderNotLoaded, image);
        const auto typedName = StorableFieldString(ui_->CartName);
        const auto cartId = StorableFieldString(ui_->CartID);
        if (!typedName || !cartId)
            throw WindowRefusalError(WindowRefusal::Unstorable, image);

        auto file = core::CheckedFile::OpenExisting(image);
        ui_->Dateiname->SetFileName(PathToQt(core::FileNamePart(image)));
        try {
            core::CheckStillAsLoaded(*loaded_, file);
        } catch (const core::FileError& failure) {
            reload = failure.cause() == core::FileCause::ChangedSinceLoad;
            throw;
        }
        const std::string name = core::FilledName(*typedName);
        if (name != *typedName)
            SetFieldString(ui_->CartName, name);
        core::HeaderImage header = *loaded_->header;
        core::WriteHeader(header, name, *cartId, FieldString(ui_->Country));
        core::WriteHeaderImage(file, header);
        file.Close();
        loaded_->header = header;
        // The Cartridge window shows the image as it now is.
        cartridge_.ShowFile(image);
    });
    if (reload)
        LoadSelection();
}
