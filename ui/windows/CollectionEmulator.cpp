// Open in Emulator from the Collection table, and its Preferences.

#include "ui/windows/CollectionWindow.h"

#include "ui/qt/EmulatorLaunch.h"
#include "ui/windows/PreferencesDialog.h"
#include "ui_CollectionWindow.h"

#include <QShortcut>

// Hands the dump of the table's current row to the emulator launcher, by key or from the table's
// menu, and runs the modal Preferences dialog. TakeEmulatorKeys creates the launcher
// openInEmulator uses, so the constructor calls it before either way in can be taken.
void CollectionWindow::TakeEmulatorKeys()
{
    launch_ = new EmulatorLaunch(this);
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, ui_->Table);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, &CollectionWindow::openInEmulator);
    }
}

void CollectionWindow::openInEmulator()
{
    const QModelIndex current = ui_->Table->currentIndex();
    if (!current.isValid())
        return;
    const core::CollectionRow& row = model_.Row(view_.ModelRow(current.row()));
    // The menu greys its entry by this same test, but the keys arrive here whatever the row.
    if (row.failure || !row.facts || !core::IsDumpImage(*row.facts))
        return;
    launch_->open(core::RowLocation(row));
}

void CollectionWindow::showPreferences()
{
    PreferencesDialog preferences(this);
    preferences.exec();
}
