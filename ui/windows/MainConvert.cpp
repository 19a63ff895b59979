// "&Convert": the byte-pair conversion of the selected file into the file
// named in the Output field.

#include "ui/windows/Main.h"

#include "core/files/PathRules.h"
#include "core/tasks/ConvertFile.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/TextCodec.h"
#include "texts/FailureTexts.h"
#include "texts/WindowTexts.h"
#include "ui_Main.h"

#include <iterator>

void THauptF::Button1Click()
{
    RunOrWait(false, [this, image = SelectedLocation()] { ConvertImage(AsLoaded(image)); });
}

void THauptF::ConvertImage(const core::ImageLocation& image)
{
    RunGuarded(this, [this, &image] {
        core::FileConversion conversion;
        conversion.input = image;
        conversion.outputPath = OutputPath();
        conversion.target = WriteAsTarget();
        // A byte order asks before it replaces a file: the conversion first
        // keeps what it finds, and runs again once the user says so.
        const bool ask = core::AsksBeforeReplacing(conversion.target);
        conversion.existing = ask ? core::ExistingOutput::Keep : core::ExistingOutput::Replace;
        if (ReadsAnArchive(conversion.input)) {
            ConvertArchived(std::move(conversion), ask);
            return;
        }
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
                if (AgreedToReplace(failure, ask, conversion))
                    convert();
            }
        } catch (const core::InputNotOpened& failure) {
            ShowInputNotOpened(failure);
        }
    });
}

void THauptF::ConvertArchived(core::FileConversion conversion, bool ask)
{
    BeginArchiveWork(ArchiveTask::Conversion);
    archiveWork_.Start(
        [conversion](TArchiveWork::Job& job) {
            // The bar shows the reading of the archive until the image's
            // bytes come, then the bytes written of it.
            std::uint64_t size = 0;
            core::ConvertFile(
                conversion, [&](std::uint64_t total) { job.Report(total, size); },
                [&](std::uint64_t started) {
                    size = started;
                    job.Report(0, size);
                });
        },
        [this, conversion, ask](std::exception_ptr failure) { ConversionEnded(conversion, ask, failure); });
}

void THauptF::ConversionEnded(core::FileConversion conversion, bool ask, std::exception_ptr failure)
{
    if (TArchiveWork::WasCancelled(failure)) {
        EndArchiveWork(tr("Conversion cancelled; nothing was written."));
        return;
    }
    EndArchiveWork();
    if (!failure)
        return;
    RunGuarded(this, [&] {
        try {
            std::rethrow_exception(failure);
        } catch (const core::InputNotOpened& notOpened) {
            ShowInputNotOpened(notOpened);
        } catch (const core::FileError& why) {
            if (AgreedToReplace(why, ask, conversion))
                ConvertArchived(std::move(conversion), false);
        }
    });
}

bool THauptF::AgreedToReplace(const core::FileError& failure, bool ask, core::FileConversion& conversion)
{
    // Called while failure is handled: thrown on as it is (InputNotOpened too).
    if (!ask || failure.cause() != core::FileCause::OutputExists)
        throw;
    if (!AskModalQuestion(this, tr("Replace %1?").arg(PathToQt(conversion.outputPath)), tr("&Replace")))
        return false;
    conversion.existing = core::ExistingOutput::Replace;
    return true;
}

void THauptF::ShowInputNotOpened(const core::InputNotOpened& failure)
{
    // Whatever keeps the input from being opened, the user sees the one
    // box, with the cause and the file below it, and nothing else happens;
    // every later failure goes to the general report.
    ShowModalMessage(this, MessageKind::Information, texts::InformationTitle(), texts::CantOpenFileText(),
                     texts::FailureMessage(failure));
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
