// cartwerk-cli ls through the real executable: the table as aligned text,
// as CSV (exactly what the Collection window's Export writes) and as JSON,
// the sub-directories only when asked, what cannot be read, and a hash
// cache that was damaged between two runs.

#include "CliRun.h"
#include "../common/CollectionFixture.h"
#include "testkit/FileBytes.h"
#include "../common/OtherUser.h"
#include "testkit/ProgramRun.h"
#include "testkit/HandMadeArchives.h"
#include "../ui/support/Controls.h"
#include "../ui/support/ModalCatcher.h"
#include "../ui/support/UiTestApp.h"
#include "core/plaintext/Utf8Text.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/CollectionWindow.h"
#include "ui/windows/MainWindow.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <sys/stat.h>

namespace {

using clitest::JsonOf;
using clitest::Run;
using clitest::Sentence;

// Unprivileged: root's power to read any file taken away first, so that a
// file without read permission is one for the command too. dataHome holds
// the user's databases, for this run only.
Run Cli(const QStringList& arguments, bool unprivileged = false, const QString& dataHome = {})
{
    // Starts from the default options, so a plain call hands RunCli nothing but the arguments;
    // both extras below are opt-in.
    testkit::RunOptions options;
    if (unprivileged) {
        // The results of the two drops are not looked at and the hook always returns true, so a
        // failed drop does not show here but later, as a file that could be read after all. Tests
        // that take a file's permissions away have to pass true for unprivileged, or the run as
        // root would still open the file.
        options.beforeStart = [] {
            testusers::DropCapability(CAP_DAC_OVERRIDE);
            testusers::DropCapability(CAP_DAC_READ_SEARCH);
            return true; // as any user where there is no such power to drop
        };
    }
    // An empty dataHome adds nothing to the environment. The path goes in as encodeName gives it,
    // in the bytes the file system uses, because that is how the command will open it.
    if (!dataHome.isEmpty())
        options.environment = {"XDG_DATA_HOME=" + QFile::encodeName(dataHome).toStdString()};
    return clitest::RunCli(arguments, std::move(options));
}

// Goes through the rows in order and returns the first whose path matches, or an empty object if
// none does. Reading a key of that empty object gives an undefined value, which equals neither a
// string nor null, so a missing row makes the comparison at the caller fail instead of passing
// unnoticed.
QJsonObject RowNamed(const QJsonArray& rows, const QString& path)
{
    for (const QJsonValue& row : rows) {
        if (row[QStringLiteral("path")].toString() == path)
            return row.toObject();
    }
    return {};
}

// The records of a CSV text as a spreadsheet reads them back.
QList<QStringList> ParseCsv(const QString& text)
{
    // Reads character by character with one state, quoted. In quotes, commas and line breaks are
    // text and only a quote has a meaning; outside, a comma ends the cell and CR LF ends the
    // record. The input "a, ""b""",c gives two cells: a, "b" and c.
    QList<QStringList> records;
    QStringList record;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // This has to be asked before the single quote below: a doubled quote in a quoted cell
            // stands for one quote character. The extra step of i passes over the second of the
            // pair, which would otherwise close the cell.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record << cell;
            // The cell is emptied but the record kept, so two commas in a row give an empty cell
            // and the columns after it keep their numbers.
            cell.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            // Only the pair CR LF ends a record. A CR or LF alone falls through to the last branch
            // and becomes part of the cell, so a file with bare LF line ends comes out with too
            // few records.
            record << cell;
            records << record;
            record.clear();
            cell.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    // A last record without its CR LF is not added. The record counts the tests compare therefore
    // also require the output to end with a complete line end.
    return records;
}

} // namespace

// Qt Test runs the slots in the order declared, between initTestCase and cleanupTestCase. They
// share one fixture folder, one set of databases, one hash cache and the program's windows, so a
// test must leave these as it found them. Tests that need other files make a folder of their own,
// and a database added for one test is deleted at its end, since the next test that adds one waits
// for an exact count.
class LsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void theTableAsTextCsvAndJson();
    void subDirectoriesOnlyWhenAsked();
    void theCsvIsWhatTheWindowExports();
    void whatCannotBeReadIsSaidAndTheRestPrinted();
    void usageMistakes();
    void aDamagedCacheIsSetAsideAndTheAnswerStaysTheSame();
    void aShortImageAndNamedBootCodesInTheTable();
    void aSpreadsheetReadsTheCsvAsTextAndUtf8();
    void everyImageInsideAnArchiveIsARowInEveryOutput();
    void severalFoldersAreOneTableWithTheirFolderAndTheSameDumpsMarked();

private:
    // Only puts the path together; the folder is there once initTestCase has run MakeFixture.
    QString Folder() const { return dir_.filePath(QStringLiteral("collection")); }

    // Lives as long as the test object and takes the fixture, the exported files and the other
    // folders made in it away when it is destroyed.
    QTemporaryDir dir_;
};

// The order matters: the scratch places have to be set before anything is written or any command
// started, and the databases have to lie in their folder before Reload reads them.
void LsTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    // Made first: the program's windows point the cache and the databases
    // at scratch places of this test, which the command then uses too.
    uitest::StartProgram();
    QVERIFY(collectiontest::MakeFixture(Folder()));
    // The windows read the databases anew once they are there.
    uitest::Databases().Reload();
    // Databases load in the background, so this polls for up to 30 seconds until the three of the
    // fixture are in. Tests that add a fourth wait for 4 in the same way.
    QTRY_VERIFY_WITH_TIMEOUT(
        collectiontest::LoadedFrom(uitest::Databases().Current().get(), testdatabases::Folder()) == 3, 30000);
}

void LsTest::cleanupTestCase() { uitest::StopProgram(); }

