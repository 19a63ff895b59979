// "&Convert" on the "Motorola 2 Intel" page, driven through the real MainWindow.

#include "support/ModalCatcher.h"
#include "testkit/PaintCounter.h"
#include "support/Controls.h"
#include "support/UiTestApp.h"
#include "../common/TestBytes.h"
#include "testkit/CartridgeBytes.h"

#include "core/files/CheckedFile.h"
#include "core/image/ByteOrder.h"
#include "ui/windows/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTranslator>
#include <QTest>

#include <algorithm>

#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testbytes::RandomBytes;
using testbytes::Swapped;

// Selects the file with the mouse (which runs the header load), types the
// output name and clicks "&Convert".
void ConvertWithOutput(const QTemporaryDir& dir, const QString& name, const QString& output)
{
    uitest::SelectWithMouse(dir.path(), name);
    mainwindow::outputPathEdit()->setText(output);
    QTest::mouseClick(mainwindow::convertButton(), Qt::LeftButton);
}

QStringList Files(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

class ConvertTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void theFourByteExample();
    void writeAsEveryOrderFromEveryOrder();
    void anUnknownOrderIsOnlyPairSwapped();
    void theWriteAsLinesAreTranslated();
    void convertsEveryLengthWhole_data();
    void convertsEveryLengthWhole();
    void anImageStreamsBlockByBlockWithProgress();
    void anOddLengthRoundTripGivesTheInput();
    void anExistingOutputIsReplaced();
    void theBarRunsToTheConvertedFilesSize();

    void anInputThatCannotBeOpenedShowsItsOwnBox_data();
    void anInputThatCannotBeOpenedShowsItsOwnBox();
    void anEmptyOutputNameIsReported();
    void anOutputInAMissingDirectoryIsReported();
    void anOutputThatIsADirectoryIsSaidToBeOne();
    void anOutputThatIsTheInputLeavesItIntact_data();
    void anOutputThatIsTheInputLeavesItIntact();
    void theImageItselfIsNeverProposed();
    void aByteOrderAsksBeforeReplacingAnotherFile_data();
    void aByteOrderAsksBeforeReplacingAnotherFile();

private:
    QTemporaryDir dir_;
};

void ConvertTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
    QTest::keyClick(&uitest::Main(), Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(mainwindow::pages()->currentWidget(), mainwindow::converterPage());
}

void ConvertTest::cleanupTestCase() { uitest::StopProgram(); }

void ConvertTest::init() { uitest::Main().activateWindow(); }

