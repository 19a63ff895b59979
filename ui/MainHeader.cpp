// The header editor's two handlers: the load on every file-list selection
// and the write on "&Change".

#include "ui/Main.h"

#include "core/CheckedFile.h"
#include "core/HeaderCodec.h"
#include "core/PathRules.h"
#include "ui/ErrorReport.h"
#include "ui/FieldAccess.h"
#include "ui/TextCodec.h"

// Reaches the fields through the global HauptF, which must be set by then; Dateiname and the
// progress bar keep what they show.
void ClearHeaderFields()
{
    SetFieldString(HauptF->CartName, "");
    SetFieldString(HauptF->CartID, "");
    SetFieldString(HauptF->Manufact, "");
    SetFieldString(HauptF->Country, "");
    SetFieldString(HauptF->CartSize, "");
    SetFieldString(HauptF->IntelName, "");
}

// Runs on each Click of the file list, so a single selection is enough to load.
void THauptF::FileListBox1DblClick()
{
    RunGuarded([this] {
        // Cleared before the open, so a file that cannot be opened or has no size name leaves
        // empty fields, not the previous file's values.
        ClearHeaderFields();
        const std::string image = SelectedImage();
        auto file = core::CheckedFile::OpenExisting(image);
        Dateiname->setText(PathToQt(core::FileNamePart(image)));

        const std::uint64_t size = file.Size();
        const auto sizeName = core::SizeName(size);
        if (!sizeName) {
            file.Close();
            return;
        }
        ProgressBar1->SetMaximum(size);
        SetFieldString(CartSize, *sizeName);
        IntelName->setText(PathToQt(core::ProposedOutputPath(image)));

        // CartName is filled by the callback from inside ReadHeader; the other three fields wait
        // for its return.
        const core::HeaderFields fields = core::ReadHeader(
            file, [this](const std::string& name) { SetFieldString(CartName, name); });
        SetFieldString(Manufact, fields.manufacturer);
        SetFieldString(CartID, fields.cartId);
        SetFieldString(Country, fields.country);
        file.Close();
    });
}

// Writes name, ID and country back to the selected file; Manufact and CartSize are not passed on.
// A size that fails the gate ends it with nothing written.
void THauptF::Button2Click()
{
    RunGuarded([this] {
        const std::string image = SelectedImage();
        auto file = core::CheckedFile::OpenExisting(image);
        Dateiname->setText(PathToQt(core::FileNamePart(image)));
        if (!core::PassesSizeGate(file.Size())) {
            file.Close();
            return;
        }
        file.Seek(core::HeaderStart);
        // A short name is filled up in the field itself, so the write below takes the filled text
        // and the user sees it.
        if (FieldString(CartName).size() < core::FilledNameLength)
            SetFieldString(CartName, core::FilledName(FieldString(CartName)));
        core::WriteHeader(file, FieldString(CartName), FieldString(CartID), FieldString(Country));
        file.Close();
    });
}
