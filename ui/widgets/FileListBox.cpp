#include "ui/widgets/FileListBox.h"
#include "texts/FailureTexts.h"

#include "core/files/DirectoryListing.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"
#include "ui/qt/TextCodec.h"
#include "ui/widgets/ListItemDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// The name as stored, for an entry whose shown text does not give it back.
const int FileNameRole = Qt::UserRole;

std::string StoredNameOf(const QListWidgetItem* item)
{
    const QVariant stored = item->data(FileNameRole);
    return stored.isValid() ? stored.toByteArray().toStdString() : PathFromQt(item->text());
}

} // namespace

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new ListItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemSelectionChanged, this, &FileListBox::OnSelectionChanged);
    refreshSoon_.setSingleShot(true);
    refreshSoon_.setInterval(50);
    connect(&refreshSoon_, &QTimer::timeout, this, &FileListBox::Refresh);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &refreshSoon_, qOverload<>(&QTimer::start));
}

void FileListBox::ShowDirectory(const std::string& directory)
{
    reading_ = true;
    directory_ = core::CleanPath(directory);
    Fill();
    setCurrentRow(-1);
    clearSelection();
    reported_ = QPersistentModelIndex();
    reading_ = false;
    core::ChangeCurrentDirectory(directory_);
    refreshSoon_.stop();
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    // Qt watches by name; a directory whose name is no valid UTF-8 cannot be
    // named to it, and its list is then only read again when it is shown;
    // nor can one be watched that cannot be read.
    const QString watched = PathToQt(directory_);
    if (PathFromQt(watched) == directory_ && unreadable_.isEmpty())
        watcher_.addPath(watched);
    Q_EMIT DirectoryShown(directory_);
}

void FileListBox::Fill()
{
    clear();
    // All entries in one insertion: a directory of tens of thousands of
    // files fills in a few milliseconds, where an item at a time takes far
    // longer. A name that is no valid UTF-8 shows with replacement
    // characters but still opens, through its own bytes, kept beside it.
    int error = 0;
    const std::vector<std::string> names = core::ListOrdinaryFiles(directory_, &error);
    unreadable_ = error == 0 ? QString() : texts::FileCauseText(core::CauseOfSystemError(error, directory_), error);
    setAccessibleDescription(unreadable_);
    viewport()->update();
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names)
        shown << PathToQt(name);
    addItems(shown);
    for (int row = 0; row < count(); ++row) {
        const std::string& name = names[static_cast<std::size_t>(row)];
        if (PathFromQt(shown[row]) != name)
            item(row)->setData(FileNameRole, QByteArray::fromStdString(name));
    }
}

void FileListBox::Refresh()
{
    const std::string selected = SelectedFileName();
    const int scrolled = verticalScrollBar()->value();
    reading_ = true;
    Fill();
    reported_ = QPersistentModelIndex();
    const int row = selected.empty() ? -1 : RowOfFileNamed(selected);
    if (row >= 0) {
        setCurrentRow(row);
        item(row)->setSelected(true);
        reported_ = QPersistentModelIndex(indexFromItem(item(row)));
    }
    verticalScrollBar()->setValue(scrolled);
    reading_ = false;
    if (!selected.empty() && row < 0)
        Q_EMIT SelectedFileVanished(core::JoinDirectoryAndName(directory_, selected));
}

int FileListBox::RowOfFileNamed(const std::string& name) const
{
    for (int row = 0; row < count(); ++row) {
        if (StoredNameOf(item(row)) == name)
            return row;
    }
    return -1;
}

bool FileListBox::SelectFileNamed(const std::string& name)
{
    const int row = RowOfFileNamed(name);
    if (row < 0)
        return false;
    // Selecting a new entry loads it; one that was selected already is
    // loaded again, as a click does, but only once.
    const bool selectedAlready = reported_ == QPersistentModelIndex(indexFromItem(item(row)));
    setCurrentRow(row);
    scrollToItem(item(row));
    if (selectedAlready) {
        ++clicks_;
        Q_EMIT Click();
    }
    return true;
}

bool FileListBox::Reselect(const std::string& name)
{
    const int row = name.empty() ? -1 : RowOfFileNamed(name);
    reading_ = true;
    setCurrentRow(row);
    if (row < 0) {
        clearSelection();
        reported_ = QPersistentModelIndex();
    } else {
        item(row)->setSelected(true);
        scrollToItem(item(row));
        reported_ = QPersistentModelIndex(indexFromItem(item(row)));
    }
    reading_ = false;
    return row >= 0;
}

QString FileListBox::SelectedName() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

std::string FileListBox::SelectedFileName() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? std::string() : StoredNameOf(items.first());
}

QItemSelectionModel::SelectionFlags FileListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // Nothing under the pointer, or a command that would leave nothing
    // selected (Ctrl+click, Ctrl+Space on the selected entry): the
    // selection stays.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void FileListBox::OnSelectionChanged()
{
    if (reading_)
        return;
    const QList<QListWidgetItem*> items = selectedItems();
    if (items.isEmpty()) {
        // Whatever took the selection away, the entry whose file is shown
        // stays selected.
        if (reported_.isValid())
            selectionModel()->select(reported_, QItemSelectionModel::ClearAndSelect);
        return;
    }
    const QPersistentModelIndex selected(indexFromItem(items.first()));
    if (selected == reported_)
        return;
    reported_ = selected;
    ++clicks_;
    Q_EMIT Click();
}

void FileListBox::mousePressEvent(QMouseEvent* event)
{
    const unsigned before = clicks_;
    QListWidget::mousePressEvent(event);
    // A click on the entry already selected loads it again, as every click
    // on an entry does.
    const QListWidgetItem* item = itemAt(event->position().toPoint());
    if (clicks_ == before && item && item->isSelected()) {
        ++clicks_;
        Q_EMIT Click();
    }
}

void FileListBox::keyPressEvent(QKeyEvent* event)
{
    QListWidget::keyPressEvent(event);
    // Taking the focus makes the first entry current without selecting it,
    // so in a list of one file no move would select anything: a move onto
    // the current entry selects it.
    const bool move = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Home
                      || event->key() == Qt::Key_End || event->key() == Qt::Key_PageUp
                      || event->key() == Qt::Key_PageDown;
    if (move && currentItem() && !currentItem()->isSelected())
        currentItem()->setSelected(true);
}

void FileListBox::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (unreadable_.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int margin = fontMetrics().averageCharWidth();
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, unreadable_);
}
