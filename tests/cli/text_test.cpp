// cartwerk-cli text and find-text, run as a user runs them: the fixture's
// texts at their places and addresses in every byte order, the keys and
// exit statuses scripts rely on, and agreement with GNU strings and with
// iconv, the command.

#include "CliRun.h"
#include "testkit/TextFixtures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <string>
#include <vector>

using clitest::Run;
using clitest::RunCli;

namespace {

// The fixture keeps its names and texts as UTF-8 bytes; fromStdString decodes them as UTF-8
// whatever the locale, so the Japanese texts compare equal to the command's decoded output.
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// What a standard tool prints, run as a user runs it.
QByteArray Tool(const QStringList& words)
{
    // Each word becomes one argument of its own, encoded the way Qt encodes file names, so a path
    // with spaces or non-ASCII letters needs no quoting.
    std::vector<std::string> command;
    for (const QString& word : words)
        command.push_back(QFile::encodeName(word).toStdString());
    testkit::RunOptions oneMinute;
    oneMinute.timeout = std::chrono::minutes(1);
    const testkit::ProgramRun run = testkit::RunProgram(std::move(command), oneMinute);
    // A failing tool only leaves a warning here. The caller still gets whatever was printed, so
    // each caller has to compare or count the result for the failure to fail the test.
    if (run.status != 0)
        qWarning("%s failed: %s", qPrintable(words.front()), run.err.c_str());
    return QByteArray::fromStdString(run.out);
}

// Builds one line of the text form from an offset in the big-endian image: the offset, the same
// offset seen from 0xB0000000, the encoding and the text. For 0x140A that gives "0x0000140A
// 0xB000140A utf-16be ..." with both numbers padded to eight digits.
QString Line(std::uint64_t offset, const QString& encoding, const QString& text)
{
    // The order of the calls matters. The numbers go in first and are put in capitals together
    // with their prefix, which the replace then turns back to a small x; only after that do the
    // encoding and text go in, so their case is kept. Passing both to one arg call also keeps a
    // percent sign and digit in the encoding, which may be a file path, from being taken for the
    // place of the text.
    return QStringLiteral("0x%1 0x%2 %3 %4")
        .arg(offset, 8, 16, QLatin1Char('0'))
        .arg(0xB0000000u + offset, 8, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QStringLiteral("0X"), QStringLiteral("0x"))
        .arg(encoding, text);
}

} // namespace

// Every test writes the files it needs into the one shared directory before it runs the command,
// so the tests do not depend on each other although they reuse names such as game.v64.
class TextCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and skips the function if the check fails, so
    // no test goes on to write into a directory that could not be made.
    void init() { QVERIFY(dir_.isValid()); }

    void everyOrderGivesTheTextsAtTheirPlacesAndAddresses();
    void jsonHoldsTheKeysScriptsReadAndTextIsPrintable();
    void findTextFindsEveryEncodingAtOnceInEveryOrder();
    void relativeSearchImpliesATableThatReadsTheScript();
    void exitStatusesAndFailures();
    void asciiAgreesWithGnuStrings();
    void decodedTextsAgreeWithIconv();

private:
    // Lives as long as the test object and removes itself with its files at the end, so tables and
    // images written by one test stay on disk while later ones run.
    QTemporaryDir dir_;
};

