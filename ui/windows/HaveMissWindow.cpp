/*
 * Holds the Collection's rows against one dump database, shows the result as a table that can be
 * filtered, and writes out the entries that are missing. New rows, another choice and freshly
 * loaded databases each end in compare(), which renews the model, the counts and the export
 * buttons together. The exports read the model's comparison and not the filtered view, so a filter
 * does not shorten what they write. The choice is remembered by the database's path, since its
 * number in the list can change from one load to the next.
 */
#include "ui/windows/HaveMissWindow.h"

#include "core/collection/CsvTable.h"
#include "core/database/FixDat.h"
#include "core/files/PathRules.h"
#include "texts/DatabaseTexts.h"
#include "texts/HaveMissTexts.h"
#include "ui/qt/ButtonPadding.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/TextCodec.h"
#include "ui_HaveMissWindow.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>

HaveMissWindow::HaveMissWindow(DumpDatabases& databases, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMaximizeButtonHint),
      ui_(std::make_unique<Ui::HaveMissWindow>()), databases_(databases), view_(model_)
{
    ReportAsWindowToAssistiveTools("HaveMissWindow");
    ui_->setupUi(this);
    QTableView* table = ui_->entryTable;
    table->setModel(&view_);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // the database's order until asked
    fitToFont();
    // The activated signal comes from the user's choice only, so setCurrentIndex() during a refill
    // does not lead back into chooseDatabase().
    connect(ui_->databaseChoice, &QComboBox::activated, this, &HaveMissWindow::chooseDatabase);
    connect(ui_->filterEdit, &QLineEdit::textChanged, &view_, &HaveMissView::setFilter);
    connect(ui_->missingOnlyBox, &QCheckBox::toggled, &view_, &HaveMissView::setMissingOnly);
    connect(ui_->exportMissingButton, &QPushButton::clicked, this, &HaveMissWindow::exportMissingClicked);
    connect(ui_->exportFixdatButton, &QPushButton::clicked, this, &HaveMissWindow::exportFixdatClicked);
    connect(&databases_, &DumpDatabases::Loaded, this, &HaveMissWindow::databasesLoaded);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        ui_->filterEdit->setFocus(Qt::ShortcutFocusReason);
        ui_->filterEdit->selectAll();
    });
    for (QPushButton* button : {ui_->exportMissingButton, ui_->exportFixdatButton})
        KeepDesignedPadding(button);
    // Called once by hand, as databases loaded before this window existed send it no signal; it
    // also gives the label and the buttons their first state.
    databasesLoaded();
}

// Defined here, where Ui::HaveMissWindow is a complete type, which the unique_ptr needs to delete
// it.
HaveMissWindow::~HaveMissWindow() = default;

void HaveMissWindow::fitToFont()
{
    QTableView* table = ui_->entryTable;
    const QFontMetrics metrics = table->fontMetrics();
    // Without this the style's minimum could keep rows taller than the font asks for. A font 16
    // pixels high gives rows of 22.
    table->verticalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    // One sample text for each column, in column order; a further column needs a further text, as
    // the loop below indexes this list by column.
    const QStringList usual{QStringLiteral("Some Game of a Long Name (USA) (Rev 1)"),
                            QStringLiteral("verified good dump; in the wrong order only"),
                            QStringLiteral("Some Folder/Some Game of a Long Name (USA).zip")};
    for (int c = 0; c < texts::HaveMissColumnCount; ++c)
        table->horizontalHeader()->resizeSection(c,
                                                 metrics.horizontalAdvance(usual[c]) + 2 * metrics.averageCharWidth());
    // Once the window has been placed, a change of font refits the rows and columns but leaves the
    // window's size alone.
    if (placement_.Placed())
        return;
    int columns = 0;
    for (int c = 0; c < texts::HaveMissColumnCount; ++c)
        columns += table->horizontalHeader()->sectionSize(c);
    const QMargins margins = layout()->contentsMargins();
    // Room for the columns side by side, with the frame on both sides and the vertical scroll bar,
    // so that no sideways scrolling is needed at first.
    const int wide = columns + margins.left() + margins.right() + 2 * table->frameWidth()
                     + table->verticalScrollBar()->sizeHint().width();
    const int rows = table->horizontalHeader()->sizeHint().height() + 16 * table->verticalHeader()->defaultSectionSize()
                     + 2 * table->frameWidth() + table->horizontalScrollBar()->sizeHint().height();
    const QRect screen = this->screen()->availableGeometry();
    // The height is the layout's hint with the table's own hint exchanged for sixteen rows: a hint
    // of 400 with a table hint of 192 and rows of 450 gives 658. Both sizes are capped to a share
    // of the screen, so 1000 available pixels allow a height of 800 at most.
    resize(std::min(std::max(wide, sizeHint().width()), screen.width() * 9 / 10),
           std::min(sizeHint().height() - table->sizeHint().height() + rows, screen.height() * 8 / 10));
}

bool HaveMissWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
    return handled;
}

void HaveMissWindow::showWindow()
{
    show();
    raise();
    activateWindow();
}

void HaveMissWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and do not count as a showing to place.
    if (!event->spontaneous())
        placement_.Shown(this);
}

