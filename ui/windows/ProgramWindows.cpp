#include "ui/windows/ProgramWindows.h"

#include "ui/qt/DumpDatabases.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/CollectionWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/PatchWindow.h"
#include "ui/windows/TextFinderWindow.h"
#include "ui/windows/StringsWindow.h"

ProgramWindows::ProgramWindows()
    : databases_(std::make_unique<DumpDatabases>()), aboutWindow_(std::make_unique<AboutWindow>()),
      stringsWindow_(std::make_unique<StringsWindow>()),
      cartridgeWindow_(std::make_unique<CartridgeWindow>(*databases_)),
      mainWindow_(std::make_unique<MainWindow>(*stringsWindow_, *aboutWindow_, *cartridgeWindow_)),
      collectionWindow_(std::make_unique<CollectionWindow>(*databases_)),
      patchWindow_(std::make_unique<PatchWindow>(*databases_)),
      textFinder_(std::make_unique<TextFinderWindow>([this] { return mainWindow_->selectedLocation(); }))
{
    // The tool windows open beside the main window, not on top of it.
    aboutWindow_->OpenBeside(mainWindow_.get());
    stringsWindow_->openBeside(mainWindow_.get());
    cartridgeWindow_->openBeside(mainWindow_.get());
    collectionWindow_->OpenBeside(mainWindow_.get());
    patchWindow_->OpenBeside(mainWindow_.get());
    textFinder_->openBeside(mainWindow_.get());
    // The Collection window shows the main window's directory, and a row
    // double-clicked there is selected in the main window.
    collectionWindow_->FollowDirectory(mainWindow_->shownDirectory());
    QObject::connect(mainWindow_.get(), &MainWindow::directoryShown, collectionWindow_.get(),
                     &CollectionWindow::FollowDirectory);
    QObject::connect(mainWindow_.get(), &MainWindow::collectionWanted, collectionWindow_.get(),
                     &CollectionWindow::ShowWindow);
    QObject::connect(mainWindow_.get(), &MainWindow::textFinderWanted, textFinder_.get(),
                     &TextFinderWindow::showWindow);
    QObject::connect(collectionWindow_.get(), &CollectionWindow::FileChosen, mainWindow_.get(),
                     [this](const std::string& path) { mainWindow_->selectFile(path); });
    // Tool, Patch... opens the Patch window for the image selected.
    QObject::connect(mainWindow_.get(), &MainWindow::patchWanted, patchWindow_.get(), &PatchWindow::ShowFor);
    // A database file that cannot be read is named beside the main window.
    databases_->ReportFailuresOver(mainWindow_.get());
}

ProgramWindows::~ProgramWindows()
{
    // The Text Finder and the Patch window first: the one stops its search,
    // the other waits for a run under way; the Collection window, which stops
    // its scan; then the main window: it holds on to the others.
    textFinder_.reset();
    patchWindow_.reset();
    collectionWindow_.reset();
    mainWindow_.reset();
    cartridgeWindow_.reset();
    stringsWindow_.reset();
    aboutWindow_.reset();
    databases_.reset();
}
