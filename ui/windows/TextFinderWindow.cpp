#include "ui/windows/TextFinderWindow.h"

#include "core/files/PathRules.h"
#include "core/text/RelativeSearch.h"
#include "core/text/TextError.h"
#include "core/text/TextTable.h"
#include "texts/FactFormats.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/FileDrop.h"
#include "ui/qt/TextCodec.h"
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
                          | Qt::WindowMaximizeButtonHint)
    , m_ui(std::make_unique<Ui::TextFinderWindow>())
    , m_selection(std::move(selection))
    , m_filter(m_model)
{
    ReportAsWindowToAssistiveTools("TextFinderWindow");
    m_ui->setupUi(this);
    QTableView* view = m_ui->resultsView;
    view->setModel(&m_filter);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSortIndicatorShown(true);
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // the order of the offsets until asked
    view->setColumnHidden(TextRunModel::TableColumn, true);
    view->setAccessibleName(tr("Texts found"));
    m_ui->progressBar->setAccessibleName(tr("Search progress"));
    m_ui->cancelButton->setEnabled(false);
    m_ui->copyButton->setEnabled(false);
    m_ui->saveTableButton->setEnabled(false);
    m_ui->exportButton->setEnabled(false);
    setAcceptDrops(true);
    m_ui->tableFileEdit->installEventFilter(this);
    fitToFont();
    encodingChanged();

    connect(m_ui->listButton, &QPushButton::clicked, this, &TextFinderWindow::listTexts);
    connect(m_ui->findButton, &QPushButton::clicked, this, &TextFinderWindow::findText);
    connect(m_ui->findEdit, &QLineEdit::returnPressed, this, &TextFinderWindow::findText);
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &TextFinderWindow::cancelSearch);
    connect(m_ui->copyButton, &QPushButton::clicked, this, &TextFinderWindow::copySelection);
    connect(m_ui->exportButton, &QPushButton::clicked, this, &TextFinderWindow::exportClicked);
    connect(m_ui->saveTableButton, &QPushButton::clicked, this, &TextFinderWindow::saveTableClicked);
    connect(m_ui->browseTableButton, &QPushButton::clicked, this, &TextFinderWindow::browseTableClicked);
    connect(m_ui->encodingBox, &QComboBox::currentIndexChanged, this, &TextFinderWindow::encodingChanged);
    connect(m_ui->relativeBox, &QCheckBox::toggled, this, &TextFinderWindow::encodingChanged);
    connect(m_ui->filterEdit, &QLineEdit::textChanged, this, &TextFinderWindow::filterChanged);
    connect(m_ui->regularExpressionBox, &QCheckBox::toggled, this, &TextFinderWindow::filterChanged);
    connect(view, &QTableView::activated, this, &TextFinderWindow::showBytes);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TextFinderWindow::selectionChanged);
}

TextFinderWindow::~TextFinderWindow()
{
    m_job.reset(); // cancels the search and waits for its thread
}

void TextFinderWindow::fitToFont()
{
    QTableView* view = m_ui->resultsView;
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
        const int title = titles.horizontalAdvance(m_model.headerData(c, Qt::Horizontal).toString()) + besideTitle;
        view->horizontalHeader()->resizeSection(c, std::max(usual, title));
    }
    if (m_placement.Placed())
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
        m_placement.Shown(this);
    // Until a search names the image it read, the one it would read.
    if (!m_job && !m_image && m_selection)
        showImageName(core::NameOf(m_selection()));
}

void TextFinderWindow::showImageName(const std::string& name)
{
    m_imageShown = QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()));
    m_ui->imageName->SetFileName(m_imageShown);
}

void TextFinderWindow::setStatus(const QString& text)
{
    m_ui->statusLabel->SetFileName(text); // shortened where it does not fit, whole in its tool tip
}

void TextFinderWindow::encodingChanged()
{
    const bool relative = m_ui->relativeBox->isChecked();
    // Relative search reads the game's own codes, whatever encoding is chosen.
    m_ui->encodingBox->setEnabled(!relative);
    const bool table = !relative && m_ui->encodingBox->currentIndex() == TableEncoding;
    m_ui->tableFileEdit->setEnabled(table);
    m_ui->browseTableButton->setEnabled(table);
}

bool TextFinderWindow::chosenEncodings(TextSearchRequest& request, std::string& tableName)
{
    const int entry = m_ui->encodingBox->currentIndex();
    if (entry == AllEncodings) {
        request.encodings.assign(core::CharacterSets.begin(), core::CharacterSets.end());
        return true;
    }
    request.encodings = {EncodingOfEntry[entry]};
    if (entry != TableEncoding)
        return true;
    const std::string path = PathFromQt(m_ui->tableFileEdit->text());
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
    request.minimum = static_cast<std::uint32_t>(m_ui->minimumBox->value());
    request.dropRepeats = m_ui->dropRepeatsBox->isChecked();
    start(std::move(request), tableName);
}

