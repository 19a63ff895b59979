#include "ui/windows/TextFinderWindow.h"

#include "core/files/PathRules.h"
#include "core/text/RelativeSearch.h"
#include "core/text/TextError.h"
#include "core/text/TextTable.h"
#include "texts/FactFormats.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/FileDrop.h"
#include "ui/qt/TextCodec.h"
#include "ui/qt/WindowKeys.h"
#include "ui/widgets/HitBytesView.h"
#include "ui_TextFinderWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// The encoding box's entries, in its order.
constexpr int AllEncodings = 0;
constexpr int TableEncoding = 7;
const core::TextEncoding EncodingOfEntry[] = {
    core::TextEncoding::Ascii, core::TextEncoding::Ascii,   core::TextEncoding::ShiftJis, core::TextEncoding::EucJp,
    core::TextEncoding::Utf8,  core::TextEncoding::Utf16Be, core::TextEncoding::Utf16Le,  core::TextEncoding::Table,
};

// Texts of the usual width of each column, to size it by; the Japanese
// one makes the rows as tall as the font that shows Japanese needs.
QString UsualText(int column)
{
    switch (column) {
    case TextRunModel::OffsetColumn:
    case TextRunModel::AddressColumn: return QStringLiteral("0xB0000000");
    case TextRunModel::EncodingColumn: return QStringLiteral("utf-16be");
    case TextRunModel::TextColumn: return QStringLiteral("ゼルダの冒険　星のオルゴール The Long Journey");
    case TextRunModel::TableColumn: return QStringLiteral("0A=a 0B=b 0C=c 0D=d 0E=e");
    default: break;
    }
    return {};
}

} // namespace

TextFinderWindow::TextFinderWindow(std::function<core::ImageLocation()> selection, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMaximizeButtonHint),
      ui_(std::make_unique<Ui::TextFinderWindow>()), selection_(std::move(selection)), filter_(model_)
{
    ReportAsWindowToAssistiveTools("TextFinderWindow");
    ui_->setupUi(this);
    QTableView* view = ui_->resultsView;
    view->setModel(&filter_);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSortIndicatorShown(true);
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // the order of the offsets until asked
    view->setColumnHidden(TextRunModel::TableColumn, true);
    view->setAccessibleName(tr("Texts found"));
    ui_->progressBar->setAccessibleName(tr("Search progress"));
    ui_->cancelButton->setEnabled(false);
    ui_->copyButton->setEnabled(false);
    ui_->saveTableButton->setEnabled(false);
    ui_->exportButton->setEnabled(false);
    setAcceptDrops(true);
    ui_->tableFileEdit->installEventFilter(this);
    fitToFont();
    encodingChanged();

    connect(ui_->listButton, &QPushButton::clicked, this, &TextFinderWindow::listTexts);
    connect(ui_->findButton, &QPushButton::clicked, this, &TextFinderWindow::findText);
    connect(ui_->findEdit, &QLineEdit::returnPressed, this, &TextFinderWindow::findText);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &TextFinderWindow::cancelSearch);
    // Escape cancels a search that runs (what it found stays), else closes.
    StopOrCloseOnEscape(this, [this] {
        if (!searching())
            return false;
        cancelSearch();
        return true;
    });
    connect(ui_->copyButton, &QPushButton::clicked, this, &TextFinderWindow::copySelection);
    connect(ui_->exportButton, &QPushButton::clicked, this, &TextFinderWindow::exportClicked);
    connect(ui_->saveTableButton, &QPushButton::clicked, this, &TextFinderWindow::saveTableClicked);
    connect(ui_->browseTableButton, &QPushButton::clicked, this, &TextFinderWindow::browseTableClicked);
    connect(ui_->encodingBox, &QComboBox::currentIndexChanged, this, &TextFinderWindow::encodingChanged);
    connect(ui_->relativeBox, &QCheckBox::toggled, this, &TextFinderWindow::encodingChanged);
    connect(ui_->filterEdit, &QLineEdit::textChanged, this, &TextFinderWindow::filterChanged);
    connect(ui_->regularExpressionBox, &QCheckBox::toggled, this, &TextFinderWindow::filterChanged);
    connect(view, &QTableView::activated, this, &TextFinderWindow::showBytes);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TextFinderWindow::selectionChanged);
}

