#include "ui/windows/CollectionWindow.h"

#include "core/collection/CsvTable.h"
#include "core/files/PathRules.h"
#include "texts/CacheTexts.h"
#include "texts/CartridgeNames.h"
#include "texts/CollectionTexts.h"
#include "texts/FactFormats.h"
#include "ui/qt/ButtonPadding.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/HaveMissWindow.h"
#include "ui_CollectionWindow.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>

namespace {

// How often at most the table takes what the scan found after its first
// take, which comes at once: often enough to look live, and never so often
// that taking (texts, sorting, filtering) keeps the window busy more than a
// third of the time.
constexpr qint64 LeastTakeIntervalMs = 40;

// A text of the usual width of each column, to size it by: the words the
// column shows in the user's language.
QString UsualText(texts::Column column)
{
    using texts::Column;
    using texts::Translated;
    switch (column) {
    case Column::File: return QStringLiteral("Some Game (U).zip \u00bb Some Game of a Long Name (U).z64");
    case Column::Title: return QStringLiteral("SOME LONG GAME TITLE");
    case Column::GameCode: return QStringLiteral("NCWE");
    case Column::Region: return Translated(QT_TRANSLATE_NOOP("Cartridge", "North America")) + QStringLiteral(" (NTSC)");
    case Column::Revision: return QStringLiteral("0");
    case Column::Size: return QStringLiteral("16,777,216");
    case Column::ByteOrder:
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "%1; the name says %2"))
            .arg(Translated(QT_TRANSLATE_NOOP("Cartridge", "byte-swapped")) + QStringLiteral(" (.v64)"),
                 QStringLiteral(".z64"));
    case Column::BootChip: return QStringLiteral("6102 or 7101");
    case Column::CheckCode: return Translated(QT_TRANSLATE_NOOP("Cartridge", "unknown"));
    case Column::DatabaseName: return QStringLiteral("Some Game of a Long Name (U) [!]");
    case Column::Status: return Translated(QT_TRANSLATE_NOOP("Cartridge", "verified good dump"));
    case Column::Crc32: return QString(8, QLatin1Char('d'));
    case Column::Md5: return QString(32, QLatin1Char('d'));
    case Column::Sha1: return QString(40, QLatin1Char('d'));
    case Column::Folder: return QStringLiteral("/home/someone/Games/Nintendo 64");
    case Column::Archive: return QStringLiteral("Some Game of a Long Name (U).zip");
    case Column::Players: return QStringLiteral("4");
    case Column::SaveType: return QStringLiteral("Controller Pack");
    case Column::Accessories: return QStringLiteral("Rumble Pak, Controller Pak");
    case Column::StoredCheckCode: return QStringLiteral("31E282B9 BA271CE1");
    case Column::Modified: return QStringLiteral("2024-12-31 23:59");
    }
    return {};
}

} // namespace