void TextFinderWindow::findText()
{
    TextSearchRequest request;
    request.text = m_ui->findEdit->text().toStdString();
    std::string tableName;
    try {
        if (request.text.empty())
            throw core::TextError(core::TextCause::NothingToFind, {});
        if (m_ui->relativeBox->isChecked()) {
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
    m_job.reset();
    request.image = m_selection ? m_selection() : core::ImageLocation{};
    request.tableName = tableName;
    showImageName(core::NameOf(request.image));
    m_ui->progressBar->setValue(0);
    m_ui->cancelButton->setEnabled(true);
    m_ui->listButton->setEnabled(false);
    m_ui->findButton->setEnabled(false);
    setStatus(tr("Reading the image\u2026"));
    m_job = std::make_unique<TextSearchJob>(std::move(request));
    connect(m_job.get(), &TextSearchJob::progressed, this, &TextFinderWindow::showProgress);
    connect(m_job.get(), &TextSearchJob::finished, this, &TextFinderWindow::showResult);
    connect(m_job.get(), &TextSearchJob::failed, this, [this](const QString& sentence) { endSearch(sentence); });
    connect(m_job.get(), &TextSearchJob::cancelled, this, [this] { endSearch(tr("Cancelled.")); });
}

void TextFinderWindow::showProgress(TextSearchJob::Stage stage, double fraction)
{
    // Reading is the first tenth of the bar, searching the rest.
    const double whole = stage == TextSearchJob::Stage::Reading ? 0.1 * fraction : 0.1 + 0.9 * fraction;
    m_ui->progressBar->setValue(static_cast<int>(whole * 1000));
    setStatus(stage == TextSearchJob::Stage::Reading ? tr("Reading the image\u2026") : tr("Searching\u2026"));
}

void TextFinderWindow::showResult(const std::shared_ptr<TextSearchResult>& result)
{
    m_image = result->image;
    const bool relative = !result->rows.empty() && result->rows.front().run.letters;
    m_model.setRows(std::move(result->rows), result->tableName);
    m_ui->resultsView->setColumnHidden(TextRunModel::TableColumn, !relative);
    m_ui->resultsView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_filter.sort(-1);
    const int count = m_model.rowCount();
    endSearch(count == 0 ? tr("Nothing found.")
                         : count == 1 ? tr("1 text found.") : tr("%1 texts found.").arg(texts::Thousands(static_cast<std::uint64_t>(count))));
    m_ui->progressBar->setValue(1000);
    m_ui->exportButton->setEnabled(count > 0);
    selectionChanged(); // a new list has no selection, and tells none
}

void TextFinderWindow::endSearch(const QString& status)
{
    // The job's thread has ended; the job itself goes once its signal returns.
    if (TextSearchJob* job = m_job.release())
        job->deleteLater();
    m_ui->cancelButton->setEnabled(false);
    m_ui->listButton->setEnabled(true);
    m_ui->findButton->setEnabled(true);
    setStatus(status);
}

void TextFinderWindow::cancelSearch()
{
    if (m_job)
        m_job->cancel(); // its cancelled signal ends the search
}

void TextFinderWindow::filterChanged()
{
    if (!m_filter.setFilter(m_ui->filterEdit->text(), m_ui->regularExpressionBox->isChecked()))
        setStatus(tr("The filter is no regular expression."));
}

void TextFinderWindow::selectionChanged()
{
    const QModelIndexList rows = m_ui->resultsView->selectionModel()->selectedRows();
    m_ui->copyButton->setEnabled(!rows.isEmpty());
    m_ui->saveTableButton->setEnabled(rows.size() == 1 && m_model.row(m_filter.modelRow(rows.front().row())).run.letters);
}

void TextFinderWindow::copySelection()
{
    QModelIndexList rows = m_ui->resultsView->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString lines;
    for (const QModelIndex& shown : rows) {
        const core::TextRun& run = m_model.row(m_filter.modelRow(shown.row())).run;
        lines += QString::fromStdString(core::TsvRecord({run.text, core::HexOffset(run.offset), core::HexAddress(run.offset)}))
               + QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(lines);
}

bool TextFinderWindow::exportTo(const std::string& path, core::ListFormat format)
{
    bool written = false;
    RunGuarded(this, [&] {
        core::WriteRunList(path, format, m_filter.allRecords());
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
    const QModelIndexList rows = m_ui->resultsView->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return false;
    const core::TextRun& hit = m_model.row(m_filter.modelRow(rows.front().row())).run;
    if (!hit.letters)
        return false;
    bool written = false;
    RunGuarded(this, [&] {
        core::WriteTableFile(path, core::LetterTable(*hit.letters));
        written = true;
    });
    if (written) {
        useTableFile(PathToQt(path));
        m_ui->relativeBox->setChecked(false);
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
    const QString name = QFileDialog::getOpenFileName(this, tr("Choose a table file"), m_ui->tableFileEdit->text(),
                                                      tr("Table files (*.tbl);;All files (*)"));
    if (!name.isEmpty())
        useTableFile(name);
}

void TextFinderWindow::useTableFile(const QString& path)
{
    m_ui->encodingBox->setCurrentIndex(TableEncoding);
    m_ui->tableFileEdit->setText(path);
}

void TextFinderWindow::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event); // a QDragEnterEvent is a QDragMoveEvent
}

void TextFinderWindow::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptAsCopy(event);
}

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
    if (!shown.isValid() || !m_image)
        return;
    const TextRunModel::Row& row = m_model.row(m_filter.modelRow(shown.row()));
    if (!m_bytesWindow) {
        m_bytesWindow = std::make_unique<QWidget>(this, Qt::Tool);
        m_bytesWindow->setObjectName(QStringLiteral("hitBytesWindow"));
        m_bytesWindow->setWindowTitle(tr("Bytes of the Text"));
        auto* layout = new QVBoxLayout(m_bytesWindow.get());
        layout->setContentsMargins(4, 4, 4, 4);
        m_bytesView = new HitBytesView(m_bytesWindow.get());
        m_bytesView->setObjectName(QStringLiteral("hitBytesView"));
        m_bytesView->setAccessibleName(tr("Bytes of the text"));
        layout->addWidget(m_bytesView);
    }
    m_bytesView->showHit(std::shared_ptr<const std::vector<unsigned char>>(m_image, &m_image->bytes), row.run,
                         row.cells[TextRunModel::EncodingColumn]);
    m_bytesWindow->adjustSize();
    m_bytesWindow->show();
    m_bytesWindow->raise();
}
