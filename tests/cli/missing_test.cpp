// cartwerk-cli missing through the real executable: a library of two
// folders (plain images, a zipped set, an image in the wrong order, a bad
// dump) held against a DAT and an ini, as text, JSON and CSV; the fixdat,
// which xmllint finds well-formed and the command reads back as a DAT of
// its own; the exit statuses, and what cannot be read.

#include "CliRun.h"
#include "../common/OtherUser.h"
#include "../common/TestDatabases.h"
#include "testkit/FileBytes.h"
#include "testkit/ProgramRun.h"
#include "testkit/ScratchSettings.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using clitest::Image;
using clitest::JsonOf;
using clitest::Run;
using core::ByteOrder;

namespace {

// Enough wherever the default run options do. The unreadable-file case below calls clitest::RunCli
// itself, because it has to pass RunOptions.
Run Cli(const QStringList& arguments) { return clitest::RunCli(arguments); }

// An image of its own bytes: the seed is its game code's last letter.
std::string Game(ByteOrder order, char seed) { return Image(order, true, 1u << 20, std::string("NCW") + seed); }

// The big-endian form of an image stored in another order.
std::string BigEndianOf(const std::string& stored, ByteOrder order)
{
    // Byte swapping undoes itself, so naming the order the image is stored in is enough to get
    // back to big-endian: a pair 12 34 stored as 34 12 comes out as 12 34 again.
    const testbytes::Bytes big = testbytes::InOrder(testbytes::Bytes(stored.begin(), stored.end()), order);
    return std::string(big.begin(), big.end());
}

// Makes the parent folders first, so a test can name a path such as two/sub/... directly. The path
// must contain a '/': without one lastIndexOf gives -1, left(-1) returns the whole string, and a
// folder would be made under the file's own name. The result of WriteFile is handed on, and
// callers use it as the file's path.
QString Write(const QString& path, const std::string& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    return testkit::WriteFile(path, bytes);
}

} // namespace

// QTest runs initTestCase once before the tests, which then run in the order the slots are
// declared. They share the DAT and the folders one and two, and the expected counts depend on what
// those hold, so a test that needs other files puts them elsewhere under dir_, as out and locked
// are.
class MissingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void aLibraryOfTwoFoldersAgainstADatAsTextJsonAndCsv();
    void nothingMissingIsStatusZeroAndAnIniKnowsNoWrongOrder();
    void theFixdatIsWellFormedAndReadsBackAsTheMissing();
    void whatCannotBeReadIsAnErrorAndUsageMistakesAreSaid();

private:
    QString dat_; // the set: seven games, two of them missing
    // Holds Alpha, the byte-swapped Bravo and the bad dump, all directly in the folder, so they
    // are found with or without -r.
    QString one_;
    // Holds Charlie inside a zip and Echo one folder further down, which makes Echo the one game
    // that depends on -r.
    QString two_;
    // Owns every file the tests write and removes the tree when the test object goes.
    QTemporaryDir dir_;
};

