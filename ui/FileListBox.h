#pragma once

#include <QListWidget>

#include <string>

// The file list: the ordinary files of one directory (no directories, no
// hidden files), sorted by name, at most one selected. Every selection the
// user makes, with the mouse or the keyboard, raises Click.
class TFileListBox : public QListWidget {
    Q_OBJECT

public:
    explicit TFileListBox(QWidget* parent = nullptr);

    // Reads the directory: empties the list, fills it, selects nothing and
    // makes the directory the process's current one.
    void ShowDirectory(const QString& directory);
    QString Directory() const { return directory_; }
    // The selected entry's name as shown, or "" when none is selected.
    QString SelectedName() const;
    // The selected file's name as the file system stores it, or "".
    std::string SelectedFileName() const;

Q_SIGNALS:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString directory_;
};