// The expected lines are built once, outside the loop, because offsets and addresses are those of
// the big-endian image however the file is stored. A command that reported positions in the stored
// bytes would pass for game.z64 and fail for the other two.
void TextCommandsTest::everyOrderGivesTheTextsAtTheirPlacesAndAddresses()
{
    const testtext::Bytes image = testtext::BigEndianImage();
    // The lists are compared in order and in full, so the fixture has to hold its texts in the
    // order the command prints them, and a single extra text found anywhere in the image fails the
    // test.
    QStringList expected;
    for (const testtext::PlacedText& text : testtext::Texts())
        expected << Line(text.offset, Utf8(text.encoding), Utf8(text.text));
    const QString table = testkit::WriteFile(dir_, QStringLiteral("game.tbl"), testtext::TableFile());
    // The path is part of the encoding's name: the same string is passed as the argument and
    // expected back in the encoding column.
    const QString encoding = QStringLiteral("table:") + table;
    for (const auto& [order, name] :
         {std::pair{core::ByteOrder::BigEndian, "game.z64"}, std::pair{core::ByteOrder::ByteSwapped, "game.v64"},
          std::pair{core::ByteOrder::LittleEndian, "game.n64"}}) {
        const QString path = testkit::WriteFile(dir_, QString::fromLatin1(name), testtext::Stored(image, order));
        // With no --encoding given, the texts of all the fixture's encodings have to come out of
        // one run, each under its own encoding.
        const Run all = RunCli({QStringLiteral("text"), QStringLiteral("-n"), QStringLiteral("4"), path});
        QCOMPARE(all.status, 0);
        QCOMPARE(all.OutLines(), expected);
        // A table's line break shows as \x0A, and the name the table was given.
        const Run tabled = RunCli({QStringLiteral("text"), QStringLiteral("--encoding"), encoding, path});
        QCOMPARE(tabled.OutLines(),
                 QStringList({Line(testtext::TableScriptOffset, encoding, QStringLiteral("the princess is waiting")),
                              Line(testtext::LinkOffset, encoding, QStringLiteral("Link!\\x0A勇者"))}));
        // The TSV form begins with a line of column names, and its cells are parted by tabs, so
        // the spaces inside the half-width text at 0x1102 stay within one cell.
        const Run sjis = RunCli({QStringLiteral("text"), QStringLiteral("--encoding"), QStringLiteral("shift-jis"),
                                 QStringLiteral("--tsv"), path});
        QCOMPARE(sjis.OutLines(),
                 QStringList({QStringLiteral("offset\taddress\tencoding\ttext"),
                              QStringLiteral("0x00001001\t0xB0001001\tshift-jis\tゼルダの冒険　星のオルゴール"),
                              QStringLiteral("0x00001102\t0xB0001102\tshift-jis\tｾﾞﾙﾀﾞ ﾉ ﾎﾞｳｹﾝ"),
                              QStringLiteral("0x00001203\t0xB0001203\tshift-jis\tAボタンで決定")}));
    }
}

