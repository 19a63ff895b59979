// The string search, driven through the real main window and Strings window:
// the list, the export file, the failures and the minimum-length field.

#include "support/ModalCatcher.h"
#include "support/Controls.h"
#include "support/UiTestApp.h"
#include "testkit/CartridgeBytes.h"

#include "core/strings/LineStore.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/StringsWindow.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOption>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

namespace {

// Reads the rows through the view's model, so it returns the whole list, including the rows
// scrolled out of view. The tests call it right after a click on the search button, so the search
// has to be finished when that click returns.
QStringList ListLines()
{
    const QAbstractItemModel* model = stringswindow::linesView()->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}

// The export file as the list says it should be: each line and CR LF.
std::string ExportOf(const QStringList& lines)
{
    // The last line gets its CR LF too, and an empty list gives an empty string.
    // QString::toStdString() makes UTF-8, so the comparison with the file is byte for byte.
    std::string text;
    for (const QString& line : lines)
        text += line.toStdString() + "\r\n";
    return text;
}

// Lists plain files only, sorted by name, and reads the directory anew at each call. It shows
// whether a search left a file behind, which needs a directory no other test writes to.
QStringList FilesIn(const QTemporaryDir& dir) { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

// Counts the paints of the list and notes its scroll range at each.
class PaintCounter : public QObject {
public:
    // The filter goes on the viewport because a scroll area receives its paint events there, not
    // on its own widget.
    explicit PaintCounter(QAbstractScrollArea* list) : list_(list) { list->viewport()->installEventFilter(this); }
    int paints = 0;
    // The vertical scroll bar's maximum, one entry per paint in paint order, so its last entry is
    // the range at the latest paint.
    QList<int> ranges;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            // The filter runs before the viewport handles the event, so this is the range the
            // paint is about to show.
            ranges << list_->verticalScrollBar()->maximum();
        }
        // False passes the event on. Returning true would swallow the paint and the list would
        // never be drawn.
        return false;
    }

private:
    // Not owned: the list must live as long as paints can reach this filter.
    QAbstractScrollArea* list_;
};

// The length is given because the bytes hold zeros: built from the literal alone, the string would
// end at the first byte and be empty. By offset: a zero at 0, HELLO! at 1 to 6, a zero at 7, AB at
// 8 and 9.
const std::string TenBytes("\x00\x48\x45\x4C\x4C\x4F\x21\x00\x41\x42", 10);

} // namespace

// Qt Test runs the private slots in the order declared, with init() before each test and again
// before each row of a _data function. The program and its windows live from initTestCase() to
// cleanupTestCase(), so options, list contents and the selected file carry over from test to test
// unless init() or the test sets them.
class SearchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void tenBytesWithFlipOffAndOn();
    void byteFlipFollowsTheSelectedImagesOrder();
    void optionsChooseTheCharacters_data();
    void optionsChooseTheCharacters();
    void exportHoldsExactlyTheListsLines();
    void runAtTheEndOfTheFileIsListed();
    void noExportWhenTheFieldIsEmpty();
    void secondSearchEmptiesTheListAndRewritesTheExport();
    void badMinimumStopsBeforeAnyFile_data();
    void badMinimumStopsBeforeAnyFile();
    void anImageThatCannotBeOpenedCreatesNoExport_data();
    void anImageThatCannotBeOpenedCreatesNoExport();
    void exportIntoAMissingDirectoryFails();
    void exportNamedAsTheImageLeavesItIntact();
    void fullListStopsTheSearch();
    void manyLinesRepaintAtMostOncePerFrame();

    void spinKeysAndButtonsStepByOne();
    void spinTypingAcceptsOnlyNumberCharacters();
    void spinPasteIsNotFiltered();

private:
    // Options are set before this call, but the selection made here may change Byte Flip when the
    // image's order is known. A test that wants its own setting for such an image has to tick the
    // box after selecting and click the button itself.
    void Search(const QString& directory, const QString& name);

    // Shared by most tests and kept until the end of the run, so images and exports of earlier
    // tests are still in it. Tests that compare the directory's listing make a QTemporaryDir of
    // their own.
    QTemporaryDir dir_;
};

void SearchTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
    uitest::Main().showStringParser(); // the "String Parser" page
}

void SearchTest::cleanupTestCase() { uitest::StopProgram(); }

void SearchTest::init()
{
    // These are the settings a test gets when it says nothing: at least 6 characters, no digits,
    // no special characters, Byte Flip on, no export. Many tests rely on them without repeating
    // them.
    mainwindow::minimumLengthSpin()->SetText(QStringLiteral("6"));
    mainwindow::numbersCheck()->setChecked(false);
    mainwindow::specialCharsCheck()->setChecked(false);
    mainwindow::byteFlipCheck()->setChecked(true);
    mainwindow::exportPathEdit()->clear();
    // Undoes the limit of 3 lines that fullListStopsTheSearch sets, which would otherwise stop the
    // later searches, the one with 600,000 lines above all.
    uitest::Strings().limitLines(core::LineStore::DefaultMaxLines, core::LineStore::DefaultMaxChars);
}

// Selects the file with the mouse and clicks "&Search".
void SearchTest::Search(const QString& directory, const QString& name)
{
    uitest::SelectWithMouse(directory, name);
    QTest::mouseClick(mainwindow::searchButton(), Qt::LeftButton);
}

void SearchTest::byteFlipFollowsTheSelectedImagesOrder()
{
    // One image in the three orders: each selection sets Byte Flip so that
    // the text reads, and the list shows the same lines for all three.
    std::string bigEndian(70'000, '\x01');
    // The filler byte 1 belongs to no run, so only the two texts can be listed. Both start at
    // multiples of 4 (32 and 63,996), and the second runs over offset 64,000 to 64,007, so the
    // order has to be undone correctly on both sides of that point.
    bigEndian.replace(0, 4, "\x80\x37\x12\x40");
    bigEndian.replace(0x20, 14, "CARTWERK DEMO ");
    bigEndian.replace(63'996, 12, "ACROSS BLOCK");
    QTemporaryDir dir;
    const struct {
        const char* name;
        core::ByteOrder order;
        bool flip;
    } images[] = {
        {"GAME.z64", core::ByteOrder::BigEndian, false},
        {"GAME.v64", core::ByteOrder::ByteSwapped, true},
        {"GAME.n64", core::ByteOrder::LittleEndian, false},
    };
    for (const auto& image : images)
        testkit::WriteFile(dir, QString::fromLatin1(image.name), testbytes::InOrder(bigEndian, image.order));
    // Nothing but the letter x: no header from which an order could be told.
    testkit::WriteFile(dir, QStringLiteral("OTHER.bin"), std::string(100, 'x'));
    for (const auto& image : images) {
        const QString name = QString::fromLatin1(image.name);
        // Starts from the opposite of the expected state. The check after the search then proves
        // that the selection set the box, not that it happened to be right already.
        mainwindow::byteFlipCheck()->setChecked(!image.flip);
        Search(dir.path(), name);
        QCOMPARE(mainwindow::byteFlipCheck()->isChecked(), image.flip);
        QCOMPARE(ListLines(),
                 (QStringList{QStringLiteral("32 : CARTWERK DEMO "), QStringLiteral("63996 : ACROSS BLOCK")}));
    }
    // By hand after the selection, the box keeps its meaning: the pairs of
    // what the scan reads are exchanged.
    uitest::SelectWithMouse(dir.path(), QStringLiteral("GAME.n64"));
    // The box is ticked after the selection because the selection itself clears it for this image.
    // The text read as CA RT WE RK then comes out as AC TR EW KR.
    mainwindow::byteFlipCheck()->setChecked(true);
    QTest::mouseClick(mainwindow::searchButton(), Qt::LeftButton);
    QCOMPARE(ListLines(), (QStringList{QStringLiteral("32 : ACTREWKRD ME O"), QStringLiteral("63996 : CAORSSB OLKC")}));
    // A file of unknown order leaves the box as the user set it.
    for (const bool flip : {true, false}) {
        // Both states are tried, since with one alone a selection that forced that very state
        // would pass unnoticed.
        mainwindow::byteFlipCheck()->setChecked(flip);
        uitest::SelectWithMouse(dir.path(), QStringLiteral("OTHER.bin"));
        QCOMPARE(mainwindow::byteFlipCheck()->isChecked(), flip);
    }
}

void SearchTest::tenBytesWithFlipOffAndOn()
{
    testkit::WriteFile(dir_, QStringLiteral("TEN.BIN"), TenBytes);
    mainwindow::minimumLengthSpin()->SetText(QStringLiteral("5"));
    // init() ticked the box, and this image's order is unknown, so the selection leaves it as set
    // here.
    mainwindow::byteFlipCheck()->setChecked(false);
    Search(dir_.path(), QStringLiteral("TEN.BIN"));
    QVERIFY(uitest::Strings().isVisible());
    // AB at offset 8 is a run as well, but its 2 characters are below the minimum of 5.
    QCOMPARE(ListLines(), QStringList{QStringLiteral("1 : HELLO!")});

    // Scanned as 48 00 4C 45 4F 4C 00 21 42 41: H, LEOL and !BA are too short.
    mainwindow::byteFlipCheck()->setChecked(true);
    // With the pairs exchanged the longest run is LEOL with 4 characters, one short of the
    // minimum. The empty list also shows that HELLO! from the search before was removed.
    Search(dir_.path(), QStringLiteral("TEN.BIN"));
    QCOMPARE(ListLines(), QStringList{});
}

void SearchTest::optionsChooseTheCharacters_data()
{
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<bool>("specials");
    QTest::addColumn<QStringList>("lines");
    // 0x00 "Room 42 #" 0x7B "x-ray, go" 0x00, at least 3 characters. The
    // digits, '#', '-' and ',' end runs unless their option is ticked; '{'
    // always does.
    const QString room = QStringLiteral("1 : Room ");
    const QString ray = QStringLiteral("13 : ray");
    const QString go = QStringLiteral("17 :  go");
    // Without digits and specials the space at offset 8 and the x at 11 stand alone and are
    // dropped as too short. The space before "go" counts as a character, which brings that run to
    // 3.
    QTest::newRow("base") << false << false << QStringList{room, ray, go};
    QTest::newRow("numbers") << true << false << QStringList{QStringLiteral("1 : Room 42 "), ray, go};
    // With specials but no digits, the space and '#' at offsets 8 and 9 form a run of only 2, so
    // no line appears between the two listed here.
    QTest::newRow("specials") << false << true << QStringList{room, QStringLiteral("11 : x-ray, go")};
    QTest::newRow("both") << true << true
                          << QStringList{QStringLiteral("1 : Room 42 #"), QStringLiteral("11 : x-ray, go")};
}

void SearchTest::optionsChooseTheCharacters()
{
    QFETCH(bool, numbers);
    QFETCH(bool, specials);
    QFETCH(QStringList, lines);
    // 21 counts the zeros at both ends: 1 + 9 + 1 + 9 + 1. That puts 'R' at offset 1, '{' at 10
    // and 'x' at 11, the numbers the expected lines begin with.
    testkit::WriteFile(dir_, QStringLiteral("OPTIONS.BIN"), std::string("\0Room 42 #{x-ray, go\0", 21));
    mainwindow::minimumLengthSpin()->SetText(QStringLiteral("3"));
    mainwindow::byteFlipCheck()->setChecked(false);
    mainwindow::numbersCheck()->setChecked(numbers);
    mainwindow::specialCharsCheck()->setChecked(specials);
    Search(dir_.path(), QStringLiteral("OPTIONS.BIN"));
    QCOMPARE(ListLines(), lines);
}

void SearchTest::exportHoldsExactlyTheListsLines()
{
    // Texts stored pair-swapped, as the scan sees them with Byte Flip on,
    // one of them across the first block boundary.
    std::string image(70000, '\x01');
    // Takes the text by value, as it swaps the copy in place: "Press Start!" is stored as "rPse
    // stSra!t". Offset and length must both be even. The scan pairs bytes from the start of the
    // file, so an odd offset would split the pairs, and the last character of an odd text would
    // stay unswapped.
    const auto put = [&](std::size_t at, std::string text) {
        for (std::size_t k = 0; k + 1 < text.size(); k += 2)
            std::swap(text[k], text[k + 1]);
        image.replace(at, text.size(), text);
    };
    put(100, "Press Start!");
    put(63990, "Across the boundary!");
    put(69000, "GAME OVER ");
    testkit::WriteFile(dir_, QStringLiteral("GAME.V64"), image);
    // A bare name, without a directory: the export is expected beside the image, in dir_.
    mainwindow::exportPathEdit()->setText(QStringLiteral("game strings.txt"));
    Search(dir_.path(), QStringLiteral("GAME.V64"));

    const QStringList expected{QStringLiteral("100 : Press Start!"), QStringLiteral("63990 : Across the boundary!"),
                               QStringLiteral("69000 : GAME OVER ")};
    QCOMPARE(ListLines(), expected);
    QCOMPARE(testkit::ReadFile(dir_.filePath(QStringLiteral("game strings.txt"))), ExportOf(expected));
}

void SearchTest::runAtTheEndOfTheFileIsListed()
{
    // The length 14 stops right after the last T, so no byte follows that could end the run. The
    // search has to close it when the file ends.
    testkit::WriteFile(dir_, QStringLiteral("TAIL.BIN"), std::string("\0\0ENDS IN TEXT", 14));
    mainwindow::byteFlipCheck()->setChecked(false);
    mainwindow::exportPathEdit()->setText(QStringLiteral("tail.txt"));
    Search(dir_.path(), QStringLiteral("TAIL.BIN"));
    QCOMPARE(ListLines(), QStringList{QStringLiteral("2 : ENDS IN TEXT")});
    QCOMPARE(testkit::ReadFile(dir_.filePath(QStringLiteral("tail.txt"))), std::string("2 : ENDS IN TEXT\r\n"));
}

void SearchTest::noExportWhenTheFieldIsEmpty()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("TEN.BIN"), TenBytes);
    mainwindow::minimumLengthSpin()->SetText(QStringLiteral("5"));
    mainwindow::byteFlipCheck()->setChecked(false);
    Search(dir.path(), QStringLiteral("TEN.BIN"));
    QCOMPARE(ListLines(), QStringList{QStringLiteral("1 : HELLO!")});
    QCOMPARE(FilesIn(dir), QStringList{QStringLiteral("TEN.BIN")});
}