TextFinderWindow::~TextFinderWindow()
{
    job_.reset(); // cancels the search and waits for its thread
}

void TextFinderWindow::fitToFont()
{
    QTableView* view = ui_->resultsView;
    const QFontMetrics metrics = view->fontMetrics();
    // The Japanese characters come from another font than the Latin ones,
    // one that may be taller: the rows are as tall as both need.
    const int line = std::max(metrics.height(), metrics.boundingRect(UsualText(TextRunModel::TextColumn)).height());
    view->verticalHeader()->setMinimumSectionSize(0);
    view->verticalHeader()->setDefaultSectionSize(line + 6);
    const QFontMetrics titles = view->horizontalHeader()->fontMetrics();
    const int besideTitle = 3 * titles.height(); // the sort indicator and the header's margins
    for (int c = 0; c < TextRunModel::ColumnCount; ++c) {
        const int usual = metrics.horizontalAdvance(UsualText(c)) + 2 * metrics.averageCharWidth();
        const int title = titles.horizontalAdvance(model_.headerData(c, Qt::Horizontal).toString()) + besideTitle;
        view->horizontalHeader()->resizeSection(c, std::max(usual, title));
    }
    if (placement_.Placed())
        return;
    // Until the window has a place: as wide as its options need, and room
    // for twenty rows, within the screen.
    const QRect screen = this->screen()->availableGeometry();
    const int rows = view->horizontalHeader()->sizeHint().height() + 20 * view->verticalHeader()->defaultSectionSize()
                     + 2 * view->frameWidth() + view->horizontalScrollBar()->sizeHint().height();
    const QSize hint = sizeHint();
    resize(std::min(std::max(hint.width(), 760), screen.width() * 9 / 10),
           std::min(hint.height() - view->sizeHint().height() + rows, screen.height() * 8 / 10));
}

bool TextFinderWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
    return handled;
}

void TextFinderWindow::showWindow()
{
    show();
    raise();
    activateWindow();
}

void TextFinderWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        placement_.Shown(this);
    // Until a search names the image it read, the one it would read.
    if (!job_ && !image_ && selection_)
        showImageName(core::NameOf(selection_()));
}

void TextFinderWindow::showImageName(const std::string& name)
{
    imageShown_ = QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()));
    ui_->imageName->SetFileName(imageShown_);
}

void TextFinderWindow::setStatus(const QString& text)
{
    ui_->statusLabel->SetFileName(text); // shortened where it does not fit, whole in its tool tip
}

void TextFinderWindow::encodingChanged()
{
    const bool relative = ui_->relativeBox->isChecked();
    // Relative search reads the game's own codes, whatever encoding is chosen.
    ui_->encodingBox->setEnabled(!relative);
    const bool table = !relative && ui_->encodingBox->currentIndex() == TableEncoding;
    ui_->tableFileEdit->setEnabled(table);
    ui_->browseTableButton->setEnabled(table);
}

bool TextFinderWindow::chosenEncodings(TextSearchRequest& request, std::string& tableName)
{
    const int entry = ui_->encodingBox->currentIndex();
    if (entry == AllEncodings) {
        request.encodings.assign(core::CharacterSets.begin(), core::CharacterSets.end());
        return true;
    }
    request.encodings = {EncodingOfEntry[entry]};
    if (entry != TableEncoding)
        return true;
    const std::string path = PathFromQt(ui_->tableFileEdit->text());
    if (path.empty()) {
        setStatus(tr("Choose a table file first (Browse..., or drop one on the window)."));
        return false;
    }
    try {
        request.table = std::make_shared<const core::TextTable>(core::ReadTableFile(path));
    } catch (const std::exception& failure) {
        setStatus(FailureSentence(failure));
        return false;
    }
    tableName = "table:" + path;
    return true;
}

void TextFinderWindow::listTexts()
{
    TextSearchRequest request;
    request.kind = TextSearchRequest::Kind::ListRuns;
    std::string tableName;
    if (!chosenEncodings(request, tableName))
        return;
    request.minimum = static_cast<std::uint32_t>(ui_->minimumBox->value());
    request.dropRepeats = ui_->dropRepeatsBox->isChecked();
    start(std::move(request), tableName);
}