// "Write as": from each order to each order, with an odd tail of three bytes
// past the last whole word, the proposal's extension and the page's text
// following the choice.
void ConvertTest::writeAsEveryOrderFromEveryOrder()
{
    std::string bigEndian = RandomBytes(200'003, 3);
    bigEndian.replace(0, 4, "\x80\x37\x12\x40");
    const struct {
        const char* name;
        core::ByteOrder order;
    } inputs[] = {
        {"GAME.z64", core::ByteOrder::BigEndian},
        {"GAME.v64", core::ByteOrder::ByteSwapped},
        {"GAME.n64", core::ByteOrder::LittleEndian},
    };
    const struct {
        int row;
        core::ByteOrder order;
        const char* extension;
    } targets[] = {
        {1, core::ByteOrder::BigEndian, ".z64"},
        {2, core::ByteOrder::ByteSwapped, ".v64"},
        {3, core::ByteOrder::LittleEndian, ".n64"},
    };
    const QString designed = mainwindow::convertIntroLabel()->text();
    // Every order as a file of this length stores it, past the last whole
    // word too: there a .v64 has its pair exchanged, a .n64 none.
    const auto stored = [&](core::ByteOrder order) { return testbytes::InOrder(bigEndian, order); };
    for (const auto& input : inputs) {
        QTemporaryDir dir;
        testkit::WriteFile(dir, QString::fromLatin1(input.name), stored(input.order));
        for (const auto& target : targets) {
            const QString name = QString::fromLatin1(input.name);
            uitest::SelectWithMouse(dir.path(), name);
            mainwindow::writeAsCombo()->setCurrentIndex(target.row);
            // A 200 KB image has no header to edit, but its first word tells
            // its order: its output is proposed, in the order asked, unless
            // that is the image itself.
            const QString proposal = dir.filePath(QStringLiteral("GAME") + QLatin1String(target.extension));
            QCOMPARE(mainwindow::outputPathEdit()->text(), input.order == target.order ? QString() : proposal);
            QVERIFY(mainwindow::convertIntroLabel()->text() != designed);
            const QString output = dir.filePath(QStringLiteral("out") + QLatin1String(target.extension));
            mainwindow::outputPathEdit()->setText(output);
            ModalCatcher boxes;
            QTest::mouseClick(mainwindow::convertButton(), Qt::LeftButton);
            QCOMPARE(boxes.Count(), 0);
            QVERIFY2(testkit::ReadFile(output) == stored(target.order),
                     qPrintable(name + QStringLiteral(" as ") + QLatin1String(target.extension)));
        }
    }
    // Back to the pair swap: the designed proposal and the page's own text.
    mainwindow::writeAsCombo()->setCurrentIndex(0);
    QCOMPARE(mainwindow::convertIntroLabel()->text(), designed);
}

void ConvertTest::anUnknownOrderIsOnlyPairSwapped()
{
    QTemporaryDir dir;
    const std::string bytes = RandomBytes(1001, 4);
    testkit::WriteFile(dir, QStringLiteral("notes.bin"), bytes);
    for (int row = 1; row <= 3; ++row) {
        mainwindow::writeAsCombo()->setCurrentIndex(row);
        ModalCatcher boxes;
        ConvertWithOutput(dir, QStringLiteral("notes.bin"), dir.filePath(QStringLiteral("out.bin")));
        QCOMPARE(boxes.Count(), 1);
        QVERIFY2(boxes.Boxes().first().text.startsWith(
                     QStringLiteral("The file's first word shows none of the three byte orders")),
                 qPrintable(boxes.Boxes().first().text));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.bin"))));
    }
    mainwindow::writeAsCombo()->setCurrentIndex(0);
    ConvertWithOutput(dir, QStringLiteral("notes.bin"), dir.filePath(QStringLiteral("out.bin")));
    QVERIFY(testkit::ReadFile(dir.filePath(QStringLiteral("out.bin"))) == Swapped(bytes));
}

// The lines "Write as" puts on the page are the window's own texts: in
// German they come from the translation, as the rest of the window does.
void ConvertTest::theWriteAsLinesAreTranslated()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral("cartwerk_de"),
                        QCoreApplication::applicationDirPath() + QStringLiteral("/../translations")));
    QVERIFY(QCoreApplication::installTranslator(&german));
    const QString english = QStringLiteral("This part will write your N64-file in big-endian order");
    const QString translated = german.translate("MainWindow", qPrintable(english));
    QVERIFY(!translated.isEmpty() && translated != english);
    mainwindow::writeAsCombo()->setCurrentIndex(1);
    const QString shown = mainwindow::convertIntroLabel()->text();
    QCoreApplication::removeTranslator(&german);
    mainwindow::writeAsCombo()->setCurrentIndex(0);
    QCOMPARE(shown, translated);
}

void ConvertTest::theFourByteExample()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("tiny.bin"), "ABCD");
    ModalCatcher boxes;
    ConvertWithOutput(dir, QStringLiteral("tiny.bin"), QStringLiteral("tiny.i64")); // relative to the shown directory
    QCOMPARE(boxes.Count(), 0);                                                     // no success message
    QCOMPARE(testkit::ReadFile(dir.filePath(QStringLiteral("tiny.i64"))), std::string("BADC"));
    QCOMPARE(testkit::ReadFile(dir.filePath(QStringLiteral("tiny.bin"))), std::string("ABCD"));
    QCOMPARE(mainwindow::progressBar()->Position(), 4u);
}

