// "&Search": the string search.

#include "ui/windows/Main.h"

#include "core/files/CheckedFile.h"
#include "core/numbers/IntegerText.h"
#include "core/strings/LineStore.h"
#include "core/files/PathRules.h"
#include "core/files/ReplacementFile.h"
#include "core/strings/StringScan.h"
#include "core/strings/StringSearch.h"
#include "core/strings/TextWriter.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/TextCodec.h"
#include "ui_Main.h"
#include "ui/windows/strbox.h"

#include <optional>

namespace {

// A control's text ends at its first zero character.
QString ControlText(const QString& text)
{
    return text.left(text.indexOf(QChar(u'\0')));
}

// However the search ends, the lines listed so far are on screen before
// anything else happens (such as the error report).
class ListCatchUp {
public:
    explicit ListCatchUp(TStringBox& strings) : strings_(strings) {}
    ListCatchUp(const ListCatchUp&) = delete;
    ListCatchUp& operator=(const ListCatchUp&) = delete;
    ~ListCatchUp() { strings_.CatchUp(); }

private:
    TStringBox& strings_;
};

} // namespace

void THauptF::Button3Click()
{
    RunGuarded([this] {
        strings_.ShowEmpty();
        const core::AllowedChars allowed = core::AllowedChars::Build(ui_->NumberChr->isChecked(), ui_->SpecialChr->isChecked());
        const std::int32_t minimum = core::TextToInteger(ControlText(ui_->NumChars->Text()).toStdString());

        const std::string imagePath = SelectedImage();
        core::CheckedFile image = core::CheckedFile::OpenExisting(imagePath);

        // Prepared only once the image is open and locked, so that a name
        // leading to the image fails; an earlier export of that name is
        // replaced only when the new one is whole.
        const std::string exportName = PathFromQt(ControlText(ui_->ExportChr->text()));
        std::optional<core::ReplacementFile> exportFile;
        std::optional<core::TextWriter> exportText;
        if (!exportName.empty()) {
            exportFile.emplace(core::ReplacementFile::Create(core::ExportPath(imagePath, exportName), image));
            exportText.emplace(exportFile->File());
        }
        // The export holds exactly the lines of the list, also when a full
        // list stops the search.
        const auto finishExport = [&] {
            if (exportText) {
                exportText->Flush();
                exportFile->Commit();
            }
        };

        const ListCatchUp catchUp(strings_);
        core::StringScanner scanner(allowed, minimum, [&](std::string_view line) {
            strings_.AppendLine(line);
            if (exportText)
                exportText->WriteLine(line);
        });
        try {
            core::ScanImage(image, ui_->FlipChr->isChecked(), scanner, [this] { strings_.CatchUpIfDue(); });
        } catch (const core::ListFullError&) {
            image.Close();
            finishExport();
            throw;
        }
        image.Close();
        finishExport();
    });
}