void SearchTest::secondSearchEmptiesTheListAndRewritesTheExport()
{
    testkit::WriteFile(dir_, QStringLiteral("TWICE.BIN"), std::string("\0AB\0CDEF\0GHIJKLMN\0", 18));
    mainwindow::byteFlipCheck()->setChecked(false);
    mainwindow::exportPathEdit()->setText(QStringLiteral("twice.txt"));
    mainwindow::minimumLengthSpin()->SetText(QStringLiteral("2"));
    Search(dir_.path(), QStringLiteral("TWICE.BIN"));
    QCOMPARE(ListLines().size(), 3);

    mainwindow::minimumLengthSpin()->SetText(QStringLiteral("8"));
    // Only the button is clicked: the file is still selected from the first search.
    QTest::mouseClick(mainwindow::searchButton(), Qt::LeftButton);
    QCOMPARE(ListLines(), QStringList{QStringLiteral("9 : GHIJKLMN")});
    // The new export is shorter than the first one, which held three lines. The exact comparison
    // would fail if old bytes stayed behind the new line or the new line were appended.
    QCOMPARE(testkit::ReadFile(dir_.filePath(QStringLiteral("twice.txt"))), std::string("9 : GHIJKLMN\r\n"));
}

void SearchTest::badMinimumStopsBeforeAnyFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("decimal comma") << QStringLiteral("1,5");
    // The conversion does not trim: one space after a good number is enough to refuse it.
    QTest::newRow("trailing space") << QStringLiteral("6 ");
    QTest::newRow("empty") << QString();
    // One more than 2147483647, the largest 32-bit signed integer.
    QTest::newRow("too big") << QStringLiteral("2147483648");
}