CollectionWindow::CollectionWindow(DumpDatabases& databases, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMaximizeButtonHint),
      ui_(std::make_unique<Ui::CollectionWindow>()), databases_(databases), view_(model_)
{
    ReportAsWindowToAssistiveTools("CollectionWindow");
    ui_->setupUi(this);
    QTableView* table = ui_->Table;
    table->setModel(&view_);
    table->verticalHeader()->hide();
    // Rows of one height, which spares the view from measuring any.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // the scan's order until asked
    library_ = settings::RememberedCollectionLibrary();
    ShowLibrary();
    FitToFont();
    RestoreColumns();
    ui_->CancelScan->setEnabled(false);
    // The line may name a long path it lists or long folders it skipped:
    // it breaks, and cuts what still does not fit (its tooltip names every
    // folder skipped), rather than widening the window past the screen.
    ui_->Summary->setWordWrap(true);
    QSizePolicy summary = ui_->Summary->sizePolicy();
    summary.setHorizontalPolicy(QSizePolicy::Ignored);
    ui_->Summary->setSizePolicy(summary);

    takeSoon_.setSingleShot(true);
    connect(&takeSoon_, &QTimer::timeout, this, &CollectionWindow::TakeChanges);
    connect(ui_->Subdirectories, &QCheckBox::toggled, this, [this] { ScanIfWanted(); });
    connect(ui_->folderChoice, &QComboBox::activated, this, [this](int choice) { followMainWindow(choice == 0); });
    connect(ui_->addFolderButton, &QPushButton::clicked, this, &CollectionWindow::addFolder);
    connect(ui_->removeFolderButton, &QPushButton::clicked, this, &CollectionWindow::removeFolder);
    connect(ui_->folderList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 1)
            FolderChecked(ui_->folderList->indexOfTopLevelItem(item), item->checkState(1) == Qt::Checked);
    });
    connect(ui_->haveMissButton, &QPushButton::clicked, this, &CollectionWindow::showHaveMiss);
    tellHaveMiss_.setSingleShot(true);
    tellHaveMiss_.setInterval(200);
    connect(&tellHaveMiss_, &QTimer::timeout, this, &CollectionWindow::TellHaveMiss);
    connect(ui_->Filter, &QLineEdit::textChanged, &view_, &CollectionFilterModel::SetFilter);
    connect(ui_->CancelScan, &QPushButton::clicked, this, &CollectionWindow::CancelClick);
    connect(ui_->Export, &QPushButton::clicked, this, &CollectionWindow::ExportClick);
    connect(table, &QTableView::activated, this, &CollectionWindow::Choose);
    connect(&databases_, &DumpDatabases::Loaded, this, &CollectionWindow::DatabasesLoaded);
    connect(ui_->Rescan, &QPushButton::clicked, this, &CollectionWindow::RescanClick);
    TakeKeyboard();
    TakeEmulatorKeys();
    CountFilteredRows();
    for (QPushButton* button : {ui_->CancelScan, ui_->Rescan, ui_->haveMissButton, ui_->Export, ui_->addFolderButton,
                                ui_->removeFolderButton})
        KeepDesignedPadding(button);
}

CollectionWindow::~CollectionWindow()
{
    haveMiss_.reset();
    scan_.reset(); // stops and waits before the cache and the table go
}

void CollectionWindow::FitToFont()
{
    QTableView* table = ui_->Table;
    const QFontMetrics metrics = table->fontMetrics();
    table->verticalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    const QFontMetrics titles = table->horizontalHeader()->fontMetrics();
    // Room for the sort indicator and the header's margins beside a title.
    const int besideTitle = 3 * titles.height();
    for (int c = 0; c < texts::AllColumnCount; ++c) {
        const auto column = static_cast<texts::Column>(c);
        const int usual = metrics.horizontalAdvance(UsualText(column)) + 2 * metrics.averageCharWidth();
        const int title = titles.horizontalAdvance(texts::ColumnTitle(column)) + besideTitle;
        table->horizontalHeader()->resizeSection(c, std::max(usual, title));
    }
    // Until the window has a place, it is as wide as the columns up to the
    // status need (the hashes are a scroll away), within the screen.
    if (placement_.Placed())
        return;
    int columns = 0;
    for (int c = 0; c <= static_cast<int>(texts::Column::Status); ++c)
        columns += table->horizontalHeader()->sectionSize(c);
    const QMargins margins = layout()->contentsMargins();
    const int frame = 2 * table->frameWidth();
    const int wide =
        columns + margins.left() + margins.right() + frame + table->verticalScrollBar()->sizeHint().width();
    // Room for the titles and twenty rows.
    const int rows = table->horizontalHeader()->sizeHint().height() + 20 * table->verticalHeader()->defaultSectionSize()
                     + frame + table->horizontalScrollBar()->sizeHint().height();
    const int high = sizeHint().height() - table->sizeHint().height() + rows;
    const QRect screen = this->screen()->availableGeometry();
    resize(std::min(wide, screen.width() * 9 / 10), std::min(high, screen.height() * 8 / 10));
}