// The JSON is checked against fixed values first and then serves as the reference for the CSV,
// cell by cell; the text output is checked for its lines and column positions.
void LsTest::theTableAsTextCsvAndJson()
{
    // JSON: an object per file of the folder, by name, the facts as info gives them.
    const Run json = Cli({QStringLiteral("ls"), QStringLiteral("--json"), Folder()});
    QCOMPARE(json.status, 0);
    QVERIFY2(json.err.isEmpty(), json.err.constData());
    const QJsonArray rows = JsonOf(json);
    QStringList paths;
    for (const QJsonValue& row : rows)
        paths << row[QStringLiteral("path")].toString();
    // Compares the whole list, so it fixes the order of the names as well and shows that
    // sub/deep.z64 stays out without -r.
    QCOMPARE(paths, (QStringList{QStringLiteral("hack.v64"), QStringLiteral("notes.txt"), collectiontest::AwkwardName,
                                 QStringLiteral("right.z64"), QStringLiteral("wrong.v64")}));
    // Name and status are QJsonValue and not strings, so that null can be expected. A file no
    // database knows still has a database object, with a null name and the status "not in any
    // database".
    struct Expected {
        const char* path;
        const char* byteOrder;
        const char* check;
        QJsonValue name;
        QJsonValue status;
    };
    // The byte order comes from the contents and not from the ending: hack.v64 holds big-endian
    // data and is expected as z64, and the awkward file ends in .z64 but is n64. Between them the
    // rows cover the three byte orders and a wrong check code.
    const Expected expected[] = {
        {"right.z64", "z64", "ok", QStringLiteral("Cartwerk Demo (USA)"), QStringLiteral("verified good dump")},
        {"wrong.v64", "v64", "wrong", QStringLiteral("Cartwerk Demo (USA) (Beta)"), QStringLiteral("bad dump")},
        {"hack.v64", "z64", "ok", QStringLiteral("Cartwerk Demo (U) [h1C]"), QStringLiteral("hack")},
        {"odd, \"quoted\"\nname.z64", "n64", "ok", QJsonValue(), QStringLiteral("not in any database")},
    };
    for (const Expected& e : expected) {
        const QJsonObject row = RowNamed(rows, QString::fromUtf8(e.path));
        // Asked first, so that a missing row is reported by its path and not as a wrong byte
        // order.
        QVERIFY2(!row.isEmpty(), e.path);
        QCOMPARE(row[QStringLiteral("byte_order")].toString(), QString::fromLatin1(e.byteOrder));
        QCOMPARE(row[QStringLiteral("check_code")][QStringLiteral("status")].toString(), QString::fromLatin1(e.check));
        QCOMPARE(row[QStringLiteral("database")][QStringLiteral("name")], e.name);
        QCOMPARE(row[QStringLiteral("database")][QStringLiteral("status")], e.status);
        QVERIFY(row[QStringLiteral("image")].toBool());
        // An MD5 is 16 bytes, so 32 hexadecimal digits.
        QCOMPARE(row[QStringLiteral("md5")].toString().size(), 32);
        // QJsonValue() is null, and a missing key reads as undefined, which is not equal to it.
        // The key must therefore be there and hold null, here and in the same comparisons further
        // down.
        QCOMPARE(row[QStringLiteral("error")], QJsonValue());
    }
    // The ending is reported next to the real order, which the table above has as z64 for this
    // file.
    QCOMPARE(RowNamed(rows, QStringLiteral("hack.v64"))[QStringLiteral("name_says")].toString(), QStringLiteral("v64"));
    const QJsonObject notes = RowNamed(rows, QStringLiteral("notes.txt"));
    // A file that is no image keeps its row and is no error: the run above ended with status 0 and
    // nothing on standard error.
    QCOMPARE(notes[QStringLiteral("image")], QJsonValue(false));
    for (const char* none : {"md5", "sha1", "crc32", "database"})
        QCOMPARE(notes[QString::fromLatin1(none)], QJsonValue());
    // The database's own words, as info gives them.
    QCOMPARE(
        RowNamed(rows, QStringLiteral(
                           "hack.v64"))[QStringLiteral("database")][QStringLiteral("source")][QStringLiteral("kind")]
            .toString(),
        QStringLiteral("ini"));

    // CSV: the titles, then a record per file with the same cells.
    const Run csv = Cli({QStringLiteral("ls"), QStringLiteral("--csv"), Folder()});
    QCOMPARE(csv.status, 0);
    // The titles are part of the format. The column numbers used below count from them: 0 is File,
    // 9 Database name, 10 Status and 12 MD5.
    QVERIFY(
        csv.out.startsWith("File,Title,Game code,Region,Revision,Size,Byte order,Boot chip,Check code,Database name,"
                           "Status,CRC-32 (big-endian),MD5 (big-endian),SHA-1 (big-endian)\r\n"));
    // Looks at the raw bytes, since ParseCsv would hide how the cells are quoted. The name has a
    // comma and quotes, so it stands in quotes with its own doubled; its line break is already the
    // four characters \x0A. The byte order cell has a semicolon and no comma and is quoted too.
    QVERIFY(
        csv.out.contains("\r\n\"odd, \"\"quoted\"\"\\x0Aname.z64\",CARTWERK DEMO,NCWE,North America (NTSC),0,2097152,"
                         "\"little-endian (.n64); the name says .z64\",6102,ok,\u2014,not in any database,"));
    const QList<QStringList> records = ParseCsv(QString::fromUtf8(csv.out));
    // Five rows in the JSON, so six records with the titles.
    QCOMPARE(records.size(), rows.size() + 1);
    // Begins after the titles, so record r belongs to JSON row r - 1. This needs both outputs to
    // list the files in the same order.
    for (qsizetype r = 1; r < records.size(); ++r) {
        const QJsonObject row = rows[r - 1].toObject();
        QCOMPARE(records[r].size(), 14);
        // The name as the text shows it: its line break escaped.
        QCOMPARE(records[r][0],
                 QString::fromStdString(core::PrintableText(row[QStringLiteral("path")].toString().toStdString())));
        const QJsonValue status = row[QStringLiteral("database")][QStringLiteral("status")];
        // For notes.txt the database is null, and a key looked up in null gives undefined, which
        // the CSV shows as a dash. The awkward file has a database object, so its status is
        // compared as text.
        QCOMPARE(records[r][10], status.isUndefined() ? QStringLiteral("\u2014") : status.toString());
        // A null MD5 turns into an empty string here, so the cell of notes.txt has to be empty.
        QCOMPARE(records[r][12], row[QStringLiteral("md5")].toString());
    }

    // Text: a line of titles and one a file (the awkward name's line break
    // escaped, as a terminal must be shown it), every column starting in
    // the same place on every line.
    const Run text = Cli({QStringLiteral("ls"), Folder()});
    QCOMPARE(text.status, 0);
    // Decoded before it is split, so that the positions below count characters and not UTF-8
    // bytes; the dash alone takes three bytes. SkipEmptyParts drops the empty piece after the last
    // line end.
    const QStringList lines = QString::fromUtf8(text.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A line break printed as it is in the awkward name would make this seven.
    QCOMPARE(lines.size(), 1 + 5);
    QVERIFY(lines.filter(QStringLiteral("odd, \"quoted\"\\x0Aname.z64  CARTWERK DEMO")).size() == 1);
    // The title line gives the position at which the column must start on the other lines.
    const qsizetype statusAt = lines[0].indexOf(QStringLiteral("Status"));
    const qsizetype orderAt = lines[0].indexOf(QStringLiteral("Byte order"));
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("right.z64"))) {
            // Compares everything from Status to the end of the line, so Status is the last column
            // of the text and nothing may trail it: the hashes are in the CSV and the JSON but not
            // here.
            QCOMPARE(line.mid(statusAt), QStringLiteral("verified good dump"));
            QVERIFY(line.mid(orderAt).startsWith(QStringLiteral("big-endian (.z64)  ")));
        }
        if (line.startsWith(QStringLiteral("hack.v64")))
            QVERIFY(line.mid(orderAt).startsWith(QStringLiteral("big-endian (.z64); the name says .v64  ")));
        if (line.startsWith(QStringLiteral("notes.txt")))
            QCOMPARE(line.mid(statusAt), QStringLiteral("\u2014"));
    }
}