void ConvertTest::convertsEveryLengthWhole_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << 0;
    QTest::newRow("one byte") << 1;
    QTest::newRow("one block") << 64000;
    QTest::newRow("two blocks, then a read of nothing") << 128000;
    QTest::newRow("two blocks and one byte") << 128001;
}

void ConvertTest::convertsEveryLengthWhole()
{
    QFETCH(int, length);
    QTemporaryDir dir;
    const std::string bytes = RandomBytes(static_cast<std::size_t>(length), static_cast<unsigned>(length));
    testkit::WriteFile(dir, QStringLiteral("in.bin"), bytes);
    ModalCatcher boxes;
    ConvertWithOutput(dir, QStringLiteral("in.bin"), dir.filePath(QStringLiteral("out.i64")));
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("out.i64"))));
    const std::string out = testkit::ReadFile(dir.filePath(QStringLiteral("out.i64")));
    QCOMPARE(out.size(), bytes.size());
    QVERIFY(out == Swapped(bytes));
    QCOMPARE(mainwindow::progressBar()->Position(), static_cast<std::uint64_t>(length));
    // Done, also for an empty file: a full bar, never Qt's busy one (0..0).
    QVERIFY(mainwindow::progressBar()->maximum() > 0);
    QCOMPARE(mainwindow::progressBar()->value(), mainwindow::progressBar()->maximum());
}

// An 8 MiB image, as a person converts it: select it (the load sets the
// bar's range and proposes the ".i64" name), click "&Convert". The bar goes
// back to 0, then follows every block - 131 full ones and 4608 bytes - and
// is painted while the handler runs.
void ConvertTest::anImageStreamsBlockByBlockWithProgress()
{
    QTemporaryDir dir;
    const std::string bytes = RandomBytes(8'388'608, 8);
    testkit::WriteFile(dir, QStringLiteral("GAME.V64"), bytes);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("GAME.V64"));
    QCOMPARE(mainwindow::outputPathEdit()->text(), dir.filePath(QStringLiteral("GAME.i64")));
    QCOMPARE(mainwindow::progressBar()->Maximum(), 8'388'608u);
    mainwindow::progressBar()->SetPosition(1); // so that the return to 0 shows
    const QString name = mainwindow::fileNameLabel()->text();
    const QString cartName = mainwindow::moduleNameEdit()->text();

    QSignalSpy values(mainwindow::progressBar(), &QProgressBar::valueChanged);
    PaintCounter painted;
    mainwindow::progressBar()->installEventFilter(&painted);
    ModalCatcher boxes;
    QTest::mouseClick(mainwindow::convertButton(), Qt::LeftButton);
    mainwindow::progressBar()->removeEventFilter(&painted);
    QCOMPARE(boxes.Count(), 0);

    // The bar shows block totals only (131 full blocks, then 4608 bytes),
    // rising from 0 to the whole size; it paints at most once a frame, so
    // not every block's total need reach it. Every block's total reaching
    // the progress callback is the core loop's own test.
    QList<int> totals = {0};
    for (int block = 1; block <= 131; ++block)
        totals << block * 64000;
    totals << 8'388'608;
    QList<int> seen;
    for (const QList<QVariant>& call : values)
        seen << call.first().toInt();
    QVERIFY(seen.size() >= 2);
    QCOMPARE(seen.first(), 0);
    QCOMPARE(seen.last(), 8'388'608);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    for (const int value : std::as_const(seen))
        QVERIFY2(totals.contains(value), qPrintable(QString::number(value)));
    QVERIFY(painted.paints > 0);
    QCOMPARE(mainwindow::progressBar()->Position(), 8'388'608u);
    QCOMPARE(mainwindow::progressBar()->value(), mainwindow::progressBar()->maximum());
    QVERIFY(testkit::ReadFile(dir.filePath(QStringLiteral("GAME.i64"))) == Swapped(bytes));
    // Convert changes neither the range, nor the file name shown, nor a field.
    QCOMPARE(mainwindow::progressBar()->Maximum(), 8'388'608u);
    QCOMPARE(mainwindow::fileNameLabel()->text(), name);
    QCOMPARE(mainwindow::moduleNameEdit()->text(), cartName);
}

