/*
 * Keeps the drive box, the directory list and the file list on one directory, and turns a dropped
 * file into a selection. A change made in one control is passed on to the others, and the file
 * list comes last. What the browser reports, the shown directory and the selected path, is read
 * back from the file list, so no second copy of that state is held here.
 */
#include "ui/windows/FileBrowser.h"

#include "core/files/PathRules.h"
#include "ui/qt/FileDrop.h"
#include "ui/widgets/DirectoryListBox.h"
#include "ui/widgets/DriveComboBox.h"
#include "ui/widgets/FileListBox.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QWidget>

FileBrowser::FileBrowser(QWidget& window, DriveComboBox& drives, DirectoryListBox& directories, FileListBox& files)
    : QObject(&window), window_(window), drives_(drives), directories_(directories), files_(files)
{
    connect(&files_, &FileListBox::Click, this, &FileBrowser::imageSelected);
    connect(&files_, &FileListBox::DirectoryShown, this, &FileBrowser::directoryShown);
    connect(&files_, &FileListBox::SelectedFileVanished, this, &FileBrowser::selectedFileVanished);
    // A change of drive or directory selects nothing and loads nothing.
    connect(&drives_, &DriveComboBox::DriveChanged, this, [this](const std::string& directory) {
        // The file list is given what the directory list now shows, not the directory the drive
        // box sent.
        directories_.ShowDirectory(directory, drives_.DriveRoot());
        files_.ShowDirectory(directories_.Directory());
    });
    connect(&directories_, &DirectoryListBox::DirectoryChanged, this, [this](const std::string& directory) {
        drives_.ShowDirectory(directory);
        files_.ShowDirectory(directory);
    });

    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
    // The search runs once, so an edit field added to the window later would not have its drags
    // filtered.
    for (QLineEdit* field : window_.findChildren<QLineEdit*>())
        field->installEventFilter(this);
}

void FileBrowser::browseDirectory(const std::string& directory)
{
    // The drive box goes first, because DriveRoot() is read from it for the directory list.
    drives_.ShowDirectory(directory);
    directories_.ShowDirectory(directory, drives_.DriveRoot());
    files_.ShowDirectory(directories_.Directory());
}

bool FileBrowser::selectFile(const std::string& path)
{
    // The directory must be listed before the name can be looked up in it.
    browseDirectory(core::DirectoryPart(path));
    return files_.SelectFileNamed(core::FileNamePart(path));
}

std::string FileBrowser::selectedImage() const
{
    const std::string name = files_.SelectedFileName();
    if (name.empty())
        return {};
    return core::JoinDirectoryAndName(files_.Directory(), name);
}

const std::string& FileBrowser::shownDirectory() const { return files_.Directory(); }

const QString& FileBrowser::unreadable() const { return files_.Unreadable(); }

bool FileBrowser::reselect(const std::string& name) { return files_.Reselect(name); }

bool FileBrowser::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event); // drag enter and move events are drop events
    // An edit field keeps drops of text; the window takes every drag, or
    // the cursor says no.
    if (watched != &window_ && !drop->mimeData()->hasUrls())
        return QObject::eventFilter(watched, event);
    // Only a drop selects; entering and moving just answer whether the drag is welcome.
    // AcceptAsCopy() has to succeed before the dropped file is dereferenced.
    if (type == QEvent::Drop) {
        if (AcceptAsCopy(drop))
            selectFile(*DroppedLocalFile(drop->mimeData()));
    } else {
        AcceptAsCopy(drop);
    }
    // The event ends here, so an edit field never inserts the file's URL as text.
    return true;
}
