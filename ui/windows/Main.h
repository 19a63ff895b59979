#pragma once

#include "core/archive/ImageLocation.h"
#include "core/cartridge/CartridgeImage.h"
#include "core/cartridge/ImageSnapshot.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"
#include "core/image/ConvertTarget.h"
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
class THauptF;
}
class TAboutBox;
class TCartridgeBox;
class TStringBox;

// The main window: the file browser on the left, the three tool pages on the
// right and the status strip. Its controls (from Main.ui) hold the working
// state; each handler reads them, calls the core and writes them back. It
// reports search results to the Strings window, has the Cartridge window
// follow every load and opens the About window, all three handed to it at
// its creation. A file dropped on it is selected as if clicked.
//
// What reads an archive (the selection of one, a conversion or search of
// an image inside one) runs on a worker (TArchiveWork), as a solid
// archive unpacks everything before the image it holds: the window stays
// painted, the progress bar shows how far the reading has come, and Esc
// cancels it, leaving everything as it was before but for a line on the
// bar. A file of its own is read at once on the window's thread, as ever.
class THauptF : public QMainWindow {
    Q_OBJECT

public:
    THauptF(TStringBox& strings, TAboutBox& about, TCartridgeBox& cartridge, QWidget* parent = nullptr);
    ~THauptF() override;

    // The full path of the file selected in the file list, or "" when none is.
    std::string SelectedImage() const;
    // What the tools work on: that file, or for an archive the image inside
    // it that its load selected (the only one, or the one chosen); an
    // archive without one is the archive alone, which the tools refuse.
    core::ImageLocation SelectedLocation() const;
    // Shows the directory in the browser: its volume, its path, its files.
    void BrowseDirectory(const std::string& directory);
    // Opens the file's directory in the browser and selects the file there,
    // which loads it; false when the list holds no such file.
    bool SelectFile(const std::string& path);
    // What the program was started with: a directory is shown, a file is
    // selected and loaded in its directory, as a click would; a path that
    // leads to neither is reported over this window. A relative path counts
    // from the current directory.
    void OpenPath(const std::string& path);
    // The directory the browser shows.
    const std::string& ShownDirectory() const;
    // Whether archive work runs, or a handler waits for it (for the tests
    // and the benchmarks, which wait for it as a user does).
    bool ArchiveWorkRunning() const { return archiveWork_.Running() || !waiting_.empty(); }

public Q_SLOTS:
    void FileListBox1DblClick(); // header load          (MainHeader.cpp)
    void Button2Click();         // header write         (MainHeader.cpp)
    void Button1Click();         // byte-pair conversion (MainConvert.cpp)
    void Button3Click();         // string search        (MainSearch.cpp)
    void About1Click();
    void Quit1Click();
    void Editor1Click();
    void iN2Mo1Click();
    void N1Click();
    void CartridgeInfo1Click();
    void Collection1Click();
    void Patch1Click();
    void FindText1Click();

Q_SIGNALS:
    // The browser shows another directory.
    void DirectoryShown(const std::string& directory);
    // Tool, Collection: the Collection window is wanted.
    void CollectionWanted();
    // Tool, Patch...: the Patch window is wanted, for the image selected.
    void PatchWanted(const core::ImageLocation& image);
    // Tool, Find Text...: the Text Finder is wanted.
    void TextFinderWanted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The handlers' own work, once it is their turn.
    void LoadSelection();
    void ChangeHeader(const core::ImageLocation& image);
    void ConvertImage(const core::ImageLocation& image);
    void SearchImageOf(const core::ImageLocation& image);
    // Sets the six header fields to the empty text.
    void ClearHeaderFields();
    // Empties the fields and forgets what the last load showed.
    void ForgetLoad();
    // The selected file went from its directory: the fields go with it,
    // and the status strip says so where its name stood.
    void SelectedFileVanished(const std::string& path);
    // The header load of a file, and of an image inside an archive, whose
    // fields it shows but never writes.
    void LoadFileHeader(const std::string& image);
    void LoadMemberHeader(const core::ImageLocation& image, const core::CartridgeImage& start);
    void ShowHeader(core::ImageSnapshot shown, core::ByteOrder firstWord, core::ByteSource& image);