void ConvertTest::anOddLengthRoundTripGivesTheInput()
{
    QTemporaryDir dir;
    const std::string bytes = RandomBytes(200001, 1);
    testkit::WriteFile(dir, QStringLiteral("odd.bin"), bytes);
    ModalCatcher boxes;
    ConvertWithOutput(dir, QStringLiteral("odd.bin"), dir.filePath(QStringLiteral("odd.i64")));
    const std::string once = testkit::ReadFile(dir.filePath(QStringLiteral("odd.i64")));
    QCOMPARE(once.size(), bytes.size());
    QCOMPARE(once.back(), bytes.back()); // the unpaired last byte as it was
    ConvertWithOutput(dir, QStringLiteral("odd.i64"), dir.filePath(QStringLiteral("back.bin")));
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(testkit::ReadFile(dir.filePath(QStringLiteral("back.bin"))) == bytes);
}

void ConvertTest::anExistingOutputIsReplaced()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("in.bin"), "1234");
    testkit::WriteFile(dir, QStringLiteral("out.i64"), std::string(300000, 'x'));
    ModalCatcher boxes;
    ConvertWithOutput(dir, QStringLiteral("in.bin"), dir.filePath(QStringLiteral("out.i64")));
    QCOMPARE(boxes.Count(), 0); // no question either
    QCOMPARE(testkit::ReadFile(dir.filePath(QStringLiteral("out.i64"))), std::string("2143"));
}

// Whatever the last header load set (or nothing, 0 to 100), the bar runs
// from 0 to the size of the file being converted, so a file larger than the
// last image does not show a full bar after its first block.
void ConvertTest::theBarRunsToTheConvertedFilesSize()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("a.bin"), std::string(1000, 'a'));
    testkit::WriteFile(dir, QStringLiteral("IMAGE.V64"), std::string(8'388'608, 'i'));
    testkit::WriteFile(dir, QStringLiteral("big.bin"), std::string(8'388'608 + 64001, 'b'));
    ModalCatcher boxes;

    mainwindow::progressBar()->SetMaximum(100);
    ConvertWithOutput(dir, QStringLiteral("a.bin"), dir.filePath(QStringLiteral("a.i64")));
    QCOMPARE(mainwindow::progressBar()->Maximum(), 1000u);
    QCOMPARE(mainwindow::progressBar()->Position(), 1000u);
    QCOMPARE(mainwindow::progressBar()->value(), mainwindow::progressBar()->maximum());

    uitest::SelectWithMouse(dir.path(), QStringLiteral("IMAGE.V64"));
    QCOMPARE(mainwindow::progressBar()->Maximum(), 8'388'608u);
    std::vector<std::uint64_t> rangesShown; // the range whenever the bar moved off 0
    const auto watch =
        connect(mainwindow::progressBar(), &QProgressBar::valueChanged, &uitest::Main(), [&rangesShown](int value) {
            if (value > 0)
                rangesShown.push_back(mainwindow::progressBar()->Maximum());
        });
    ConvertWithOutput(dir, QStringLiteral("big.bin"), dir.filePath(QStringLiteral("big.i64")));
    disconnect(watch);
    QVERIFY(!rangesShown.empty());
    for (const std::uint64_t range : rangesShown)
        QCOMPARE(range, 8'388'608u + 64001u);
    QCOMPARE(mainwindow::progressBar()->Maximum(), 8'388'608u + 64001u);
    QCOMPARE(mainwindow::progressBar()->Position(), 8'388'608u + 64001u);
    QCOMPARE(mainwindow::progressBar()->value(), mainwindow::progressBar()->maximum());
    QCOMPARE(boxes.Count(), 0);
}

void ConvertTest::anInputThatCannotBeOpenedShowsItsOwnBox_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("deleted after the list was read") << QStringLiteral("missing");
    QTest::newRow("held by another open") << QStringLiteral("locked");
    QTest::newRow("nothing selected") << QStringLiteral("none");
}