// Runs the long and the short form of the option alike. The plain listing, five rows without sub,
// is checked in theTableAsTextCsvAndJson.
void LsTest::subDirectoriesOnlyWhenAsked()
{
    for (const QString& flag : {QStringLiteral("-r"), QStringLiteral("--recursive")}) {
        const Run run = Cli({QStringLiteral("ls"), QStringLiteral("--json"), flag, Folder()});
        QCOMPARE(run.status, 0);
        const QJsonArray rows = JsonOf(run);
        // The five files of the folder itself and the one in sub.
        QCOMPARE(rows.size(), 6);
        // The path is relative to the folder given and keeps the sub-directory in front of the
        // name; the row comes after those of the folder itself.
        QCOMPARE(rows.last()[QStringLiteral("path")].toString(), QStringLiteral("sub/deep.z64"));
        QCOMPARE(rows.last()[QStringLiteral("database")][QStringLiteral("status")].toString(),
                 QStringLiteral("not in any database"));
    }
}

// Runs the command and the window over the same folder and compares the two files byte for byte,
// so titles, quoting, line ends and order all have to agree.
void LsTest::theCsvIsWhatTheWindowExports()
{
    const Run csv = Cli({QStringLiteral("ls"), QStringLiteral("--csv"), Folder()});
    QCOMPARE(csv.status, 0);

    uitest::Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Main()));
    uitest::Main().browseDirectory(PathFromQt(Folder()));
    uitest::Main().showCollection();
    CollectionWindow& window = uitest::Collection();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The scan runs while the event loop turns, so the test polls until it is over; an export
    // before that could hold only part of the table.
    QTRY_VERIFY_WITH_TIMEOUT(!window.Scanning(), 20000);
    const QString exported = dir_.filePath(QStringLiteral("exported.csv"));
    // Has to exist before ExportTo, so that a message box the export opens is caught and counted.
    // The export must succeed without one.
    ModalCatcher boxes;
    QVERIFY(window.ExportTo(PathFromQt(exported)));
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(testkit::ReadFile(exported), csv.out.toStdString());
    // The windows are shared by the tests, so the window is put away again for the next one that
    // shows it.
    window.hide();
}