    // The selection of an archive (MainArchive.cpp), read on the worker:
    // its listing and, where it holds one image, that image's start; of
    // several, the one the user chooses is read next.
    struct ArchiveRead;
    static void ReadImageStart(ArchiveRead& read);
    void ReadArchiveSelection(const std::string& path);
    void ArchiveListed(const std::string& path, ArchiveRead& read, std::exception_ptr failure);
    void ReadChosenImage(const core::ImageLocation& image);
    // The archive is the selection as a file, for the reason given.
    void SelectArchiveAlone(const std::string& path, const core::FileError& why, bool report);
    // The image inside it is the selection: its start read, or why not.
    void SelectArchivedImage(const core::ImageLocation& image, ArchiveRead& read);
    // A selection whose reading was cancelled: the one before stands.
    void SelectionCancelled();
    // Another selection, another directory, or the file gone: the reading
    // of the archive selected before is dropped unseen.
    void DropSelectionRead();

    // A conversion or search of an image inside an archive, on the worker.
    void ConvertArchived(core::FileConversion conversion, bool ask);
    void ConversionEnded(core::FileConversion conversion, bool ask, std::exception_ptr failure);
    // A byte order's conversion found a file of the output's name: true
    // once the user agreed to replace it, and the conversion then does.
    // Any other failure is thrown on; only from the failure's handler.
    bool AgreedToReplace(const core::FileError& failure, bool ask, core::FileConversion& conversion);
    void ShowInputNotOpened(const core::InputNotOpened& failure);
    void SearchArchived(const core::ImageSearch& search);
    void SearchEnded(std::exception_ptr failure);

    // The work on the worker (MainArchiveWork.cpp).
    enum class ArchiveTask { None, Selection, Conversion, Search };
    void ConnectArchiveWork();
    void BeginArchiveWork(ArchiveTask task);
    // The bar shows what the work reported of itself (a conversion's bytes)
    // where it did, else what it showed before; and the note, if any.
    void EndArchiveWork(const QString& note = {});
    // Esc: the work stops at its next read of the archive.
    void CancelArchiveWork();
    // Whether the image is read out of an archive, which takes the worker.
    static bool ReadsAnArchive(const core::ImageLocation& image);
    // Runs a handler now, or, while archive work runs, once it has ended, as
    // every event waited for a handler before; each button's handler takes
    // the image that was selected when it was clicked. A selection being
    // read lets loads through (each gives way to the next); a conversion
    // or search holds them too.
    void RunOrWait(bool load, std::function<void()> handler);
    // The image clicked for, as the load of its file knows it by the time
    // the handler runs (the image chosen inside an archive read meanwhile).
    core::ImageLocation AsLoaded(const core::ImageLocation& clicked) const;
    void RunWaitingHandlers();
    // Esc, or another selection, drops what the user asked of the one read.
    void DropWaitingClicks();
    // The Output field's path: the proposal's own bytes while the field
    // still shows it, else the text as typed.
    std::string OutputPath() const;

    std::unique_ptr<Ui::THauptF> ui_;

    TStringBox& strings_;
    TAboutBox& about_;
    TCartridgeBox& cartridge_;
    // What the last successful header load showed; Change writes only on
    // this basis, and nothing after a load that failed.
    std::optional<core::ImageSnapshot> loaded_;
    // What the last load selected (see SelectedLocation).
    core::ImageLocation selected_;
    // Proposes the Output path for the image in the order "Write as" asks.
    void ProposeOutput(const core::ImageLocation& image);
    // "Write as" changed: the page says what the conversion does, and a
    // proposal the user left as it was follows the choice.
    void WriteAsChanged();
    core::ConvertTarget WriteAsTarget() const;

    std::pair<QString, QString> designedConvertText_; // the page's own two lines
    core::ImageLocation proposedFor_; // the image the proposal is for
    std::string proposedOutput_;  // the proposal as bytes
    QString proposedShown_;       // and as the field shows it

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
    TCancelKey cancelKey_;
    // Last, so that its threads end before anything they report to goes.
    TArchiveWork archiveWork_;
};
