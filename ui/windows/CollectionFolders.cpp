// The Collection window's library: the main window's directory, or folders
// of its own, each with or without its sub-directories, kept for the next
// run.

#include "ui/windows/CollectionWindow.h"

#include "ui/qt/TextCodec.h"
#include "ui_CollectionWindow.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

// Decides which folders a scan covers and lets the user edit them. An edit changes library_ first,
// then stores it with KeepLibrary, redraws the controls with ShowLibrary where they no longer
// match, and ends in ScanIfWanted, which compares WantedFolders with what was last scanned. Row
// numbers in the folder list double as indexes into library_.folders, so the two must keep one
// order. While the main window is followed, the window's own folders are kept but not scanned.
std::vector<core::CollectionFolder> CollectionWindow::WantedFolders() const
{
    if (!library_.followMainWindow)
        return library_.folders;
    // No directory yet means no folders, on which ScanIfWanted empties the table instead of
    // scanning.
    if (directory_.empty())
        return {};
    return {{directory_, ui_->Subdirectories->isChecked()}};
}

void CollectionWindow::ShowLibrary()
{
    // Refilling the list emits itemChanged, which leads to FolderChecked; blocked, only the user's
    // own ticks get there.
    const QSignalBlocker choice(ui_->folderChoice);
    const QSignalBlocker list(ui_->folderList);
    ui_->folderChoice->setCurrentIndex(library_.followMainWindow ? 0 : 1);
    ui_->Subdirectories->setVisible(library_.followMainWindow);
    ui_->folderPanel->setVisible(!library_.followMainWindow);
    // Read before clear(), which forgets the current row.
    const int current = ui_->folderList->currentIndex().row();
    ui_->folderList->clear();
    for (const core::CollectionFolder& folder : library_.folders) {
        auto* item = new QTreeWidgetItem(ui_->folderList);
        item->setText(0, PathToQt(folder.path));
        item->setToolTip(0, PathToQt(folder.path));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(1, folder.subdirectories ? Qt::Checked : Qt::Unchecked);
    }
    const int rows = ui_->folderList->topLevelItemCount();
    // With the last of three folders removed, current is 2 and rows is 2, so row 1 is selected;
    // with no current row, -1 becomes 0. An empty list must not reach the clamp, whose upper bound
    // would be -1.
    if (rows > 0)
        ui_->folderList->setCurrentItem(ui_->folderList->topLevelItem(std::clamp(current, 0, rows - 1)));
    ui_->removeFolderButton->setEnabled(rows > 0);
    QHeaderView* titles = ui_->folderList->header();
    titles->setStretchLastSection(false);
    titles->setSectionResizeMode(0, QHeaderView::Stretch);
    titles->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Room for four folders; more scroll.
    const int row =
        ui_->folderList->sizeHintForRow(0) > 0 ? ui_->folderList->sizeHintForRow(0) : fontMetrics().height() + 4;
    ui_->folderList->setFixedHeight(ui_->folderList->header()->sizeHint().height() + 4 * row
                                    + 2 * ui_->folderList->frameWidth());
}

void CollectionWindow::ShowFolderColumn()
{
    // First, where it was hidden: the folder tells the rows of one name apart.
    QHeaderView* titles = ui_->Table->horizontalHeader();
    const int folder = static_cast<int>(texts::Column::Folder);
    // A column already shown stays where the user has put it.
    if (!titles->isSectionHidden(folder))
        return;
    titles->setSectionHidden(folder, false);
    // moveSection takes visual positions, not column numbers, hence the lookup.
    titles->moveSection(titles->visualIndex(folder), 0);
}

void CollectionWindow::KeepLibrary() { settings::RememberCollectionLibrary(library_); }

void CollectionWindow::followMainWindow(bool follow)
{
    if (library_.followMainWindow == follow)
        return;
    library_.followMainWindow = follow;
    // A library of several folders names each row's.
    if (!follow)
        ShowFolderColumn();
    KeepLibrary();
    ShowLibrary();
    ScanIfWanted();
}

void CollectionWindow::addFolder()
{
    const QString start = library_.folders.empty() ? PathToQt(directory_) : PathToQt(library_.folders.back().path);
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Add a folder to the library"), start);
    if (!folder.isEmpty())
        addFolderPath(folder);
}

void CollectionWindow::addFolderPath(const QString& folder)
{
    const std::string path = PathFromQt(folder);
    // Paths are compared as exact text. A folder already listed keeps its sub-directories setting
    // and is only selected again below.
    const bool known = std::any_of(library_.folders.begin(), library_.folders.end(),
                                   [&](const core::CollectionFolder& kept) { return kept.path == path; });
    if (!known)
        library_.folders.push_back({path, false});
    // Adding a folder also switches the library away from the main window, or the new folder would
    // not be scanned.
    if (library_.followMainWindow) {
        library_.followMainWindow = false;
        ShowFolderColumn();
    }
    KeepLibrary();
    ShowLibrary();
    // Comes after ShowLibrary, which builds the rows anew; the folder's index in the vector is its
    // row.
    ui_->folderList->setCurrentItem(ui_->folderList->topLevelItem(
        static_cast<int>(std::find_if(library_.folders.begin(), library_.folders.end(),
                                      [&](const core::CollectionFolder& kept) { return kept.path == path; })
                         - library_.folders.begin())));
    ScanIfWanted();
}

void CollectionWindow::removeFolder()
{
    const int chosen = ui_->folderList->indexOfTopLevelItem(ui_->folderList->currentItem());
    // With no current item the index is -1.
    if (chosen < 0 || chosen >= static_cast<int>(library_.folders.size()))
        return;
    library_.folders.erase(library_.folders.begin() + chosen);
    KeepLibrary();
    ShowLibrary();
    ScanIfWanted();
}

void CollectionWindow::FolderChecked(int folder, bool subdirectories)
{
    // Ends here too when the tick changes nothing, sparing a save and a scan check.
    if (folder < 0 || folder >= static_cast<int>(library_.folders.size())
        || library_.folders[static_cast<std::size_t>(folder)].subdirectories == subdirectories)
        return;
    library_.folders[static_cast<std::size_t>(folder)].subdirectories = subdirectories;
    KeepLibrary();
    ScanIfWanted();
}