void SearchTest::badMinimumStopsBeforeAnyFile()
{
    QFETCH(QString, text);
    testkit::WriteFile(dir_, QStringLiteral("TEN.BIN"), TenBytes);
    mainwindow::byteFlipCheck()->setChecked(false);
    mainwindow::minimumLengthSpin()->SetText(QStringLiteral("5"));
    mainwindow::exportPathEdit()->setText(QStringLiteral("kept.txt"));
    // A good search first, so that there is a listed line to be cleared and an export to be kept.
    Search(dir_.path(), QStringLiteral("TEN.BIN"));
    QCOMPARE(ListLines().size(), 1);
    const QString exportPath = dir_.filePath(QStringLiteral("kept.txt"));
    const QDateTime written = QFileInfo(exportPath).lastModified();
    // Hidden so that the check further down proves that the failed search shows the window again.
    uitest::Strings().hide();

    mainwindow::minimumLengthSpin()->SetText(text);
    ModalCatcher boxes;
    QTest::mouseClick(mainwindow::searchButton(), Qt::LeftButton);
    // Polls while events run, so a box that comes up after the click has returned is still
    // counted.
    QTRY_COMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().objectName, QStringLiteral("ErrorReport"));
    QCOMPARE(boxes.Boxes().first().text, QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value."));
    // The window is shown and its list emptied before the minimum is refused, while the export
    // keeps both its content and its time stamp.
    QVERIFY(uitest::Strings().isVisible());
    QCOMPARE(ListLines(), QStringList{});
    QCOMPARE(testkit::ReadFile(exportPath), std::string("1 : HELLO!\r\n"));
    QCOMPARE(QFileInfo(exportPath).lastModified(), written);
}

