// "&Search": the string search.

#include "ui/Main.h"

#include "core/CheckedFile.h"
#include "core/IntegerText.h"
#include "core/PathRules.h"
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

        // Created only once the image is open and locked, so that a name
        // leading to the image fails without cutting it.
        const std::string exportName = PathFromQt(ControlText(ExportChr->text()));
        std::optional<core::CheckedFile> exportFile;
        std::optional<core::TextWriter> exportText;
        if (!exportName.empty()) {
            exportFile.emplace(core::CheckedFile::Create(core::ExportPath(imagePath, exportName)));
            exportText.emplace(*exportFile);
        }

        const ListCatchUp catchUp;
        core::StringScanner scanner(allowed, minimum, [&](std::string_view line) {
            StringBox->AppendLine(line);
            if (exportText)
                exportText->WriteLine(line);
        });
        core::ScanImage(image, FlipChr->isChecked(), scanner, [] { StringBox->CatchUpIfDue(); });
        image.Close();
        if (exportText) {
            exportText->Flush();
            exportFile->Close();
        }
    });
}
