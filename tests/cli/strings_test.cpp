// cartwerk-cli strings, run as a user runs it: its lines, its failures and
// its exit statuses, and its agreement with what the String Parser lists and
// exports for the same file.

#include "CliRun.h"
#include "../ui/support/Controls.h"
#include "../ui/support/ModalCatcher.h"
#include "../ui/support/UiTestApp.h"
#include "../common/LockHolder.h"
#include "../common/StandardTools.h"
#include "../common/TestBytes.h"
#include "testkit/CartridgeBytes.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

using clitest::Run;
using clitest::RunCli;

namespace {

// Texts at known places of a file, stored pair-swapped where asked: one of
// them across a block boundary of the scan, a digit run and a special one.
std::string Texts(bool swapped)
{
    std::string image = testbytes::RandomBytes(200'003, 9);
    for (char& c : image)
        c = static_cast<char>(static_cast<unsigned char>(c) | 0x80); // nothing readable but the texts
    // Swapping counts pairs from the text's own start, so they are the file's pairs only where the
    // offset is even, as 10 and 63'994 are. With an odd length the last character has no partner
    // and stays.
    const auto put = [&](std::size_t at, std::string text) {
        if (swapped) {
            for (std::size_t k = 0; k + 1 < text.size(); k += 2)
                std::swap(text[k], text[k + 1]);
        }
        // Replaces as many bytes as the text has, so the size and the offsets of the other texts
        // hold.
        image.replace(at, text.size(), text);
    };
    put(10, "SUPER GAME 64 ");
    put(63'994, "Across the boundary!");
    put(100'000, "Level 12345");
    put(150'000, "#### [BONUS] ####");
    // Ends on the file's last byte: the run is closed by the end of the file and not by an
    // unreadable byte, and must still be listed.
    put(200'003 - 8, "THE END!");
    return image;
}

} // namespace

// Most slots start the command on files of their own; the last also drives the program's window in
// this process and compares the two results.
class StringsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first slot and runs no slot if it fails. The window has
    // to be up for the export test, which sets its controls directly.
    void initTestCase() { QVERIFY(uitest::StartProgramShown()); }
    void cleanupTestCase() { uitest::StopProgram(); }

    void listsTheRunsWithTheWindowsOptions_data();
    void listsTheRunsWithTheWindowsOptions();
    void readsEveryOrderReadablyByDefault();
    void readsEveryOrderToItsLastPair();
    void failuresNameTheFileAndTheCause();
    void agreesWithTheStringParsersExport();
};

// Qt Test calls this before the slot of the same name and runs that slot once for each row; the
// column names and types must match its QFETCH lines.
void StringsTest::listsTheRunsWithTheWindowsOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<QByteArray>("expected");
    // Without --digits a digit ends a run, so "SUPER GAME 64 " is cut before the 6. "Level " with
    // its 6 characters is listed, but the 5 of "BONUS" between its brackets are too few.
    QTest::newRow("plain")
        << QStringList{} << false
        << QByteArray("10 : SUPER GAME \n63994 : Across the boundary!\n100000 : Level \n199995 : THE END!\n");
    QTest::newRow("digits") << QStringList{QStringLiteral("--digits")} << false
                            << QByteArray("10 : SUPER GAME 64 \n63994 : Across the boundary!\n100000 : Level 12345\n"
                                          "199995 : THE END!\n");
    // Of the runs, "SUPER GAME " has 11 characters and falls just short of 12; "Across the
    // boundary!" has 20 and the line with the signs 17.
    QTest::newRow("special, at least 12")
        << QStringList{QStringLiteral("--special"), QStringLiteral("-n"), QStringLiteral("12")} << false
        << QByteArray("63994 : Across the boundary!\n150000 : #### [BONUS] ####\n");
    // The $ marks a hex number. The runs of 11 and 20 characters reach 9, "Level " with 6 does
    // not.
    QTest::newRow("byte flip, minimum in hex")
        << QStringList{QStringLiteral("--byte-flip"), QStringLiteral("--min"), QStringLiteral("$9")} << true
        << QByteArray("10 : SUPER GAME \n63994 : Across the boundary!\n");
}

void StringsTest::listsTheRunsWithTheWindowsOptions()
{
    QFETCH(QStringList, options);
    QFETCH(bool, swapped);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    // The rows that are not swapped use the .v64 name too and expect their texts as stored, so the
    // ending alone must not make the command swap pairs.
    const QString path = testkit::WriteFile(dir, QStringLiteral("GAME.v64"), Texts(swapped));
    // Read-only is no reason to refuse a search that only reads.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const Run run = RunCli(QStringList{QStringLiteral("strings")} + options + QStringList{path});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, expected);
    QCOMPARE(run.status, 0);
}

void StringsTest::readsEveryOrderReadablyByDefault()
{
    std::string bigEndian(4096, '\x01');
    bigEndian.replace(0, 4, "\x80\x37\x12\x40");
    // The text is 14 characters long, its closing space included, and starts on a whole word; the
    // 0x01 bytes around it are unreadable and end the run on both sides.
    bigEndian.replace(0x20, 14, "CARTWERK DEMO ");
    QTemporaryDir dir;
    const struct {
        const char* name;
        core::ByteOrder order;
    } images[] = {
        {"GAME.z64", core::ByteOrder::BigEndian},
        {"GAME.v64", core::ByteOrder::ByteSwapped},
        {"GAME.n64", core::ByteOrder::LittleEndian},
    };
    for (const auto& image : images) {
        const QString path =
            testkit::WriteFile(dir, QString::fromLatin1(image.name), testbytes::InOrder(bigEndian, image.order));
        const Run readable = RunCli({QStringLiteral("strings"), path});
        QCOMPARE(readable.out, QByteArray("32 : CARTWERK DEMO \n"));
        QCOMPARE(readable.status, 0);
        // Asked against the file's order, the pairs of that reading swap.
        const bool v64 = image.order == core::ByteOrder::ByteSwapped;
        // The .v64 is swapped by default, so going against it means --no-byte-flip; for the other
        // two it means --byte-flip. Either way CA RT WE RK becomes AC TR EW KR.
        const Run against = RunCli(
            {QStringLiteral("strings"), v64 ? QStringLiteral("--no-byte-flip") : QStringLiteral("--byte-flip"), path});
        QCOMPARE(against.out, QByteArray("32 : ACTREWKRD ME O\n"));
    }
}

// A text that runs into the two bytes past the last whole word reads whole
// in every order, the .v64 that dd conv=swab wrote too; and a .n64 read
// with its pairs swapped reads as that .v64 does as it stands.
void StringsTest::readsEveryOrderToItsLastPair()
{
    std::string bigEndian(4098, '\x01');
    bigEndian.replace(0, 4, "\x80\x37\x12\x40");
    // 4098 bytes are 1024 words and two bytes over. The text fills 4088 to 4097, so its "DS" lies
    // past the last whole word.
    bigEndian.replace(4088, 10, "LAST WORDS");
    QTemporaryDir dir;
    const QString z64 = testkit::WriteFile(dir, QStringLiteral("GAME.z64"), bigEndian);
    const QString v64 = dir.filePath(QStringLiteral("GAME.v64"));
    // dd swaps the pairs independently of the test's own helper, the last two bytes included.
    QVERIFY(standardtools::DdConvSwab(z64.toStdString(), v64.toStdString()));
    const QString n64 = testkit::WriteFile(dir, QStringLiteral("GAME.n64"),
                                           testbytes::InOrder(bigEndian, core::ByteOrder::LittleEndian));
    for (const QString& path : {z64, v64, n64})
        QCOMPARE(RunCli({QStringLiteral("strings"), path}).out, QByteArray("4088 : LAST WORDS\n"));
    const Run swappedN64 = RunCli({QStringLiteral("strings"), QStringLiteral("--byte-flip"), n64});
    QCOMPARE(swappedN64.out, QByteArray("4088 : ALTSW ROSD\n"));
    QCOMPARE(swappedN64.out, RunCli({QStringLiteral("strings"), QStringLiteral("--no-byte-flip"), v64}).out);
}

void StringsTest::failuresNameTheFileAndTheCause()
{
    QTemporaryDir dir;
    const QString held = testkit::WriteFile(dir, QStringLiteral("HELD.z64"), Texts(false));
    const testlocks::LockHolder writer(held.toStdString(), testlocks::LockKind::Flock, true);
    // Without the lock the sharing violation below could not occur. The holder has to outlive the
    // loop over the cases.
    QVERIFY(writer.Held());
    const struct {
        QStringList arguments;
        QByteArray error;
    } cases[] = {
        {{QStringLiteral("strings"), dir.filePath(QStringLiteral("GONE.z64"))},
         "cartwerk-cli: " + QFile::encodeName(dir.filePath(QStringLiteral("GONE.z64"))) + ": File not found.\n"},
        {{QStringLiteral("strings"), dir.path()},
         "cartwerk-cli: " + QFile::encodeName(dir.path()) + ": Is a directory.\n"},
        {{QStringLiteral("strings"), held},
         "cartwerk-cli: " + QFile::encodeName(held)
             + ": Sharing violation: the file is in use by this or another program.\n"},
        {{QStringLiteral("strings"), QStringLiteral("-n"), QStringLiteral("abc"), held},
         "cartwerk-cli: strings: 'abc' is not a valid integer value (see cartwerk-cli strings --help)\n"},
        {{QStringLiteral("strings"), held, held},
         "cartwerk-cli: strings: one FILE is searched at a time (see cartwerk-cli strings --help)\n"},
        {{QStringLiteral("strings"), QStringLiteral("--bogus"), held},
         "cartwerk-cli: strings: Unknown option 'bogus'. (see cartwerk-cli strings --help)\n"},
    };
    // The rows with a wrong option, number or file count name the locked file, yet expect the
    // complaint about the words: arguments are checked before the file is tried.
    for (const auto& c : cases) {
        const Run run = RunCli(c.arguments);
        QCOMPARE(run.err, c.error);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.status, 2);
    }
}

void StringsTest::agreesWithTheStringParsersExport()
{
    // The same file, the same options: the window's export holds the same
    // lines, ended by CR LF where the command ends them by LF.
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("SAME.v64"), Texts(true));
    // These settings mirror the options of the command further down: --byte-flip, --digits, no
    // --special and -n 4. A change on one side needs the same on the other.
    mainwindow::byteFlipCheck()->setChecked(true);
    mainwindow::numbersCheck()->setChecked(true);
    mainwindow::specialCharsCheck()->setChecked(false);
    mainwindow::minimumLengthSpin()->SetText(QStringLiteral("4"));
    // A relative name: the export is expected in the folder of the searched file, where it is read
    // back.
    mainwindow::exportPathEdit()->setText(QStringLiteral("window.txt"));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("SAME.v64"));
    // Has to exist before the click, so that a message box raised by the search is counted.
    ModalCatcher boxes;
    QTest::mouseClick(mainwindow::searchButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    QByteArray exported = QByteArray::fromStdString(testkit::ReadFile(dir.filePath(QStringLiteral("window.txt"))));
    // Makes sure there is something to compare; two empty results would agree as well.
    QVERIFY(exported.count('\n') >= 5);

    const Run run = RunCli({QStringLiteral("strings"), QStringLiteral("--byte-flip"), QStringLiteral("--digits"),
                            QStringLiteral("-n"), QStringLiteral("4"), dir.filePath(QStringLiteral("SAME.v64"))});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, exported.replace("\r\n", "\n"));
}

// The window's controls need a full QApplication, which this macro creates where the GUI-less one
// would not.
QTEST_MAIN(StringsTest)
#include "strings_test.moc"
