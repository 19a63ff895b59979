#include "ui/windows/Main.h"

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
#include "ui_Main.h"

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

THauptF::THauptF(StringsWindow& strings, AboutWindow& about, CartridgeWindow& cartridge, QWidget* parent)
    : QMainWindow(parent)
    , ui_(std::make_unique<Ui::THauptF>())
    , strings_(strings)
    , about_(about)
    , cartridge_(cartridge)
{
    ui_->setupUi(this);
    // Of fixed size, at the designed font as designed and larger with a
    // larger one; so no maximize button.
    auto* layout = new TDesignedLayout(*this);
    layout->Unmeasured(ui_->Dateiname); // a file name, shortened to its place
    connect(layout, &TDesignedLayout::Fitted, this, [this, layout] {
        SizeLabelsToText(this, ui_->Dateiname);
        centralWidget()->setFixedSize(layout->Size(DesignedClientSize));
        setFixedSize(centralWidget()->width(), centralWidget()->height() + menuBar()->sizeHint().height());
        KeepOnScreen(this); // grown with a font that came while it was shown
    });
    layout->Fit();
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    MakeHeaderTextEntry(ui_->CartName);
    MakeHeaderTextEntry(ui_->CartID);
    for (QComboBox* field : {ui_->Manufact, ui_->Country, ui_->CartSize}) {
        field->setCurrentIndex(-1); // the lists offer entries; the fields start empty
        // Completion must not change the case of what is typed: "e" stays
        // "e", and only an exact "Europe" writes a country.
        field->completer()->setCaseSensitivity(Qt::CaseSensitive);
    }
    ui_->ProgressBar1->SetMaximum(100);
    ui_->ProgressBar1->SetPosition(0);
    ui_->PageControl1->setCurrentWidget(ui_->TabSheet1);

    connect(ui_->FileListBox1, &TFileListBox::Click, this, &THauptF::FileListBox1DblClick);
    connect(ui_->Button2, &QPushButton::clicked, this, &THauptF::Button2Click);
    connect(ui_->Button1, &QPushButton::clicked, this, &THauptF::Button1Click);
    connect(ui_->Button3, &QPushButton::clicked, this, &THauptF::Button3Click);
    connect(ui_->About1, &QAction::triggered, this, &THauptF::About1Click);
    connect(ui_->Quit1, &QAction::triggered, this, &THauptF::Quit1Click);
    connect(ui_->Editor1, &QAction::triggered, this, &THauptF::Editor1Click);
    connect(ui_->iN2Mo1, &QAction::triggered, this, &THauptF::iN2Mo1Click);
    connect(ui_->N1, &QAction::triggered, this, &THauptF::N1Click);
    connect(ui_->CartridgeInfo1, &QAction::triggered, this, &THauptF::CartridgeInfo1Click);
    designedConvertText_ = {ui_->Label2->text(), ui_->Label3->text()};
    connect(ui_->WriteAs, &QComboBox::currentIndexChanged, this, &THauptF::WriteAsChanged);
    connect(ui_->Databases1, &QAction::triggered, this, [this] { ShowDatabaseFolder(this); });
    // A file renamed to its database name stays selected under that name.
    connect(&cartridge_, &CartridgeWindow::fileRenamed, this, [this](const std::string& path) { SelectFile(path); });
    connect(ui_->Collection1, &QAction::triggered, this, &THauptF::Collection1Click);
    connect(ui_->Patch1, &QAction::triggered, this, &THauptF::Patch1Click);
    connect(ui_->FindText1, &QAction::triggered, this, &THauptF::FindText1Click);
    connect(ui_->FileListBox1, &TFileListBox::DirectoryShown, this, &THauptF::DirectoryShown);
    connect(ui_->FileListBox1, &TFileListBox::SelectedFileVanished, this, &THauptF::SelectedFileVanished);
    ConnectArchiveWork();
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
    connect(ui_->DriveComboBox1, &TDriveComboBox::DriveChanged, this, [this](const std::string& directory) {
        ui_->DirectoryListBox1->ShowDirectory(directory, ui_->DriveComboBox1->DriveRoot());
        ui_->FileListBox1->ShowDirectory(ui_->DirectoryListBox1->Directory());
    });
    connect(ui_->DirectoryListBox1, &TDirectoryListBox::DirectoryChanged, this, [this](const std::string& directory) {
        ui_->DriveComboBox1->ShowDirectory(directory);
        ui_->FileListBox1->ShowDirectory(directory);
    });
    // Where the last run ended, if that directory is still there.
    const std::string remembered = settings::RememberedDirectory();
    BrowseDirectory(!remembered.empty() && core::IsReadableDirectory(remembered) ? remembered
                                                                               : core::CurrentDirectory());
}

