#include "ui/windows/Windows.h"

#include "ui/qt/DumpDatabases.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/Collection.h"
#include "ui/windows/Main.h"
#include "ui/windows/PatchWindow.h"
#include "ui/windows/TextFinderWindow.h"
#include "ui/windows/StringsWindow.h"

TWindows::TWindows()
    : databases_(std::make_unique<TDumpDatabases>())
    , aboutBox_(std::make_unique<AboutWindow>())
    , stringBox_(std::make_unique<StringsWindow>())
    , cartridgeBox_(std::make_unique<CartridgeWindow>(*databases_))
    , hauptF_(std::make_unique<THauptF>(*stringBox_, *aboutBox_, *cartridgeBox_))
    , collectionBox_(std::make_unique<TCollectionBox>(*databases_))
    , patchWindow_(std::make_unique<PatchWindow>(*databases_))
    , textFinder_(std::make_unique<TextFinderWindow>([this] { return hauptF_->SelectedLocation(); }))
{
    // The tool windows open beside the main window, not on top of it.
    aboutBox_->OpenBeside(hauptF_.get());
    stringBox_->openBeside(hauptF_.get());
    cartridgeBox_->openBeside(hauptF_.get());
    collectionBox_->OpenBeside(hauptF_.get());
    patchWindow_->OpenBeside(hauptF_.get());
    textFinder_->openBeside(hauptF_.get());
    // The Collection window shows the main window's directory, and a row
    // double-clicked there is selected in the main window.
    collectionBox_->FollowDirectory(hauptF_->ShownDirectory());
    QObject::connect(hauptF_.get(), &THauptF::DirectoryShown, collectionBox_.get(), &TCollectionBox::FollowDirectory);
    QObject::connect(hauptF_.get(), &THauptF::CollectionWanted, collectionBox_.get(), &TCollectionBox::ShowWindow);
    QObject::connect(hauptF_.get(), &THauptF::TextFinderWanted, textFinder_.get(), &TextFinderWindow::showWindow);
    QObject::connect(collectionBox_.get(), &TCollectionBox::FileChosen, hauptF_.get(),
                     [this](const std::string& path) { hauptF_->SelectFile(path); });
    // Tool, Patch... opens the Patch window for the image selected.
    QObject::connect(hauptF_.get(), &THauptF::PatchWanted, patchWindow_.get(), &PatchWindow::ShowFor);
    // A database file that cannot be read is named beside the main window.
    databases_->ReportFailuresOver(hauptF_.get());
}

TWindows::~TWindows()
{
    // The Text Finder and the Patch window first: the one stops its search,
    // the other waits for a run under way; the Collection window, which stops
    // its scan; then the main window: it holds on to the others.
    textFinder_.reset();
    patchWindow_.reset();
    collectionBox_.reset();
    hauptF_.reset();
    cartridgeBox_.reset();
    stringBox_.reset();
    aboutBox_.reset();
    databases_.reset();
}
