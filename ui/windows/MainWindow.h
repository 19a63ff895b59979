#pragma once

#include "core/archive/ImageLocation.h"
#include "core/cartridge/CartridgeImage.h"
#include "core/cartridge/ImageSnapshot.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"
#include "core/tasks/ConvertFile.h"
#include "core/tasks/ImageSearch.h"
#include "ui/qt/ArchiveWork.h"
#include "ui/qt/CancelKey.h"

#include <QMainWindow>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Ui {
class MainWindow;
}
class AboutWindow;
class CartridgeWindow;
class ConverterPage;
class FileBrowser;
class HeaderEditorPage;
class StringParserPage;
class StringsWindow;

// The main window: the file browser on the left, the three tool pages on the
// right and the status strip. The window assembles them: the browser and
// each page are a controller of their own (FileBrowser, HeaderEditorPage,
// ConverterPage, StringParserPage) that owns its controls, its state and
// what its buttons ask for, and the window keeps what they share: the
// selection, the status strip, the menus and the worker that reads
// archives, on which a page's conversion or search runs. The controls stay
// in the one MainWindow.ui: the form is designed in absolute geometry with
// one tab order across the pages, and a form split into one per page (or
// pages promoted to widgets of their own) would have to place and order
// them again by hand; a controller handed its controls keeps the form, its
// object names and every pixel as designed. The window reports search
// results to the Strings window, has the Cartridge window follow every
// load and opens the About window, all three handed to it at its
// creation. A file dropped on it is selected as if clicked.
//
// What reads an archive (the selection of one, a conversion or search of
// an image inside one) runs on a worker (ArchiveWork), as a solid
// archive unpacks everything before the image it holds: the window stays
// painted, the progress bar shows how far the reading has come, and Esc
// cancels it, leaving everything as it was before but for a line on the
// bar. A file of its own is read at once on the window's thread, as ever.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(StringsWindow& strings, AboutWindow& about, CartridgeWindow& cartridge, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The full path of the file selected in the file list, or "" when none is.
    std::string selectedImage() const;
    // What the tools work on: that file, or for an archive the image inside
    // it that its load selected (the only one, or the one chosen); an
    // archive without one is the archive alone, which the tools refuse.
    core::ImageLocation selectedLocation() const;
    // Shows the directory in the browser: its volume, its path, its files.
    void browseDirectory(const std::string& directory);
    // Opens the file's directory in the browser and selects the file there,
    // which loads it; false when the list holds no such file.
    bool selectFile(const std::string& path);
    // What the program was started with: a directory is shown, a file is
    // selected and loaded in its directory, as a click would; a path that
    // leads to neither is reported over this window. A relative path counts
    // from the current directory.
    void openPath(const std::string& path);
    // The directory the browser shows.
    const std::string& shownDirectory() const;
    // Whether archive work runs, or a handler waits for it (for the tests
    // and the benchmarks, which wait for it as a user does).
    bool archiveWorkRunning() const { return archiveWork_.Running() || !waiting_.empty(); }

public Q_SLOTS:
    void loadSelection();    // header load          (MainWindowHeader.cpp)
    void writeHeader();      // header write         (MainWindowHeader.cpp)
    void convertSelection(); // byte-pair conversion (MainWindowConvert.cpp)
    void searchStrings();    // string search        (MainWindowSearch.cpp)
    void showAbout();
    void quit();
    void showHeaderEditor();
    void showConverter();
    void showStringParser();
    void showCartridgeInfo();
    void showCollection();
    void showPatch();
    void showTextFinder();