void HaveMissWindow::databasesLoaded()
{
    // The databases as Tool > Databases... lists them; the one chosen stays
    // chosen while it is loaded.
    QComboBox* choice = ui_->databaseChoice;
    choice->clear();
    const auto loaded = databases_.Current();
    int chosen = -1;
    int firstDat = -1; // until one is chosen: a set a collector completes
    if (loaded) {
        for (std::size_t d = 0; d < loaded->index.DatabaseCount(); ++d) {
            const core::DatabaseInfo& info = loaded->index.Database(d);
            choice->addItem(texts::DatabaseText(info));
            if (info.path == chosenPath_)
                chosen = static_cast<int>(d);
            if (firstDat < 0 && info.kind == core::DatabaseKind::LogiqxDat)
                firstDat = static_cast<int>(d);
        }
    }
    // With no match, the first Logiqx DAT is taken: third in the list, it gives 2. With no DAT
    // either, the -1 becomes 0, the first database.
    if (chosen < 0)
        chosen = std::max(firstDat, 0);
    const bool any = choice->count() > 0;
    choice->setEnabled(any);
    if (any)
        choice->setCurrentIndex(chosen);
    compare();
}

void HaveMissWindow::chooseDatabase(int database)
{
    const auto loaded = databases_.Current();
    if (!loaded || database < 0 || static_cast<std::size_t>(database) >= loaded->index.DatabaseCount())
        return;
    // Brings the box in line when the call did not come from the box itself.
    if (ui_->databaseChoice->currentIndex() != database)
        ui_->databaseChoice->setCurrentIndex(database);
    chosenPath_ = loaded->index.Database(static_cast<std::size_t>(database)).path;
    compare();
}

void HaveMissWindow::setRows(std::vector<core::CollectionRow> rows, bool complete)
{
    // The rows are kept, because a later change of database compares them again without the
    // Collection sending them anew.
    rows_ = std::move(rows);
    complete_ = complete;
    compare();
}

void HaveMissWindow::compare()
{
    const auto loaded = databases_.Current();
    const int database = ui_->databaseChoice->currentIndex();
    if (!loaded || database < 0 || static_cast<std::size_t>(database) >= loaded->index.DatabaseCount()) {
        model_.clear();
        ui_->countsLabel->setText(tr("No database is loaded: Tool > Databases... shows where they go."));
        ui_->exportMissingButton->setEnabled(false);
        ui_->exportFixdatButton->setEnabled(false);
        return;
    }
    // Records a default picked by databasesLoaded() as well, so the next load returns to it. The
    // early return above leaves the path as it was, and the choice outlasts a load without
    // databases.
    chosenPath_ = loaded->index.Database(static_cast<std::size_t>(database)).path;
    // Points at the index but shares ownership of the whole loaded set, so a comparison that holds
    // it keeps its databases alive after others are loaded.
    std::shared_ptr<const core::DumpIndex> index(loaded, &loaded->index);
    core::HaveMiss compared = core::CompareWithDatabase(std::move(index), static_cast<std::size_t>(database), rows_);
    // The counts are read before the comparison is moved into the model below.
    QString counts = texts::HaveMissCounts(compared);
    if (!complete_)
        counts += tr(" (the Collection is still scanning)");
    ui_->countsLabel->setText(counts);
    model_.setComparison(std::move(compared), rows_);
    ui_->exportMissingButton->setEnabled(true);
    ui_->exportFixdatButton->setEnabled(true);
}

bool HaveMissWindow::exportMissingTo(const std::string& path)
{
    bool written = false;
    RunGuarded(this, [&] {
        // The titles are the first record, and the only one when nothing is missing.
        std::vector<std::vector<std::string>> records{texts::MissingTitles()};
        for (const core::DumpEntry* entry : model_.comparison().Missing())
            records.push_back(texts::MissingCells(*entry));
        core::WriteCsvFile(path, records);
        // Reached only when the write did not throw, so a failure leaves the result false.
        written = true;
    });
    return written;
}

bool HaveMissWindow::exportFixdatTo(const std::string& path)
{
    const core::HaveMiss& compared = model_.comparison();
    // Without an index there is no database to describe in the fixdat's header, and no file is
    // written.
    if (!compared.index)
        return false;
    bool written = false;
    RunGuarded(this, [&] {
        core::WriteFixDat(path, compared.index->Database(compared.database), compared.Missing());
        written = true;
    });
    return written;
}

QString HaveMissWindow::proposedName(const char* extension) const
{
    // Beside the library's first folder, where a collector looks for it.
    const std::string folder = rows_.empty() ? std::string() : rows_.front().folder;
    // A first row from the folder Roms proposes missing.csv inside Roms; without rows or a folder
    // the bare name is proposed.
    return PathToQt(folder.empty() ? std::string("missing") : core::JoinDirectoryAndName(folder, "missing"))
           + QString::fromLatin1(extension);
}

void HaveMissWindow::exportMissingClicked()
{
    const QString name = QFileDialog::getSaveFileName(this, tr("Export the missing"), proposedName(".csv"),
                                                      tr("CSV files (*.csv);;All files (*)"));
    // A cancelled dialog returns an empty name, and nothing is written.
    if (!name.isEmpty())
        exportMissingTo(PathFromQt(name));
}

void HaveMissWindow::exportFixdatClicked()
{
    const QString name = QFileDialog::getSaveFileName(this, tr("Export the missing as a fixdat"), proposedName(".dat"),
                                                      tr("Logiqx DAT files (*.dat *.xml);;All files (*)"));
    if (!name.isEmpty())
        exportFixdatTo(PathFromQt(name));
}