void SearchTest::anImageThatCannotBeOpenedCreatesNoExport_data()
{
    QTest::addColumn<bool>("selected"); // a file was selected, then vanished
    QTest::addColumn<QString>("cause");
    QTest::newRow("vanished since the list was read") << true << QStringLiteral("File not found.");
    QTest::newRow("nothing selected") << false << QStringLiteral("No file is selected.");
}

void SearchTest::anImageThatCannotBeOpenedCreatesNoExport()
{
    QFETCH(bool, selected);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString gone = testkit::WriteFile(dir, QStringLiteral("GONE.BIN"), TenBytes);
    if (selected)
        uitest::SelectWithMouse(dir.path(), QStringLiteral("GONE.BIN"));
    else
        mainwindow::fileList()->ShowDirectory(dir.path().toStdString()); // selects nothing
    // Deleted only after the selection, since the row must be in the list to be clicked. It is
    // deleted in the other case too, so both rows expect an empty directory at the end.
    QFile::remove(gone);
    mainwindow::exportPathEdit()->setText(QStringLiteral("out.txt"));
    ModalCatcher boxes;
    QTest::mouseClick(mainwindow::searchButton(), Qt::LeftButton);
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.startsWith(cause), qPrintable(boxes.Boxes().first().text));
    if (selected)
        QVERIFY(boxes.Boxes().first().text.contains(gone));
    QCOMPARE(ListLines(), QStringList{});
    QCOMPARE(FilesIn(dir), QStringList{});
}

void SearchTest::exportIntoAMissingDirectoryFails()
{
    testkit::WriteFile(dir_, QStringLiteral("TEN.BIN"), TenBytes);
    mainwindow::exportPathEdit()->setText(QStringLiteral("no such dir/out.txt"));
    ModalCatcher boxes;
    Search(dir_.path(), QStringLiteral("TEN.BIN"));
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.contains(QStringLiteral("Path not found")),
             qPrintable(boxes.Boxes().first().text));
    QVERIFY(boxes.Boxes().first().text.contains(dir_.filePath(QStringLiteral("no such dir/out.txt"))));
    QCOMPARE(ListLines(), QStringList{});
    QCOMPARE(testkit::ReadFile(dir_.filePath(QStringLiteral("TEN.BIN"))), TenBytes);
}