void TextFinderWindow::findText()
{
    TextSearchRequest request;
    request.text = ui_->findEdit->text().toStdString();
    std::string tableName;
    try {
        if (request.text.empty())
            throw core::TextError(core::TextCause::NothingToFind, {});
        if (ui_->relativeBox->isChecked()) {
            request.kind = TextSearchRequest::Kind::FindRelative;
            core::RelativeLetters(request.text); // a word it cannot look for says so at once
        } else {
            request.kind = TextSearchRequest::Kind::FindText;
            if (!chosenEncodings(request, tableName))
                return;
        }
    } catch (const std::exception& failure) {
        setStatus(FailureSentence(failure));
        return;
    }
    start(std::move(request), tableName);
}

void TextFinderWindow::start(TextSearchRequest request, const std::string& tableName)
{
    job_.reset();
    request.image = selection_ ? selection_() : core::ImageLocation{};
    request.tableName = tableName;
    showImageName(core::NameOf(request.image));
    ui_->progressBar->setValue(0);
    ui_->cancelButton->setEnabled(true);
    ui_->listButton->setEnabled(false);
    ui_->findButton->setEnabled(false);
    setStatus(tr("Reading the image\u2026"));
    job_ = std::make_unique<TextSearchJob>(std::move(request));
    connect(job_.get(), &TextSearchJob::progressed, this, &TextFinderWindow::showProgress);
    connect(job_.get(), &TextSearchJob::finished, this, &TextFinderWindow::showResult);
    connect(job_.get(), &TextSearchJob::failed, this, [this](const QString& sentence) { endSearch(sentence); });
    connect(job_.get(), &TextSearchJob::cancelled, this, [this] { endSearch(tr("Cancelled.")); });
}

void TextFinderWindow::showProgress(TextSearchJob::Stage stage, double fraction)
{
    // Reading is the first tenth of the bar, searching the rest.
    const double whole = stage == TextSearchJob::Stage::Reading ? 0.1 * fraction : 0.1 + 0.9 * fraction;
    ui_->progressBar->setValue(static_cast<int>(whole * 1000));
    setStatus(stage == TextSearchJob::Stage::Reading ? tr("Reading the image\u2026") : tr("Searching\u2026"));
}

void TextFinderWindow::showResult(const std::shared_ptr<TextSearchResult>& result)
{
    image_ = result->image;
    const bool relative = !result->rows.empty() && result->rows.front().run.letters;
    model_.setRows(std::move(result->rows), result->tableName);
    ui_->resultsView->setColumnHidden(TextRunModel::TableColumn, !relative);
    ui_->resultsView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    filter_.sort(-1);
    const int count = model_.rowCount();
    endSearch(count == 0   ? tr("Nothing found.")
              : count == 1 ? tr("1 text found.")
                           : tr("%1 texts found.").arg(texts::Thousands(static_cast<std::uint64_t>(count))));
    ui_->progressBar->setValue(1000);
    ui_->exportButton->setEnabled(count > 0);
    selectionChanged(); // a new list has no selection, and tells none
}

void TextFinderWindow::endSearch(const QString& status)
{
    // The job's thread has ended; the job itself goes once its signal returns.
    if (TextSearchJob* job = job_.release())
        job->deleteLater();
    ui_->cancelButton->setEnabled(false);
    ui_->listButton->setEnabled(true);
    ui_->findButton->setEnabled(true);
    setStatus(status);
}

void TextFinderWindow::cancelSearch()
{
    if (job_)
        job_->cancel(); // its cancelled signal ends the search
}

void TextFinderWindow::filterChanged()
{
    if (!filter_.setFilter(ui_->filterEdit->text(), ui_->regularExpressionBox->isChecked()))
        setStatus(tr("The filter is no regular expression."));
}

void TextFinderWindow::selectionChanged()
{
    const QModelIndexList rows = ui_->resultsView->selectionModel()->selectedRows();
    ui_->copyButton->setEnabled(!rows.isEmpty());
    ui_->saveTableButton->setEnabled(rows.size() == 1 && model_.row(filter_.modelRow(rows.front().row())).run.letters);
}

