// "&Convert": the byte-pair conversion of the selected file into the file
// named in the Output field.

#include "ui/windows/Main.h"

#include "core/files/CheckedFile.h"
#include "core/image/Convert.h"
#include "core/files/ReplacementFile.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/TextCodec.h"
#include "ui_Main.h"

#include <optional>

void THauptF::Button1Click()
{
    RunGuarded(this, [this] {
        // The input open answers for itself: whatever keeps the file from
        // being opened (none selected, missing, read-only, held elsewhere),
        // the user sees the one box, with the cause and the file below it,
        // and nothing else happens.
        std::optional<core::CheckedFile> input;
        try {
            input.emplace(core::CheckedFile::OpenExisting(SelectedImage()));
        } catch (const core::FileError& failure) {
            ShowModalMessage(this, MessageKind::Information, QStringLiteral("Information"),
                             QStringLiteral("Cant Open File !"), QString::fromLocal8Bit(failure.what()));
            return;
        }

        // The copy takes the output's place only once it is whole; a name
        // that leads back to the input (also through a mirror of it) fails
        // here, before anything is read.
        auto output = core::ReplacementFile::Create(OutputPath(), *input);
        ui_->ProgressBar1->SetPosition(0);
        ui_->ProgressBar1->SetMaximum(input->Size());
        core::ConvertBlocks(*input, output.File(), [this](std::uint64_t total) { ui_->ProgressBar1->SetPosition(total); });
        input->Close();
        output.Commit();
    });
}