void THauptF::BrowseDirectory(const std::string& directory)
{
    ui_->DriveComboBox1->ShowDirectory(directory);
    ui_->DirectoryListBox1->ShowDirectory(directory, ui_->DriveComboBox1->DriveRoot());
    ui_->FileListBox1->ShowDirectory(ui_->DirectoryListBox1->Directory());
}

std::string THauptF::SelectedImage() const
{
    const std::string name = ui_->FileListBox1->SelectedFileName();
    if (name.empty())
        return {};
    return core::JoinDirectoryAndName(ui_->FileListBox1->Directory(), name);
}

core::ImageLocation THauptF::SelectedLocation() const
{
    const std::string path = SelectedImage();
    if (!path.empty() && path == selected_.path)
        return selected_;
    return core::FileLocation(path);
}

std::string THauptF::OutputPath() const
{
    const QString shown = ui_->IntelName->text();
    if (!proposedOutput_.empty() && shown == proposedShown_)
        return proposedOutput_;
    return PathFromQt(shown);
}

THauptF::~THauptF() = default;

void THauptF::About1Click()
{
    about_.show();
    about_.raise();
    about_.activateWindow();
}

bool THauptF::SelectFile(const std::string& path)
{
    BrowseDirectory(core::DirectoryPart(path));
    return ui_->FileListBox1->SelectFileNamed(core::FileNamePart(path));
}

void THauptF::OpenPath(const std::string& path)
{
    const std::string full = core::CleanPath(
        path.front() == core::PathSeparator ? path : core::JoinDirectoryAndName(core::CurrentDirectory(), path));
    if (core::IsReadableDirectory(full)) {
        BrowseDirectory(full);
        return;
    }
    RunGuarded(this, [&] {
        struct stat st {};
        if (::stat(full.c_str(), &st) != 0)
            core::ThrowSystemError(errno, full); // "File not found.", "Path not found.", ...
        if (!S_ISREG(st.st_mode))
            throw core::FileError(core::FileCause::AccessDenied, full, EINVAL);
        // A hidden file is in no list: its directory is shown all the same.
        SelectFile(full);
    });
}

void THauptF::Quit1Click()
{
    settings::RememberDirectory(ui_->FileListBox1->Directory());
    // A quit request with exit code 0; the loop ends when it takes it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void THauptF::closeEvent(QCloseEvent* event)
{
    event->accept();
    Quit1Click();
}

void THauptF::Editor1Click()
{
    ui_->PageControl1->setCurrentWidget(ui_->TabSheet1);
}

void THauptF::iN2Mo1Click()
{
    ui_->PageControl1->setCurrentWidget(ui_->TabSheet2);
}

void THauptF::N1Click()
{
    ui_->PageControl1->setCurrentWidget(ui_->TabSheet3);
}

void THauptF::CartridgeInfo1Click()
{
    cartridge_.showWindow();
}

void THauptF::Collection1Click()
{
    Q_EMIT CollectionWanted();
}

void THauptF::Patch1Click()
{
    Q_EMIT PatchWanted(SelectedLocation());
}

void THauptF::FindText1Click()
{
    Q_EMIT TextFinderWanted();
}

const std::string& THauptF::ShownDirectory() const
{
    return ui_->FileListBox1->Directory();
}

void THauptF::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event); // a QDragEnterEvent is a QDragMoveEvent
}

void THauptF::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptAsCopy(event); // or the cursor says no
}

void THauptF::dropEvent(QDropEvent* event)
{
    if (AcceptAsCopy(event))
        SelectFile(*DroppedLocalFile(event->mimeData()));
}

bool THauptF::eventFilter(QObject* watched, QEvent* event)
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