bool CollectionWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::FontChange)
        FitToFont();
    return handled;
}

void CollectionWindow::ShowWindow()
{
    show();
    raise();
    activateWindow();
}

void CollectionWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        placement_.Shown(this);
    ScanIfWanted();
}

void CollectionWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Unseen, the table is not worth reading every image for; the next
    // showing scans again.
    if (!event->spontaneous() && Scanning())
        StopScan();
    if (!event->spontaneous())
        KeepColumns();
}

void CollectionWindow::FollowDirectory(const std::string& directory)
{
    // A double-click selects its file in the main window, which may show
    // the file's sub-directory for it: the table stays as it is.
    if (choosing_)
        return;
    directory_ = directory;
    ScanIfWanted();
}

void CollectionWindow::ScanIfWanted()
{
    if (!isVisible())
        return;
    const std::vector<core::CollectionFolder> wanted = WantedFolders();
    if (wanted.empty()) {
        // A library of no folder: nothing to list, and nothing left of the last.
        StopScan();
        scan_.reset();
        scanned_.clear();
        model_.Clear();
        ui_->Progress->setRange(0, 1);
        ui_->Progress->setValue(0);
        ui_->Summary->setText(library_.followMainWindow ? QString() : tr("Add a folder to list its files."));
        return;
    }
    const bool same = scan_ && scanned_ == wanted;
    if (same && (!finished_ || complete_))
        return;
    StartScan();
}

core::HashCache* CollectionWindow::Cache()
{
    // Opening may wait for another program's lock: never on the window's thread.
    std::call_once(cacheOpened_, [this] {
        cache_ = std::make_unique<core::HashCache>(core::HashCache::DefaultPath());
        if (const QString why = texts::CacheNotUsed(*cache_); !why.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, why] { cacheNotice_ = why; }, Qt::QueuedConnection);
    });
    return cache_.get();
}

void CollectionWindow::StartScan()
{
    StopScan();
    model_.Clear();
    scanned_ = WantedFolders();
    finished_ = false;
    complete_ = false;
    identifyWhenDone_ = false;
    const quint64 number = ++scanNumber_;
    core::CollectionScan::Settings settings;
    settings.folders = scanned_;
    settings.cache = [this] { return Cache(); };
    if (const auto loaded = databases_.Current())
        settings.index = std::shared_ptr<const core::DumpIndex>(loaded, &loaded->index);
    settings.changed = [this, number] {
        QMetaObject::invokeMethod(
            this, [this, number] { Changed(number); }, Qt::QueuedConnection);
    };
    sinceTaken_.invalidate(); // the names show as soon as they are listed
    scan_ = std::make_unique<core::CollectionScan>(std::move(settings));
    ui_->CancelScan->setEnabled(true);
    ui_->Progress->setRange(0, 0); // busy until the files are counted
    ui_->Summary->setText(scanned_.size() == 1 ? tr("Listing %1\u2026").arg(PathToQt(scanned_.front().path))
                                               : tr("Listing %1 folders\u2026").arg(texts::Thousands(scanned_.size())));
    cacheNotice_.clear(); // said in the scan that opened the cache, once
}

void CollectionWindow::StopScan()
{
    takeSoon_.stop();
    if (!scan_)
        return;
    scan_->Cancel();
    scan_->Wait();
    TakeChanges(); // what it found stays, the rest marked as left
}

void CollectionWindow::Changed(quint64 scan)
{
    if (scan != scanNumber_ || !scan_ || takeSoon_.isActive())
        return;
    const qint64 interval = std::max(LeastTakeIntervalMs, 2 * lastTakeMs_);
    takeSoon_.start(sinceTaken_.isValid() ? static_cast<int>(std::max<qint64>(0, interval - sinceTaken_.elapsed()))
                                          : 0);
}

