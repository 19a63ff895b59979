#include "ui/windows/MainWindow.h"

#include "core/files/DirectoryListing.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/qt/DatabaseFolder.h"
#include "ui/qt/DesignedLayout.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/FieldAccess.h"
#include "ui/qt/FileDrop.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui/qt/WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QComboBox>
#include <QCompleter>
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
    : QMainWindow(parent)
    , ui_(std::make_unique<Ui::MainWindow>())
    , strings_(strings)
    , about_(about)
    , cartridge_(cartridge)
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
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    MakeHeaderTextEntry(ui_->moduleNameEdit);
    MakeHeaderTextEntry(ui_->cartIdEdit);
    for (QComboBox* field : {ui_->manufacturerCombo, ui_->countryCombo, ui_->sizeCombo}) {
        field->setCurrentIndex(-1); // the lists offer entries; the fields start empty
        // Completion must not change the case of what is typed: "e" stays
        // "e", and only an exact "Europe" writes a country.
        field->completer()->setCaseSensitivity(Qt::CaseSensitive);
    }
    ui_->progressBar->SetMaximum(100);
    ui_->progressBar->SetPosition(0);
    ui_->pages->setCurrentWidget(ui_->headerEditorPage);

    connect(ui_->fileList, &FileListBox::Click, this, &MainWindow::loadSelection);
    connect(ui_->writeHeaderButton, &QPushButton::clicked, this, &MainWindow::writeHeader);
    connect(ui_->convertButton, &QPushButton::clicked, this, &MainWindow::convertSelection);
    connect(ui_->searchButton, &QPushButton::clicked, this, &MainWindow::searchStrings);
    connect(ui_->aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(ui_->quitAction, &QAction::triggered, this, &MainWindow::quit);
    connect(ui_->headerEditorAction, &QAction::triggered, this, &MainWindow::showHeaderEditor);
    connect(ui_->converterAction, &QAction::triggered, this, &MainWindow::showConverter);
    connect(ui_->stringParserAction, &QAction::triggered, this, &MainWindow::showStringParser);
    connect(ui_->cartridgeInfoAction, &QAction::triggered, this, &MainWindow::showCartridgeInfo);
    designedConvertText_ = {ui_->convertIntroLabel->text(), ui_->convertNotationLabel->text()};
    connect(ui_->writeAsCombo, &QComboBox::currentIndexChanged, this, &MainWindow::writeAsChanged);
    connect(ui_->databasesAction, &QAction::triggered, this, [this] { ShowDatabaseFolder(this); });
    // A file renamed to its database name stays selected under that name.
    connect(&cartridge_, &CartridgeWindow::fileRenamed, this, [this](const std::string& path) { selectFile(path); });
    connect(ui_->collectionAction, &QAction::triggered, this, &MainWindow::showCollection);
    connect(ui_->patchAction, &QAction::triggered, this, &MainWindow::showPatch);
    connect(ui_->findTextAction, &QAction::triggered, this, &MainWindow::showTextFinder);
    connect(ui_->fileList, &FileListBox::DirectoryShown, this, &MainWindow::directoryShown);
    connect(ui_->fileList, &FileListBox::SelectedFileVanished, this, &MainWindow::selectedFileVanished);
    connectArchiveWork();
    // Fix Checksum's write is the program's own: Change goes on without a reload.
    connect(&cartridge_, &CartridgeWindow::checkCodeWritten, this, [this](const core::OwnWrite& write) {
        if (loaded_)
            core::TakeOwnWrite(*loaded_, write);
    });

    // A file dropped anywhere on the window; the edit fields would take a
    // file's URL as text, so they pass such drops on to the window.
    setAcceptDrops(true);
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->installEventFilter(this);

    // The browser: drive -> directory -> files. A change of drive or
    // directory selects nothing and loads nothing.
    connect(ui_->driveCombo, &DriveComboBox::DriveChanged, this, [this](const std::string& directory) {
        ui_->directoryList->ShowDirectory(directory, ui_->driveCombo->DriveRoot());
        ui_->fileList->ShowDirectory(ui_->directoryList->Directory());
    });
    connect(ui_->directoryList, &DirectoryListBox::DirectoryChanged, this, [this](const std::string& directory) {
        ui_->driveCombo->ShowDirectory(directory);
        ui_->fileList->ShowDirectory(directory);
    });
    // Where the last run ended, if that directory is still there.
    const std::string remembered = settings::RememberedDirectory();
    browseDirectory(!remembered.empty() && core::IsReadableDirectory(remembered) ? remembered
                                                                               : core::CurrentDirectory());
}

void MainWindow::browseDirectory(const std::string& directory)
{
    ui_->driveCombo->ShowDirectory(directory);
    ui_->directoryList->ShowDirectory(directory, ui_->driveCombo->DriveRoot());
    ui_->fileList->ShowDirectory(ui_->directoryList->Directory());
}

std::string MainWindow::selectedImage() const
{
    const std::string name = ui_->fileList->SelectedFileName();
    if (name.empty())
        return {};
    return core::JoinDirectoryAndName(ui_->fileList->Directory(), name);
}

core::ImageLocation MainWindow::selectedLocation() const
{
    const std::string path = selectedImage();
    if (!path.empty() && path == selected_.path)
        return selected_;
    return core::FileLocation(path);
}

std::string MainWindow::outputPath() const
{
    const QString shown = ui_->outputPathEdit->text();
    if (!proposedOutput_.empty() && shown == proposedShown_)
        return proposedOutput_;
    return PathFromQt(shown);
}

MainWindow::~MainWindow() = default;

void MainWindow::showAbout()
{
    about_.show();
    about_.raise();
    about_.activateWindow();
}

bool MainWindow::selectFile(const std::string& path)
{
    browseDirectory(core::DirectoryPart(path));
    return ui_->fileList->SelectFileNamed(core::FileNamePart(path));
}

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
    settings::RememberDirectory(ui_->fileList->Directory());
    // A quit request with exit code 0; the loop ends when it takes it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    quit();
}

void MainWindow::showHeaderEditor()
{
    ui_->pages->setCurrentWidget(ui_->headerEditorPage);
}

void MainWindow::showConverter()
{
    ui_->pages->setCurrentWidget(ui_->converterPage);
}

void MainWindow::showStringParser()
{
    ui_->pages->setCurrentWidget(ui_->stringParserPage);
}

void MainWindow::showCartridgeInfo()
{
    cartridge_.showWindow();
}

void MainWindow::showCollection()
{
    Q_EMIT collectionWanted();
}

void MainWindow::showPatch()
{
    Q_EMIT patchWanted(selectedLocation());
}

void MainWindow::showTextFinder()
{
    Q_EMIT textFinderWanted();
}

const std::string& MainWindow::shownDirectory() const
{
    return ui_->fileList->Directory();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event); // a QDragEnterEvent is a QDragMoveEvent
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptAsCopy(event); // or the cursor says no
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (AcceptAsCopy(event))
        selectFile(*DroppedLocalFile(event->mimeData()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
        && static_cast<QDropEvent*>(event)->mimeData()->hasUrls()) {
        // Handled as a drop on the window itself.
        if (type == QEvent::Drop)
            dropEvent(static_cast<QDropEvent*>(event));
        else
            dragMoveEvent(static_cast<QDragMoveEvent*>(event));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