// Goes through the kinds of failure one after the other: a file, a sub-directory, the folder
// itself and a database. Each ends with status 2 and a message that names the path, and what can
// still be listed is printed.
void LsTest::whatCannotBeReadIsSaidAndTheRestPrinted()
{
    // A folder of its own, since the permissions changed here would spoil the shared fixture for
    // the other tests.
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked.z64"));
    QVERIFY(testkit::TryWriteFile(locked, collectiontest::Image(core::ByteOrder::BigEndian, true, 7),
                                  testkit::Folders::Made));
    QVERIFY(testkit::TryWriteFile(dir.filePath(QStringLiteral("open.z64")),
                                  collectiontest::Image(core::ByteOrder::BigEndian, true, 8), testkit::Folders::Made));
    // Mode 0 stops the owner too, but not root, which is why the runs below ask for the
    // unprivileged command.
    QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0), 0);

    const Run run = Cli({QStringLiteral("ls"), QStringLiteral("--json"), dir.path()}, true);
    // Status 2 does not mean that nothing was printed: the rows below come from this same run.
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("cartwerk-cli: %1: Access denied.\n").arg(locked));
    const QJsonArray rows = JsonOf(run);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0][QStringLiteral("error")].toString(), QStringLiteral("Access denied."));
    // The row that could not be read has every key of the one that could,
    // each null but its path and folder, whether it is an image and why.
    const QJsonObject unread = rows[0].toObject();
    // keys() returns the names sorted, so this compares which keys there are and not the order
    // they were printed in.
    QCOMPARE(unread.keys(), rows[1].toObject().keys());
    for (auto value = unread.begin(); value != unread.end(); ++value) {
        if (value.key() == QStringLiteral("path") || value.key() == QStringLiteral("folder")
            || value.key() == QStringLiteral("error"))
            QVERIFY(value->isString());
        else if (value.key() == QStringLiteral("image"))
            QCOMPARE(*value, QJsonValue(false));
        else
            QVERIFY2(value->isNull(), qPrintable(value.key()));
    }
    // The readable file after the locked one is still hashed and looked up, so one failure does
    // not end the run.
    QCOMPARE(rows[1][QStringLiteral("database")][QStringLiteral("status")].toString(),
             QStringLiteral("not in any database"));

    // -r names every folder it cannot list on standard error, and prints the rest.
    QVERIFY(
        testkit::TryWriteFile(dir.filePath(QStringLiteral("sub/shut/inner.z64")), "words\n", testkit::Folders::Made));
    QVERIFY(testkit::TryWriteFile(dir.filePath(QStringLiteral("sub/seen.z64")), "words\n", testkit::Folders::Made));
    const QString shut = dir.filePath(QStringLiteral("sub/shut"));
    // Without read permission the directory cannot be listed, and without search permission
    // nothing in it can be opened.
    QCOMPARE(::chmod(QFile::encodeName(shut).constData(), 0), 0);
    const Run deep = Cli({QStringLiteral("ls"), QStringLiteral("--json"), QStringLiteral("-r"), dir.path()}, true);
    QCOMPARE(deep.status, 2);
    // The skipped folder is named before the unreadable file: the folders are walked first and the
    // files read after.
    QCOMPARE(deep.ErrLines(), (QStringList{QStringLiteral("cartwerk-cli: %1: folder skipped: Access denied.").arg(shut),
                                           QStringLiteral("cartwerk-cli: %1: Access denied.").arg(locked)}));
    // locked.z64, open.z64 and sub/seen.z64. inner.z64 cannot be found behind the closed folder
    // and has no row.
    QCOMPARE(JsonOf(deep).size(), 3);
    // Without -r the closed folder is not entered, so nothing is said about it.
    QCOMPARE(Cli({QStringLiteral("ls"), dir.path()}, true).ErrLines().filter(QStringLiteral("skipped")), QStringList());
    // The permissions are given back so that QTemporaryDir can empty and remove the folder when
    // the test does not run as root. locked.z64 may keep mode 0, since deleting a file needs
    // rights on its directory and not on the file.
    QCOMPARE(::chmod(QFile::encodeName(shut).constData(), 0755), 0);

    // A directory that is not there, or a file given for one.
    const QString missing = dir.filePath(QStringLiteral("missing"));
    const Run none = Cli({QStringLiteral("ls"), missing});
    QCOMPARE(none.status, 2);
    QCOMPARE(QString::fromUtf8(none.err), QStringLiteral("cartwerk-cli: %1: File not found.\n").arg(missing));
    QVERIFY(none.out.isEmpty());
    const QString file = dir.filePath(QStringLiteral("open.z64"));
    const Run notADirectory = Cli({QStringLiteral("ls"), file});
    QCOMPARE(notADirectory.status, 2);
    // A file where a folder is wanted has another message than a folder that is not there.
    QCOMPARE(QString::fromUtf8(notADirectory.err), QStringLiteral("cartwerk-cli: %1: Path not found.\n").arg(file));

    // A damaged database is named, the table printed without it (in a
    // place of its own, which the running windows do not watch).
    QTemporaryDir dataHome;
    const QString damaged = dataHome.filePath(QStringLiteral("cartwerk/databases/damaged.dat"));
    // Well-formed up to where it stops: neither element is closed, so the XML ends too early.
    QVERIFY(testkit::TryWriteFile(damaged, "<datafile><game name=\"x\">", testkit::Folders::Made));
    const Run withDamage = Cli({QStringLiteral("ls"), QStringLiteral("--json"), Folder()}, false, dataHome.path());
    QCOMPARE(withDamage.status, 2);
    QVERIFY2(withDamage.err.startsWith((QStringLiteral("cartwerk-cli: ") + damaged + QStringLiteral(": ")).toUtf8()),
             withDamage.err.constData());
    // The shared databases call right.z64 a verified good dump. That it is unknown here shows that
    // dataHome took their place and that the damaged file added nothing.
    QCOMPARE(
        RowNamed(JsonOf(withDamage), QStringLiteral("right.z64"))[QStringLiteral("database")][QStringLiteral("status")]
            .toString(),
        QStringLiteral("not in any database"));
}

void LsTest::usageMistakes()
{
    // No folder at all, two output forms at once, and an option that does not exist.
    const QList<QStringList> mistakes = {
        {QStringLiteral("ls")},
        {QStringLiteral("ls"), QStringLiteral("--json"), QStringLiteral("--csv"), Folder()},
        {QStringLiteral("ls"), QStringLiteral("--bogus"), Folder()},
    };
    for (const QStringList& words : mistakes) {
        const Run run = Cli(words);
        QCOMPARE(run.status, 2);
        // Nothing goes to standard output, so a program reading the table never receives an error
        // text as data.
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("cartwerk-cli: ls: ") && run.err.contains("(see cartwerk-cli ls --help)"),
                 run.err.constData());
    }
    const Run help = Cli({QStringLiteral("ls"), QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("Usage: cartwerk-cli ls [options] DIR"));
    // The subcommand is also listed in the overview, indented by two spaces.
    QVERIFY(Cli({QStringLiteral("--help")}).out.contains("\n  ls "));
}