void TextFinderWindow::copySelection()
{
    QModelIndexList rows = ui_->resultsView->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString lines;
    for (const QModelIndex& shown : rows) {
        const core::TextRun& run = model_.row(filter_.modelRow(shown.row())).run;
        lines += QString::fromStdString(
                     core::TsvRecord({run.text, core::HexOffset(run.offset), core::HexAddress(run.offset)}))
                 + QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(lines);
}

bool TextFinderWindow::exportTo(const std::string& path, core::ListFormat format)
{
    bool written = false;
    RunGuarded(this, [&] {
        core::WriteRunList(path, format, filter_.allRecords());
        written = true;
    });
    return written;
}

void TextFinderWindow::exportClicked()
{
    const QString tsv = tr("Tab-separated text (*.tsv)");
    const QString csv = tr("CSV files (*.csv)");
    QString chosen = tsv;
    const QString name = QFileDialog::getSaveFileName(this, tr("Export the list"), QStringLiteral("texts.tsv"),
                                                      tsv + QStringLiteral(";;") + csv, &chosen);
    if (name.isEmpty())
        return;
    const bool asCsv = chosen == csv || name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    exportTo(PathFromQt(name), asCsv ? core::ListFormat::Csv : core::ListFormat::Tsv);
}

bool TextFinderWindow::saveTableTo(const std::string& path)
{
    const QModelIndexList rows = ui_->resultsView->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return false;
    const core::TextRun& hit = model_.row(filter_.modelRow(rows.front().row())).run;
    if (!hit.letters)
        return false;
    bool written = false;
    RunGuarded(this, [&] {
        core::WriteTableFile(path, core::LetterTable(*hit.letters));
        written = true;
    });
    if (written) {
        useTableFile(PathToQt(path));
        ui_->relativeBox->setChecked(false);
        setStatus(tr("The table is saved; List Texts reads the image with it."));
    }
    return written;
}

void TextFinderWindow::saveTableClicked()
{
    const QString name = QFileDialog::getSaveFileName(this, tr("Save the table"), QStringLiteral("letters.tbl"),
                                                      tr("Table files (*.tbl);;All files (*)"));
    if (!name.isEmpty())
        saveTableTo(PathFromQt(name));
}

void TextFinderWindow::browseTableClicked()
{
    const QString name = QFileDialog::getOpenFileName(this, tr("Choose a table file"), ui_->tableFileEdit->text(),
                                                      tr("Table files (*.tbl);;All files (*)"));
    if (!name.isEmpty())
        useTableFile(name);
}

void TextFinderWindow::useTableFile(const QString& path)
{
    ui_->encodingBox->setCurrentIndex(TableEncoding);
    ui_->tableFileEdit->setText(path);
}

void TextFinderWindow::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event); // a QDragEnterEvent is a QDragMoveEvent
}

void TextFinderWindow::dragMoveEvent(QDragMoveEvent* event) { AcceptAsCopy(event); }

void TextFinderWindow::dropEvent(QDropEvent* event)
{
    // A file dropped on the window is the table file to read with.
    if (!AcceptAsCopy(event))
        return;
    if (const std::optional<std::string> file = DroppedLocalFile(event->mimeData()))
        useTableFile(PathToQt(*file));
}

bool TextFinderWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The table file's field would take a dropped file's URL as text.
    return PassUrlDropTo(this, event) || QWidget::eventFilter(watched, event);
}

void TextFinderWindow::showBytes(const QModelIndex& shown)
{
    if (!shown.isValid() || !image_)
        return;
    const TextRunModel::Row& row = model_.row(filter_.modelRow(shown.row()));
    if (!bytesWindow_) {
        bytesWindow_ = std::make_unique<QWidget>(this, Qt::Tool);
        bytesWindow_->setObjectName(QStringLiteral("hitBytesWindow"));
        bytesWindow_->setWindowTitle(tr("Bytes of the Text"));
        auto* layout = new QVBoxLayout(bytesWindow_.get());
        layout->setContentsMargins(4, 4, 4, 4);
        bytesView_ = new HitBytesView(bytesWindow_.get());
        bytesView_->setObjectName(QStringLiteral("hitBytesView"));
        bytesView_->setAccessibleName(tr("Bytes of the text"));
        layout->addWidget(bytesView_);
    }
    bytesView_->showHit(std::shared_ptr<const std::vector<unsigned char>>(image_, &image_->bytes), row.run,
                        row.cells[TextRunModel::EncodingColumn]);
    bytesWindow_->adjustSize();
    bytesWindow_->show();
    bytesWindow_->raise();
}
