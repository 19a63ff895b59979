// The Collection table's menu and its titles': the sort, the columns shown
// and their order (kept for the next run with their widths), the rows of
// one dump together, Have / Miss.

#include "ui/windows/CollectionWindow.h"

#include "texts/CollectionTexts.h"
#include "ui/windows/HaveMissWindow.h"
#include "ui_CollectionWindow.h"

#include <QHeaderView>
#include <QMenu>

void CollectionWindow::RestoreColumns()
{
    QHeaderView* titles = ui_->Table->horizontalHeader();
    // The first time, the columns of every table; the others a choice away.
    for (int c = texts::ColumnCount; c < texts::AllColumnCount; ++c)
        titles->setSectionHidden(c, true);
    // A library of its own names each row's folder.
    if (!library_.followMainWindow)
        ShowFolderColumn();
    const QByteArray kept = settings::CollectionTableState();
    if (!kept.isEmpty() && titles->restoreState(kept) && titles->hiddenSectionCount() >= titles->count())
        titles->setSectionHidden(0, false); // never a table of no column
}

void CollectionWindow::KeepColumns()
{
    settings::RememberCollectionTableState(ui_->Table->horizontalHeader()->saveState());
}

void CollectionWindow::ShowTableMenu(const QPoint& at, int column)
{
    QHeaderView* titles = ui_->Table->horizontalHeader();
    const int sorted = titles->sortIndicatorSection();
    QMenu menu(this);
    for (int v = 0; v < titles->count(); ++v) {
        const int c = titles->logicalIndex(v);
        if (titles->isSectionHidden(c))
            continue;
        QAction* entry = menu.addAction(tr("Sort by %1").arg(texts::ColumnTitle(static_cast<texts::Column>(c))));
        entry->setCheckable(true);
        entry->setChecked(c == sorted);
        connect(entry, &QAction::triggered, this, [this, titles, c, sorted] {
            // As a click on the title: the other way round for the column it is sorted by.
            const Qt::SortOrder order = c == sorted && titles->sortIndicatorOrder() == Qt::AscendingOrder
                                            ? Qt::DescendingOrder
                                            : Qt::AscendingOrder;
            ui_->Table->sortByColumn(c, order);
        });
    }
    menu.addSeparator();
    QMenu* columns = menu.addMenu(tr("C&olumns"));
    AddColumnEntries(*columns, column);
    menu.addSeparator();
    const QModelIndex current = ui_->Table->currentIndex();
    const core::CollectionRow* row = current.isValid() ? &model_.Row(view_.ModelRow(current.row())) : nullptr;
    QAction* same = menu.addAction(tr("Show &Same Dumps"), this, &CollectionWindow::showSameDumps);
    same->setEnabled(row && row->sameDump > 0 && row->hashes);
    QAction* play = menu.addAction(tr("Open in &Emulator"), this, &CollectionWindow::openInEmulator);
    play->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    play->setEnabled(row && row->facts && core::IsDumpImage(*row->facts) && !row->failure);
    menu.addAction(tr("&Preferences..."), this, &CollectionWindow::showPreferences);
    menu.exec(at);
}

void CollectionWindow::AddColumnEntries(QMenu& menu, int column)
{
    QHeaderView* titles = ui_->Table->horizontalHeader();
    const int shown = titles->count() - titles->hiddenSectionCount();
    for (int v = 0; v < titles->count(); ++v) {
        const int c = titles->logicalIndex(v);
        QAction* entry = menu.addAction(texts::ColumnTitle(static_cast<texts::Column>(c)));
        entry->setCheckable(true);
        entry->setChecked(!titles->isSectionHidden(c));
        entry->setEnabled(titles->isSectionHidden(c) || shown > 1); // one stays
        connect(entry, &QAction::toggled, this, [this, titles, c](bool on) {
            titles->setSectionHidden(c, !on);
            KeepColumns();
        });
    }
    if (column < 0 || titles->isSectionHidden(column))
        return;
    menu.addSeparator();
    const QString title = texts::ColumnTitle(static_cast<texts::Column>(column));
    QAction* left =
        menu.addAction(tr("Move \u201c%1\u201d &Left").arg(title), this, [this, column] { MoveColumn(column, -1); });
    left->setEnabled(titles->visualIndex(column) > 0);
    QAction* right =
        menu.addAction(tr("Move \u201c%1\u201d &Right").arg(title), this, [this, column] { MoveColumn(column, 1); });
    right->setEnabled(titles->visualIndex(column) < titles->count() - 1);
}

void CollectionWindow::MoveColumn(int column, int by)
{
    QHeaderView* titles = ui_->Table->horizontalHeader();
    // Past the hidden columns between, to the next one shown.
    int to = titles->visualIndex(column);
    do
        to += by;
    while (to >= 0 && to < titles->count() && titles->isSectionHidden(titles->logicalIndex(to)));
    if (to < 0 || to >= titles->count())
        return;
    titles->moveSection(titles->visualIndex(column), to);
    KeepColumns();
}

void CollectionWindow::showSameDumps()
{
    const QModelIndex current = ui_->Table->currentIndex();
    if (!current.isValid())
        return;
    const core::CollectionRow& row = model_.Row(view_.ModelRow(current.row()));
    if (!row.hashes)
        return;
    // The big-endian SHA-1 is what makes rows one dump, and no other cell holds it.
    ui_->Filter->setText(texts::CellText(row, texts::Column::Sha1));
}

HaveMissWindow& CollectionWindow::HaveMiss()
{
    if (!haveMiss_) {
        haveMiss_ = std::make_unique<HaveMissWindow>(databases_);
        haveMiss_->openBeside(this);
    }
    return *haveMiss_;
}

void CollectionWindow::showHaveMiss()
{
    HaveMiss().showWindow();
    TellHaveMiss();
}

void CollectionWindow::TellHaveMiss()
{
    if (haveMiss_)
        haveMiss_->setRows(model_.Rows(), !Scanning());
}