void MissingTest::initTestCase()
{
    // Static, so that the object outlives this function: a plain local would be destroyed on
    // return, before the first command is run.
    static const testkit::ScratchSettings settings;
    QVERIFY(dir_.isValid());
    one_ = dir_.filePath(QStringLiteral("one"));
    two_ = dir_.filePath(QStringLiteral("two"));
    const std::string alpha = Game(ByteOrder::BigEndian, 'A');
    const std::string bravo = Game(ByteOrder::ByteSwapped, 'B');
    const std::string charlie = Game(ByteOrder::BigEndian, 'C');
    const std::string bad = Game(ByteOrder::BigEndian, 'D');
    const std::string deep = Game(ByteOrder::BigEndian, 'E');
    Write(one_ + QStringLiteral("/Alpha (USA).z64"), alpha);
    Write(one_ + QStringLiteral("/bravo.v64"), bravo); // the set keeps its games big-endian
    Write(one_ + QStringLiteral("/Bad (Europe).z64"), bad);
    Write(two_ + QStringLiteral("/set.zip"),
          clitest::Packed(testarchive::Packing::ZipDeflate, {{"Charlie (Japan).z64", charlie}}));
    Write(two_ + QStringLiteral("/sub/Echo (USA).z64"), deep);
    using testdatabases::DatGame;
    using testdatabases::RomOf;
    // These two images are listed in the DAT but never written to one or two, which is what makes
    // them the missing games.
    const std::string foxtrot = Game(ByteOrder::BigEndian, 'F');
    const std::string golf = Game(ByteOrder::BigEndian, 'G');
    dat_ = dir_.filePath(QStringLiteral("N64 (BigEndian).dat"));
    QFile file(dat_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Bravo is listed by its big-endian form while the disk holds the swapped one, so it can only
    // match as an image in the wrong order. Bad matches its entry exactly and is bad only by the
    // status the entry gives. The Foxtrot name is escaped here because it goes into XML, and the
    // tests expect it back as plain & and < >. The order of the entries is the order the tests
    // expect in the output.
    file.write(testdatabases::Dat(
        "Nintendo - Nintendo 64 (BigEndian)",
        DatGame("Alpha (USA)", RomOf(alpha)) + DatGame("Bravo (USA)", RomOf(BigEndianOf(bravo, ByteOrder::ByteSwapped)))
            + DatGame("Charlie (Japan)", RomOf(charlie)) + DatGame("Bad (Europe) [b]", RomOf(bad, "baddump"))
            + DatGame("Echo (USA)", RomOf(deep)) + DatGame("Foxtrot &amp; &lt;Friends&gt; (USA)", RomOf(foxtrot))
            + DatGame("Golf (Europe)", RomOf(golf))));
}

void MissingTest::aLibraryOfTwoFoldersAgainstADatAsTextJsonAndCsv()
{
    const Run text = Cli({QStringLiteral("missing"), QStringLiteral("-r"), dat_, one_, two_});
    // Status 1 goes with a complete answer in which something is missing; 2 is kept for errors, as
    // the last test shows.
    QCOMPARE(text.status, 1);
    QVERIFY2(text.err.isEmpty(), text.err.constData());
    const QStringList lines = text.OutLines();
    // The summary, the column heads, then a line for each of the seven entries.
    QCOMPARE(lines.size(), 2 + 7);
    // The bad dump and the wrong-order image are counted among the five present, not beside them:
    // Alpha, Bravo, Charlie, Bad and Echo are found, Foxtrot and Golf are not.
    QCOMPARE(lines[0], QStringLiteral("5 of 7 present, 1 bad dump, 1 in the wrong order only"));
    QVERIFY(lines[1].startsWith(QStringLiteral("Name ")));
    // The columns are located from the heads, so the test does not depend on how wide the names
    // make them.
    const qsizetype statusAt = lines[1].indexOf(QStringLiteral("Status"));
    const qsizetype fileAt = lines[1].indexOf(QStringLiteral("File"));
    // Name, status and file of each entry in DAT order, used for the text here and again for the
    // JSON below. An image in an archive is given as the archive's path, the » sign and the name
    // inside.
    const QStringList expected[] = {
        {QStringLiteral("Alpha (USA)"), QStringLiteral("verified good dump"),
         one_ + QStringLiteral("/Alpha (USA).z64")},
        {QStringLiteral("Bravo (USA)"), QStringLiteral("verified good dump; in the wrong order only"),
         one_ + QStringLiteral("/bravo.v64")},
        {QStringLiteral("Charlie (Japan)"), QStringLiteral("verified good dump"),
         two_ + QStringLiteral("/set.zip \u00bb Charlie (Japan).z64")},
        {QStringLiteral("Bad (Europe) [b]"), QStringLiteral("bad dump"), one_ + QStringLiteral("/Bad (Europe).z64")},
        {QStringLiteral("Echo (USA)"), QStringLiteral("verified good dump"),
         two_ + QStringLiteral("/sub/Echo (USA).z64")},
        {QStringLiteral("Foxtrot & <Friends> (USA)"), QStringLiteral("verified good dump"), QStringLiteral("missing")},
        {QStringLiteral("Golf (Europe)"), QStringLiteral("verified good dump"), QStringLiteral("missing")},
    };
    for (int e = 0; e < 7; ++e) {
        const QString& line = lines[2 + e];
        // The first two columns are padded and so trimmed; the last is compared as it stands, so
        // trailing spaces after the file would fail.
        QCOMPARE((QStringList{line.left(statusAt).trimmed(), line.mid(statusAt, fileAt - statusAt).trimmed(),
                              line.mid(fileAt)}),
                 expected[e]);
    }

    // JSON: an object per entry, with these four keys only.
    const Run json =
        Cli({QStringLiteral("missing"), QStringLiteral("--json"), QStringLiteral("--recursive"), dat_, one_, two_});
    QCOMPARE(json.status, 1);
    const QJsonArray entries = JsonOf(json);
    QCOMPARE(entries.size(), 7);
    for (int e = 0; e < 7; ++e) {
        const QJsonObject entry = entries[e].toObject();
        // QJsonObject gives its keys sorted, so this list is alphabetical whatever order the
        // command prints them in, and a fifth key would fail the comparison.
        QCOMPARE(entry.keys(), (QStringList{QStringLiteral("file"), QStringLiteral("name"), QStringLiteral("present"),
                                            QStringLiteral("status")}));
        QCOMPARE(entry[QStringLiteral("name")].toString(), expected[e][0]);
        const bool present = expected[e][2] != QStringLiteral("missing");
        QCOMPARE(entry[QStringLiteral("present")].toBool(), present);
        // For a missing game the key must be there with the value null: an absent key would read
        // as undefined, which does not equal QJsonValue().
        QCOMPARE(entry[QStringLiteral("file")], present ? QJsonValue(expected[e][2]) : QJsonValue());
        // The JSON status leaves out the note on the order, so Bravo's "verified good dump; in the
        // wrong order only" is cut at the semicolon before comparing.
        QCOMPARE(entry[QStringLiteral("status")].toString(), expected[e][1].section(QLatin1Char(';'), 0, 0));
    }

    // CSV: the missing alone, with what would find them.
    const Run csv = Cli({QStringLiteral("missing"), QStringLiteral("--csv"), QStringLiteral("-r"), dat_, one_, two_});
    QCOMPARE(csv.status, 1);
    const QList<QByteArray> records = csv.out.split('\n');
    // The heads, the two missing games, and the empty piece that split leaves after the final
    // newline.
    QCOMPARE(records.size(), 1 + 2 + 1);
    // Records end in CR LF; splitting at the LF leaves the CR on each.
    QCOMPARE(records[0], QByteArray("Name,Size,CRC-32,MD5,SHA-1,Status\r"));
    // 1048576 is the 1u << 20 bytes of the image. The CRC-32 and MD5 fields are empty, and a plain
    // split at commas is enough below because this name contains none.
    QVERIFY(records[1].startsWith("Foxtrot & <Friends> (USA),1048576,,,"));
    QVERIFY(records[1].endsWith(",verified good dump\r"));
    QCOMPARE(records[1].split(',')[4].size(), 40); // the SHA-1 the set lists

    // Without -r the folder below is not read: Echo is missing too.
    const Run flat = Cli({QStringLiteral("missing"), dat_, one_, two_});
    QCOMPARE(flat.OutLines().value(0), QStringLiteral("4 of 7 present, 1 bad dump, 1 in the wrong order only"));
}

void MissingTest::nothingMissingIsStatusZeroAndAnIniKnowsNoWrongOrder()
{
    const std::string bravo = Game(ByteOrder::ByteSwapped, 'B');
    const QString ini = dir_.filePath(QStringLiteral("mine.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The ini also describes Bravo by its big-endian form, yet the swapped file counts as present
    // with nothing said about its order, unlike with the DAT.
    file.write(testdatabases::IniEntry(BigEndianOf(bravo, ByteOrder::ByteSwapped), "Bravo (U) [!]")
               + testdatabases::IniEntry(Game(ByteOrder::BigEndian, 'A'), "Alpha \x1b]2;owned\x07 (U) [!]"));
    file.close();
    const Run run = Cli({QStringLiteral("missing"), ini, one_});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.OutLines().value(0), QStringLiteral("2 of 2 present, 0 bad dumps, 0 in the wrong order only"));
    // The space after "dump" matters: it is column padding, and it rules out the "; in the wrong
    // order only" that the DAT run shows for this same file.
    QVERIFY(
        run.OutLines().filter(QStringLiteral("bravo.v64")).value(0).contains(QStringLiteral("verified good dump ")));
    // A database's name is data: it cannot set the terminal's title.
    QVERIFY2(run.OutLines().value(3).startsWith(QStringLiteral("Alpha \\x1B]2;owned\\x07 (U) [!]  ")),
             run.out.constData());
    QVERIFY(!run.out.contains('\x1b'));
    // Only the text output spells control characters out. Once parsed, the JSON gives back the
    // name exactly as the ini has it; index 1 is Alpha, the second entry.
    QCOMPARE(JsonOf(Cli({QStringLiteral("missing"), QStringLiteral("--json"), ini, one_}))[1][QStringLiteral("name")]
                 .toString(),
             QStringLiteral("Alpha \x1b]2;owned\x07 (U) [!]"));
}

void MissingTest::theFixdatIsWellFormedAndReadsBackAsTheMissing()
{
    const QString fixdat = dir_.filePath(QStringLiteral("out/missing.dat"));
    QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("out"))));
    // The output already exists, so this run also covers replacing a file.
    Write(fixdat, "an earlier fixdat");
    const Run run =
        Cli({QStringLiteral("missing"), QStringLiteral("-r"), QStringLiteral("--fixdat"), fixdat, dat_, one_, two_});
    QCOMPARE(run.status, 1);
    // With --fixdat only the summary goes to standard output, without the table.
    QCOMPARE(run.out, QByteArray("5 of 7 present, 1 bad dump, 1 in the wrong order only\n"));
    // Hidden files are listed too, so a temporary file left beside the output would be noticed.
    QCOMPARE(QDir(dir_.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("missing.dat")});
    const testkit::ProgramRun xmllint = testkit::RunProgram({"xmllint", "--noout", fixdat.toStdString()});
    QCOMPARE(xmllint.status, 0);
    QCOMPARE(xmllint.err, std::string());

    // Read back as a database of its own: the two missing, missing still,
    // by the same names.
    const QJsonArray back =
        JsonOf(Cli({QStringLiteral("missing"), QStringLiteral("--json"), QStringLiteral("-r"), fixdat, one_, two_}));
    QCOMPARE(back.size(), 2);
    // The name has gone from the DAT through the fixdat and back; escaping it once too often or
    // too seldom would show here.
    QCOMPARE(back[0][QStringLiteral("name")].toString(), QStringLiteral("Foxtrot & <Friends> (USA)"));
    QCOMPARE(back[1][QStringLiteral("name")].toString(), QStringLiteral("Golf (Europe)"));
    QCOMPARE(back[0][QStringLiteral("present")].toBool(), false);
    // Written where the set has nothing missing, it holds no game.
    const Run none = Cli({QStringLiteral("missing"), QStringLiteral("--fixdat"), fixdat, fixdat, one_});
    QCOMPARE(none.status, 1); // still missing: it is its own database
    const QString emptyFixdat = dir_.filePath(QStringLiteral("out/nothing.dat"));
    const QString ini = dir_.filePath(QStringLiteral("alpha.ini"));
    Write(ini, testdatabases::IniEntry(Game(ByteOrder::BigEndian, 'A'), "Alpha (U) [!]").toStdString());
    // Alpha is in one, so nothing is missing and the status is 0; the fixdat is written all the
    // same.
    QCOMPARE(Cli({QStringLiteral("missing"), QStringLiteral("--fixdat"), emptyFixdat, ini, one_}).status, 0);
    QVERIFY(testkit::ReadFile(emptyFixdat).find("<game") == std::string::npos);

    // A place that is not there: said, nothing written.
    const QString nowhere = dir_.filePath(QStringLiteral("nowhere/missing.dat"));
    const Run failed = Cli({QStringLiteral("missing"), QStringLiteral("--fixdat"), nowhere, dat_, one_});
    QCOMPARE(failed.status, 2);
    QCOMPARE(failed.ErrLines(), QStringList{QStringLiteral("cartwerk-cli: %1: Path not found.").arg(nowhere)});
    // The missing parent folder is not created on the way to the error.
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("nowhere"))));
}

