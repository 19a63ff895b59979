#pragma once

#include <QFileSystemWatcher>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QTimer>

#include <string>

// The file list: the ordinary files of one directory (no directories, no
// hidden files), sorted by name, at most one selected. Every change of the
// selection, whatever makes it (any mouse button, a drag, the keyboard),
// and every click on the selected entry raises Click, so the fields always
// show the selected file. Once an entry is selected, one always is until
// the list reads a directory: a click on the empty area or a Ctrl+click on
// the selected entry keeps it. The list follows files appearing in and
// vanishing from the directory it shows, keeping the selected entry
// selected; such a refresh never loads anything by itself, and tells when
// the selected file is no longer there. A directory that cannot be read
// (no permission, gone) shows why in the list's place.
class FileListBox : public QListWidget {
    Q_OBJECT

public:
    explicit FileListBox(QWidget* parent = nullptr);

    // Reads the directory (its name as the file system stores it): empties
    // the list, fills it, selects nothing and makes the directory the
    // process's current one.
    void ShowDirectory(const std::string& directory);
    const std::string& Directory() const { return directory_; }
    // Why the directory could not be read ("Access denied."), shown in the
    // list's place; "" when it was read.
    const QString& Unreadable() const { return unreadable_; }
    // The selected entry's name as shown, or "" when none is selected.
    QString SelectedName() const;
    // The selected file's name as the file system stores it, or "".
    std::string SelectedFileName() const;
    // Selects the entry of that stored name, as a click would (so it loads);
    // false when the list has none.
    bool SelectFileNamed(const std::string& name);
    // Puts the selection back on the entry of that stored name, or on none
    // for "" or a name the list lacks, without loading it: what a load that
    // was cancelled before it showed anything leaves. Whether one is selected.
    bool Reselect(const std::string& name);

Q_SIGNALS:
    void Click();
    // The list shows another directory (or the same one read afresh).
    void DirectoryShown(const std::string& directory);
    // A refresh found the selected file gone from the directory (removed,
    // renamed, or the directory no longer readable); nothing is selected.
    void SelectedFileVanished(const std::string& path);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnSelectionChanged();
    // Reads the directory again; the selected entry stays selected.
    void Refresh();
    void Fill();
    // The row of the entry of that stored name, or -1.
    int RowOfFileNamed(const std::string& name) const;

    std::string directory_;
    QString unreadable_;
    QPersistentModelIndex reported_; // the entry Click last told of
    unsigned clicks_ = 0;
    bool reading_ = false;
    QFileSystemWatcher watcher_;
    QTimer refreshSoon_; // many changes at once give one refresh
};
