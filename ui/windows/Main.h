#pragma once

#include "core/archive/ImageLocation.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"
#include "core/image/ConvertTarget.h"
#include "core/image/ImageSnapshot.h"

#include <QMainWindow>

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

Q_SIGNALS:
    // The browser shows another directory.
    void DirectoryShown(const std::string& directory);
    // Tool, Collection: the Collection window is wanted.
    void CollectionWanted();
    // Tool, Patch...: the Patch window is wanted, for the image selected.
    void PatchWanted(const core::ImageLocation& image);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    void LoadMemberHeader(const core::ImageLocation& image);
    void ShowHeader(core::ImageSnapshot shown, core::ByteOrder firstWord, core::ByteSource& image);
    // Lists the archive and selects its image, asking which where it holds
    // several; the failure that stands for none.
    std::optional<core::FileError> SelectInArchive(const std::string& path);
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
};