// The first half checks the JSON of a table reading; the second plants control characters in both
// a table's name and its texts and checks the two line forms byte for byte.
void TextCommandsTest::jsonHoldsTheKeysScriptsReadAndTextIsPrintable()
{
    const QString path = testkit::WriteFile(dir_, QStringLiteral("game.v64"),
                                            testtext::Stored(testtext::BigEndianImage(), core::ByteOrder::ByteSwapped));
    const QString table = testkit::WriteFile(dir_, QStringLiteral("game.tbl"), testtext::TableFile());
    const Run run = RunCli({QStringLiteral("text"), QStringLiteral("--json"), QStringLiteral("--encoding"),
                            QStringLiteral("table:") + table, path});
    QCOMPARE(run.status, 0);
    const QJsonArray runs = clitest::JsonOf(run);
    QCOMPARE(runs.size(), 2);
    const QJsonObject link = runs[1].toObject();
    // QJsonObject gives its keys sorted, so this list is alphabetical and says nothing of the
    // order in the printed JSON. It does fail when a key is added, renamed or dropped.
    QCOMPARE(link.keys(), QStringList({QStringLiteral("address"), QStringLiteral("encoding"), QStringLiteral("offset"),
                                       QStringLiteral("text")}));
    // The offset has to be a JSON number while the address is a string with its prefix. toInteger
    // alone would not tell the two apart clearly, since it gives 0 for a string.
    QVERIFY(link[QStringLiteral("offset")].isDouble());
    QCOMPARE(link[QStringLiteral("offset")].toInteger(), qint64(testtext::LinkOffset));
    QCOMPARE(link[QStringLiteral("address")].toString(), QStringLiteral("0xB0002017"));
    QCOMPARE(link[QStringLiteral("encoding")].toString(), QStringLiteral("table:") + table);
    QCOMPARE(link[QStringLiteral("text")].toString(), QStringLiteral("Link!\n勇者")); // JSON keeps its own escaping

    // A table's text, which holds what its file holds, and the table file's
    // name reach the terminal as every name does (core::PrintableText): a
    // control character as \xNN, a C1 control and a mark that turns the
    // line around as \uNNNN. They can neither clear the screen, set the
    // terminal's title nor reorder the line, in the lines and the TSV alike.
    const QString hostile = testkit::WriteFile(dir_, QString::fromUtf8("hostile\x1B[2J.tbl"),
                                               "0A=\x1B[2J\n0B=\x1B]0;owned\x07\n0C=\xE2\x80\xAE\n0D=\xC2\x9B\n");
    const std::string hostileShown = dir_.path().toStdString() + "/hostile\\x1B[2J.tbl";
    // Zero bytes have no entry in the table, so they bound both planted runs. Offset 100 is 0x64
    // and offset 200 is 0xC8, the numbers expected below, and each replacement swaps six bytes for
    // six, so nothing shifts.
    std::string planted(4096, '\0');
    planted.replace(100, 6, "\x0A\x0B\x0C\x0D\x0A\x0B");
    planted.replace(200, 6, "\x0C\x0D\x0C\x0D\x0C\x0D"); // no control character of C0 at all
    const QString plantedPath = testkit::WriteFile(dir_, QStringLiteral("planted.bin"), planted);
    // The first run written out entry by entry, 0A 0B 0C 0D 0A 0B. The doubled backslashes stand
    // for the visible backslash that takes the place of each raw character.
    const std::string shownText = "\\x1B[2J\\x1B]0;owned\\x07\\u202E\\u009B\\x1B[2J\\x1B]0;owned\\x07";
    for (const char* form : {"--tsv", "-n"}) {
        QStringList arguments{QStringLiteral("text"), QStringLiteral("--encoding"), QStringLiteral("table:") + hostile};
        // One side is made a std::string so that the contents are compared; two plain character
        // pointers would compare addresses. The -n form covers the plain lines, and its minimum of
        // 6 is just met by the second run, six bytes that decode to six characters.
        if (form == std::string("-n"))
            arguments << QStringLiteral("-n") << QStringLiteral("6");
        else
            arguments << QString::fromLatin1(form);
        const Run escaped = RunCli(arguments << plantedPath);
        QCOMPARE(escaped.status, 0);
        // The raw bytes may not occur anywhere in the output, the name in the encoding column and
        // the TSV heading included.
        for (const char* unfit : {"\x1B", "\x07", "\xE2\x80\xAE", "\xC2\x9B"})
            QVERIFY2(!escaped.out.contains(unfit), escaped.out.constData());
        const char separator = form == std::string("--tsv") ? '\t' : ' ';
        // The brackets make a std::string first. Without them the separator would be added to a
        // character pointer and move it instead of joining text.
        const std::string encoding = separator + ("table:" + hostileShown) + separator;
        const std::string lines = std::string("0x00000064") + separator + "0xB0000064" + encoding + shownText + "\n"
                                  + "0x000000C8" + separator + "0xB00000C8" + encoding
                                  + "\\u202E\\u009B\\u202E\\u009B\\u202E\\u009B\n";
        // Only the end is compared, because the TSV form prints its heading first and the plain
        // form does not.
        QVERIFY2(escaped.out.toStdString().ends_with(lines), escaped.out.constData());
    }
}

// One query has to be tried in several encodings in the same run, and the hits come back in order
// of offset. The half-width spelling at 0x1102, which the first test lists, is not among them:
// only the full-width characters count as a match.
void TextCommandsTest::findTextFindsEveryEncodingAtOnceInEveryOrder()
{
    const testtext::Bytes image = testtext::BigEndianImage();
    for (const auto& [order, name] :
         {std::pair{core::ByteOrder::BigEndian, "game.z64"}, std::pair{core::ByteOrder::ByteSwapped, "game.v64"},
          std::pair{core::ByteOrder::LittleEndian, "game.n64"}}) {
        const QString path = testkit::WriteFile(dir_, QString::fromLatin1(name), testtext::Stored(image, order));
        const Run run = RunCli({QStringLiteral("find-text"), QStringLiteral("ゼルダ"), path});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.OutLines(),
                 QStringList({
                     Line(0x1001, QStringLiteral("shift-jis"), QStringLiteral("ゼルダの冒険　星のオルゴール")),
                     Line(0x1301, QStringLiteral("euc-jp"), QStringLiteral("ゼルダ姫を助けに行く")),
                     Line(0x140A, QStringLiteral("utf-16be"), QStringLiteral("ようこそゼルダの国へ")),
                     Line(0x1501, QStringLiteral("utf-8"), QStringLiteral("ゼルダの旅路")),
                 }));
    }
}