// Three runs over the same folder: one to fill the cache, one that meets it damaged, and one after
// that. Their output must be the same, as the cache may save work but never change an answer.
void LsTest::aDamagedCacheIsSetAsideAndTheAnswerStaysTheSame()
{
    const QString cache = QFile::decodeName(qgetenv("XDG_CACHE_HOME")) + QStringLiteral("/cartwerk/hashes.sqlite");
    const Run first = Cli({QStringLiteral("ls"), QStringLiteral("--csv"), Folder()});
    QCOMPARE(first.status, 0);
    QVERIFY(QFile::exists(cache));
    // Clears away one left from before, so that the file found after the second run can only come
    // from that run.
    QFile::remove(cache + QStringLiteral(".damaged"));
    // Another program's bytes over the cache, as a damaged disk or a stray
    // write leaves it.
    {
        // ReadWrite keeps the length and the rest of the file, where WriteOnly alone would cut it
        // to nothing. The 4096 bytes go over the start, where SQLite keeps its header, so the file
        // is no longer a database to it. The block closes the file, and so writes it out, before
        // the command starts.
        QFile file(cache);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(0));
        QVERIFY(file.write(QByteArray(4096, '\x5A')) == 4096);
    }
    // SQLite could take sound pages from a leftover write-ahead log and hide the damage, so the
    // log and its index file go as well.
    QFile::remove(cache + QStringLiteral("-wal"));
    QFile::remove(cache + QStringLiteral("-shm"));
    const Run second = Cli({QStringLiteral("ls"), QStringLiteral("--csv"), Folder()});
    // A damaged cache is not a failure of the command: the status is 0, unlike with a damaged
    // database.
    QCOMPARE(second.status, 0);
    QCOMPARE(second.out, first.out);
    QVERIFY(QFile::exists(cache + QStringLiteral(".damaged")));
    // The third run works with whatever cache the second one left behind.
    QCOMPARE(Cli({QStringLiteral("ls"), QStringLiteral("--csv"), Folder()}).out, first.out);
}

// A short demo is checked with zero padding, and the boot codes public
// sources name (libdragon's development build, another program's code for
// a 6102) are named, in the command's table and in the window's alike.
void LsTest::aShortImageAndNamedBootCodesInTheTable()
{
    // Beside the shared collection folder and not in it, so the rows the other tests count stay
    // the same.
    const QString folder = dir_.filePath(QStringLiteral("named"));
    QVERIFY(QDir().mkpath(folder));
    // 237 shifted left by 10 is 242,688 bytes, or 237 KiB.
    std::string demo = clitest::Image(core::ByteOrder::BigEndian, false, 237u << 10);
    testkit::WriteFile(folder + QStringLiteral("/DEMO.z64"), demo);
    testkit::WriteFile(folder + QStringLiteral("/DEVELOPMENT.z64"),
                       clitest::LibdragonDevelopment(clitest::Image(core::ByteOrder::BigEndian, false)));
    testbytes::Bytes xeno = testbytes::Bootable6102Image("XENO                ", "NXCE");
    testbytes::ForgeWordSum(xeno, 0xD2BE3C4486, core::BootCodeEnd, true);
    testkit::WriteFile(folder + QStringLiteral("/XENO.z64"), std::string(xeno.begin(), xeno.end()));

    const Run csv = Cli({QStringLiteral("ls"), QStringLiteral("--csv"), folder});
    QCOMPARE(csv.status, 0);
    const QList<QStringList> records = ParseCsv(QString::fromUtf8(csv.out));
    // The titles and the three images.
    QCOMPARE(records.size(), 4);
    // Looked up by title, so only these two columns matter here and not where they stand in the
    // table.
    const qsizetype chip = records[0].indexOf(QStringLiteral("Boot chip"));
    const qsizetype check = records[0].indexOf(QStringLiteral("Check code"));
    // In the order the command lists the names, since record r is compared with entry r - 1. The
    // short image still gets a verdict, wrong, whereas the check code of the two others is
    // unknown.
    const QStringList expected[] = {
        {QStringLiteral("DEMO.z64"), QStringLiteral("6102"), QStringLiteral("wrong")},
        {QStringLiteral("DEVELOPMENT.z64"), QStringLiteral("open-source"), QStringLiteral("unknown")},
        {QStringLiteral("XENO.z64"), QStringLiteral("6102; Xeno Crisis's own boot code"), QStringLiteral("unknown")},
    };
    for (qsizetype r = 1; r < records.size(); ++r)
        QCOMPARE((QStringList{records[r][0], records[r][chip], records[r][check]}), expected[r - 1]);

    // The window's table, exported, says the same.
    uitest::Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Main()));
    uitest::Main().browseDirectory(PathFromQt(folder));
    uitest::Main().showCollection();
    CollectionWindow& window = uitest::Collection();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!window.Scanning(), 20000);
    const QString exported = dir_.filePath(QStringLiteral("named.csv"));
    QVERIFY(window.ExportTo(PathFromQt(exported)));
    // Both sides are compared as bytes, so the names given to the boot codes need no second list
    // of expected values for the window.
    QCOMPARE(testkit::ReadFile(exported), csv.out.toStdString());
    window.hide();
}