Q_SIGNALS:
    // The browser shows another directory.
    void directoryShown(const std::string& directory);
    // Tool, Collection: the Collection window is wanted.
    void collectionWanted();
    // Tool, Patch...: the Patch window is wanted, for the image selected.
    void patchWanted(const core::ImageLocation& image);
    // Tool, Find Text...: the Text Finder is wanted.
    void textFinderWanted();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The handlers' own work, once it is their turn.
    void loadSelectionNow();
    void writeHeaderOf(const core::ImageLocation& image);
    void convertImage(const core::ImageLocation& image);
    void searchImage(const core::ImageLocation& image);
    // Empties the pages' fields and forgets what the last load showed.
    void forgetLoad();
    // The selected file went from its directory: the fields go with it,
    // and the status strip says so where its name stood.
    void selectedFileVanished(const std::string& path);
    // The header load of a file, and of an image inside an archive, whose
    // fields it shows but never writes.
    void loadFileHeader(const std::string& image);
    void loadMemberHeader(const core::ImageLocation& image, const core::CartridgeImage& start);
    void showHeader(core::ImageSnapshot shown, core::ByteOrder firstWord, core::ByteSource& image);

    // The selection of an archive (MainWindowArchive.cpp), read on the worker:
    // its listing and, where it holds one image, that image's start; of
    // several, the one the user chooses is read next.
    struct ArchiveRead;
    static void readImageStart(ArchiveRead& read);
    void readArchiveSelection(const std::string& path);
    void archiveListed(const std::string& path, ArchiveRead& read, std::exception_ptr failure);
    void readChosenImage(const core::ImageLocation& image);
    // The archive is the selection as a file, for the reason given.
    void selectArchiveAlone(const std::string& path, const core::FileError& why, bool report);
    // The image inside it is the selection: its start read, or why not.
    void selectArchivedImage(const core::ImageLocation& image, ArchiveRead& read);
    // A selection whose reading was cancelled: the one before stands.
    void selectionCancelled();
    // Another selection, another directory, or the file gone: the reading
    // of the archive selected before is dropped unseen.
    void dropSelectionRead();

    // A conversion or search of an image inside an archive, on the worker.
    void convertArchived(core::FileConversion conversion, bool ask);
    void conversionEnded(core::FileConversion conversion, bool ask, std::exception_ptr failure);
    // A byte order's conversion found a file of the output's name: true
    // once the user agreed to replace it, and the conversion then does.
    // Any other failure is thrown on; only from the failure's handler.
    bool agreedToReplace(const core::FileError& failure, bool ask, core::FileConversion& conversion);
    void showInputNotOpened(const core::InputNotOpened& failure);
    void searchArchived(const core::ImageSearch& search);
    void searchEnded(std::exception_ptr failure);

    // The work on the worker (MainWindowArchiveWork.cpp).
    enum class ArchiveTask { None, Selection, Conversion, Search };
    void connectArchiveWork();
    void beginArchiveWork(ArchiveTask task);
    // The bar shows what the work reported of itself (a conversion's bytes)
    // where it did, else what it showed before; and the note, if any.
    void endArchiveWork(const QString& note = {});
    // Esc: the work stops at its next read of the archive.
    void cancelArchiveWork();
    // Whether the image is read out of an archive, which takes the worker.
    static bool readsAnArchive(const core::ImageLocation& image);
    // Runs a handler now, or, while archive work runs, once it has ended, as
    // every event waited for a handler before; each button's handler takes
    // the image that was selected when it was clicked. A selection being
    // read lets loads through (each gives way to the next); a conversion
    // or search holds them too.
    void runOrWait(bool load, std::function<void()> handler);
    // The image clicked for, as the load of its file knows it by the time
    // the handler runs (the image chosen inside an archive read meanwhile).
    core::ImageLocation asLoaded(const core::ImageLocation& clicked) const;
    void runWaitingHandlers();
    // Esc, or another selection, drops what the user asked of the one read.
    void dropWaitingClicks();

    std::unique_ptr<Ui::MainWindow> ui_;
    // Children of the window, made once the form is set up.
    FileBrowser* browser_ = nullptr;
    HeaderEditorPage* headerEditor_ = nullptr;
    ConverterPage* converter_ = nullptr;
    StringParserPage* stringParser_ = nullptr;

    StringsWindow& strings_;
    AboutWindow& about_;
    CartridgeWindow& cartridge_;
    // What the last load selected (see SelectedLocation).
    core::ImageLocation selected_;

    struct Waiting {
        bool load = false; // the file list's load, else a button's handler
        std::function<void()> handler;
    };
    std::deque<Waiting> waiting_;
    ArchiveTask task_ = ArchiveTask::None;
    // What the work changes on the way, to put back when it leaves nothing.
    std::uint64_t barMaximumBefore_ = 0;
    std::uint64_t barPositionBefore_ = 0;
    bool barReported_ = false; // the work told its own progress
    QString fileNameBefore_;   // the status strip's name
    std::string entryBefore_;  // the file list's entry that was loaded
    CancelKey cancelKey_;
    // Last, so that its threads end before anything they report to goes.
    ArchiveWork archiveWork_;
};
