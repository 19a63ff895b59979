#pragma once

#include "core/archive/ImageLocation.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/cartridge/ImageSnapshot.h"
#include "core/database/DatabaseFiles.h"
#include "core/files/FileError.h"
#include "texts/CartridgeLines.h"
#include "ui/qt/ImageHasher.h"
#include "ui/qt/WindowPlacement.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class DumpDatabases;
class FitScrollArea;

namespace Ui {
class CartridgeWindow;
}

// The Cartridge window: everything a ROM handler wants to know about the
// file the list loaded, read in the image's big-endian order, and Fix
// Checksum. A tool window of its own, resizable, that keeps its size and
// place from one run to the next (the first time it opens beside the main
// window). It follows every load, shown or not; it only reads, without
// locks, so it works for any file, while Fix Checksum writes under every
// rule the header editor's Change does. Once the hashes are there, the
// Database group tells what the dump databases say of the file, and
// follows every load of the databases; Rename to Database Name gives the
// file its entry's name under the same rules.
class CartridgeWindow : public QWidget {
    Q_OBJECT

public:
    explicit CartridgeWindow(DumpDatabases& databases, QWidget* parent = nullptr);
    ~CartridgeWindow() override;

    // Reads the file and fills the window; the hashes follow from a worker,
    // but only while the window is shown: a hidden window reads no image
    // whole, and hashes the file shown last once it is shown. A file that
    // cannot be read leaves every field at "—" and says why.
    void showFile(const std::string& path);
    // The same for an image that may be packed inside an archive: the facts
    // and hashes are the image's, the status line names the archive and the
    // image. For an archive shown as a file because no image of it is
    // selected, noImage says why in the status line.
    void showImage(const core::ImageLocation& image, const std::optional<core::FileError>& noImage = std::nullopt);
    // An image inside an archive whose start the main window read on its
    // worker, as showImage would have read it (which it does on the
    // window's thread, where a solid archive would hold the windows up);
    // or why it could not be read.
    void showRead(const core::ImageLocation& image, core::CartridgeImage read);
    void showUnread(const core::ImageLocation& image, const core::FileError& failure);
    // Shows the window without blocking, beside the main window the first
    // time and no larger than the screen.
    void showWindow();
    // The main window, which the Cartridge window first opens beside.
    void openBeside(QWidget* main) { placement_.Beside(main); }

    // Which field of the form shows which fact, or which hash: one row per
    // field, bound by the form's own members, so a field renamed in the
    // form no longer builds instead of showing "—".
    struct FieldBinding {
        texts::Fact fact;
        QLineEdit* field;
    };
    std::vector<FieldBinding> fieldBindings() const;

public Q_SLOTS:
    void copyAll();
    void fixCheckCode();
    void renameToDatabaseName();

Q_SIGNALS:
    // Fix Checksum wrote into the file (for the header editor's snapshot).
    void checkCodeWritten(const core::OwnWrite& write);
    // Rename to Database Name gave the file shown this path (for the browser).
    void fileRenamed(const std::string& path);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The size at which the longest value, a SHA-1, shows whole. It is no
    // minimum: made narrower, the two columns give up width alike.
    void sizeForWholeValues();
    void sizeForWholeValuesSoon();
    // No taller than the screen's free area: the facts scroll instead.
    void keepFactsOnScreen();
    // Forgets the image shown before, for the one at image.
    void forget(const core::ImageLocation& image);
    // Shows the facts of image_, just read, and starts its hashes.
    void showReadImage(const std::optional<core::FileError>& noImage);
    void showFacts();
    void startHashes();
    void showHashes(quint64 job, const core::ImageHashes& hashes);
    // The Database group for the hashes shown and the databases loaded.
    void showDatabase();
    QLineEdit* fieldOf(texts::Fact fact) const;
    void showLines(const std::vector<texts::Line>& lines);
    void setStatus(const QString& text);
    void clearFields();

    std::unique_ptr<Ui::CartridgeWindow> ui_;
    FitScrollArea* factsPane_;
    core::CartridgeImage image_; // its buffers serve every selection
    core::ImageLocation shown_;  // where image_ was read, for its hashes
    bool haveImage_ = false;
    core::CartridgeFacts facts_;
    DumpDatabases& databases_;
    ImageHasher hasher_;
    std::optional<core::ImageHashes> hashes_; // of the file shown, once they are there
    // The databases the group's answer comes from, which its matches point into.
    std::shared_ptr<const core::LoadedDatabases> matchedIn_;
    std::vector<core::DumpMatch> matches_;
    quint64 hashJob_ = 0;
    bool hashesWanted_ = false; // the image's hashes are not shown yet
    bool sizingSoon_ = false;
    FirstShowPlacement placement_;
};
