#include "ui/windows/MainWindow.h"

#include "core/files/DirectoryListing.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/ConverterPage.h"
#include "ui/windows/FileBrowser.h"
#include "ui/windows/HeaderEditorPage.h"
#include "ui/windows/StringParserPage.h"
#include "ui/qt/DatabaseFolder.h"
#include "ui/qt/DesignedLayout.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui/qt/WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

#include <cerrno>
#include <sys/stat.h>

namespace {

// The client area as designed, at the program's font.
constexpr QSize DesignedClientSize(481, 322);

// Labels size themselves to their text. The file-name label keeps its place
// between the caption and the progress bar, and a label that wraps its
// text keeps the room its form gives it.
void SizeLabelsToText(QWidget* window, const QLabel* keep)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label != keep && !label->wordWrap())
            label->adjustSize();
    }
}

} // namespace

MainWindow::MainWindow(StringsWindow& strings, AboutWindow& about, CartridgeWindow& cartridge, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()), strings_(strings), about_(about),
      cartridge_(cartridge)
{
    ui_->setupUi(this);
    // Of fixed size, at the designed font as designed and larger with a
    // larger one; so no maximize button.
    auto* layout = new DesignedLayout(*this);
    layout->Unmeasured(ui_->fileNameLabel); // a file name, shortened to its place
    connect(layout, &DesignedLayout::Fitted, this, [this, layout] {
        SizeLabelsToText(this, ui_->fileNameLabel);
        centralWidget()->setFixedSize(layout->Size(DesignedClientSize));
        setFixedSize(centralWidget()->width(), centralWidget()->height() + menuBar()->sizeHint().height());
        KeepOnScreen(this); // grown with a font that came while it was shown
    });
    layout->Fit();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    headerEditor_ =
        new HeaderEditorPage(*this, {*ui_->moduleNameEdit, *ui_->manufacturerCombo, *ui_->countryCombo, *ui_->sizeCombo,
                                     *ui_->cartIdEdit, *ui_->writeHeaderButton, *ui_->gateReasonLabel});
    converter_ = new ConverterPage(*this, {*ui_->writeAsCombo, *ui_->outputPathEdit, *ui_->convertIntroLabel,
                                           *ui_->convertNotationLabel, *ui_->convertButton});
    stringParser_ = new StringParserPage(*this, {*ui_->numbersCheck, *ui_->specialCharsCheck, *ui_->byteFlipCheck,
                                                 *ui_->minimumLengthSpin, *ui_->exportPathEdit, *ui_->searchButton});
    ui_->progressBar->SetMaximum(100);
    ui_->progressBar->SetPosition(0);
    ui_->pages->setCurrentWidget(ui_->headerEditorPage);

    // Drops on the edit fields too: every one of them exists by now.
    browser_ = new FileBrowser(*this, *ui_->driveCombo, *ui_->directoryList, *ui_->fileList);
    connect(browser_, &FileBrowser::imageSelected, this, &MainWindow::loadSelection);
    connect(headerEditor_, &HeaderEditorPage::writeWanted, this, &MainWindow::writeHeader);
    connect(headerEditor_, &HeaderEditorPage::writing, this,
            [this](const std::string& image) { ui_->fileNameLabel->SetFileName(PathToQt(core::FileNamePart(image))); });
    // The Cartridge window shows the image as it now is.
    connect(headerEditor_, &HeaderEditorPage::written, this,
            [this](const std::string& image) { cartridge_.showFile(image); });
    connect(converter_, &ConverterPage::convertWanted, this, &MainWindow::convertSelection);
    connect(stringParser_, &StringParserPage::searchWanted, this, &MainWindow::searchStrings);
    connect(ui_->aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(ui_->quitAction, &QAction::triggered, this, &MainWindow::quit);
    connect(ui_->headerEditorAction, &QAction::triggered, this, &MainWindow::showHeaderEditor);
    connect(ui_->converterAction, &QAction::triggered, this, &MainWindow::showConverter);
    connect(ui_->stringParserAction, &QAction::triggered, this, &MainWindow::showStringParser);
    connect(ui_->cartridgeInfoAction, &QAction::triggered, this, &MainWindow::showCartridgeInfo);
    connect(ui_->databasesAction, &QAction::triggered, this, [this] { ShowDatabaseFolder(this); });
    // A file renamed to its database name stays selected under that name.
    connect(&cartridge_, &CartridgeWindow::fileRenamed, this, [this](const std::string& path) { selectFile(path); });
    connect(ui_->collectionAction, &QAction::triggered, this, &MainWindow::showCollection);
    connect(ui_->patchAction, &QAction::triggered, this, &MainWindow::showPatch);
    connect(ui_->findTextAction, &QAction::triggered, this, &MainWindow::showTextFinder);
    connect(browser_, &FileBrowser::directoryShown, this, &MainWindow::directoryShown);
    connect(browser_, &FileBrowser::selectedFileVanished, this, &MainWindow::selectedFileVanished);
    connectArchiveWork();
    // Fix Checksum's write is the program's own: Change goes on without a reload.
    connect(&cartridge_, &CartridgeWindow::checkCodeWritten, headerEditor_, &HeaderEditorPage::takeOwnWrite);

    // Where the last run ended, if that directory is still there.
    const std::string remembered = settings::RememberedDirectory();
    browseDirectory(!remembered.empty() && core::IsReadableDirectory(remembered) ? remembered
                                                                                 : core::CurrentDirectory());
}

void MainWindow::browseDirectory(const std::string& directory) { browser_->browseDirectory(directory); }

std::string MainWindow::selectedImage() const { return browser_->selectedImage(); }

core::ImageLocation MainWindow::selectedLocation() const
{
    const std::string path = selectedImage();
    if (!path.empty() && path == selected_.path)
        return selected_;
    return core::FileLocation(path);
}

MainWindow::~MainWindow() = default;

void MainWindow::showAbout()
{
    about_.show();
    about_.raise();
    about_.activateWindow();
}

bool MainWindow::selectFile(const std::string& path) { return browser_->selectFile(path); }

void MainWindow::openPath(const std::string& path)
{
    const std::string full = core::CleanPath(
        path.front() == core::PathSeparator ? path : core::JoinDirectoryAndName(core::CurrentDirectory(), path));
    if (core::IsReadableDirectory(full)) {
        browseDirectory(full);
        return;
    }
    RunGuarded(this, [&] {
        struct stat st {};
        if (::stat(full.c_str(), &st) != 0)
            core::ThrowSystemError(errno, full); // "File not found.", "Path not found.", ...
        if (!S_ISREG(st.st_mode))
            throw core::FileError(core::FileCause::AccessDenied, full, EINVAL);
        // A hidden file is in no list: its directory is shown all the same.
        selectFile(full);
    });
}

void MainWindow::quit()
{
    settings::RememberDirectory(browser_->shownDirectory());
    // A quit request with exit code 0; the loop ends when it takes it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    quit();
}

void MainWindow::showHeaderEditor() { ui_->pages->setCurrentWidget(ui_->headerEditorPage); }

void MainWindow::showConverter() { ui_->pages->setCurrentWidget(ui_->converterPage); }

void MainWindow::showStringParser() { ui_->pages->setCurrentWidget(ui_->stringParserPage); }

void MainWindow::showCartridgeInfo() { cartridge_.showWindow(); }

void MainWindow::showCollection() { Q_EMIT collectionWanted(); }

void MainWindow::showPatch() { Q_EMIT patchWanted(selectedLocation()); }

void MainWindow::showTextFinder() { Q_EMIT textFinderWanted(); }

const std::string& MainWindow::shownDirectory() const { return browser_->shownDirectory(); }
