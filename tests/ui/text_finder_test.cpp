// The Text Finder on Qt's offscreen platform: Ctrl+F7, the fixture's texts
// at their places in every byte order, a table file chosen or dropped,
// Find in every encoding, relative search and its table saved and used,
// the filter, Copy, the exports (as the command line prints them), Cancel
// and a window that stays responsive, the bytes around a hit, the
// failures as sentences, Japanese in a font that has it, and nothing
// clipped at any desktop font.

#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/UiTestApp.h"

#include "core/text/TextTable.h"
#include "testkit/FileBytes.h"
#include "testkit/ProgramRun.h"
#include "testkit/TextFixtures.h"
#include "ui/qt/TextCodec.h"
#include "ui/widgets/HitBytesView.h"
#include "ui/widgets/TextRunModel.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/TextFinderWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMimeData>
#include <QProgressBar>
#include <QRawFont>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace {

TextFinderWindow& Window() { return uitest::TextFinder(); }

// Each call looks the control up again by its object name, so the tests keep no pointers to the
// window's controls between them.
template <typename Control>
Control* Find(const char* name)
{
    return testkit::FindControl<Control>(Window(), name);
}

QTableView* View() { return Find<QTableView>("resultsView"); }

QString Status() { return Find<QLabel>("statusLabel")->text(); }

// The shown rows as "OFFSET ADDRESS ENCODING TEXT".
QStringList Shown()
{
    QStringList rows;
    const QAbstractItemModel* model = View()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        // Stops before TableColumn, so the table of a relative hit is not part of the row. The
        // model is the view's own, which means that a filter set in the window shortens this list
        // too.
        for (int column = 0; column < TextRunModel::TableColumn; ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

// Builds a line as Shown() gives it. The address is the digit B followed by the offset in seven
// digits: 0x140A becomes "0x0000140A 0xB000140A". Only the digits are put in upper case, so the
// "0x" stays as it is, and an offset needs to fit in seven hex digits for the address to keep its
// width.
QString Row(std::uint64_t offset, const QString& encoding, const QString& text)
{
    return QStringLiteral("0x%1 0xB%2 %3 %4")
        .arg(QStringLiteral("%1").arg(offset, 8, 16, QLatin1Char('0')).toUpper(),
             QStringLiteral("%1").arg(offset, 7, 16, QLatin1Char('0')).toUpper(), encoding, text);
}

// Runs the event loop until the search ends, or gives false after 30 seconds. It is true at once
// when nothing is running, so it does not show that a search ever started; the status or the rows
// have to be checked after it.
bool Done()
{
    return QTest::qWaitFor([] { return !Window().searching(); }, 30000);
}

// The entry is a position in the box: 0 covers all encodings, 1 is ASCII, 2 Shift-JIS and 7 the
// table file. A change in the box's order has to be followed here in the tests.
void ChooseEncoding(int entry) { Find<QComboBox>("encodingBox")->setCurrentIndex(entry); }

void SelectRow(int row)
{
    View()->selectionModel()->clearSelection();
    View()->selectRow(row);
}

} // namespace

// One program and one finder window serve all the tests, which Qt Test runs in the order of their
// declaration. A typical test writes an image into dir_, selects it in the main window, starts a
// search in the finder, waits with Done() and compares the rows. What a test leaves in the window
// is still there for the next, apart from what init() resets.
class TextFinderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { uitest::StopProgram(); }
    void init();

    void ctrlF7OpensIt();
    void everyOrderListsTheTextsAtTheirPlaces();
    void aTableFileChosenOrDroppedReadsTheGamesCodes();
    void findLooksInEveryEncodingAtOnce();
    void relativeSearchSavesItsTableAndReadsWithIt();
    void theFilterTakesATextOrARegularExpression();
    void copyPutsTextOffsetAndAddressOnTheClipboard();
    void exportsWriteWhatTheCommandLinePrints();
    void cancelStopsASearchAndTheWindowStaysResponsive();
    void aDoubleClickShowsTheBytesAroundTheHit();
    void failuresAreSentencesInTheWindow();
    void japaneseShowsInAFontThatHasIt();
    // Qt Test calls this first and then runs nothingIsClipped() once for each font row, with
    // init() before every run.
    void nothingIsClipped_data() { uitest::FontRows(); }
    void nothingIsClipped();

private:
    // The fixture is given in big-endian order and stored in the order asked for, so the same
    // expected offsets serve all three file layouts.
    QString Image(const QString& name, core::ByteOrder order, const testtext::Bytes& image = testtext::BigEndianImage())
    {
        return testkit::WriteFile(dir_, name, testtext::Stored(image, order));
    }
    // The finder searches the file selected in the main window, so choosing an image goes through
    // that window's list. Only the file name of the path is used: the file has to lie in dir_.
    void Select(const QString& path) { uitest::SelectWithMouse(dir_.path(), QFileInfo(path).fileName()); }

    QTemporaryDir dir_;
};

void TextFinderTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
}

// Puts the search options and the filter back before each test and each data row. The find text,
// the table file and the listed rows are not reset, so a test that depends on them sets them
// itself.
void TextFinderTest::init()
{
    ChooseEncoding(0);
    Find<QSpinBox>("minimumBox")->setValue(4);
    Find<QCheckBox>("relativeBox")->setChecked(false);
    Find<QLineEdit>("filterEdit")->clear();
    Find<QCheckBox>("regularExpressionBox")->setChecked(false);
}

void TextFinderTest::ctrlF7OpensIt()
{
    // Hidden first, so that the wait below can only succeed when the key has opened the window.
    Window().hide();
    uitest::Main().activateWindow();
    QTest::keyClick(&uitest::Main(), Qt::Key_F7, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    QCOMPARE(Window().windowTitle(), QStringLiteral("Text Finder"));
}

void TextFinderTest::everyOrderListsTheTextsAtTheirPlaces()
{
    QStringList expected;
    for (const testtext::PlacedText& text : testtext::Texts())
        expected << Row(text.offset, QString::fromStdString(text.encoding), QString::fromStdString(text.text));
    // The expected list is the same for the three files: offsets count in big-endian order,
    // however the file stores its bytes.
    for (const auto& [order, name] :
         {std::pair{core::ByteOrder::BigEndian, "game.z64"}, std::pair{core::ByteOrder::ByteSwapped, "game.v64"},
          std::pair{core::ByteOrder::LittleEndian, "game.n64"}}) {
        const QString path = Image(QString::fromLatin1(name), order);
        Select(path);
        Window().listTexts();
        QVERIFY(Done());
        QCOMPARE(Shown(), expected);
        QCOMPARE(Find<QLabel>("imageName")->text(), path);
        QCOMPARE(Status(), QStringLiteral("8 texts found."));
        // A finished search leaves the bar at 1000, also when the image is small.
        QCOMPARE(Find<QProgressBar>("progressBar")->value(), 1000);
    }
    // One encoding, and the least number of characters.
    ChooseEncoding(2); // Shift-JIS
    // Both Shift-JIS texts pass a minimum of 10: the first has 14 characters, the second 13, since
    // a half-width voicing mark counts as a character of its own.
    Find<QSpinBox>("minimumBox")->setValue(10);
    Window().listTexts();
    QVERIFY(Done());
    QCOMPARE(Shown(),
             QStringList({Row(0x1001, QStringLiteral("shift-jis"), QStringLiteral("ゼルダの冒険　星のオルゴール")),
                          Row(0x1102, QStringLiteral("shift-jis"), QStringLiteral("ｾﾞﾙﾀﾞ ﾉ ﾎﾞｳｹﾝ"))}));
}

void TextFinderTest::aTableFileChosenOrDroppedReadsTheGamesCodes()
{
    Select(Image(QStringLiteral("game.z64"), core::ByteOrder::BigEndian));
    const QString table = testkit::WriteFile(dir_, QStringLiteral("game.tbl"), testtext::TableFile());
    // Dropped on the table file's field: the window takes it, not the field.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(table)});
    QLineEdit* field = Find<QLineEdit>("tableFileEdit");
    // Copy and move are both offered, as a file manager may do. The window has to choose copy,
    // checked below, because after a move the source may delete the file.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(field, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(field, &drop);
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QCOMPARE(field->text(), table);
    QCOMPARE(Find<QComboBox>("encodingBox")->currentText(), QStringLiteral("Table file"));
    Window().listTexts();
    QVERIFY(Done());
    // Rows read with a table file name it in the encoding column, with its full path after
    // "table:".
    const QString encoding = QStringLiteral("table:") + table;
    QCOMPARE(Shown(),
             QStringList({Row(testtext::TableScriptOffset, encoding, QStringLiteral("the princess is waiting")),
                          Row(testtext::LinkOffset, encoding, QStringLiteral("Link!\u21B5勇者"))}));
}

void TextFinderTest::findLooksInEveryEncodingAtOnce()
{
    Select(Image(QStringLiteral("game.n64"), core::ByteOrder::LittleEndian));
    Find<QLineEdit>("findEdit")->setText(QStringLiteral("ゼルダ"));
    QTest::keyClick(Find<QLineEdit>("findEdit"), Qt::Key_Return);
    QVERIFY(Done());
    // A row shows the whole text around the hit but the offset of the hit itself. The UTF-16 text
    // starts at 0x1402, and four characters of two bytes come before the word, so its row says
    // 0x1402 + 8 = 0x140A.
    QCOMPARE(Shown(), QStringList({
                          Row(0x1001, QStringLiteral("shift-jis"), QStringLiteral("ゼルダの冒険　星のオルゴール")),
                          Row(0x1301, QStringLiteral("euc-jp"), QStringLiteral("ゼルダ姫を助けに行く")),
                          Row(0x140A, QStringLiteral("utf-16be"), QStringLiteral("ようこそゼルダの国へ")),
                          Row(0x1501, QStringLiteral("utf-8"), QStringLiteral("ゼルダの旅路")),
                      }));
}

void TextFinderTest::relativeSearchSavesItsTableAndReadsWithIt()
{
    Select(Image(QStringLiteral("game.v64"), core::ByteOrder::ByteSwapped));
    // Relative search compares the distances between letters and not their codes, so no encoding
    // applies and the box is disabled.
    Find<QCheckBox>("relativeBox")->setChecked(true);
    QVERIFY(!Find<QComboBox>("encodingBox")->isEnabled());
    Find<QLineEdit>("findEdit")->setText(QStringLiteral("princess"));
    Window().findText();
    QVERIFY(Done());
    QCOMPARE(Shown(),
             QStringList({Row(testtext::PrincessOffset, QStringLiteral("relative"), QStringLiteral("princess"))}));
    QVERIFY(!View()->isColumnHidden(TextRunModel::TableColumn));
    QVERIFY(
        View()->model()->index(0, TextRunModel::TableColumn).data().toString().startsWith(QStringLiteral("0A=a 0B=b")));
    // The table belongs to a hit, so it can be saved only once a row is selected.
    QVERIFY(!Find<QPushButton>("saveTableButton")->isEnabled());
    SelectRow(0);
    QVERIFY(Find<QPushButton>("saveTableButton")->isEnabled());
    const QString saved = dir_.filePath(QStringLiteral("letters.tbl"));
    QVERIFY(Window().saveTableTo(PathFromQt(saved)));
    const std::string file = testkit::ReadFile(saved);
    // The one hit fixes the whole alphabet: with a at 0x0A, the letter z is 0x0A + 25 = 0x23.
    // Lines end in CR LF.
    QVERIFY(file.starts_with("0A=a\r\n0B=b\r\n") && file.ends_with("23=z\r\n"));
    // Used at once: the encoding is the saved table.
    QCOMPARE(Find<QLineEdit>("tableFileEdit")->text(), saved);
    QVERIFY(!Find<QCheckBox>("relativeBox")->isChecked());
    // The saved table knows only the letters a to z, so a space ends a text and "the princess is
    // waiting" falls into words. "the" and "is" are too short, while "waiting" with exactly 7
    // letters still counts. It starts 12 bytes after "princess": 8 letters, a space, "is" and
    // another space.
    Find<QSpinBox>("minimumBox")->setValue(7);
    Window().listTexts();
    QVERIFY(Done());
    const QString encoding = QStringLiteral("table:") + saved;
    QCOMPARE(Shown(), QStringList({Row(testtext::PrincessOffset, encoding, QStringLiteral("princess")),
                                   Row(testtext::PrincessOffset + 12, encoding, QStringLiteral("waiting"))}));
}

void TextFinderTest::theFilterTakesATextOrARegularExpression()
{
    Select(Image(QStringLiteral("game.z64"), core::ByteOrder::BigEndian));
    Window().listTexts();
    QVERIFY(Done());
    QLineEdit* filter = Find<QLineEdit>("filterEdit");
    // The filter works on the rows already found, as soon as its text changes, so no Done() is
    // needed after it.
    filter->setText(QStringLiteral("ゼルダ"));
    QCOMPARE(Shown().size(), 4);
    filter->setText(QStringLiteral("press")); // whatever the case
    QCOMPARE(Shown(), QStringList({Row(0x1600, QStringLiteral("ascii"), QStringLiteral("PRESS START BUTTON"))}));
    // The encoding column is searched as well: this matches the utf-16be and the utf-16le row,
    // whose texts do not contain the word.
    filter->setText(QStringLiteral("utf-16"));
    QCOMPARE(Shown().size(), 2);
    Find<QCheckBox>("regularExpressionBox")->setChecked(true);
    // The anchors hold for the text alone and not for the joined row. The first half matches one
    // text exactly, the second a text made up of half-width katakana and spaces only.
    filter->setText(QStringLiteral("^ゼルダの旅路$|^[ｦ-ﾟ ]+$"));
    QCOMPARE(Shown(), QStringList({Row(0x1102, QStringLiteral("shift-jis"), QStringLiteral("ｾﾞﾙﾀﾞ ﾉ ﾎﾞｳｹﾝ")),
                                   Row(0x1501, QStringLiteral("utf-8"), QStringLiteral("ゼルダの旅路"))}));
    filter->setText(QStringLiteral("(unclosed"));
    QCOMPARE(Status(), QStringLiteral("The filter is no regular expression."));
    QCOMPARE(Shown().size(), 2); // the list stays as the last expression filtered it
    filter->clear();
    QCOMPARE(Shown().size(), 8);
}

void TextFinderTest::copyPutsTextOffsetAndAddressOnTheClipboard()
{
    Select(Image(QStringLiteral("game.z64"), core::ByteOrder::BigEndian));
    Window().listTexts();
    QVERIFY(Done());
    View()->selectionModel()->clearSelection();
    QVERIFY(!Find<QPushButton>("copyButton")->isEnabled());
    // Row 6 is selected before row 0, yet the clipboard has row 0 first: the copy follows the
    // order of the list, not that of the selection. Select without a clearing flag adds to what is
    // selected already.
    View()->selectionModel()->select(View()->model()->index(6, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    View()->selectionModel()->select(View()->model()->index(0, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(Find<QPushButton>("copyButton"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral(
                 "ゼルダの冒険　星のオルゴール\t0x00001001\t0xB0001001\nPRESS START BUTTON\t0x00001600\t0xB0001600\n"));
}

void TextFinderTest::exportsWriteWhatTheCommandLinePrints()
{
    // A text a spreadsheet would take for a formula.
    testtext::Bytes image = testtext::BigEndianImage();
    // In the CSV this text gets an apostrophe in front, so that a spreadsheet does not run it. Its
    // inner quotes are doubled and the field is quoted, which turns "x" into ""x"" in the line
    // checked below.
    const std::string formula = "=HYPERLINK(\"x\")";
    std::copy(formula.begin(), formula.end(), image.begin() + 0x3000);
    const QString path = Image(QStringLiteral("formula.z64"), core::ByteOrder::BigEndian, image);
    Select(path);
    Window().listTexts();
    QVERIFY(Done());
    const QString tsv = dir_.filePath(QStringLiteral("texts.tsv"));
    const QString csv = dir_.filePath(QStringLiteral("texts.csv"));
    QVERIFY(Window().exportTo(PathFromQt(tsv), core::ListFormat::Tsv));
    QVERIFY(Window().exportTo(PathFromQt(csv), core::ListFormat::Csv));
    testkit::RunOptions oneMinute;
    oneMinute.timeout = std::chrono::minutes(1);
    // The minimum of 4 has to equal the one init() sets in the window, or the two lists would
    // differ.
    const testkit::ProgramRun cli = testkit::RunProgram(
        {CARTWERK_CLI, "text", "--tsv", "-n", "4", QFile::encodeName(path).toStdString()}, oneMinute);
    QCOMPARE(cli.status, 0);
    QByteArray printed = QByteArray::fromStdString(cli.out);
    // The program prints bare line feeds and the export writes CR LF, so the output is converted
    // before the two are compared byte for byte.
    printed.replace("\n", "\r\n");
    QCOMPARE(QByteArray::fromStdString(testkit::ReadFile(tsv)), printed);
    const std::string written = testkit::ReadFile(csv);
    QVERIFY(written.starts_with(
        "offset,address,encoding,text\r\n0x00001001,0xB0001001,shift-jis,ゼルダの冒険　星のオルゴール\r\n"));
    QVERIFY(written.find("\r\n0x00003000,0xB0003000,ascii,\"'=HYPERLINK(\"\"x\"\")\"\r\n") != std::string::npos);
    // Filtered, the list as shown.
    Find<QLineEdit>("filterEdit")->setText(QStringLiteral("utf-16"));
    // Written over the first export: rows left from the longer list would show in the comparison.
    QVERIFY(Window().exportTo(PathFromQt(tsv), core::ListFormat::Tsv));
    QCOMPARE(QByteArray::fromStdString(testkit::ReadFile(tsv)),
             QByteArray("offset\taddress\tencoding\ttext\r\n0x00001402\t0xB0001402\tutf-16be\tようこそゼルダの国へ\r\n"
                        "0x00001702\t0xB0001702\tutf-16le\tセーブしました\r\n"));
}

void TextFinderTest::cancelStopsASearchAndTheWindowStaysResponsive()
{
    // 64 MiB keep the search busy long enough for the clicks and keys below to reach it while it
    // still runs. On a small image it could end first, and the status would not be "Cancelled.".
    testtext::Bytes image = testtext::BigEndianImage(64u << 20, true);
    Select(Image(QStringLiteral("large.z64"), core::ByteOrder::ByteSwapped, image));
    // A search to its end, while the event loop goes on.
    Window().listTexts();
    QVERIFY(Window().searching());
    QVERIFY(Find<QPushButton>("cancelButton")->isEnabled());
    QElapsedTimer busy;
    qint64 longest = 0;
    busy.start();
    QTimer tick;
    // restart() gives the milliseconds since the last tick and starts counting anew, so longest
    // ends up as the widest gap between two ticks.
    QObject::connect(&tick, &QTimer::timeout, [&] { longest = std::max(longest, busy.restart()); });
    tick.start(5);
    QVERIFY(Done());
    tick.stop();
    // A search held on the window's thread would stop the ticks for the
    // whole search (seconds); the bound leaves room for a loaded machine.
    QVERIFY2(longest < 1000, qPrintable(QString::number(longest)));
    // Kept to show that a cancelled search does not replace the rows of the finished one.
    const int found = View()->model()->rowCount();
    QVERIFY(found > 8);
    // A search cancelled: the list it found before stays, the status says so.
    Window().listTexts();
    QTest::mouseClick(Find<QPushButton>("cancelButton"), Qt::LeftButton);
    QVERIFY(Done());
    QCOMPARE(Status(), QStringLiteral("Cancelled."));
    QCOMPARE(View()->model()->rowCount(), found);
    QVERIFY(!Find<QPushButton>("cancelButton")->isEnabled());
    QVERIFY(Find<QPushButton>("listButton")->isEnabled());
    // Escape cancels as Cancel does and leaves the window open; the next
    // Escape, with nothing running, closes it.
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    Window().listTexts();
    QTest::keyClick(View(), Qt::Key_Escape);
    QVERIFY(Done());
    QCOMPARE(Status(), QStringLiteral("Cancelled."));
    QVERIFY(Window().isVisible());
    QTest::keyClick(View(), Qt::Key_Escape);
    QVERIFY(!Window().isVisible());
    // Shown again for the tests that follow, which click into its list.
    Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
}

void TextFinderTest::aDoubleClickShowsTheBytesAroundTheHit()
{
    Select(Image(QStringLiteral("game.v64"), core::ByteOrder::ByteSwapped));
    Window().listTexts();
    QVERIFY(Done());
    const QModelIndex first = View()->model()->index(0, TextRunModel::TextColumn);
    // A plain click comes before the double click, as it does from a real mouse.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, View()->visualRect(first).center());
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, View()->visualRect(first).center());
    auto* bytes = Window().findChild<HitBytesView*>(QStringLiteral("hitBytesView"));
    QVERIFY(bytes);
    QVERIFY(QTest::qWaitForWindowExposed(bytes->window()));
    const QStringList lines = bytes->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines[0], QStringLiteral("Offset 0x00001001   Address 0xB0001001   shift-jis"));
    QCOMPARE(lines[1], QStringLiteral("ゼルダの冒険　星のオルゴール"));
    // Two lines before, the hit's own (28 bytes from 0x1001), two after; big-endian bytes.
    QCOMPARE(lines[3],
             QStringLiteral("00000FE0 B0000FE0  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  ................"));
    QCOMPARE(lines[5],
             QStringLiteral("00001000 B0001000  00 83 5B 83 8B 83 5F 82 CC 96 60 8C AF 81 40 90  ..[..._...`...@."));
    QCOMPARE(lines.size(), 3 + 6 + 1);
    // The hit's bytes are marked, and only they.
    QTextCursor cursor(bytes->document()->findBlockByNumber(5));
    const auto marked = [&](int column) {
        // charFormat() describes the character before the cursor, hence the + 1. In a dump line,
        // byte n starts at column 19 + 3n, after two eight-digit numbers and their spaces: byte 0
        // is at 19 and byte 1 at 22.
        cursor.setPosition(cursor.block().position() + column + 1);
        return cursor.charFormat().background().style() != Qt::NoBrush;
    };
    QVERIFY(!marked(19)); // 00 at 0x1000
    QVERIFY(marked(22));  // 83 at 0x1001
}

void TextFinderTest::failuresAreSentencesInTheWindow()
{
    uitest::Main().browseDirectory(PathFromQt(dir_.path())); // nothing selected
    Window().listTexts();
    QVERIFY(Done());
    QCOMPARE(Status(), QStringLiteral("No file is selected."));

    Select(Image(QStringLiteral("game.z64"), core::ByteOrder::BigEndian));
    ChooseEncoding(7);
    Find<QLineEdit>("tableFileEdit")->clear();
    Window().listTexts();
    // No Done() comes before this check: a missing or unreadable table is reported before
    // listTexts() returns, and no search starts.
    QCOMPARE(Status(), QStringLiteral("Choose a table file first (Browse..., or drop one on the window)."));
    const QString bad = testkit::WriteFile(dir_, QStringLiteral("bad.tbl"), "41=A\nhello\n");
    Window().useTableFile(bad);
    Window().listTexts();
    QCOMPARE(
        Status(),
        bad + QStringLiteral(": Line 2 is no table entry (HEX=text, /HEX for an end, *HEX for a line break): hello"));
    QVERIFY(!Window().searching());

    ChooseEncoding(1); // ASCII
    Find<QLineEdit>("findEdit")->setText(QStringLiteral("ゼルダ"));
    Window().findText();
    QVERIFY(Done());
    QCOMPARE(Status(), QStringLiteral("The text cannot be written in ascii."));
    Find<QLineEdit>("findEdit")->clear();
    Window().findText();
    QCOMPARE(Status(), QStringLiteral("No text is given to find."));
    Find<QCheckBox>("relativeBox")->setChecked(true);
    // Two letters are one too few: they give a single distance, which would match in far too many
    // places.
    Find<QLineEdit>("findEdit")->setText(QStringLiteral("ab"));
    Window().findText();
    QCOMPARE(
        Status(),
        QStringLiteral("Relative search takes a word of at least 3 letters from A to Z, not all of them the same."));
}

void TextFinderTest::japaneseShowsInAFontThatHasIt()
{
    // Every glyph of a Japanese text, laid out in the list's font, comes from
    // a font that holds its character (fonts-ipafont-gothic or
    // fonts-noto-cjk, through fontconfig's fallback): none is a box.
    const QString text = QStringLiteral("ゼルダの旅路　ｾﾞﾙﾀﾞ勇者");
    QTextLayout layout(text, View()->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    // The layout gives a separate run for each font it fell back to, so each glyph index is
    // checked against the font it belongs to.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        for (const quint32 index : run.glyphIndexes()) {
            QVERIFY2(index != 0, qPrintable(font.familyName())); // glyph 0 is the font's box
            ++glyphs;
        }
    }
    // One glyph for each character, so none was dropped or merged. size() counts UTF-16 units,
    // which equals the number of characters here because none needs a surrogate pair.
    QCOMPARE(glyphs, text.size());
}

void TextFinderTest::nothingIsClipped()
{
    Select(Image(QStringLiteral("game.z64"), core::ByteOrder::BigEndian));
    Window().listTexts();
    QVERIFY(Done());
    // Made after the search, so the font changes under a filled list. Its destructor brings the
    // designed font back even when a check below fails and returns early.
    const uitest::RowFont font;
    Window().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    const QStringList faults = uitest::LayoutFaults(Window());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QTableView* view = View();
    // A row holds a line of Japanese in its font, a title its text and the sort mark.
    const QFontMetrics metrics = view->fontMetrics();
    QVERIFY(view->rowHeight(0) >= metrics.boundingRect(QStringLiteral("ゼルダの旅路")).height());
    QHeaderView* header = view->horizontalHeader();
    for (int c = 0; c < TextRunModel::TableColumn; ++c) {
        const QString title = view->model()->headerData(c, Qt::Horizontal).toString();
        // One font height beyond the title's width is the room asked for the sort mark, so the
        // demand grows with the font.
        QVERIFY2(header->sectionSize(c)
                     >= header->fontMetrics().horizontalAdvance(title) + header->fontMetrics().height(),
                 qPrintable(title));
    }
    // The offset and the address show whole.
    QVERIFY(header->sectionSize(TextRunModel::AddressColumn)
            >= metrics.horizontalAdvance(QStringLiteral("0xB0001001")));
}

// QTEST_MAIN makes the QApplication that StartProgram() reaches through qApp. The moc output is
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TextFinderTest)

#include "text_finder_test.moc"
