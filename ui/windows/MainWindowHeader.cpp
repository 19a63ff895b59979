// The header editor's two handlers: the load on every file-list selection
// and the write on "&Change".

#include "ui/windows/MainWindow.h"
#include "texts/FailureTexts.h"

#include "core/archive/PackedImage.h"
#include "core/cartridge/HeaderCodec.h"
#include "core/files/ByteSource.h"
#include "core/files/CheckedFile.h"
#include "core/files/PathRules.h"
#include "core/image/FirstWord.h"
#include "core/strings/ScanReading.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/FieldAccess.h"
#include "ui/qt/TextCodec.h"
#include "ui/qt/WindowRefusal.h"
#include "texts/WindowTexts.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/ConverterPage.h"
#include "ui/windows/FileBrowser.h"
#include "ui/windows/HeaderEditorPage.h"
#include "ui/windows/StringParserPage.h"
#include "ui_MainWindow.h"

void MainWindow::forgetLoad()
{
    headerEditor_->forgetLoad();
    converter_->forgetProposal();
}

void MainWindow::loadSelection()
{
    runOrWait(true, [this] { loadSelectionNow(); });
}

void MainWindow::loadSelectionNow()
{
    dropSelectionRead();
    const std::string path = selectedImage();
    std::exception_ptr unreadable;
    bool archive = false;
    try {
        archive = core::IsListedArchive(path);
    } catch (...) {
        unreadable = std::current_exception();
    }
    if (archive) {
        readArchiveSelection(path);
        return;
    }
    // Any other file loads at once, on this thread, as it always did.
    RunGuarded(this, [&] {
        forgetLoad();
        selected_ = core::FileLocation(path);
        if (unreadable)
            std::rethrow_exception(unreadable);
        loadFileHeader(path);
    });
    // The Cartridge window follows every load, also one the header editor
    // refused (a read-only file, a lock): it only reads.
    cartridge_.showImage(selected_);
}

void MainWindow::selectedFileVanished(const std::string& path)
{
    dropSelectionRead();
    forgetLoad();
    selected_ = {};
    // Gone with its directory, the list's reason stands for it.
    const QString unreadable = browser_->unreadable();
    ui_->fileNameLabel->SetFileName(unreadable.isEmpty() ? texts::FileCauseText(core::FileCause::NotFound)
                                                         : unreadable);
    cartridge_.showImage(core::FileLocation(path));
}

void MainWindow::loadFileHeader(const std::string& image)
{
    auto file = core::CheckedFile::OpenExisting(image);
    ui_->fileNameLabel->SetFileName(PathToQt(core::FileNamePart(image)));
    core::FileSource source(file);
    showHeader({image, file.Size(), std::nullopt, file.Identity()}, core::FirstWordOrder(file), source);
    file.Close();
}

void MainWindow::loadMemberHeader(const core::ImageLocation& image, const core::CartridgeImage& start)
{
    // The start the worker read serves the header too: the image is not
    // unpacked again.
    core::MemorySource source(start.stored, core::NameOf(image));
    ui_->fileNameLabel->SetFileName(PathToQt(core::FileNamePart(image.path)) + QStringLiteral(" \u00BB ")
                                    + QString::fromStdString(image.member->path));
    showHeader({image.path, image.member->size.value_or(0), std::nullopt, {}}, image.member->order, source);
    headerEditor_->refuseWritesInsideArchive();
}

void MainWindow::showHeader(core::ImageSnapshot shown, core::ByteOrder firstWord, core::ByteSource& image)
{
    // The String Parser reads a file of a known order readably from the
    // start; the user may still tick or clear the box.
    stringParser_->followFirstWord(firstWord);
    const auto sizeName = core::SizeName(shown.size);
    // An image of any size whose first word tells its order gets an
    // output proposed too, as an 8 or 16 MiB one always did.
    if (sizeName || firstWord != core::ByteOrder::Unknown)
        converter_->proposeOutput(selectedLocation());
    if (sizeName)
        ui_->progressBar->SetMaximum(shown.size);
    headerEditor_->showHeader(std::move(shown), image);
}

void MainWindow::writeHeader()
{
    runOrWait(false, [this, location = selectedLocation()] { writeHeaderOf(asLoaded(location)); });
}

void MainWindow::writeHeaderOf(const core::ImageLocation& location)
{
    bool reload = false;
    RunGuarded(this, [this, &reload, &location] { headerEditor_->writeHeader(location, reload); });
    if (reload)
        loadSelectionNow();
}
