// "&Search": the string search.

#include "ui/Main.h"

#include "core/CheckedFile.h"
#include "core/IntegerText.h"
#include "core/LineStore.h"
#include "core/PathRules.h"
#include "core/ReplacementFile.h"
#include "core/StringScan.h"
#include "core/StringSearch.h"
#include "core/TextWriter.h"
#include "ui/ErrorReport.h"
#include "ui/TextCodec.h"
#include "ui/strbox.h"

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
    ListCatchUp() = default;
    ListCatchUp(const ListCatchUp&) = delete;
    ListCatchUp& operator=(const ListCatchUp&) = delete;
    ~ListCatchUp() { StringBox->CatchUp(); }
};

} // namespace

void THauptF::Button3Click()
{
    RunGuarded([this] {
        StringBox->ShowEmpty();
        const core::AllowedChars allowed = core::AllowedChars::Build(NumberChr->isChecked(), SpecialChr->isChecked());
        const std::int32_t minimum = core::TextToInteger(ControlText(NumChars->Text()).toStdString());

        const std::string imagePath = SelectedImage();
        core::CheckedFile image = core::CheckedFile::OpenExisting(imagePath);

        // Prepared only once the image is open and locked, so that a name
        // leading to the image fails; an earlier export of that name is
        // replaced only when the new one is whole.
        const std::string exportName = PathFromQt(ControlText(ExportChr->text()));
        std::optional<core::ReplacementFile> exportFile;
        std::optional<core::TextWriter> exportText;
        if (!exportName.empty()) {
            exportFile.emplace(core::ReplacementFile::Create(core::ExportPath(imagePath, exportName)));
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

        const ListCatchUp catchUp;
        core::StringScanner scanner(allowed, minimum, [&](std::string_view line) {
            StringBox->AppendLine(line);
            if (exportText)
                exportText->WriteLine(line);
        });
        try {
            core::ScanImage(image, FlipChr->isChecked(), scanner, [] { StringBox->CatchUpIfDue(); });
        } catch (const core::ListFullError&) {
            image.Close();
            finishExport();
            throw;
        }
        image.Close();
        finishExport();
    });
}