// A relative search knows only the distances between letters, so a hit also settles which byte
// stands for each letter. This test takes the table from the hit, writes it as a table file and
// reads the script with it, which proves the table is usable and not merely printed.
void TextCommandsTest::relativeSearchImpliesATableThatReadsTheScript()
{
    const QString path = testkit::WriteFile(
        dir_, QStringLiteral("game.n64"), testtext::Stored(testtext::BigEndianImage(), core::ByteOrder::LittleEndian));
    const Run run = RunCli({QStringLiteral("find-text"), QStringLiteral("--relative"), QStringLiteral("--json"),
                            QStringLiteral("princess"), path});
    QCOMPARE(run.status, 0);
    const QJsonArray hits = clitest::JsonOf(run);
    QCOMPARE(hits.size(), 1);
    const QJsonObject hit = hits[0].toObject();
    QCOMPARE(hit[QStringLiteral("offset")].toInteger(), qint64(testtext::PrincessOffset));
    QCOMPARE(hit[QStringLiteral("encoding")].toString(), QStringLiteral("relative"));
    QCOMPARE(hit[QStringLiteral("text")].toString(), QStringLiteral("princess"));
    const QJsonObject table = hit[QStringLiteral("table")].toObject();
    // One entry for each letter, keyed by its byte in hex. With a at 0x0A, p lies 15 further on at
    // 0x19 and z 25 further on at 0x23.
    QCOMPARE(table.size(), 26);
    QCOMPARE(table[QStringLiteral("0A")].toString(), QStringLiteral("a"));
    QCOMPARE(table[QStringLiteral("23")].toString(), QStringLiteral("z"));

    // The table as a file a script writes from the JSON, used at once.
    std::string file;
    for (auto entry = table.begin(); entry != table.end(); ++entry)
        file += entry.key().toStdString() + "=" + entry.value().toString().toStdString() + "\n";
    const QString implied = testkit::WriteFile(dir_, QStringLiteral("implied.tbl"), file);
    // The implied table has letters only, so a space ends a run. At a minimum of 7, "princess"
    // with 8 letters and "waiting" with exactly 7 remain, while "the" and "is" drop out; "princess
    // is " is 12 characters, hence the second offset.
    const Run read = RunCli({QStringLiteral("text"), QStringLiteral("-n"), QStringLiteral("7"),
                             QStringLiteral("--encoding"), QStringLiteral("table:") + implied, path});
    QCOMPARE(read.OutLines(),
             QStringList(
                 {Line(testtext::PrincessOffset, QStringLiteral("table:") + implied, QStringLiteral("princess")),
                  Line(testtext::PrincessOffset + 12, QStringLiteral("table:") + implied, QStringLiteral("waiting"))}));
    // The text form gives the table on the line.
    const Run line =
        RunCli({QStringLiteral("find-text"), QStringLiteral("--relative"), QStringLiteral("princess"), path});
    // value(0) gives an empty string when nothing was printed, so a failed run fails the check
    // instead of reading past the end of the list.
    QVERIFY(line.OutLines().value(0).startsWith(QStringLiteral("0x00002003 0xB0002003 relative princess 0A=a 0B=b ")));
    QVERIFY(line.OutLines().value(0).endsWith(QStringLiteral(" 23=z")));
}

