#include "ui/FileListBox.h"

#include "core/DirectoryListing.h"
#include "ui/TextCodec.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
const int FileNameRole = Qt::UserRole;
} // namespace

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void TFileListBox::ShowDirectory(const QString& directory)
{
    directory_ = QDir::cleanPath(directory);
    clear();
    // The names as stored: a name that is no valid UTF-8 shows with
    // replacement characters but still opens, through its own bytes.
    for (const std::string& name : core::ListOrdinaryFiles(PathFromQt(directory_))) {
        auto* item = new QListWidgetItem(PathToQt(name), this);
        item->setData(FileNameRole, QByteArray::fromStdString(name));
    }
    setCurrentRow(-1);
    clearSelection();
    QDir::setCurrent(directory_);
}

QString TFileListBox::SelectedName() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

std::string TFileListBox::SelectedFileName() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? std::string() : items.first()->data(FileNameRole).toByteArray().toStdString();
}

void TFileListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    // A click that leaves nothing selected (Ctrl+click on the selected
    // entry) is no selection.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr
        && !selectedItems().isEmpty())
        Q_EMIT Click();
}

void TFileListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    const bool hadSelection = !selectedItems().isEmpty();
    QListWidget::keyPressEvent(event);
    // Taking the focus makes the first entry current without selecting it,
    // so in a list of one file no move would select anything: a move onto
    // the current entry selects it.
    const bool move = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down
        || event->key() == Qt::Key_Home || event->key() == Qt::Key_End
        || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (move && currentItem() && !currentItem()->isSelected())
        currentItem()->setSelected(true);
    if (!selectedItems().isEmpty() && (currentRow() != before || !hadSelection))
        Q_EMIT Click();
}
