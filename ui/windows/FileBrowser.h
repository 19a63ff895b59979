#pragma once

#include <QObject>
#include <QString>

#include <string>

class QEvent;
class QWidget;
class DirectoryListBox;
class DriveComboBox;
class FileListBox;

// The main window's browser: drive -> directory -> files, and a file dropped
// anywhere on the window. It owns the three controls of the form's browser
// panel and tells the window when an image is selected; what a selection
// means (a load, an archive's reading) is the window's.
class FileBrowser : public QObject {
    Q_OBJECT

public:
    // The controls stay the form's; the browser is their only user. Drops
    // are taken on the window and on its edit fields, which would else take
    // a file's URL as text.
    FileBrowser(QWidget& window, DriveComboBox& drives, DirectoryListBox& directories, FileListBox& files);

    // Shows the directory: its volume, its path, its files.
    void browseDirectory(const std::string& directory);
    // Opens the file's directory and selects the file there, as a click
    // would; false when the list holds no such file.
    bool selectFile(const std::string& path);
    // The full path of the file selected in the list, or "" when none is.
    std::string selectedImage() const;
    // The directory the list shows.
    const std::string& shownDirectory() const;
    // Why the shown directory could not be read, or "" when it was.
    const QString& unreadable() const;
    // Puts the selection back on the entry of that stored name without a
    // load (a reading cancelled); whether one is selected.
    bool reselect(const std::string& name);

Q_SIGNALS:
    // "This image is selected": a click, a key, a drop or selectFile.
    void imageSelected();
    // The list shows another directory (or the same one read afresh).
    void directoryShown(const std::string& directory);
    // A refresh found the selected file gone from the directory.
    void selectedFileVanished(const std::string& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    DriveComboBox& drives_;
    DirectoryListBox& directories_;
    FileListBox& files_;
};