// The one box of its own, and nothing else: no output, no progress change.
void ConvertTest::anInputThatCannotBeOpenedShowsItsOwnBox()
{
    QFETCH(QString, why);
    QTemporaryDir dir;
    const QString input = testkit::WriteFile(dir, QStringLiteral("in.bin"), "abcd");
    uitest::SelectWithMouse(dir.path(), QStringLiteral("in.bin"));
    std::optional<core::CheckedFile> held;
    if (why == QLatin1String("missing"))
        QFile::remove(input);
    else if (why == QLatin1String("locked"))
        held.emplace(core::CheckedFile::OpenExisting(input.toStdString()));
    else
        mainwindow::fileList()->ShowDirectory(dir.path().toStdString()); // selects nothing
    mainwindow::outputPathEdit()->setText(dir.filePath(QStringLiteral("out.i64")));
    mainwindow::progressBar()->SetPosition(77);
    const QStringList before = Files(dir);

    ModalCatcher boxes;
    QTest::mouseClick(mainwindow::convertButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 1);
    const ModalCatcher::Box box = boxes.Boxes().first();
    QCOMPARE(box.objectName, QStringLiteral("InformationBox"));
    QCOMPARE(box.title, QStringLiteral("Information"));
    QCOMPARE(box.text, QStringLiteral("Cant Open File !"));
    // Below it, the cause and the file's name.
    const QString cause = why == QLatin1String("missing")  ? QStringLiteral("File not found.")
                          : why == QLatin1String("locked") ? QStringLiteral("Sharing violation")
                                                           : QStringLiteral("No file is selected.");
    QVERIFY2(box.details.startsWith(cause), qPrintable(box.details));
    if (why != QLatin1String("none"))
        QVERIFY2(box.details.contains(input), qPrintable(box.details));
    QCOMPARE(box.icon, int(QMessageBox::Information));
    QCOMPARE(box.buttons, 1);
    QVERIFY(box.okIsDefault);
    QVERIFY(box.okIsEscape);
    QCOMPARE(Files(dir), before);
    QCOMPARE(mainwindow::progressBar()->Position(), 77u);
    if (held)
        QCOMPARE(testkit::ReadFile(input), std::string("abcd"));
}

void ConvertTest::anEmptyOutputNameIsReported()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("in.bin"), "abcd");
    ModalCatcher boxes;
    ConvertWithOutput(dir, QStringLiteral("in.bin"), QString());
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().objectName, QStringLiteral("ErrorReport"));
    QCOMPARE(boxes.Boxes().first().text, QStringLiteral("No output file is named."));
    QCOMPARE(Files(dir), QStringList{QStringLiteral("in.bin")});

    // After the report the program goes on and the next conversion works.
    ConvertWithOutput(dir, QStringLiteral("in.bin"), QStringLiteral("in.i64"));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(testkit::ReadFile(dir.filePath(QStringLiteral("in.i64"))), std::string("badc"));
}

void ConvertTest::anOutputInAMissingDirectoryIsReported()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("in.bin"), "abcd");
    const QString output = dir.filePath(QStringLiteral("no/such/dir/out.i64"));
    ModalCatcher boxes;
    ConvertWithOutput(dir, QStringLiteral("in.bin"), output);
    QCOMPARE(boxes.Count(), 1);
    const ModalCatcher::Box box = boxes.Boxes().first();
    QCOMPARE(box.objectName, QStringLiteral("ErrorReport"));
    QCOMPARE(box.icon, int(QMessageBox::Critical));
    QCOMPARE(box.title, QStringLiteral("Cartwerk"));
    QVERIFY2(box.text.contains(QStringLiteral("Path not found")), qPrintable(box.text));
    QVERIFY2(box.text.contains(output), qPrintable(box.text));
    QCOMPARE(Files(dir), QStringList{QStringLiteral("in.bin")});
}