// Status 0 means something was found, 1 that the search ran and found nothing, and 2 that it could
// not run: an unreadable file, a bad table, a text the encoding cannot hold or wrong arguments.
void TextCommandsTest::exitStatusesAndFailures()
{
    const QString path = testkit::WriteFile(dir_, QStringLiteral("game.z64"),
                                            testtext::Stored(testtext::BigEndianImage(), core::ByteOrder::BigEndian));
    const QString empty = testkit::WriteFile(dir_, QStringLiteral("zeros.bin"), std::string(4096, '\0'));
    const QString badTable = testkit::WriteFile(dir_, QStringLiteral("bad.tbl"), "41=A\nhello\n");
    const QString missing = dir_.filePath(QStringLiteral("missing.z64"));
    // An empty error leaves the wording unchecked. The last four rows use that for wrong
    // arguments, where only the status and some message on standard error are required.
    const struct {
        QStringList arguments;
        int status;
        QString error; // the line on standard error, or empty
    } cases[] = {
        {{QStringLiteral("text"), path}, 0, {}},
        {{QStringLiteral("text"), empty}, 1, {}},
        {{QStringLiteral("find-text"), QStringLiteral("ガノン"), path}, 1, {}},
        {{QStringLiteral("find-text"), QStringLiteral("--relative"), QStringLiteral("ganon"), path}, 1, {}},
        {{QStringLiteral("text"), missing},
         2,
         QStringLiteral("cartwerk-cli: ") + missing + QStringLiteral(": File not found.")},
        {{QStringLiteral("text"), QStringLiteral("--encoding"), QStringLiteral("table:") + badTable, path},
         2,
         QStringLiteral("cartwerk-cli: ") + badTable
             + QStringLiteral(": Line 2 is no table entry (HEX=text, /HEX for an end, *HEX for a line break): hello")},
        {{QStringLiteral("find-text"), QStringLiteral("--encoding"), QStringLiteral("ascii"), QStringLiteral("ゼルダ"),
          path},
         2,
         QStringLiteral("cartwerk-cli: The text cannot be written in ascii.")},
        {{QStringLiteral("find-text"), QStringLiteral("--relative"), QStringLiteral("ab"), path},
         2,
         QStringLiteral("cartwerk-cli: Relative search takes a word of at least 3 letters from A to Z, not all of them "
                        "the same.")},
        {{QStringLiteral("text"), QStringLiteral("--encoding"), QStringLiteral("latin-1"), path}, 2, {}},
        {{QStringLiteral("text"), QStringLiteral("-n"), QStringLiteral("many"), path}, 2, {}},
        {{QStringLiteral("text"), QStringLiteral("--json"), QStringLiteral("--tsv"), path}, 2, {}},
        {{QStringLiteral("find-text"), path}, 2, {}},
    };
    for (const auto& c : cases) {
        const Run run = RunCli(c.arguments);
        // The message names the arguments, the status and the error output, since all rows share
        // this one line and a bare comparison would not show which of them failed.
        QVERIFY2(run.status == c.status, qPrintable(c.arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                                                    + QString::number(run.status) + QString::fromUtf8(run.err)));
        // The whole of standard error is compared, so a second line, such as a warning beside the
        // expected one, fails the row.
        if (!c.error.isEmpty())
            QCOMPARE(run.ErrLines(), QStringList{c.error});
        if (c.status == 2)
            QVERIFY(!run.err.isEmpty());
    }
    // Nothing found is an empty array, not nothing.
    QCOMPARE(RunCli({QStringLiteral("text"), QStringLiteral("--json"), empty}).out, QByteArray("[]\n"));
}