// Names a spreadsheet would take for formulas (a file's, a database
// entry's) and a name that is no UTF-8, in ls --csv and in the window's
// Export alike, read back as a spreadsheet imports them.
void LsTest::aSpreadsheetReadsTheCsvAsTextAndUtf8()
{
    QTemporaryDir dir;
    // Kept as std::string, because one file name below is not valid UTF-8 and would not survive a
    // QString.
    const std::string folder = dir.filePath(QStringLiteral("sheet")).toStdString();
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
    // One name for each first character at which a spreadsheet may begin to read a formula: the
    // four signs, a tab and a carriage return.
    const std::string formulas[] = {"=1+2.z64", "+cmd.z64", "-rf.z64", "@SUM(A1).z64", "\tTab.z64", "\rCR.z64"};
    // Each file gets a number of its own: 20 to 25 for the formulas, 26 for the Latin-1 name and
    // 27 for the linked image.
    unsigned seed = 20;
    for (const std::string& name : formulas)
        testkit::WriteFile(folder + "/" + name, collectiontest::Image(core::ByteOrder::BigEndian, true, seed++));
    // The byte E9 is an e with an acute accent in Latin-1. In UTF-8 it would begin a sequence of
    // three bytes, and the full stop after it cannot continue one.
    const std::string latin1 = "caf\xE9.z64";
    testkit::WriteFile(folder + "/" + latin1, collectiontest::Image(core::ByteOrder::BigEndian, true, seed++));
    const std::string linked = collectiontest::Image(core::ByteOrder::BigEndian, true, seed++);
    testkit::WriteFile(folder + "/linked.z64", linked);
    // A formula that comes from a database and not from a file name. It has quotes of its own, so
    // quoting is tested along with it, and M2 would be the first file's MD5, as that is the
    // thirteenth column.
    const QByteArray link = "=HYPERLINK(\"http://example.invalid/\"&M2)";
    QVERIFY(testdatabases::Put(QStringLiteral("formula.ini"), testdatabases::IniEntry(linked, link)));
    // The three of the fixture and formula.ini. The command reads the databases itself, but the
    // window's export agrees with it only once the running program has loaded the new one.
    QTRY_VERIFY_WITH_TIMEOUT(
        collectiontest::LoadedFrom(uitest::Databases().Current().get(), testdatabases::Folder()) == 4, 30000);

    const Run csv = Cli({QStringLiteral("ls"), QStringLiteral("--csv"), QString::fromStdString(folder)});
    QCOMPARE(csv.status, 0);
    uitest::Main().show();
    uitest::Main().browseDirectory(folder);
    uitest::Main().showCollection();
    CollectionWindow& window = uitest::Collection();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window was used by earlier tests and may still show their folder with no scan running.
    // Waiting for the folder as well keeps the test from exporting the old table.
    QTRY_VERIFY_WITH_TIMEOUT(!window.Scanning() && window.Directory() == folder, 20000);
    const QString exported = dir.filePath(QStringLiteral("exported.csv"));
    QVERIFY(window.ExportTo(PathFromQt(exported)));
    window.hide();
    // With both files equal, what the reader finds in the exported one below holds for the
    // command's output too.
    QCOMPARE(testkit::ReadFile(exported), csv.out.toStdString());

    testkit::RunOptions halfAMinute;
    halfAMinute.timeout = std::chrono::seconds(30);
    // The script prints the records as a JSON array of arrays. Using a reader outside this program
    // keeps the test from trusting its own ParseCsv about how a CSV is understood.
    const testkit::ProgramRun reader =
        testkit::RunProgram({"python3", CSV_READER, QFile::encodeName(exported).toStdString()}, halfAMinute);
    const QByteArray said = QByteArray::fromStdString(reader.out);
    QVERIFY2(reader.status == 0, said.constData());
    const QJsonArray records = QJsonDocument::fromJson(said).array();
    // The titles, six formula names, the Latin-1 name and linked.z64.
    QCOMPARE(records.size(), 1 + 8);
    QStringList names;
    for (const QJsonValue& record : records)
        names << record[0].toString();
    // An apostrophe in front makes it text: =1+2.z64 comes back as '=1+2.z64. The names with a tab
    // and a CR have it too, although after escaping they begin with a backslash, which no
    // spreadsheet takes for a formula.
    for (const std::string& name : formulas) // a tab or a CR shown as the text shows it
        QVERIFY2(names.contains(QLatin1Char('\'') + QString::fromStdString(core::PrintableText(name))), name.c_str());
    // The name that is no UTF-8 as the JSON has it.
    const QJsonArray json =
        JsonOf(Cli({QStringLiteral("ls"), QStringLiteral("--json"), QString::fromStdString(folder)}));
    // The byte that is no UTF-8 is shown as the replacement character U+FFFD, and the name has no
    // apostrophe, as it begins with a letter.
    QVERIFY(names.contains(QStringLiteral("caf\uFFFD.z64")));
    QVERIFY(!RowNamed(json, QStringLiteral("caf\uFFFD.z64")).isEmpty());
    // The database's name is text, not a link.
    const qsizetype linkedRow = names.indexOf(QStringLiteral("linked.z64"));
    // Rules out both -1, which is not found, and 0, which is the record of titles.
    QVERIFY(linkedRow > 0);
    QCOMPARE(records[linkedRow][9].toString(), QLatin1Char('\'') + QString::fromLatin1(link));

    // Takes the databases back to three. The next test adds one and waits for exactly 4, which a
    // leftover here would make 5.
    QVERIFY(QFile::remove(testdatabases::Folder() + QStringLiteral("/formula.ini")));
    std::filesystem::remove_all(folder); // Qt cannot name the file that is no UTF-8
}

