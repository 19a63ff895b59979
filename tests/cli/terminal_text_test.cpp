// What cartwerk-cli prints of names from files and databases, through the
// real executable: a file name or a database entry built to clear the
// screen, set the terminal's title, forge a line or turn a line around
// reaches the terminal escaped, in every text output and on standard
// error, and the output stays valid UTF-8. The CSV shows them as the text
// does, one record a line. The JSON keeps its own escaping.

#include "CliRun.h"
#include "testkit/ProgramRun.h"
#include "../common/TestDatabases.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace {

using clitest::Image;
using core::ByteOrder;

// A hostile name, how the output must show it, and how a CSV cell does
// where that differs (a formula's ', a byte that is no UTF-8 as U+FFFD).
struct Hostile {
    const char* what;
    std::string name;
    std::string shown;
    std::string cell = shown;
};

const Hostile Names[] = {
    {"clears the screen", "clear\x1B[2J.z64", "clear\\x1B[2J.z64"},
    {"sets the title", "title\x1B]0;pwned\x07.z64", "title\\x1B]0;pwned\\x07.z64"},
    {"forges a line", "forged\nStatus: verified good dump.z64", "forged\\x0AStatus: verified good dump.z64"},
    {"a C1 control",
     "c1\xC2\x9B"
     "31m.z64",
     "c1\\u009B31m.z64"},
    {"turns the line around",
     "rlo\xE2\x80\xAE"
     "46z.z64",
     "rlo\\u202E46z.z64"},
    {"a Latin-1 byte", "caf\xE9.z64", "caf\\xE9.z64", "caf\xEF\xBF\xBD.z64"},
    {"DEL", "del\x7F.z64", "del\\x7F.z64"},
    {"rings the bell", "bell\x07.z64", "bell\\x07.z64"},
    {"returns the carriage", "back\rStatus: good.z64", "back\\x0DStatus: good.z64"},
    {"a tab", "tab\tbed.z64", "tab\\x09bed.z64"},
    {"U+0085, a C1 line break", "next\xC2\x85line.z64", "next\\u0085line.z64"},
    {"a formula", "=HYPERLINK(A1).z64", "=HYPERLINK(A1).z64", "'=HYPERLINK(A1).z64"},
    {"a formula after a tab", "\t@SUM(A1).z64", "\\x09@SUM(A1).z64", "'\\x09@SUM(A1).z64"},
};

// The database's name for the first file: a clear, a C1 control and an
// override, which an ini line can hold.
const std::string HostileEntry = "Demo\x1B[2J\xC2\x9B\xE2\x80\xAE (U)";
const std::string HostileEntryShown = "Demo\\x1B[2J\\u009B\\u202E (U)";
// An entry no file holds, for the missing list: a title, a tab and a C1
// line break in its name, which a CSV record would carry raw.
const std::string MissingEntry = "Gone\x1B]0;pwned\x07\tand\xC2\x85Status (U)";
const std::string MissingEntryShown = "Gone\\x1B]0;pwned\\x07\\x09and\\u0085Status (U)";

std::string ImageNumber(int n)
{
    std::string image = Image(ByteOrder::BigEndian, true);
    image.back() = static_cast<char>(n + 1);
    return image;
}

// Why the text is not fit for a terminal, or nothing: it is valid UTF-8
// and holds no control character but LF, no C1 control and no character
// that reorders the line.
QString Unfit(const std::string& text)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(QByteArray::fromStdString(text));
    if (decoder.hasError())
        return QStringLiteral("not valid UTF-8");
    for (const QChar c : decoded) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\n') || (u >= 0x7F && u <= 0x9F) || (u >= 0x202A && u <= 0x202E)
            || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F)
            return QStringLiteral("U+%1").arg(int(u), 4, 16, QLatin1Char('0'));
    }
    return {};
}

} // namespace

class TerminalTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyTextOutputEscapesTheNames_data();
    void everyTextOutputEscapesTheNames();
    void complaintsEscapeTheNameToo();
    void theJsonKeepsTheNamesAsJson();
    void everyCsvShowsTheNamesAsTheTextDoes();

private:
    std::string Path(const Hostile& hostile) const { return dir_.path().toStdString() + "/" + hostile.name; }
    std::vector<std::string> Paths() const;

    QTemporaryDir dir_;
};

void TerminalTextTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    int n = 0;
    for (const Hostile& hostile : Names)
        testkit::WriteFile(Path(hostile), ImageNumber(n++));
    QVERIFY(
        testdatabases::Put(QStringLiteral("hostile.ini"),
                           testdatabases::IniEntry(ImageNumber(0), QByteArray::fromStdString(HostileEntry), "Players=1")
                               + testdatabases::IniEntry(ImageNumber(99), QByteArray::fromStdString(MissingEntry))));
}

void TerminalTextTest::cleanupTestCase()
{
    // Qt's own removal cannot name a file whose name is no UTF-8.
    std::filesystem::remove_all(dir_.path().toStdString());
}

std::vector<std::string> TerminalTextTest::Paths() const
{
    std::vector<std::string> paths;
    for (const Hostile& hostile : Names)
        paths.push_back(Path(hostile));
    return paths;
}

void TerminalTextTest::everyTextOutputEscapesTheNames_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("namesTheEntry"); // says what the database calls the first file
    QTest::newRow("info") << QStringList{QStringLiteral("info")} << true;
    QTest::newRow("identify") << QStringList{QStringLiteral("identify")} << true;
    QTest::newRow("verify") << QStringList{QStringLiteral("verify")} << false;
    QTest::newRow("fix --dry-run") << QStringList{QStringLiteral("fix"), QStringLiteral("--dry-run")} << false;
    QTest::newRow("ls") << QStringList{QStringLiteral("ls")} << true;
}