void MissingTest::whatCannotBeReadIsAnErrorAndUsageMistakesAreSaid()
{
    const QString missing = dir_.filePath(QStringLiteral("no such.dat"));
    Run run = Cli({QStringLiteral("missing"), missing, one_});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.ErrLines(), QStringList{QStringLiteral("cartwerk-cli: %1: File not found.").arg(missing)});
    QVERIFY(run.out.isEmpty());
    const QString damaged = Write(dir_.filePath(QStringLiteral("damaged.dat")), "<datafile><game name=\"x\">");
    run = Cli({QStringLiteral("missing"), damaged, one_});
    QCOMPARE(run.status, 2);
    // Only the beginning is fixed, the program's name and the path; the wording of the parse error
    // after it is left open.
    QVERIFY2(run.err.startsWith((QStringLiteral("cartwerk-cli: ") + damaged + QStringLiteral(": ")).toUtf8()),
             run.err.constData());
    const QString noDir = dir_.filePath(QStringLiteral("no dir"));
    // One folder that can be read does not make up for one that is not there: the run still ends
    // with 2.
    run = Cli({QStringLiteral("missing"), dat_, one_, noDir});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.ErrLines(), QStringList{QStringLiteral("cartwerk-cli: %1: File not found.").arg(noDir)});

    // A file of the library that cannot be read may hold what is missing:
    // the answer is printed, and the status says it is not sure.
    const QString locked = dir_.filePath(QStringLiteral("locked"));
    // Golf is in the DAT, so this file would make it present if it could be read.
    const QString image = Write(locked + QStringLiteral("/Golf (Europe).z64"), Game(ByteOrder::BigEndian, 'G'));
    QCOMPARE(::chmod(QFile::encodeName(image).constData(), 0), 0);
    testkit::RunOptions unprivileged;
    unprivileged.beforeStart = [] { // root reads any file: not without these
        testusers::DropCapability(CAP_DAC_OVERRIDE);
        testusers::DropCapability(CAP_DAC_READ_SEARCH);
        return true; // as any user where there is no such power to drop
    };
    run = clitest::RunCli({QStringLiteral("missing"), dat_, locked}, std::move(unprivileged));
    ::chmod(QFile::encodeName(image).constData(), 0644);
    // With the file merely absent this would be 1, as games are missing; the unreadable file
    // raises it to 2.
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(": Access denied.\n"), run.err.constData());
    QCOMPARE(run.OutLines().value(0), QStringLiteral("0 of 7 present, 0 bad dumps, 0 in the wrong order only"));

    // Each row is a command line and the message it must produce. The empty strings stand for
    // arguments that are given but name nothing, which are told apart from arguments left out.
    const struct {
        QStringList words;
        const char* said;
    } mistakes[] = {
        {{QStringLiteral("missing")}, "no DATABASE and DIR are given"},
        {{QStringLiteral("missing"), dat_}, "no DIR is given"},
        {{QStringLiteral("missing"), QStringLiteral("--json"), QStringLiteral("--csv"), dat_, one_},
         "--json, --csv or --fixdat, one of them"},
        {{QStringLiteral("missing"), QString(), one_}, "DATABASE is empty: no file is named"},
        {{QStringLiteral("missing"), dat_, one_, QString()}, "DIR is empty: no directory is named"},
        {{QStringLiteral("missing"), QStringLiteral("--fixdat="), dat_, one_},
         "--fixdat OUT is empty: no output is named"},
    };
    for (const auto& mistake : mistakes) {
        run = Cli(mistake.words);
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        // Comparing the whole list also proves that a mistake is said in a single line.
        QCOMPARE(run.ErrLines(),
                 QStringList{QStringLiteral("cartwerk-cli: missing: %1 (see cartwerk-cli missing --help)")
                                 .arg(QString::fromLatin1(mistake.said))});
    }
    const Run help = Cli({QStringLiteral("missing"), QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("Usage: cartwerk-cli missing [options] DATABASE DIR..."));
}

// Guiless, as no window is needed and the test can run without a display. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(MissingTest)
#include "missing_test.moc"