// A zip of two images, one a database knows; a 7z whose image has a line
// break in its name; a zip of no image; and a zip whose directory states
// another CRC-32 for its image than its bytes have (sound by its local
// header, as unzip -t finds it).
void LsTest::everyImageInsideAnArchiveIsARowInEveryOutput()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("zipped"));
    QVERIFY(QDir().mkpath(folder));
    const std::string known = collectiontest::Image(core::ByteOrder::BigEndian, true, 40);
    const std::string swapped = collectiontest::Image(core::ByteOrder::ByteSwapped, true, 41);
    // The text file between the two images must not get a row. Only the first image is entered in
    // a database below, so the second shows a packed image that is unknown.
    const QString set = testkit::WriteFile(
        folder + QStringLiteral("/set.zip"),
        clitest::Packed(testarchive::Packing::ZipDeflate,
                        {{"Known (USA).z64", known}, {"readme.txt", "words"}, {"b/Other.v64", swapped}}));
    testkit::WriteFile(
        folder + QStringLiteral("/odd.7z"),
        clitest::Packed(testarchive::Packing::SevenZip,
                        {{"new\nline.z64", collectiontest::Image(core::ByteOrder::BigEndian, true, 42)}}));
    testkit::WriteFile(folder + QStringLiteral("/saves.zip"), clitest::ZipOfNoImage());
    const std::string image = collectiontest::Image(core::ByteOrder::BigEndian, true, 43);
    testbytes::Bytes bad =
        testarchive::ZipByHand({testarchive::StoredEntry("game.z64", testbytes::Bytes(image.begin(), image.end()))});
    // PK 01 02 opens an entry of the zip's central directory, and its CRC-32 stands 16 bytes in.
    // Flipping the bits of one byte always gives another value, while the local header and the
    // image itself stay as they were.
    bad[std::string_view(reinterpret_cast<const char*>(bad.data()), bad.size()).find("PK\x01\x02") + 16] ^= 0xFF;
    const QString badZip = testkit::WriteFile(folder + QStringLiteral("/bad.zip"), std::string(bad.begin(), bad.end()));
    // unzip has to accept the file, so that the error expected below can come only from the CRC in
    // the directory.
    QCOMPARE(testkit::RunProgram({"unzip", "-tq", badZip.toStdString()}).status, 0);
    QVERIFY(testdatabases::Put(
        QStringLiteral("zipped.dat"),
        testdatabases::Dat("Zipped (BigEndian)", testdatabases::DatGame("Known (USA)", testdatabases::RomOf(known)))));
    QTRY_VERIFY_WITH_TIMEOUT(
        collectiontest::LoadedFrom(uitest::Databases().Current().get(), testdatabases::Folder()) == 4, 30000);

    const QString damaged = Sentence(core::FileCause::ArchiveDamaged);
    const Run json = Cli({QStringLiteral("ls"), QStringLiteral("--json"), folder});
    // One damaged image makes the status 2, and the other four rows are still printed.
    QCOMPARE(json.status, 2);
    QCOMPARE(json.ErrLines(),
             QStringList{QStringLiteral("cartwerk-cli: %1/bad.zip \u00bb game.z64: %2").arg(folder, damaged)});
    const QJsonArray rows = JsonOf(json);
    QStringList paths;
    for (const QJsonValue& row : rows)
        paths << row[QStringLiteral("path")].toString();
    // An image is listed as its archive, the mark » and its name inside. The archive without an
    // image has one row under its own name, and readme.txt has none.
    QCOMPARE(paths,
             (QStringList{QStringLiteral("bad.zip \u00bb game.z64"), QStringLiteral("odd.7z \u00bb new\\x0Aline.z64"),
                          QStringLiteral("saves.zip"), QStringLiteral("set.zip \u00bb Known (USA).z64"),
                          QStringLiteral("set.zip \u00bb b/Other.v64")}));
    // An image inside an archive has the facts info gives it, its archive,
    // member and packed as info has them, and the hashes of what unzip
    // unpacks.
    const QJsonObject knownRow = rows[3].toObject();
    QCOMPARE(knownRow[QStringLiteral("archive")].toString(), QStringLiteral("set.zip"));
    QCOMPARE(knownRow[QStringLiteral("archive_kind")].toString(), QStringLiteral("zip"));
    QCOMPARE(knownRow[QStringLiteral("member")].toString(), QStringLiteral("Known (USA).z64"));
    QCOMPARE(knownRow[QStringLiteral("folder")].toString(), folder);
    QCOMPARE(knownRow[QStringLiteral("database")][QStringLiteral("name")].toString(), QStringLiteral("Known (USA)"));
    QCOMPARE(knownRow[QStringLiteral("database")][QStringLiteral("status")].toString(),
             QStringLiteral("verified good dump"));
    QCOMPARE(knownRow[QStringLiteral("same_dump_as")].toInt(), 0);
    // With sh -c the first word after the script becomes $0, so the path needs no quoting inside
    // it. The hashes are of the big-endian form, so dd swaps each pair of bytes of the .v64 before
    // md5sum sees them.
    const testkit::ProgramRun unzipped = testkit::RunProgram(
        {"sh", "-c", "unzip -p \"$0\" 'b/Other.v64' | dd conv=swab status=none | md5sum", set.toStdString()});
    // md5sum prints the 32 digits first and then a file name, which is cut off.
    QCOMPARE(rows[4][QStringLiteral("md5")].toString().toStdString(), unzipped.out.substr(0, 32));
    // Without the hashes info prints only the facts it reads from the image, and each of those
    // must appear in ls with the same value.
    const QJsonArray info =
        JsonOf(Cli({QStringLiteral("info"), QStringLiteral("--json"), QStringLiteral("--no-hash"), set}));
    QCOMPARE(info.size(), 2);
    for (qsizetype i = 0; i < info.size(); ++i) {
        const QJsonObject fromInfo = info[i].toObject();
        // The images of set.zip are rows 3 and 4, after the rows of the three other archives.
        const QJsonObject fromLs = rows[3 + i].toObject();
        QCOMPARE(fromLs[QStringLiteral("packed")][QStringLiteral("kind")],
                 fromInfo[QStringLiteral("packed")][QStringLiteral("kind")]);
        QCOMPARE(fromLs[QStringLiteral("packed")][QStringLiteral("member")],
                 fromInfo[QStringLiteral("packed")][QStringLiteral("member")]);
        QCOMPARE(fromLs[QStringLiteral("packed")][QStringLiteral("archive")].toString(), QStringLiteral("set.zip"));
        // Goes by the keys info has, so ls may have more but none may be missing, as a missing key
        // reads as undefined. path and archive are left out, being checked on their own above, and
        // packed is compared field by field.
        for (const QString& key : fromInfo.keys()) {
            if (key != QStringLiteral("path") && key != QStringLiteral("packed") && key != QStringLiteral("archive"))
                QVERIFY2(fromLs.value(key) == fromInfo.value(key), qPrintable(key));
        }
    }
    // The archive of no image is its own row, which says so; the damaged
    // image says why and names nothing.
    const QJsonObject saves = rows[2].toObject();
    // An archive without an image is no error: its error is null and standard error above does not
    // mention it. What it lacks, a member and the packed facts, is null as well.
    QCOMPARE(saves[QStringLiteral("archive")].toString(), QStringLiteral("saves.zip"));
    QCOMPARE(saves[QStringLiteral("member")], QJsonValue());
    QCOMPARE(saves[QStringLiteral("packed")], QJsonValue());
    QCOMPARE(saves[QStringLiteral("image")], QJsonValue(false));
    QCOMPARE(saves[QStringLiteral("error")], QJsonValue());
    QCOMPARE(rows[0][QStringLiteral("error")].toString(), damaged);
    // A damaged image is not looked up at all: the database is null and not an object that says
    // "not in any database".
    QCOMPARE(rows[0][QStringLiteral("database")], QJsonValue());

    // The text: the same rows, each name as a terminal may be shown it.
    const Run text = Cli({QStringLiteral("ls"), folder});
    QCOMPARE(text.status, 2);
    const QStringList lines = text.OutLines();
    QCOMPARE(lines.size(), 1 + 5);
    const qsizetype statusAt = lines[0].indexOf(QStringLiteral("Status"));
    QVERIFY(lines[2].startsWith(QStringLiteral("odd.7z \u00bb new\\x0Aline.z64  ")));
    QVERIFY(lines[2].contains(QStringLiteral("  CARTWERK DEMO  ")));
    QCOMPARE(lines[1].mid(statusAt), damaged);
    // The text gives a sentence here too, although the JSON has a null error for this row.
    QCOMPARE(lines[3].mid(statusAt), Sentence(core::FileCause::NoImageInArchive));
    QVERIFY(lines[3].contains(QStringLiteral("zip archive")));
    QCOMPARE(lines[4].mid(statusAt), QStringLiteral("verified good dump"));

    // The CSV: the same rows and names, as the window exports them.
    const Run csv = Cli({QStringLiteral("ls"), QStringLiteral("--csv"), folder});
    const QList<QStringList> records = ParseCsv(QString::fromUtf8(csv.out));
    QCOMPARE(records.size(), 1 + 5);
    for (qsizetype r = 1; r < records.size(); ++r)
        QCOMPARE(records[r][0], paths[r - 1]);
    // Record 4 is JSON row 3, the image the added database knows; column 10 is Status.
    QCOMPARE(records[4][10], QStringLiteral("verified good dump"));
    // Leaves the three databases of the fixture, as initTestCase loaded them.
    QVERIFY(QFile::remove(testdatabases::Folder() + QStringLiteral("/zipped.dat")));
}

