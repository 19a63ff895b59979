// "&Convert": the byte-pair conversion of the selected file into the file
// named in the Output field.

#include "ui/windows/MainWindow.h"

#include "core/files/PathRules.h"
#include "core/tasks/ConvertFile.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/TextCodec.h"
#include "texts/FailureTexts.h"
#include "texts/WindowTexts.h"
#include "ui_MainWindow.h"

#include <iterator>

void MainWindow::convertSelection()
{
    runOrWait(false, [this, image = selectedLocation()] { convertImage(asLoaded(image)); });
}

void MainWindow::convertImage(const core::ImageLocation& image)
{
    RunGuarded(this, [this, &image] {
        core::FileConversion conversion;
        conversion.input = image;
        conversion.outputPath = outputPath();
        conversion.target = writeAsTarget();
        // A byte order asks before it replaces a file: the conversion first
        // keeps what it finds, and runs again once the user says so.
        const bool ask = core::AsksBeforeReplacing(conversion.target);
        conversion.existing = ask ? core::ExistingOutput::Keep : core::ExistingOutput::Replace;
        if (readsAnArchive(conversion.input)) {
            convertArchived(std::move(conversion), ask);
            return;
        }
        const auto convert = [&] {
            core::ConvertFile(
                conversion, [this](std::uint64_t total) { ui_->progressBar->SetPosition(total); },
                [this](std::uint64_t size) {
                    ui_->progressBar->SetPosition(0);
                    ui_->progressBar->SetMaximum(size);
                });
        };
        try {
            try {
                convert();
            } catch (const core::FileError& failure) {
                if (agreedToReplace(failure, ask, conversion))
                    convert();
            }
        } catch (const core::InputNotOpened& failure) {
            showInputNotOpened(failure);
        }
    });
}

void MainWindow::convertArchived(core::FileConversion conversion, bool ask)
{
    beginArchiveWork(ArchiveTask::Conversion);
    archiveWork_.Start(
        [conversion](ArchiveWork::Job& job) {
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
        [this, conversion, ask](std::exception_ptr failure) { conversionEnded(conversion, ask, failure); });
}

void MainWindow::conversionEnded(core::FileConversion conversion, bool ask, std::exception_ptr failure)
{
    if (ArchiveWork::WasCancelled(failure)) {
        endArchiveWork(tr("Conversion cancelled; nothing was written."));
        return;
    }
    endArchiveWork();
    if (!failure)
        return;
    RunGuarded(this, [&] {
        try {
            std::rethrow_exception(failure);
        } catch (const core::InputNotOpened& notOpened) {
            showInputNotOpened(notOpened);
        } catch (const core::FileError& why) {
            if (agreedToReplace(why, ask, conversion))
                convertArchived(std::move(conversion), false);
        }
    });
}

bool MainWindow::agreedToReplace(const core::FileError& failure, bool ask, core::FileConversion& conversion)
{
    // Called while failure is handled: thrown on as it is (InputNotOpened too).
    if (!ask || failure.cause() != core::FileCause::OutputExists)
        throw;
    if (!AskModalQuestion(this, tr("Replace %1?").arg(PathToQt(conversion.outputPath)), tr("&Replace")))
        return false;
    conversion.existing = core::ExistingOutput::Replace;
    return true;
}

void MainWindow::showInputNotOpened(const core::InputNotOpened& failure)
{
    // Whatever keeps the input from being opened, the user sees the one
    // box, with the cause and the file below it, and nothing else happens;
    // every later failure goes to the general report.
    ShowModalMessage(this, MessageKind::Information, texts::InformationTitle(), texts::CantOpenFileText(),
                     texts::FailureMessage(failure));
}

core::ConvertTarget MainWindow::writeAsTarget() const
{
    // The choice's rows in the form's order.
    constexpr core::ConvertTarget targets[] = {core::ConvertTarget::PairsSwapped, core::ConvertTarget::BigEndian,
                                               core::ConvertTarget::ByteSwapped, core::ConvertTarget::LittleEndian};
    const int row = ui_->writeAsCombo->currentIndex();
    return row >= 0 && row < static_cast<int>(std::size(targets)) ? targets[row] : core::ConvertTarget::PairsSwapped;
}

void MainWindow::proposeOutput(const core::ImageLocation& image)
{
    proposedFor_ = image;
    proposedOutput_ = core::ProposedOutputFor(image, core::ExtensionOf(writeAsTarget()));
    // The image's own name (a .z64 to be written big-endian) would be the
    // image itself, which Convert refuses: nothing is proposed then.
    if (core::LeadsToTheInput(proposedOutput_, image))
        proposedOutput_.clear();
    ui_->outputPathEdit->setText(PathToQt(proposedOutput_));
    proposedShown_ = ui_->outputPathEdit->text();
}

void MainWindow::writeAsChanged()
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
    const auto& text = texts[static_cast<std::size_t>(writeAsTarget())];
    ui_->convertIntroLabel->setText(text.first ? tr(text.first) : designedConvertText_.first);
    ui_->convertNotationLabel->setText(text.second ? tr(text.second) : designedConvertText_.second);
    // Sized to their texts, as every label of the window is.
    ui_->convertIntroLabel->adjustSize();
    ui_->convertNotationLabel->adjustSize();
    if (!proposedFor_.path.empty() && ui_->outputPathEdit->text() == proposedShown_)
        proposeOutput(proposedFor_);
}