void TerminalTextTest::everyTextOutputEscapesTheNames()
{
    QFETCH(QStringList, command);
    QFETCH(bool, namesTheEntry);
    std::vector<std::string> words = {CARTWERK_CLI};
    for (const QString& word : command)
        words.push_back(word.toStdString());
    const bool listing = command.first() == QStringLiteral("ls");
    if (listing) {
        words.push_back(dir_.path().toStdString());
    } else {
        for (const std::string& path : Paths())
            words.push_back(path);
    }
    const testkit::ProgramRun run = testkit::RunProgram(words);
    QVERIFY2(run.err.empty(), run.err.c_str());
    QCOMPARE(Unfit(run.out), QString());
    for (const Hostile& hostile : Names) {
        const std::string shown = listing ? hostile.shown : dir_.path().toStdString() + "/" + hostile.shown;
        QVERIFY2(run.out.find(shown) != std::string::npos, hostile.what);
    }
    QCOMPARE(run.out.find(HostileEntryShown) != std::string::npos, namesTheEntry);
    // A line of its own for every file and no more: none was forged.
    const auto lines = static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n'));
    if (command.first() == QStringLiteral("verify") || command.first() == QStringLiteral("fix"))
        QCOMPARE(lines, std::size(Names));
    if (listing)
        QCOMPARE(lines, std::size(Names) + 1);
}

void TerminalTextTest::complaintsEscapeTheNameToo()
{
    const std::string gone = dir_.path().toStdString() + "/gone\x1B]0;pwned\x07\n.z64";
    const testkit::ProgramRun run = testkit::RunProgram({CARTWERK_CLI, "info", "--no-hash", gone});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err,
             "cartwerk-cli: " + dir_.path().toStdString() + "/gone\\x1B]0;pwned\\x07\\x0A.z64: File not found.\n");
    // A mistake repeats a word it was given.
    const testkit::ProgramRun mistake =
        testkit::RunProgram({CARTWERK_CLI, "convert", "--to", "z6\x1B[2J", Path(Names[0])});
    QCOMPARE(mistake.status, 2);
    QCOMPARE(Unfit(mistake.err), QString());
    QVERIFY2(mistake.err.find("'z6\\x1B[2J' is no order") != std::string::npos, mistake.err.c_str());
}

// JSON escapes what it must (a control character as \u001b); a script
// reads the name back as it is, a Latin-1 byte as U+FFFD.
void TerminalTextTest::theJsonKeepsTheNamesAsJson()
{
    std::vector<std::string> words = {CARTWERK_CLI, "identify", "--json"};
    for (const std::string& path : Paths())
        words.push_back(path);
    const testkit::ProgramRun run = testkit::RunProgram(words);
    const QJsonArray array = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array();
    QCOMPARE(array.size(), qsizetype(std::size(Names)));
    QCOMPARE(run.out.find('\x1B'), std::string::npos);
    for (qsizetype i = 0; i < array.size(); ++i) {
        const std::string path = Path(Names[i]);
        QCOMPARE(array[i][QStringLiteral("path")].toString(), QString::fromUtf8(path.data(), qsizetype(path.size())));
    }
    QCOMPARE(array[0][QStringLiteral("name")].toString(), QString::fromStdString(HostileEntry));
}

// ls --csv and missing --csv (the Collection window's and Have/Miss's
// Export write the same records) against the text of ls and missing: each
// name shown the same, one record a line, nothing raw for a terminal.
void TerminalTextTest::everyCsvShowsTheNamesAsTheTextDoes()
{
    const std::string folder = dir_.path().toStdString();
    const std::string database = testdatabases::Folder().toStdString() + "/hostile.ini";
    const auto run = [](std::vector<std::string> words) {
        words.insert(words.begin(), CARTWERK_CLI);
        return testkit::RunProgram(words);
    };
    const testkit::ProgramRun text = run({"ls", folder});
    const testkit::ProgramRun csv = run({"ls", "--csv", folder});
    QCOMPARE(csv.status, 0);
    // Each record ends in CR LF; without them the CSV is fit for a terminal.
    std::string lines;
    for (std::size_t at = 0; at < csv.out.size(); ++at) {
        if (csv.out.compare(at, 2, "\r\n") != 0)
            lines += csv.out[at];
    }
    QCOMPARE(Unfit(lines), QString());
    QCOMPARE(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')), std::size(Names) + 1);
    for (const Hostile& hostile : Names) {
        QVERIFY2(text.out.find(hostile.shown) != std::string::npos, hostile.what);
        // A cell with a ; in quotes.
        const std::string cell = hostile.cell.find(';') == std::string::npos ? hostile.cell : '"' + hostile.cell + '"';
        QVERIFY2(lines.find("\n" + cell + ",") != std::string::npos, hostile.what);
    }
    QVERIFY(text.out.find(HostileEntryShown) != std::string::npos);
    QVERIFY(csv.out.find(HostileEntryShown) != std::string::npos);

    const testkit::ProgramRun missingText = run({"missing", database, folder});
    const testkit::ProgramRun missingCsv = run({"missing", "--csv", database, folder});
    QCOMPARE(missingCsv.status, 1);
    QVERIFY2(missingText.out.find(MissingEntryShown) != std::string::npos, missingText.out.c_str());
    QCOMPARE(missingCsv.out.substr(missingCsv.out.find("\r\n") + 2, MissingEntryShown.size() + 3),
             '"' + MissingEntryShown + "\",");
    QCOMPARE(static_cast<std::size_t>(std::count(missingCsv.out.begin(), missingCsv.out.end(), '\n')), std::size_t{2});
}

QTEST_GUILESS_MAIN(TerminalTextTest)
#include "terminal_text_test.moc"