void SearchTest::exportNamedAsTheImageLeavesItIntact()
{
    // The text lies between zeros and is 14 characters at an even offset, so it would give a line
    // with Byte Flip on or off. The empty list below is therefore due to the refusal and not to an
    // image without text.
    const std::string bytes = std::string(1000, '\0') + "SOME TEXT HERE" + std::string(1000, '\0');
    const QString image = testkit::WriteFile(dir_, QStringLiteral("SELF.V64"), bytes);
    mainwindow::exportPathEdit()->setText(QStringLiteral("SELF.V64"));
    ModalCatcher boxes;
    Search(dir_.path(), QStringLiteral("SELF.V64"));
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(
        boxes.Boxes().first().text.startsWith(QStringLiteral("The output is the image itself; choose another name.")),
        qPrintable(boxes.Boxes().first().text));
    QCOMPARE(ListLines(), QStringList{});
    QCOMPARE(testkit::ReadFile(image), bytes);

    // Through a symbolic link beside it, too.
    QVERIFY(QFile::link(image, dir_.filePath(QStringLiteral("link.txt"))));
    mainwindow::exportPathEdit()->setText(QStringLiteral("link.txt"));
    QTest::mouseClick(mainwindow::searchButton(), Qt::LeftButton);
    // The catcher keeps counting over both searches, hence 2 here and the last box below.
    QTRY_COMPARE(boxes.Count(), 2);
    QVERIFY(
        boxes.Boxes().last().text.startsWith(QStringLiteral("The output is the image itself; choose another name.")));
    QCOMPARE(testkit::ReadFile(image), bytes);
}

void SearchTest::fullListStopsTheSearch()
{
    std::string bytes;
    // Each round adds 8 bytes, a zero and 7 letters, so the texts start at 1, 9, 17, 25 and 33.
    for (int i = 0; i < 5; ++i)
        bytes += std::string(1, '\0') + "STRING" + char('A' + i);
    testkit::WriteFile(dir_, QStringLiteral("FULL.BIN"), bytes);
    mainwindow::byteFlipCheck()->setChecked(false);
    mainwindow::exportPathEdit()->setText(QStringLiteral("full.txt"));
    // Only the number of lines is lowered. The fourth text, at offset 25, is the one that no
    // longer fits.
    uitest::Strings().limitLines(3, core::LineStore::DefaultMaxChars);
    ModalCatcher boxes;
    Search(dir_.path(), QStringLiteral("FULL.BIN"));
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.contains(QStringLiteral("list is full")),
             qPrintable(boxes.Boxes().first().text));
    // The lines listed before stay on screen, and the export holds exactly them.
    QCOMPARE(ListLines(), (QStringList{QStringLiteral("1 : STRINGA"), QStringLiteral("9 : STRINGB"),
                                       QStringLiteral("17 : STRINGC")}));
    QCOMPARE(testkit::ReadFile(dir_.filePath(QStringLiteral("full.txt"))), ExportOf(ListLines()));
}

