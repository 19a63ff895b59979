/*
 * Fills a list with a chain of ancestor directories followed by the sub-directories of the last
 * one, and lets the user walk the tree by activating entries. ShowDirectory rebuilds everything
 * from a path and a volume root; each item carries its full path and its depth as item data. The
 * delegate turns the depth into an indent, and OnActivated feeds the path back into ShowDirectory
 * before it emits the change.
 */
#include "ui/widgets/DirectoryListBox.h"

#include "core/files/DirectoryListing.h"
#include "core/files/PathRules.h"
#include "ui/qt/ScreenMeasures.h"
#include "ui/qt/TextCodec.h"
#include "ui/widgets/ListItemDelegate.h"

#include <QStyle>

namespace {
const int PathRole = Qt::UserRole;
const int LevelRole = Qt::UserRole + 1;
const int IndentPerLevel = 8;

// Indents each entry by its depth below the volume's root.
class LevelIndentDelegate : public ListItemDelegate {
public:
    using ListItemDelegate::ListItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        ListItemDelegate::initStyleOption(option, index);
        option->rect.adjust(index.data(LevelRole).toInt() * IndentPerLevel, 0, 0, 0);
    }
};
} // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new LevelIndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setIconSize(QSize(LineHeight, LineHeight));
    connect(this, &QListWidget::itemActivated, this, &DirectoryListBox::OnActivated);
}

void DirectoryListBox::ShowDirectory(const std::string& directory, const std::string& root)
{
    directory_ = core::CleanPath(directory);
    root_ = root.empty() ? std::string("/") : root;
    clear();

    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirIcon);
    int level = 0;
    QListWidgetItem* current = nullptr;
    for (const std::string& path : core::AncestorChain(directory_, root_)) {
        const std::string name = level == 0 ? path : core::FileNamePart(path);
        auto* item = new QListWidgetItem(openIcon, PathToQt(name), this);
        item->setData(PathRole, QByteArray::fromStdString(path));
        // Depth grows by one per ancestor, so after the loop level is the depth of the
        // sub-directories. For /usr/share on the root / the chain takes 0, 1 and 2, and the
        // sub-directories get 3, an indent of 3 * 8 = 24 pixels.
        item->setData(LevelRole, level++);
        current = item;
    }
    for (const std::string& name : core::ListSubdirectories(directory_)) {
        auto* item = new QListWidgetItem(closedIcon, PathToQt(name), this);
        item->setData(PathRole, QByteArray::fromStdString(core::JoinDirectoryAndName(directory_, name)));
        item->setData(LevelRole, level);
    }
    setCurrentItem(current);
    scrollToItem(current);
}

void DirectoryListBox::OnActivated(QListWidgetItem* item)
{
    // The path is copied out first, because ShowDirectory clears the list and so deletes the item.
    const std::string path = item->data(PathRole).toByteArray().toStdString();
    // One that cannot be read is opened too: the file list then says why it
    // shows nothing, under that directory's name.
    if (path.empty())
        return;
    ShowDirectory(path, root_);
    Q_EMIT DirectoryChanged(directory_);
}
