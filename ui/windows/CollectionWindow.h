#pragma once

#include "core/collection/CollectionScan.h"
#include "core/hashes/HashCache.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/WindowPlacement.h"
#include "ui/widgets/CollectionModel.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <mutex>
#include <string>

namespace Ui {
class CollectionWindow;
}
class DumpDatabases;
class HaveMissWindow;
class EmulatorLaunch;
class QMenu;

// The Collection window: every file of the directory the main window shows
// (and of its sub-directories when asked), or of the folders of a library
// of its own (each with or without its sub-directories, remembered), as a
// table of its header, its hashes and what the dump databases call it,
// each image inside an archive a row of its own, which can be filtered,
// sorted, shown with the columns chosen from its titles' menu (remembered
// with their order, widths and the sort) and exported as CSV. Rows of the
// same dump are marked, and shown together on asking; Have / Miss holds the
// rows against one database. A tool window of its own, resizable, beside
// the main window. It scans only while it is shown, on the core's workers:
// the header columns come first, the hashes (from the cache where it holds
// them) after, and the window stays responsive throughout. It scans again
// when the main window shows another directory, and looks every file up
// again when the databases are loaded anew (once the scan that runs has
// ended).
class CollectionWindow : public QWidget {
    Q_OBJECT

public:
    explicit CollectionWindow(DumpDatabases& databases, QWidget* parent = nullptr);
    ~CollectionWindow() override;

    // The directory the main window shows now.
    void FollowDirectory(const std::string& directory);
    // Shows the window without blocking, beside the main window the first time.
    void ShowWindow();
    void OpenBeside(QWidget* main) { placement_.Beside(main); }

    // Writes the table as it is shown (filtered and sorted) as CSV to the
    // file of that name, whole or not at all; a failure is reported over
    // the window. Export... asks for the name first.
    bool ExportTo(const std::string& path);

    // The directory whose files the table holds, or will hold.
    const std::string& Directory() const { return directory_; }
    bool Scanning() const { return scan_ && !finished_; }
    // The folders the table lists: the main window's directory, or the library's own.
    std::vector<core::CollectionFolder> WantedFolders() const;
    const settings::CollectionLibrary& Library() const { return library_; }
    // Every row as the table holds it, in the scan's order.
    std::vector<core::CollectionRow> Rows() const { return model_.Rows(); }
    HaveMissWindow& HaveMiss();
    EmulatorLaunch& Launch() { return *launch_; }

public Q_SLOTS:
    void ExportClick();
    void CancelClick();
    // Rescan (F5): reads the directory afresh, after a Cancel as after a whole scan.
    void RescanClick();
    // Add Folder...: asks for a folder and lists it with the library's own.
    void addFolder();
    void addFolderPath(const QString& folder);
    // Remove: the folder chosen in the list leaves the library.
    void removeFolder();
    // Follows the main window's directory, or lists the library's own folders.
    void followMainWindow(bool follow);
    // Shows only the rows of the same dump as the current one (by its SHA-1).
    void showSameDumps();
    // Have / Miss...: the library held against a database.
    void showHaveMiss();
    // Open in Emulator (Ctrl+Enter): the current row's image in the
    // emulator the desktop or the Preferences name.
    void openInEmulator();
    // Preferences...: the emulator's command.
    void showPreferences();

Q_SIGNALS:
    // A row was double-clicked (or Enter pressed on it): the file to select
    // in the main window.
    void FileChosen(const std::string& path);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Scans the directory afresh, unless the table holds it whole already.
    void ScanIfWanted();
    void StartScan();
    void StopScan();
    void Changed(quint64 scan);
    void TakeChanges();
    void ShowProgress(const core::CollectionScan::Progress& progress);
    void DatabasesLoaded();
    void Choose(const QModelIndex& shown);
    // Rows as tall as one line of the table's font, columns as wide as
    // their usual texts.
    void FitToFont();
    core::HashCache* Cache();
    // Escape, F5, Ctrl+F and the table's menu.
    void TakeKeyboard();
    // The table's menu and its titles': sort by a column shown, the columns
    // shown and their order (column: the one under the pointer, or -1), and
    // for the current row the same dumps and the emulator.
    void ShowTableMenu(const QPoint& at, int column);
    void AddColumnEntries(QMenu& menu, int column);
    void MoveColumn(int column, int by);
    // The library as the controls show it, kept for the next run.
    void ShowLibrary();
    void KeepLibrary();
    void ShowFolderColumn();
    void FolderChecked(int folder, bool subdirectories);
    // Which columns show, the first time and as kept.
    void RestoreColumns();
    void KeepColumns();
    // Have / Miss is told the rows anew once they settle.
    void TellHaveMiss();
    // Ctrl+Enter on the table.
    void TakeEmulatorKeys();
    // "12 of 203 files shown" beside the filter, while it filters.
    void CountFilteredRows();
    void ShowFilterCount();

    std::unique_ptr<Ui::CollectionWindow> ui_;
    DumpDatabases& databases_;
    CollectionModel model_;
    CollectionFilterModel view_;
    // Opened by the first scan's thread, kept for every scan after.
    std::once_flag cacheOpened_;
    std::unique_ptr<core::HashCache> cache_;
    QString cacheNotice_; // why the cache is not used, said in the summary of the scan that opened it
    std::unique_ptr<core::CollectionScan> scan_; // goes before the cache
    quint64 scanNumber_ = 0;
    bool finished_ = false;
    bool complete_ = false;                       // the table holds the scan whole, not cancelled
    bool identifyWhenDone_ = false;               // the databases changed while it scanned
    std::string directory_;                       // the main window's
    std::vector<core::CollectionFolder> scanned_; // what the table holds
    settings::CollectionLibrary library_;
    bool choosing_ = false; // a double-click's own selection is under way
    QTimer takeSoon_;       // many changes in one update of the table
    QElapsedTimer sinceTaken_;
    qint64 lastTakeMs_ = 0;
    FirstShowPlacement placement_;
    std::unique_ptr<HaveMissWindow> haveMiss_;
    EmulatorLaunch* launch_ = nullptr; // a child of the window
    QTimer tellHaveMiss_;
};
