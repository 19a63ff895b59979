#pragma once

#include <QListWidget>

#include <string>

// The directory list: the path being browsed, one entry per level from the
// volume's root down to the current directory, then the current directory's
// sub-directories. Opening an entry (double-click or Enter) changes to it,
// also to one that cannot be read, so that the list and the file list
// always name the same directory.
// Paths are kept as the file system stores them, so a directory whose name
// is no valid UTF-8 is listed (with replacement characters) and opens.
class DirectoryListBox : public QListWidget {
    Q_OBJECT

public:
    explicit DirectoryListBox(QWidget* parent = nullptr);

    // Shows the directory; root is the volume it lies on. Emits nothing.
    void ShowDirectory(const std::string& directory, const std::string& root);
    const std::string& Directory() const { return directory_; }

Q_SIGNALS:
    void DirectoryChanged(const std::string& directory);

private:
    void OnActivated(QListWidgetItem* item);

    std::string directory_;
    std::string root_;
};
