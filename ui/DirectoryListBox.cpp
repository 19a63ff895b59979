/*
 * Fills a list with the path from a volume's root down to one directory, followed by that
 * directory's sub-directories. ShowDirectory rebuilds the whole list and stores each entry's full
 * path and depth in its item data; the delegate reads the depth to indent, and OnActivated reads
 * the path to move on. DirectoryChanged is emitted only from OnActivated, so a caller can use
 * ShowDirectory without being signalled back.
 */
#include "ui/DirectoryListBox.h"

#include <QDir>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {
const int PathRole = Qt::UserRole;
const int LevelRole = Qt::UserRole + 1;
const int IndentPerLevel = 8;

// Indents each entry by its depth below the volume's root.
class LevelIndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Moving only the left edge indents icon and text together: an entry at level 2 starts 16
        // pixels in.
        option->rect.adjust(index.data(LevelRole).toInt() * IndentPerLevel, 0, 0, 0);
    }
};
} // namespace

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new LevelIndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setIconSize(QSize(13, 13));
    connect(this, &QListWidget::itemActivated, this, &TDirectoryListBox::OnActivated);
}

void TDirectoryListBox::ShowDirectory(const QString& directory, const QString& root)
{
    directory_ = QDir::cleanPath(directory);
    root_ = root.isEmpty() ? QStringLiteral("/") : root;
    clear();

    // The chain of ancestors, from the root down to the directory itself.
    QStringList chain;
    // Walks upwards, prepending each parent. For /mnt/usb/games with the root /mnt/usb the chain
    // is /mnt/usb, /mnt/usb/games. The test for "/" ends the walk when the directory does not lie
    // below the given root.
    for (QString path = directory_; ; path = QFileInfo(path).path()) {
        chain.prepend(path);
        if (path == root_ || path == QLatin1String("/") || path.isEmpty())
            break;
    }
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirIcon);
    int level = 0;
    QListWidgetItem* current = nullptr;
    for (const QString& path : std::as_const(chain)) {
        // The first entry shows its full path, since the file name part of "/" is empty.
        const QString name = level == 0 ? path : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(openIcon, name, this);
        item->setData(PathRole, path);
        item->setData(LevelRole, level++);
        current = item;
    }
    const QStringList subdirectories = QDir(directory_).entryList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subdirectories) {
        auto* item = new QListWidgetItem(closedIcon, name, this);
        item->setData(PathRole, QDir(directory_).filePath(name));
        // The loop above has left level one past the current directory's, so the sub-directories
        // sit one step deeper.
        item->setData(LevelRole, level);
    }
    setCurrentItem(current);
    scrollToItem(current);
}

void TDirectoryListBox::OnActivated(QListWidgetItem* item)
{
    // The path is copied out first, because ShowDirectory clears the list and deletes the item. A
    // directory that is gone or unreadable leaves the list as it was.
    const QString path = item->data(PathRole).toString();
    if (path.isEmpty() || !QDir(path).isReadable())
        return;
    ShowDirectory(path, root_);
    Q_EMIT DirectoryChanged(directory_);
}
