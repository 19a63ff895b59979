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
#include "ui/windows/ConverterPage.h"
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
        conversion.outputPath = converter_->outputPath();
        conversion.target = converter_->target();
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