void CollectionWindow::TakeChanges()
{
    if (!scan_)
        return;
    QElapsedTimer taking;
    taking.start();
    core::CollectionScan::Batch batch = scan_->Changes();
    model_.Take(std::move(batch.rows));
    ShowProgress(batch.progress);
    if (haveMiss_ && haveMiss_->isVisible() && !tellHaveMiss_.isActive())
        tellHaveMiss_.start();
    lastTakeMs_ = taking.elapsed();
    sinceTaken_.start();
    if (batch.progress.finished) {
        finished_ = true;
        complete_ = !batch.progress.cancelled;
        ui_->CancelScan->setEnabled(false);
        if (identifyWhenDone_) {
            identifyWhenDone_ = false;
            DatabasesLoaded();
        }
    }
}

void CollectionWindow::ShowProgress(const core::CollectionScan::Progress& progress)
{
    if (!progress.listed) {
        if (progress.finished) // cancelled while it listed: nothing done, and no longer busy
            ui_->Progress->setRange(0, 1);
        return;
    }
    // Each file counts once for its header and each image once more for its hashes.
    const std::size_t total = progress.files + progress.images;
    const std::size_t done = progress.headersRead + progress.hashed;
    // Cancelled, the bar stays where the scan had got to.
    const bool whole = progress.finished && !progress.cancelled;
    ui_->Progress->setRange(0, static_cast<int>(std::max<std::size_t>(total, 1)));
    ui_->Progress->setValue(static_cast<int>(whole ? std::max<std::size_t>(total, 1) : done));
    QString summary = progress.files == 1 ? tr("1 file") : tr("%1 files").arg(texts::Thousands(progress.files));
    if (progress.headersRead == progress.files)
        summary += progress.images == 1 ? tr(", 1 image") : tr(", %1 images").arg(texts::Thousands(progress.images));
    if (!progress.finished)
        summary +=
            progress.headersRead < progress.files
                ? tr(": reading headers, %1 of %2")
                      .arg(texts::Thousands(progress.headersRead), texts::Thousands(progress.files))
                : tr(": hashing, %1 of %2").arg(texts::Thousands(progress.hashed), texts::Thousands(progress.images));
    else if (progress.cancelled)
        summary += tr(": cancelled");
    else if (progress.images > 0)
        summary +=
            tr("; %1 hashed, %2 from the cache")
                .arg(texts::Thousands(progress.hashed - progress.fromCache), texts::Thousands(progress.fromCache));
    // The folders whose files the table lacks, and why: the line names the
    // first few, its tooltip every one.
    // Of several folders, each skipped one by its whole path.
    std::vector<core::SkippedFolder> skipped = progress.skipped;
    if (scanned_.size() > 1) {
        for (core::SkippedFolder& folder : skipped) {
            if (folder.folder < scanned_.size())
                folder.name = core::JoinDirectoryAndName(scanned_[folder.folder].path, folder.name);
        }
    }
    const std::string first = scanned_.empty() ? std::string() : scanned_.front().path;
    summary += texts::SkippedFoldersText(skipped, first);
    ui_->Summary->setToolTip(texts::SkippedFoldersList(skipped, first));
    if (!cacheNotice_.isEmpty())
        summary += QLatin1Char('\n') + cacheNotice_;
    ui_->Summary->setText(summary);
}

void CollectionWindow::CancelClick()
{
    if (scan_)
        scan_->Cancel(); // the scan's last changes tell the rows it left
}

void CollectionWindow::DatabasesLoaded()
{
    // Rows looked up in the old index may still be on their way: they are
    // all looked up again once the scan has handed on the last.
    if (Scanning()) {
        identifyWhenDone_ = true;
        return;
    }
    const auto loaded = databases_.Current();
    model_.Identify(loaded ? &loaded->index : nullptr);
    if (haveMiss_ && haveMiss_->isVisible())
        tellHaveMiss_.start();
}