void SearchTest::manyLinesRepaintAtMostOncePerFrame()
{
    // Minimum 0 over 600,000 zero bytes: every byte ends an empty run.
    testkit::WriteFile(dir_, QStringLiteral("ZEROS.BIN"), std::string(600'000, '\0'));
    mainwindow::minimumLengthSpin()->SetText(QStringLiteral("0"));
    uitest::Strings().show();
    // The window is shown and painted before the counter exists, so the paints of its first
    // appearance are not counted.
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Strings()));
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("ZEROS.BIN"));

    QListView* list = stringswindow::linesView();
    PaintCounter counter(list);
    QElapsedTimer clock;
    clock.start();
    // Called directly, without a mouse click, so that the clock covers the search and little else.
    // The time is read before events run again, which keeps later paints out of the count.
    uitest::Main().searchStrings();
    const qint64 elapsed = clock.elapsed();
    // Painted while it ran (no event was taken meanwhile), but not per line:
    // the clear, at most one paint per 16 ms, and the last one.
    QVERIFY(counter.paints >= 2);
    // Whole division: a search of 100 ms may paint 2 + 6 = 8 times.
    QVERIFY2(counter.paints <= 2 + elapsed / 16,
             qPrintable(QStringLiteral("%1 paints in %2 ms").arg(counter.paints).arg(elapsed)));
    QCOMPARE(list->model()->rowCount(), 600'000);
    QCOMPARE(list->model()->index(599'999, 0).data().toString(), QStringLiteral("599999 : "));
    // The scroll bar follows the lines as they arrive and ends at the last row.
    QVERIFY(std::is_sorted(counter.ranges.begin(), counter.ranges.end()));
    // The range is in pixels: 600,000 rows of 13 each, less the part that is in view. As it was
    // noted at a paint, it also shows that the last paint came after the last line. The list of
    // ranges cannot be empty here, since fewer than two paints ended the test above.
    QCOMPARE(counter.ranges.last(), 600'000 * 13 - list->viewport()->height());
    list->scrollToBottom();
    // Scrolled to the end, the last row touches the bottom of the viewport, so a point 5 pixels
    // above it lies within that row's 13.
    QCOMPARE(list->indexAt(QPoint(5, list->viewport()->height() - 5)).row(), 599'999);
}

void SearchTest::spinKeysAndButtonsStepByOne()
{
    SpinEdit* field = mainwindow::minimumLengthSpin();
    field->setFocus();
    // Steps from the 6 that init() put there.
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(field->Text(), QStringLiteral("7"));
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(field->Text(), QStringLiteral("5"));

    // No bounds: below zero and past 255.
    field->SetText(QStringLiteral("0"));
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(field->Text(), QStringLiteral("-1"));
    field->SetText(QStringLiteral("255"));
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(field->Text(), QStringLiteral("256"));

    // The buttons.
    QStyleOptionSpinBox option;
    option.initFrom(field);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.frame = true;
    const QRect up = field->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, field);
    const QRect down = field->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, field);
    field->SetText(QStringLiteral("6"));
    QTest::mouseClick(field, Qt::LeftButton, {}, up.center());
    QCOMPARE(field->Text(), QStringLiteral("7"));
    QTest::mouseClick(field, Qt::LeftButton, {}, down.center());
    QTest::mouseClick(field, Qt::LeftButton, {}, down.center());
    QCOMPARE(field->Text(), QStringLiteral("5"));
    QCOMPARE(field->value(), 5);

    // A text that is no integer steps from 0; the ends of the range hold.
    field->SetText(QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(field->Text(), QStringLiteral("1"));
    field->SetText(QStringLiteral("2147483647"));
    QTest::keyClick(field, Qt::Key_Up);
    // At the largest integer the step is dropped and does not wrap round to a negative number.
    QCOMPARE(field->Text(), QStringLiteral("2147483647"));
}

void SearchTest::spinTypingAcceptsOnlyNumberCharacters()
{
    SpinEdit* field = mainwindow::minimumLengthSpin();
    field->setFocus();
    field->SetText(QString());
    // The decimal point is taken from the field's locale, so the test holds where that is a comma.
    // Letters, spaces and '$' are dropped.
    QTest::keyClicks(field, QStringLiteral("1a2 b+-x") + field->locale().decimalPoint() + QStringLiteral("$3"));
    // The filter judges single characters, not the number as a whole: a text such as 12+-.3 can be
    // typed, and it is left to the search to refuse it.
    QCOMPARE(field->Text(), QStringLiteral("12+-") + field->locale().decimalPoint() + QStringLiteral("3"));
    QTest::keyClick(field, Qt::Key_Backspace); // editing keys still work
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    QCOMPARE(field->Text(), QStringLiteral("2+-") + field->locale().decimalPoint());
}

void SearchTest::spinPasteIsNotFiltered()
{
    SpinEdit* field = mainwindow::minimumLengthSpin();
    field->setFocus();
    field->SetText(QString());
    // Letters and a space, which the field would drop if they were typed.
    QGuiApplication::clipboard()->setText(QStringLiteral("six 6"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->Text(), QStringLiteral("six 6"));

    // The search's own conversion then decides.
    testkit::WriteFile(dir_, QStringLiteral("TEN.BIN"), TenBytes);
    ModalCatcher boxes;
    Search(dir_.path(), QStringLiteral("TEN.BIN"));
    QTRY_COMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().text, QStringLiteral("'six 6' is not a valid integer value."));
}

// Makes the QApplication the windows need and runs the slots. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(SearchTest)
#include "search_test.moc"
