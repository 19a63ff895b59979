#include "ui/Main.h"

#include "core/DirectoryListing.h"
#include "core/PathRules.h"
#include "ui/About.h"
#include "ui/FieldAccess.h"
#include "ui/TextCodec.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QTimer>

THauptF* HauptF = nullptr;

namespace {

// Labels size themselves to their text. The file-name label keeps its place
// between the caption and the progress bar.
void SizeLabelsToText(QWidget* window, const QLabel* keep)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label != keep)
            label->adjustSize();
    }
}

} // namespace

THauptF::THauptF(QWidget* parent) : QMainWindow(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    centralWidget()->setFixedSize(481, 322);
    setFixedSize(481, 322 + menuBar()->sizeHint().height());
    SizeLabelsToText(this, Dateiname);
    MakeHeaderTextEntry(CartName);
    MakeHeaderTextEntry(CartID);
    for (QComboBox* field : {Manufact, Country, CartSize}) {
        field->setCurrentIndex(-1); // the lists offer entries; the fields start empty
        // Completion must not change the case of what is typed: "e" stays
        // "e", and only an exact "Europe" writes a country.
        field->completer()->setCaseSensitivity(Qt::CaseSensitive);
    }
    ProgressBar1->SetMaximum(100);
    ProgressBar1->SetPosition(0);
    PageControl1->setCurrentWidget(TabSheet1);

    connect(FileListBox1, &TFileListBox::Click, this, &THauptF::FileListBox1DblClick);
    connect(Button2, &QPushButton::clicked, this, &THauptF::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &THauptF::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &THauptF::Button3Click);
    connect(About1, &QAction::triggered, this, &THauptF::About1Click);
    connect(Quit1, &QAction::triggered, this, &THauptF::Quit1Click);
    connect(Editor1, &QAction::triggered, this, &THauptF::Editor1Click);
    connect(iN2Mo1, &QAction::triggered, this, &THauptF::iN2Mo1Click);
    connect(N1, &QAction::triggered, this, &THauptF::N1Click);

    // The browser: drive -> directory -> files. A change of drive or
    // directory selects nothing and loads nothing.
    connect(DriveComboBox1, &TDriveComboBox::DriveChanged, this, [this](const std::string& directory) {
        DirectoryListBox1->ShowDirectory(directory, DriveComboBox1->DriveRoot());
        FileListBox1->ShowDirectory(DirectoryListBox1->Directory());
    });
    connect(DirectoryListBox1, &TDirectoryListBox::DirectoryChanged, this, [this](const std::string& directory) {
        DriveComboBox1->ShowDirectory(directory);
        FileListBox1->ShowDirectory(directory);
    });
    BrowseDirectory(core::CurrentDirectory());
}

void THauptF::BrowseDirectory(const std::string& directory)
{
    DriveComboBox1->ShowDirectory(directory);
    DirectoryListBox1->ShowDirectory(directory, DriveComboBox1->DriveRoot());
    FileListBox1->ShowDirectory(DirectoryListBox1->Directory());
}

std::string THauptF::SelectedImage() const
{
    const std::string name = FileListBox1->SelectedFileName();
    if (name.empty())
        return {};
    return core::JoinDirectoryAndName(FileListBox1->Directory(), name);
}

std::string THauptF::OutputPath() const
{
    const QString shown = IntelName->text();
    if (!proposedOutput_.empty() && shown == proposedShown_)
        return proposedOutput_;
    return PathFromQt(shown);
}

void THauptF::About1Click()
{
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}

void THauptF::Quit1Click()
{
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
    PageControl1->setCurrentWidget(TabSheet1);
}

void THauptF::iN2Mo1Click()
{
    PageControl1->setCurrentWidget(TabSheet2);
}

void THauptF::N1Click()
{
    PageControl1->setCurrentWidget(TabSheet3);
}