// Convert replaces an existing output without a question; a directory of
// that name is no output, and the box says what it is instead of a denial.
void ConvertTest::anOutputThatIsADirectoryIsSaidToBeOne()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("in.bin"), "abcd");
    const QString folder = dir.filePath(QStringLiteral("out.i64"));
    QVERIFY(QDir().mkdir(folder));
    ModalCatcher boxes;
    ConvertWithOutput(dir, QStringLiteral("in.bin"), folder);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().objectName, QStringLiteral("ErrorReport"));
    QCOMPARE(boxes.Boxes().first().text, QStringLiteral("Is a directory.\n\nFile: ") + folder);
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void ConvertTest::anOutputThatIsTheInputLeavesItIntact_data()
{
    QTest::addColumn<QString>("output"); // relative to the directory the files are in
    QTest::newRow("the same name") << QStringLiteral("GAME.V64");
    QTest::newRow("the same full path") << QStringLiteral("<dir>/GAME.V64");
    QTest::newRow("through dot") << QStringLiteral("<dir>/./GAME.V64");
    QTest::newRow("through dot-dot") << QStringLiteral("../<base>/GAME.V64");
    QTest::newRow("a symlink") << QStringLiteral("link.v64");
    QTest::newRow("a hard link") << QStringLiteral("hard.v64");
}

void ConvertTest::anOutputThatIsTheInputLeavesItIntact()
{
    QFETCH(QString, output);
    QTemporaryDir dir;
    const std::string bytes = RandomBytes(200000, 5);
    const QString input = testkit::WriteFile(dir, QStringLiteral("GAME.V64"), bytes);
    QVERIFY(QFile::link(input, dir.filePath(QStringLiteral("link.v64"))));
    QVERIFY(::link(QFile::encodeName(input).constData(),
                   QFile::encodeName(dir.filePath(QStringLiteral("hard.v64"))).constData())
            == 0);
    output.replace(QStringLiteral("<dir>"), dir.path());
    output.replace(QStringLiteral("<base>"), QFileInfo(dir.path()).fileName());

    ModalCatcher boxes;
    ConvertWithOutput(dir, QStringLiteral("GAME.V64"), output);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().objectName, QStringLiteral("ErrorReport"));
    QVERIFY2(
        boxes.Boxes().first().text.startsWith(QStringLiteral("The output is the image itself; choose another name.")),
        qPrintable(boxes.Boxes().first().text));
    QVERIFY(testkit::ReadFile(input) == bytes);
}

// The proposal never names the image itself, whatever "Write as" holds: a
// .z64 asked for big-endian, a big-endian image named .n64 asked for
// little-endian, a .i64 asked for the pair swap. The field is left empty
// then, follows the choice to another order, and a name typed that is the
// image is refused with its reason, for the pair swap and an order alike.
void ConvertTest::theImageItselfIsNeverProposed()
{
    QTemporaryDir dir;
    std::string bigEndian = RandomBytes(70'002, 6);
    bigEndian.replace(0, 4, "\x80\x37\x12\x40");
    const struct {
        const char* name;
        int row;
    } cases[] = {{"GAME.z64", 1}, {"BIG.n64", 3}, {"COPY.i64", 0}};
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString path = testkit::WriteFile(dir, name, bigEndian);
        mainwindow::writeAsCombo()->setCurrentIndex(c.row);
        uitest::SelectWithMouse(dir.path(), name);
        QCOMPARE(mainwindow::outputPathEdit()->text(), QString());
        mainwindow::writeAsCombo()->setCurrentIndex(2);
        QCOMPARE(mainwindow::outputPathEdit()->text(),
                 dir.filePath(name.left(name.indexOf(QLatin1Char('.'))) + QStringLiteral(".v64")));
        mainwindow::writeAsCombo()->setCurrentIndex(c.row);
        QCOMPARE(mainwindow::outputPathEdit()->text(), QString());

        const QStringList before = Files(dir);
        ModalCatcher boxes;
        mainwindow::outputPathEdit()->setText(path);
        QTest::mouseClick(mainwindow::convertButton(), Qt::LeftButton);
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Boxes().first().text,
                 QStringLiteral("The output is the image itself; choose another name.\n\nFile: ") + path);
        QVERIFY(testkit::ReadFile(path) == bigEndian);
        QCOMPARE(Files(dir), before);
    }
    mainwindow::writeAsCombo()->setCurrentIndex(0);
}