// The same bytes lie loose in one folder and packed under another name in the second, so they can
// only be matched by the contents of the image and across both folders.
void LsTest::severalFoldersAreOneTableWithTheirFolderAndTheSameDumpsMarked()
{
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one"));
    const QString two = dir.filePath(QStringLiteral("two"));
    const std::string game = collectiontest::Image(core::ByteOrder::BigEndian, true, 50);
    constexpr testkit::Folders made = testkit::Folders::Made;
    QVERIFY(testkit::TryWriteFile(one + QStringLiteral("/Game.z64"), game, made));
    QVERIFY(testkit::TryWriteFile(one + QStringLiteral("/Alone.z64"),
                                  collectiontest::Image(core::ByteOrder::BigEndian, true, 51), made));
    QVERIFY(testkit::TryWriteFile(two + QStringLiteral("/set.zip"),
                                  clitest::Packed(testarchive::Packing::ZipStored, {{"Game (copy).z64", game}}), made));

    const Run json = Cli({QStringLiteral("ls"), QStringLiteral("--json"), one, two});
    QCOMPARE(json.status, 0);
    const QJsonArray rows = JsonOf(json);
    QCOMPARE(rows.size(), 3);
    const QStringList folders{rows[0][QStringLiteral("folder")].toString(),
                              rows[1][QStringLiteral("folder")].toString(),
                              rows[2][QStringLiteral("folder")].toString()};
    // The rows stay grouped by folder, in the order the folders were given, and by name within
    // each: Alone.z64, Game.z64, then the image in set.zip.
    QCOMPARE(folders, (QStringList{one, one, two}));
    QCOMPARE(rows[1][QStringLiteral("path")].toString(), QStringLiteral("Game.z64"));
    // Counts the other files with the same dump and not the file itself: 1 on both sides of the
    // pair, and 0 for the one that stands alone.
    QCOMPARE(rows[1][QStringLiteral("same_dump_as")].toInt(), 1);
    QCOMPARE(rows[2][QStringLiteral("same_dump_as")].toInt(), 1);
    QCOMPARE(rows[0][QStringLiteral("same_dump_as")].toInt(), 0);

    const Run text = Cli({QStringLiteral("ls"), one, two});
    const QStringList lines = text.OutLines();
    // With more than one folder a Folder column comes first and moves the others along by one.
    QVERIFY2(lines[0].startsWith(QStringLiteral("Folder")), qPrintable(lines[0]));
    QVERIFY(lines[3].startsWith(two + QStringLiteral("  set.zip \u00bb Game (copy).z64")));
    // The text has no column for this, so the count is added to the status.
    QVERIFY(lines[3].endsWith(QStringLiteral("not in any database; same dump as 1 other file")));
    const QList<QStringList> records =
        ParseCsv(QString::fromUtf8(Cli({QStringLiteral("ls"), QStringLiteral("--csv"), one, two}).out));
    QCOMPARE(records[0].mid(0, 2), (QStringList{QStringLiteral("Folder"), QStringLiteral("File")}));
    // Record 0 is the titles and record 1 Alone.z64, so Game.z64 is record 2.
    QCOMPARE(records[2].mid(0, 2), (QStringList{one, QStringLiteral("Game.z64")}));
    // One folder alone has no Folder column.
    QVERIFY(Cli({QStringLiteral("ls"), one}).out.startsWith("File "));
}

// Written out because the tests open the program's windows, which need a QApplication before the
// first of them is made. The test object is declared after it and so destroyed before it. qExec
// returns a value other than 0 when a test fails, and that becomes the exit status.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    LsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ls_test.moc"
