// "&Convert": the byte-pair conversion of the selected file into the file
// named in the Output field.

#include "ui/Main.h"

#include "core/CheckedFile.h"
#include "core/Convert.h"
#include "ui/ErrorReport.h"
#include "ui/MessageBoxes.h"
#include "ui/TextCodec.h"

#include <optional>

void THauptF::Button1Click()
{
    RunGuarded([this] {
        // The input open answers for itself: whatever keeps the file from
        // being opened (none selected, missing, read-only, held elsewhere),
        // the user sees the one box and nothing else happens.
        std::optional<core::CheckedFile> input;
        try {
            input.emplace(core::CheckedFile::OpenExisting(SelectedImage()));
        } catch (const core::FileError&) {
            ShowModalMessage(MessageKind::Information, QStringLiteral("Information"),
                             QStringLiteral("Cant Open File !"));
            return;
        }

        // Created only once it is locked, so a name that leads back to the
        // input fails here and the input keeps every byte.
        auto output = core::CheckedFile::Create(PathFromQt(IntelName->text()));
        ProgressBar1->SetPosition(0);
        core::ConvertBlocks(*input, output, [this](std::uint64_t total) { ProgressBar1->SetPosition(total); });
        input->Close();
        output.Close();
    });
}
