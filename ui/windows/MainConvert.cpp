// "&Convert": the byte-pair conversion of the selected file into the file
// named in the Output field.

#include "ui/windows/Main.h"

#include "core/files/PathRules.h"
#include "core/tasks/ConvertFile.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/TextCodec.h"
#include "ui_Main.h"

#include <iterator>

void THauptF::Button1Click()
{
    RunGuarded(this, [this] {
        core::FileConversion conversion;
        conversion.input = SelectedLocation();
        conversion.outputPath = OutputPath();
        conversion.target = WriteAsTarget();
        // A byte order asks before it replaces a file: the conversion first
        // keeps what it finds, and runs again once the user says so.
        const bool ask = core::AsksBeforeReplacing(conversion.target);
        conversion.existing = ask ? core::ExistingOutput::Keep : core::ExistingOutput::Replace;
        const auto convert = [&] {
            core::ConvertFile(
                conversion, [this](std::uint64_t total) { ui_->ProgressBar1->SetPosition(total); },
                [this](std::uint64_t size) {
                    ui_->ProgressBar1->SetPosition(0);
                    ui_->ProgressBar1->SetMaximum(size);
                });
        };
        try {
            try {
                convert();
            } catch (const core::FileError& failure) {
                if (!ask || failure.cause() != core::FileCause::OutputExists)
                    throw;
                if (!AskModalQuestion(this, tr("Replace %1?").arg(PathToQt(conversion.outputPath)), tr("&Replace")))
                    return;
                conversion.existing = core::ExistingOutput::Replace;
                convert();
            }
        } catch (const core::InputNotOpened& failure) {
            // Whatever keeps the input from being opened, the user sees the
            // one box, with the cause and the file below it, and nothing
            // else happens; every later failure goes to the general report.
            ShowModalMessage(this, MessageKind::Information, QStringLiteral("Information"),
                             QStringLiteral("Cant Open File !"), QString::fromLocal8Bit(failure.what()));
        }
    });
}

core::ConvertTarget THauptF::WriteAsTarget() const
{
    // The choice's rows in the form's order.
    constexpr core::ConvertTarget targets[] = {core::ConvertTarget::PairsSwapped, core::ConvertTarget::BigEndian,
                                               core::ConvertTarget::ByteSwapped, core::ConvertTarget::LittleEndian};
    const int row = ui_->WriteAs->currentIndex();
    return row >= 0 && row < static_cast<int>(std::size(targets)) ? targets[row] : core::ConvertTarget::PairsSwapped;
}

void THauptF::ProposeOutput(const core::ImageLocation& image)
{
    proposedFor_ = image;
    proposedOutput_ = core::ProposedOutputFor(image, core::ExtensionOf(WriteAsTarget()));
    // The image's own name (a .z64 to be written big-endian) would be the
    // image itself, which Convert refuses: nothing is proposed then.
    if (core::LeadsToTheInput(proposedOutput_, image))
        proposedOutput_.clear();
    ui_->IntelName->setText(PathToQt(proposedOutput_));
    proposedShown_ = ui_->IntelName->text();
}

void THauptF::WriteAsChanged()
{
    // The pair swap keeps the page's own two lines; the other choices say
    // what they write instead.
    const struct { const char* first; const char* second; } texts[] = {
        {nullptr, nullptr},
        {QT_TR_NOOP("This part will write your N64-file in big-endian order"),
         QT_TR_NOOP("(.z64), the cartridge's own, from any known order.")},
        {QT_TR_NOOP("This part will write your N64-file byte-swapped"),
         QT_TR_NOOP("(.v64): the two bytes of every 16-bit pair exchanged.")},
        {QT_TR_NOOP("This part will write your N64-file in little-endian"),
         QT_TR_NOOP("order (.n64): every 32-bit word reversed.")},
    };
    const auto& text = texts[static_cast<std::size_t>(WriteAsTarget())];
    ui_->Label2->setText(text.first ? tr(text.first) : designedConvertText_.first);
    ui_->Label3->setText(text.second ? tr(text.second) : designedConvertText_.second);
    // Sized to their texts, as every label of the window is.
    ui_->Label2->adjustSize();
    ui_->Label3->adjustSize();
    if (!proposedFor_.path.empty() && ui_->IntelName->text() == proposedShown_)
        ProposeOutput(proposedFor_);
}