void TextCommandsTest::asciiAgreesWithGnuStrings()
{
    // A big-endian image of random bytes around the texts: GNU strings reads
    // it as the console does, and finds what the ASCII reading finds.
    const testtext::Bytes image = testtext::BigEndianImage(2u << 20, true);
    // The same 2 MiB image is stored twice: GNU strings reads the big-endian file, the command the
    // byte-swapped one. Agreement therefore also shows that the command puts the bytes back in
    // order.
    const QString big =
        testkit::WriteFile(dir_, QStringLiteral("noise.z64"), testtext::Stored(image, core::ByteOrder::BigEndian));
    const QString swapped =
        testkit::WriteFile(dir_, QStringLiteral("noise.v64"), testtext::Stored(image, core::ByteOrder::ByteSwapped));
    for (const char* minimum : {"4", "6", "9"}) {
        QStringList expected;
        // "%7x %s": the offset, right-aligned, a space, the text as it is.
        const QByteArray listed = Tool({QStringLiteral("strings"), QStringLiteral("-a"), QStringLiteral("-t"),
                                        QStringLiteral("x"), QStringLiteral("-n"), QString::fromLatin1(minimum), big});
        // The output ends with a line break, so the split leaves an empty last piece, which has to
        // be skipped before its first character is read.
        for (const QByteArray& line : listed.split('\n')) {
            if (line.isEmpty())
                continue;
            // For "   1001 abc" the padding ends at index 3 and the next space is at 7. Everything
            // after that one space is the text, so a text that begins with spaces keeps them,
            // which trimming or splitting on spaces would lose.
            qsizetype at = 0;
            while (line[at] == ' ')
                ++at;
            const qsizetype space = line.indexOf(' ', at);
            // Offsets become plain decimal on both sides, so the differing padding and prefixes do
            // not matter: 1001 in hex becomes 4097. The number goes in before the text, because
            // random text may itself contain a percent sign and a digit.
            expected << QStringLiteral("%1\t%2")
                            .arg(line.mid(at, space - at).toULongLong(nullptr, 16))
                            .arg(QString::fromLatin1(line.mid(space + 1)));
        }
        // Guards against an empty or nearly empty listing, for instance when strings could not be
        // run, which would leave little to compare.
        QVERIFY(expected.size() > 20);
        const Run ours = RunCli({QStringLiteral("text"), QStringLiteral("--encoding"), QStringLiteral("ascii"),
                                 QStringLiteral("--tsv"), QStringLiteral("-n"), QString::fromLatin1(minimum), swapped});
        QStringList got;
        // Drops the heading; the cells of the other lines are offset, address, encoding and text.
        for (const QString& line : ours.OutLines().mid(1)) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            // GNU strings counts a tab as printable and prints it raw, while the command writes it
            // as \x09, so it is turned back before the comparison.
            got << QStringLiteral("%1\t%2")
                       .arg(cells[0].mid(2).toULongLong(nullptr, 16))
                       .arg(QString(cells[3]).replace(QStringLiteral("\\x09"), QStringLiteral("\t")));
        }
        QCOMPARE(got, expected);
    }
}

// Each fixture text is decoded a second time by iconv from its bytes alone, so the command's
// decoding is checked against an independent one and not against the fixture's own strings.
void TextCommandsTest::decodedTextsAgreeWithIconv()
{
    const QString path = testkit::WriteFile(dir_, QStringLiteral("game.v64"),
                                            testtext::Stored(testtext::BigEndianImage(), core::ByteOrder::ByteSwapped));
    const QJsonArray runs = clitest::JsonOf(
        RunCli({QStringLiteral("text"), QStringLiteral("--json"), QStringLiteral("-n"), QStringLiteral("4"), path}));
    // Maps the command's encoding names to those iconv takes. Shift-JIS is read as CP932, and a
    // name with no case of its own is put in capitals, so utf-16be becomes UTF-16BE.
    const auto iconvName = [](const std::string& encoding) {
        if (encoding == "shift-jis")
            return QStringLiteral("CP932");
        if (encoding == "euc-jp")
            return QStringLiteral("EUC-JP");
        return QString::fromStdString(encoding).toUpper();
    };
    // The counts have to agree before the loop, which uses one index for both lists; the offset
    // check inside then confirms that each pair is the same text.
    QCOMPARE(runs.size(), qsizetype(testtext::Texts().size()));
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const testtext::PlacedText& text = testtext::Texts()[static_cast<std::size_t>(i)];
        const QJsonObject run = runs[i].toObject();
        QCOMPARE(run[QStringLiteral("offset")].toInteger(), qint64(text.offset));
        const QString bytes = testkit::WriteFile(dir_, QStringLiteral("text%1.bin").arg(i), text.bytes);
        const QByteArray decoded = Tool({QStringLiteral("iconv"), QStringLiteral("-f"), iconvName(text.encoding),
                                         QStringLiteral("-t"), QStringLiteral("UTF-8"), bytes});
        QCOMPARE(run[QStringLiteral("text")].toString(), QString::fromUtf8(decoded));
    }
}

// The command runs as a separate program, so no GUI application and no display are needed. The moc
// file is included last because the class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TextCommandsTest)
#include "text_test.moc"