void ConvertTest::aByteOrderAsksBeforeReplacingAnotherFile_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("answer");
    QTest::newRow("big-endian, Cancel") << 1 << QStringLiteral("Cancel");
    QTest::newRow("byte-swapped, Cancel") << 2 << QStringLiteral("Cancel");
    QTest::newRow("little-endian, Cancel") << 3 << QStringLiteral("Cancel");
    QTest::newRow("big-endian, Replace") << 1 << QStringLiteral("&Replace");
    QTest::newRow("byte-swapped, Replace") << 2 << QStringLiteral("&Replace");
    QTest::newRow("little-endian, Replace") << 3 << QStringLiteral("&Replace");
}

// An order written onto another file that is there asks first, in a box of
// the main window's; Cancel (Esc's button, and Enter's: it is the default)
// writes nothing at all, Replace writes the image in its place. The pair
// swap replaces without a question (anExistingOutputIsReplaced).
void ConvertTest::aByteOrderAsksBeforeReplacingAnotherFile()
{
    QFETCH(int, row);
    QFETCH(QString, answer);
    QTemporaryDir dir;
    std::string bigEndian = RandomBytes(50'001, 7);
    bigEndian.replace(0, 4, "\x80\x37\x12\x40");
    const std::string swapped = testbytes::InOrder(bigEndian, core::ByteOrder::ByteSwapped);
    testkit::WriteFile(dir, QStringLiteral("GAME.v64"), swapped);
    const QString output = testkit::WriteFile(dir, QStringLiteral("KEEP.rom"), "another image the user keeps");
    ::chmod(QFile::encodeName(output).constData(), 0640);
    struct stat was {};
    ::stat(QFile::encodeName(output).constData(), &was);
    const QStringList before = Files(dir);

    mainwindow::writeAsCombo()->setCurrentIndex(row);
    ModalCatcher boxes(answer);
    ConvertWithOutput(dir, QStringLiteral("GAME.v64"), output);
    mainwindow::writeAsCombo()->setCurrentIndex(0);
    QCOMPARE(boxes.Count(), 1);
    const ModalCatcher::Box box = boxes.Boxes().first();
    QCOMPARE(box.objectName, QStringLiteral("QuestionBox"));
    QCOMPARE(box.text, QStringLiteral("Replace %1?").arg(output));
    QCOMPARE(box.title, QStringLiteral("Cartwerk"));
    QCOMPARE(box.icon, int(QMessageBox::Question));
    QCOMPARE(box.buttonTexts.size(), 2);
    QVERIFY(box.buttonTexts.contains(QStringLiteral("&Replace")));
    QVERIFY(box.buttonTexts.contains(QStringLiteral("Cancel")));
    QCOMPARE(box.defaultText, QStringLiteral("Cancel"));
    QCOMPARE(box.escapeText, QStringLiteral("Cancel"));
    QCOMPARE(box.parentName, uitest::Main().objectName());
    QCOMPARE(Files(dir), before);
    if (answer != QLatin1String("&Replace")) {
        QCOMPARE(testkit::ReadFile(output), std::string("another image the user keeps"));
        struct stat now {};
        ::stat(QFile::encodeName(output).constData(), &now);
        QCOMPARE(now.st_ino, was.st_ino);
        QCOMPARE(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
        return;
    }
    const core::ByteOrder orders[] = {core::ByteOrder::BigEndian, core::ByteOrder::BigEndian,
                                      core::ByteOrder::ByteSwapped, core::ByteOrder::LittleEndian};
    QVERIFY(testkit::ReadFile(output) == testbytes::InOrder(bigEndian, orders[row]));
    struct stat now {};
    ::stat(QFile::encodeName(output).constData(), &now);
    QCOMPARE(now.st_mode & 07777, 0640u); // the replaced file's mode carried over
}

QTEST_MAIN(ConvertTest)
#include "convert_test.moc"
