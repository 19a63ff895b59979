// "&Search": the string search.

#include "ui/windows/Main.h"

#include "core/files/PathRules.h"
#include "core/numbers/IntegerText.h"
#include "core/tasks/ImageSearch.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/strbox.h"
#include "ui_Main.h"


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
    RunGuarded(this, [this] {
        strings_.ShowEmpty();
        core::ImageSearch search;
        search.allowed = core::AllowedChars::Build(ui_->NumberChr->isChecked(), ui_->SpecialChr->isChecked());
        search.minimum = core::TextToInteger(ControlText(ui_->NumChars->Text()).toStdString());
        search.byteFlip = ui_->FlipChr->isChecked();
        search.image = SelectedLocation();
        // Beside the image's file: an archive's directory for an image inside it.
        const std::string exportName = PathFromQt(ControlText(ui_->ExportChr->text()));
        if (!exportName.empty())
            search.exportPath = core::ExportPath(search.image.path, exportName);

        const ListCatchUp catchUp(strings_);
        core::SearchImage(
            search, [this](std::string_view line) { strings_.AppendLine(line); }, [this] { strings_.CatchUpIfDue(); });
    });
}
