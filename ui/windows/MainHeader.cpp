// The header editor's two handlers: the load on every file-list selection
// and the write on "&Change".

#include "ui/windows/Main.h"

#include "core/files/CheckedFile.h"
#include "core/image/FirstWord.h"
#include "core/image/HeaderCodec.h"
#include "core/strings/ScanReading.h"
#include "core/files/PathRules.h"
#include "ui/windows/Cartridge.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/FieldAccess.h"
#include "ui/qt/TextCodec.h"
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

void THauptF::FileListBox1DblClick()
{
    RunGuarded(this, [this] {
        ClearHeaderFields();
        ui_->GateReason->clear();
        loaded_.reset();
        proposedOutput_.clear();
        proposedFor_.clear();
        const std::string image = SelectedImage();
        auto file = core::CheckedFile::OpenExisting(image);
        ui_->Dateiname->SetFileName(PathToQt(core::FileNamePart(image)));
        // The String Parser reads a file of a known order readably from the
        // start; the user may still tick or clear the box.
        if (const auto flip = core::ReadableByteFlip(core::FirstWordOrder(file)))
            ui_->FlipChr->setChecked(*flip);

        core::ImageSnapshot shown{image, file.Size(), std::nullopt, file.Identity()};
        const auto sizeName = core::SizeName(shown.size);
        // An image of any size whose first word tells its order gets an
        // output proposed too, as an 8 or 16 MiB one always did.
        if (sizeName || core::FirstWordOrder(file) != core::ByteOrder::Unknown)
            ProposeOutput(image);
        if (!sizeName) {
            // The fields stay empty; the page says why, and where to look instead.
            ui_->GateReason->setText(
                QStringLiteral("Only 8 MiB and 16 MiB images can be edited here; the Cartridge window shows this one."));
            file.Close();
            loaded_ = std::move(shown);
            return;
        }
        ui_->ProgressBar1->SetMaximum(shown.size);
        SetFieldString(ui_->CartSize, *sizeName);

        shown.header = core::ReadHeaderImage(file);
        const core::HeaderFields fields = core::ReadHeader(
            *shown.header, [this](const std::string& name) { SetFieldString(ui_->CartName, name); });
        SetFieldString(ui_->Manufact, fields.manufacturer);
        SetFieldString(ui_->CartID, fields.cartId);
        SetFieldString(ui_->Country, fields.country);
        file.Close();
        loaded_ = std::move(shown);
    });
    // The Cartridge window follows every load, also one the header editor
    // refused (a read-only file, a lock): it only reads.
    cartridge_.ShowFile(SelectedImage());
}

void THauptF::Button2Click()
{
    bool reload = false;
    RunGuarded(this, [this, &reload] {
        const std::string image = SelectedImage();
        if (image.empty())
            throw core::FileError(core::FileCause::NoFileSelected, image);
        if (!loaded_ || loaded_->path != image)
            throw core::FileError(core::FileCause::HeaderNotLoaded, image);
        const auto typedName = StorableFieldString(ui_->CartName);
        const auto cartId = StorableFieldString(ui_->CartID);
        if (!typedName || !cartId)
            throw core::FileError(core::FileCause::Unstorable, image);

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
        FileListBox1DblClick();
}
