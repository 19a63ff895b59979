#pragma once

#include <QListWidget>

// The directory list: the path being browsed, one entry per level from the
// volume's root down to the current directory, then the current directory's
// sub-directories. Opening an entry (double-click or Enter) changes to it.
class TDirectoryListBox : public QListWidget {
    Q_OBJECT

public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    // Shows the directory; root is the volume it lies on. Emits nothing.
    void ShowDirectory(const QString& directory, const QString& root);
    QString Directory() const { return directory_; }

Q_SIGNALS:
    void DirectoryChanged(const QString& directory);

private:
    void OnActivated(QListWidgetItem* item);

    QString directory_;
    QString root_;
};
