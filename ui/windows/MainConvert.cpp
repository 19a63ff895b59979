// "&Convert": the byte-pair conversion of the selected file into the file
// named in the Output field.

#include "ui/windows/Main.h"

#include "core/image/ConvertFile.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/MessageBoxes.h"
#include "ui_Main.h"

void THauptF::Button1Click()
{
    RunGuarded(this, [this] {
        core::FileConversion conversion;
        conversion.inputPath = SelectedImage();
        conversion.outputPath = OutputPath();
        try {
            core::ConvertFile(
                conversion, [this](std::uint64_t total) { ui_->ProgressBar1->SetPosition(total); },
                [this](std::uint64_t size) {
                    ui_->ProgressBar1->SetPosition(0);
                    ui_->ProgressBar1->SetMaximum(size);
                });
        } catch (const core::InputNotOpened& failure) {
            // Whatever keeps the input from being opened, the user sees the
            // one box, with the cause and the file below it, and nothing
            // else happens; every later failure goes to the general report.
            ShowModalMessage(this, MessageKind::Information, QStringLiteral("Information"),
                             QStringLiteral("Cant Open File !"), QString::fromLocal8Bit(failure.what()));
        }
    });
}