void CollectionWindow::Choose(const QModelIndex& shown)
{
    if (!shown.isValid())
        return;
    const core::CollectionRow& row = model_.Row(view_.ModelRow(shown.row()));
    const std::string path = core::RowPath(row);
    choosing_ = true;
    Q_EMIT FileChosen(path);
    choosing_ = false;
}

bool CollectionWindow::ExportTo(const std::string& path)
{
    bool written = false;
    RunGuarded(this, [&] {
        core::WriteCsvFile(path, view_.ExportRecords(scanned_.size() > 1));
        written = true;
    });
    return written;
}

void CollectionWindow::ExportClick()
{
    const QString proposed =
        PathToQt(core::JoinDirectoryAndName(scanned_.empty() ? directory_ : scanned_.front().path, "collection.csv"));
    const QString name =
        QFileDialog::getSaveFileName(this, tr("Export the table"), proposed, tr("CSV files (*.csv);;All files (*)"));
    if (!name.isEmpty())
        ExportTo(PathFromQt(name));
}

void CollectionWindow::TakeKeyboard()
{
    // Escape stops a scan that runs, and closes the window once none does:
    // what was found so far stays in view, and F5 goes on from there.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (Scanning())
            CancelClick();
        else
            close();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, &CollectionWindow::RescanClick);
    // The filter from anywhere in the window.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        ui_->Filter->setFocus(Qt::ShortcutFocusReason);
        ui_->Filter->selectAll();
    });
    // Sorting and the columns without the mouse: the menu of the table (the
    // menu key, or Shift+F10) and of its titles sorts by any column shown,
    // and chooses and orders the columns.
    QTableView* table = ui_->Table;
    connect(table, &QWidget::customContextMenuRequested, this, [this, table](const QPoint& at) {
        ShowTableMenu(table->viewport()->mapToGlobal(at), table->currentIndex().column());
    });
    QHeaderView* titles = table->horizontalHeader();
    titles->setContextMenuPolicy(Qt::CustomContextMenu);
    titles->setSectionsMovable(true);
    connect(titles, &QWidget::customContextMenuRequested, this,
            [this, titles](const QPoint& at) { ShowTableMenu(titles->mapToGlobal(at), titles->logicalIndexAt(at)); });
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), table);
    menuKey->setContext(Qt::WidgetShortcut);
    connect(menuKey, &QShortcut::activated, this, [this, table] {
        const QRect cell = table->visualRect(table->currentIndex());
        ShowTableMenu(table->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint(0, 0)),
                      table->currentIndex().column());
    });
}

void CollectionWindow::CountFilteredRows()
{
    // What the filter lets through changes with its text and with the rows.
    connect(ui_->Filter, &QLineEdit::textChanged, this, &CollectionWindow::ShowFilterCount);
    connect(&view_, &QAbstractItemModel::rowsInserted, this, &CollectionWindow::ShowFilterCount);
    connect(&view_, &QAbstractItemModel::rowsRemoved, this, &CollectionWindow::ShowFilterCount);
    connect(&view_, &QAbstractItemModel::modelReset, this, &CollectionWindow::ShowFilterCount);
    connect(&view_, &QAbstractItemModel::layoutChanged, this, &CollectionWindow::ShowFilterCount);
}

void CollectionWindow::ShowFilterCount()
{
    const int total = model_.rowCount();
    if (ui_->Filter->text().isEmpty()) {
        ui_->FilterCount->clear();
        return;
    }
    const QString shown = texts::Thousands(static_cast<std::uint64_t>(view_.rowCount()));
    ui_->FilterCount->setText(
        total == 1 ? tr("%1 of 1 file shown").arg(shown)
                   : tr("%1 of %2 files shown").arg(shown, texts::Thousands(static_cast<std::uint64_t>(total))));
}

void CollectionWindow::RescanClick()
{
    if (isVisible() && !WantedFolders().empty())
        StartScan();
}
