#include "ui/FileListBox.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void TFileListBox::ShowDirectory(const QString& directory)
{
    directory_ = QDir::cleanPath(directory);
    clear();
    const QStringList names = QDir(directory_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    addItems(names);
    setCurrentRow(-1);
    clearSelection();
    QDir::setCurrent(directory_);
}

QString TFileListBox::SelectedName() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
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
    if (!selectedItems().isEmpty() && (currentRow() != before || !hadSelection))
        Q_EMIT Click();
}
