// cartwerk-cli identify and rename through the real executable, with
// databases made here in a scratch $XDG_DATA_HOME: an ini entry that
// inherits through RefMD5, DATs of both sets, a bad dump, a damaged
// database, and the exit statuses a script reads.

#include "CliRun.h"
#include "../common/StandardTools.h"
#include "../common/TestDatabases.h"

#include "core/image/ByteOrder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using clitest::Image;
using clitest::JsonOf;
using testkit::ReadFile;
using clitest::RunCli;
using testkit::WriteFile;
using core::ByteOrder;
using namespace testdatabases;
using testbytes::BigEndianOf;

namespace {

// An image of its own for every seed, in the given order.
std::string Numbered(ByteOrder order, char seed)
{
    // Only the last byte of the shared image is replaced, and that is enough to give each seed its
    // own MD5 and SHA-1. The seed goes in while the bytes are still big-endian, so two files with
    // one seed but different orders would hold the same game and get the same database entry.
    std::string big = Image(ByteOrder::BigEndian, true);
    big.back() = seed;
    return testbytes::InOrder(big, order);
}

// InOrder starts from big-endian bytes, so the stored file is first brought back to that form and
// then swapped. For a .z64 the first step changes nothing; for a .v64 the two steps give back the
// stored bytes.
std::string SwappedOf(const std::string& stored, ByteOrder order)
{
    return testbytes::InOrder(BigEndianOf(stored, order), ByteOrder::ByteSwapped);
}

// The files of the identify cases, as stored.
struct IdentifyFiles {
    // Each construction yields the same bytes, so the databases and the data rows can each build
    // their own copy and the hashes still match. The seeds have to stay distinct: a repeated one
    // would let one image answer to another's entry.
    std::string inherits = Numbered(ByteOrder::BigEndian, 1);
    std::string swappedSet = Numbered(ByteOrder::BigEndian, 2);
    std::string bigSet = Numbered(ByteOrder::ByteSwapped, 3);
    std::string bad = Numbered(ByteOrder::LittleEndian, 4);
    std::string unknown = Numbered(ByteOrder::BigEndian, 5);
    // This image is never written to disk as a file to identify. Only its MD5 counts, as the ini
    // section that RefMD5 points at.
    std::string base = Numbered(ByteOrder::BigEndian, 6); // what the first inherits from
};

// Their databases: made again for each case, as every case begins in an
// empty folder.
void PutIdentifyDatabases()
{
    const IdentifyFiles files;
    const std::string& inherits = files.inherits;
    const std::string& swappedSet = files.swappedSet;
    const std::string& bigSet = files.bigSet;
    const std::string& bad = files.bad;
    const std::string& base = files.base;

    // The entry lists its name alone and takes the rest from the one its
    // RefMD5 names; a bad dump by its [b] in the ini.
    QVERIFY(Put(
        QStringLiteral("mupen.ini"),
        IniEntry(BigEndianOf(inherits, ByteOrder::BigEndian), "Inherit Demo (U) [!]", "RefMD5=" + Md5(base).toUpper())
            + IniEntry(base, "Base Demo (U) [!]", "SaveType=Flash RAM\nPlayers=2\nRumble=Yes\nTransferpak=Yes")
            + IniEntry(BigEndianOf(bad, ByteOrder::LittleEndian), "Bad Demo (E) [b1]", "Players=1")));
    // A No-Intro set of each form: the byte-swapped one knows a .z64 file
    // by the SHA-1 of its swapped form, the big-endian one a .v64 file.
    QVERIFY(Put(QStringLiteral("n64-swapped.dat"),
                Dat("Nintendo - Nintendo 64 (ByteSwapped)",
                    DatGame("Swapped Set Demo (Europe)", RomOf(SwappedOf(swappedSet, ByteOrder::BigEndian))))));
    QVERIFY(Put(QStringLiteral("n64-big.xml"),
                Dat("Nintendo - Nintendo 64 (BigEndian)",
                    DatGame("Big Set Demo (Japan)", RomOf(BigEndianOf(bigSet, ByteOrder::ByteSwapped))))));
}

} // namespace

class IdentifyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void identifyTellsNameStatusAndSource_data();
    void identifyTellsNameStatusAndSource();
    void identifyJsonHasEveryKeyOfItsType();
    void aDamagedDatabaseIsNamedAndTheOthersStillServe();
    void anOddByteSwappedFileIsKnownByTheToolsHashes();
    void renameSaysWhatEachFileBecame();
    void renameRefusesANameThatCanBeNoFileNameAndGoesOn();

private:
    QTemporaryDir dir_;
};

void IdentifyTest::initTestCase() { QVERIFY(dir_.isValid()); }

void IdentifyTest::init() { Clear(); }

void IdentifyTest::identifyTellsNameStatusAndSource_data()
{
    QTest::addColumn<QByteArray>("file"); // as stored
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");        // the exit status
    QTest::addColumn<QStringList>("lines"); // after the File: line

    const IdentifyFiles files;
    const std::string& inherits = files.inherits;
    const std::string& swappedSet = files.swappedSet;
    const std::string& bigSet = files.bigSet;
    const std::string& bad = files.bad;
    const std::string& unknown = files.unknown;

    const QString dash = QStringLiteral("\u2014");
    QTest::newRow("an ini entry through RefMD5")
        << QByteArray::fromStdString(inherits) << QStringLiteral("inherits.z64") << 0
        << QStringList{QStringLiteral("Name: Inherit Demo (U) [!]"),
                       QStringLiteral("Status: verified good dump"),
                       QStringLiteral("Save type: FlashRAM 1 Mbit"),
                       QStringLiteral("Players: 2"),
                       QStringLiteral("Accessories: rumble, transfer pak"),
                       QStringLiteral("Source: mupen.ini, section [") + QString::fromLatin1(Md5(inherits).toUpper())
                           + QStringLiteral("], by the big-endian form's MD5")};
    QTest::newRow("the byte-swapped set")
        << QByteArray::fromStdString(swappedSet) << QStringLiteral("swapped set.z64") << 0
        << QStringList{QStringLiteral("Name: Swapped Set Demo (Europe)"),
                       QStringLiteral("Status: verified good dump"),
                       QStringLiteral("Save type: ") + dash,
                       QStringLiteral("Players: ") + dash,
                       QStringLiteral("Accessories: ") + dash,
                       QStringLiteral("Source: n64-swapped.dat (Nintendo - Nintendo 64 (ByteSwapped)), game \"Swapped "
                                      "Set Demo (Europe)\", by the byte-swapped form's SHA-1")};
    QTest::newRow("the big-endian set")
        << QByteArray::fromStdString(bigSet) << QStringLiteral("big set.v64") << 0
        << QStringList{QStringLiteral("Name: Big Set Demo (Japan)"),
                       QStringLiteral("Status: verified good dump"),
                       QStringLiteral("Save type: ") + dash,
                       QStringLiteral("Players: ") + dash,
                       QStringLiteral("Accessories: ") + dash,
                       QStringLiteral("Source: n64-big.xml (Nintendo - Nintendo 64 (BigEndian)), game \"Big Set Demo "
                                      "(Japan)\", by the big-endian form's SHA-1")};
    QTest::newRow("a bad dump") << QByteArray::fromStdString(bad) << QStringLiteral("bad.n64") << 1
                                << QStringList{QStringLiteral("Name: Bad Demo (E) [b1]"),
                                               QStringLiteral("Status: bad dump"),
                                               QStringLiteral("Save type: ") + dash,
                                               QStringLiteral("Players: 1"),
                                               QStringLiteral("Accessories: ") + dash, // the entry says nothing of them
                                               QStringLiteral("Source: mupen.ini, section [")
                                                   + QString::fromLatin1(
                                                       Md5(BigEndianOf(bad, ByteOrder::LittleEndian)).toUpper())
                                                   + QStringLiteral("], by the big-endian form's MD5")};
    QTest::newRow("no entry") << QByteArray::fromStdString(unknown) << QStringLiteral("unknown.z64") << 1
                              << QStringList{QStringLiteral("Name: ") + dash,
                                             QStringLiteral("Status: not in any database"),
                                             QStringLiteral("Save type: ") + dash,
                                             QStringLiteral("Players: ") + dash,
                                             QStringLiteral("Accessories: ") + dash,
                                             QStringLiteral("Source: ") + dash};
}

void IdentifyTest::identifyTellsNameStatusAndSource()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QStringList, lines);
    PutIdentifyDatabases();
    const QString path = WriteFile(dir_, name, file.toStdString());
    const clitest::Run run = RunCli({QStringLiteral("identify"), path});
    QCOMPARE(run.ErrLines(), QStringList());
    QCOMPARE(run.status, status);
    QCOMPARE(run.OutLines(), QStringList{QStringLiteral("File: ") + path} + lines);
    // A second run finds the hashes in the cache and says the same.
    QCOMPARE(RunCli({QStringLiteral("identify"), path}).out, run.out);
}

void IdentifyTest::identifyJsonHasEveryKeyOfItsType()
{
    const std::string known = Numbered(ByteOrder::BigEndian, 10);
    QVERIFY(Put(QStringLiteral("mine.ini"),
                IniEntry(known, "Json Demo (U) [!]", "SaveType=Eeprom 4KB\nPlayers=4\nMempak=Yes")));
    const QString path = WriteFile(dir_, QStringLiteral("json.z64"), known);
    const QString other = WriteFile(dir_, QStringLiteral("other.z64"), Numbered(ByteOrder::BigEndian, 11));
    const clitest::Run run = RunCli({QStringLiteral("identify"), QStringLiteral("--json"), path, other});
    QCOMPARE(run.status, 1); // the other is in no database
    const QJsonArray array = JsonOf(run);
    QCOMPARE(array.size(), 2);
    const QJsonObject source{{QStringLiteral("database"), QString(Folder() + QStringLiteral("/mine.ini"))},
                             {QStringLiteral("kind"), QStringLiteral("ini")},
                             {QStringLiteral("set"), QJsonValue()},
                             {QStringLiteral("entry"), QString::fromLatin1(Md5(known).toUpper())},
                             {QStringLiteral("form"), QStringLiteral("big-endian")},
                             {QStringLiteral("hash"), QStringLiteral("MD5")}};
    const QJsonObject expected{{QStringLiteral("path"), path},
                               {QStringLiteral("name"), QStringLiteral("Json Demo (U) [!]")},
                               {QStringLiteral("status"), QStringLiteral("verified good dump")},
                               {QStringLiteral("save_type"), QStringLiteral("EEPROM 4 Kbit")},
                               {QStringLiteral("players"), 4},
                               {QStringLiteral("accessories"), QJsonArray{QStringLiteral("controller pak")}},
                               {QStringLiteral("source"), source}};
    QCOMPARE(array[0].toObject(), expected);
    QCOMPARE(array[1].toObject(), (QJsonObject{{QStringLiteral("path"), other},
                                               {QStringLiteral("name"), QJsonValue()},
                                               {QStringLiteral("status"), QStringLiteral("not in any database")},
                                               {QStringLiteral("save_type"), QJsonValue()},
                                               {QStringLiteral("players"), QJsonValue()},
                                               {QStringLiteral("accessories"), QJsonValue()},
                                               {QStringLiteral("source"), QJsonValue()}}));
    // A file that cannot be read is said, and the array holds the others.
    const QString missing = dir_.filePath(QStringLiteral("missing.z64"));
    const clitest::Run some = RunCli({QStringLiteral("identify"), QStringLiteral("--json"), missing, path});
    QCOMPARE(some.status, 2);
    QCOMPARE(some.ErrLines(),
             QStringList{QStringLiteral("cartwerk-cli: ") + missing + QStringLiteral(": File not found.")});
    QCOMPARE(JsonOf(some).size(), 1);
}

void IdentifyTest::aDamagedDatabaseIsNamedAndTheOthersStillServe()
{
    const std::string known = Numbered(ByteOrder::BigEndian, 20);
    QVERIFY(Put(QStringLiteral("good.ini"), IniEntry(known, "Still Known (U) [!]")));
    QVERIFY(Put(QStringLiteral("broken.dat"), "<datafile><game name=\"cut off"));
    QVERIFY(Put(QStringLiteral("broken.ini"), "GoodName=before any section\n"));
    // A name longer than any dump's, which thousands of roms would repeat.
    QVERIFY(Put(QStringLiteral("long.dat"), Dat("Long", DatGame(QByteArray(1025, 'N'), RomOf(known)))));
    const QString path = WriteFile(dir_, QStringLiteral("known.z64"), known);
    for (const char* command : {"identify", "info"}) {
        const clitest::Run run = RunCli({QString::fromLatin1(command), path});
        QCOMPARE(run.status, QByteArray(command) == "identify" ? 2 : 0);
        const QStringList errors = run.ErrLines();
        QCOMPARE(errors.size(), 3);
        QVERIFY2(errors[0].startsWith(QStringLiteral("cartwerk-cli: ") + Folder() + QStringLiteral("/broken.dat: ")),
                 qPrintable(errors[0]));
        QVERIFY2(errors[1].startsWith(QStringLiteral("cartwerk-cli: ") + Folder() + QStringLiteral("/broken.ini: ")),
                 qPrintable(errors[1]));
        QCOMPARE(errors[2], QStringLiteral("cartwerk-cli: ") + Folder()
                                + QStringLiteral("/long.dat: Line 7 holds a name longer "
                                                 "than any dump's: \"")
                                + QString(60, QLatin1Char('N')) + QStringLiteral("...\"; the file was not read."));
        QVERIFY(run.OutLines().contains(QStringLiteral("Name: Still Known (U) [!]")));
    }
}

// A .v64 of a real test program's odd length (a last pair past the last
// whole word), as dd conv=swab writes it from the big-endian image, is
// known by the hashes md5sum and sha1sum reckon: info prints those of dd
// conv=swab of it as its big-endian form's and its own as stored, and
// identify finds it by the big-endian form's MD5 in an ini, and the
// big-endian file by the byte-swapped form's SHA-1 in a DAT.
void IdentifyTest::anOddByteSwappedFileIsKnownByTheToolsHashes()
{
    QTemporaryDir dir;
    std::string image = Image(ByteOrder::BigEndian, true, 3'356'162);
    image.replace(image.size() - 2, 2, "ND"); // a last pair that reads otherwise exchanged
    const QString z64 = WriteFile(dir, QStringLiteral("ODD.z64"), image);
    const QString v64 = dir.filePath(QStringLiteral("ODD.v64"));
    const QString back = dir.filePath(QStringLiteral("back.z64"));
    QVERIFY(standardtools::DdConvSwab(z64.toStdString(), v64.toStdString()));
    QVERIFY(standardtools::DdConvSwab(v64.toStdString(), back.toStdString()));
    const QString md5 = QString::fromStdString(standardtools::Md5sum(back.toStdString()));
    const QString sha1 = QString::fromStdString(standardtools::Sha1sum(back.toStdString()));
    const QString storedMd5 = QString::fromStdString(standardtools::Md5sum(v64.toStdString()));
    const QString storedSha1 = QString::fromStdString(standardtools::Sha1sum(v64.toStdString()));

    const clitest::Run info = RunCli({QStringLiteral("info"), v64});
    QCOMPARE(info.status, 0);
    const QStringList lines = info.OutLines();
    QVERIFY2(lines.contains(QStringLiteral("MD5 (big-endian): ") + md5), info.out.constData());
    QVERIFY(lines.contains(QStringLiteral("SHA-1 (big-endian): ") + sha1));
    QVERIFY(lines.contains(QStringLiteral("MD5 (as stored): ") + storedMd5));
    QVERIFY(lines.contains(QStringLiteral("SHA-1 (as stored): ") + storedSha1));

    QVERIFY(Put(QStringLiteral("odd.ini"), "[" + md5.toUpper().toLatin1() + "]\nGoodName=Odd Demo (U) [!]\n"));
    QVERIFY(RunCli({QStringLiteral("identify"), v64}).OutLines().contains(QStringLiteral("Name: Odd Demo (U) [!]")));
    Clear();
    QVERIFY(Put(QStringLiteral("odd-swapped.dat"),
                Dat("Test - Odd (ByteSwapped)",
                    DatGame("Odd Set Demo (World)", "size=\"3356162\" sha1=\"" + storedSha1.toLatin1() + "\""))));
    QVERIFY(
        RunCli({QStringLiteral("identify"), z64}).OutLines().contains(QStringLiteral("Name: Odd Set Demo (World)")));
}

void IdentifyTest::renameSaysWhatEachFileBecame()
{
    QTemporaryDir dir;
    const std::string first = Numbered(ByteOrder::ByteSwapped, 30);
    const std::string twin = Numbered(ByteOrder::BigEndian, 31);
    QVERIFY(Put(
        QStringLiteral("names.dat"),
        Dat("Test - Names (BigEndian)", DatGame("Twin Demo (USA)", RomOf(BigEndianOf(first, ByteOrder::ByteSwapped)))
                                            + DatGame("Twin Demo (USA)", RomOf(twin)))));
    const QString a = WriteFile(dir, QStringLiteral("a.bin"), first);
    const QString b = WriteFile(dir, QStringLiteral("b.bin"), twin);
    const QString unknown = WriteFile(dir, QStringLiteral("c.bin"), Numbered(ByteOrder::BigEndian, 32));

    // One after another: the first takes the name with its own extension,
    // the second keeps its name, as its .z64 is free, and the unknown one
    // is left alone.
    const clitest::Run run = RunCli({QStringLiteral("rename"), a, b, unknown});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.ErrLines(), QStringList());
    QCOMPARE(run.OutLines(),
             (QStringList{a + QStringLiteral(": renamed to \"") + dir.filePath(QStringLiteral("Twin Demo (USA).v64"))
                              + QStringLiteral("\""),
                          b + QStringLiteral(": renamed to \"") + dir.filePath(QStringLiteral("Twin Demo (USA).z64"))
                              + QStringLiteral("\""),
                          unknown + QStringLiteral(": not in any database; not renamed")}));
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("Twin Demo (USA).v64"))) == first);
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("Twin Demo (USA).z64"))) == twin);

    // A copy of the same bytes finds its name taken: refused, and kept.
    const QString copy = WriteFile(dir, QStringLiteral("copy.bin"), twin);
    const clitest::Run refused = RunCli({QStringLiteral("rename"), copy});
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.ErrLines(),
             QStringList{QStringLiteral("cartwerk-cli: ") + copy
                         + QStringLiteral(
                             ": A file named \"Twin Demo (USA).z64\" is in the folder already; nothing was renamed.")});
    QVERIFY(ReadFile(copy) == twin);
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("Twin Demo (USA).z64"))) == twin);
    QCOMPARE(RunCli({QStringLiteral("rename")}).status, 2); // no FILE

    // A name without its folder, as a shell in that folder gives it: the
    // new name is said the same way.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("Twin Demo (USA).z64"))));
    testkit::RunOptions inTheFolder;
    inTheFolder.directory = QFile::encodeName(dir.path()).toStdString();
    const clitest::Run here = RunCli({QStringLiteral("rename"), QStringLiteral("copy.bin")}, inTheFolder);
    QCOMPARE(here.status, 0);
    QCOMPARE(here.OutLines(), QStringList{QStringLiteral("copy.bin: renamed to \"Twin Demo (USA).z64\"")});
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("Twin Demo (USA).z64"))) == twin);
}

void IdentifyTest::renameRefusesANameThatCanBeNoFileNameAndGoesOn()
{
    // A database whose name would clear the terminal of whoever lists the
    // folder, beside one whose name is fine: the one is refused with its
    // reason, the other renamed, and the name never reaches the terminal.
    QTemporaryDir dir;
    const std::string hostile = Numbered(ByteOrder::BigEndian, 40);
    const std::string fine = Numbered(ByteOrder::BigEndian, 41);
    QVERIFY(Put(QStringLiteral("hostile.ini"),
                IniEntry(hostile, "\x1B[2J\x1B[HCleared (U)") + IniEntry(fine, "Fine Demo (U)")));
    const QString a = WriteFile(dir, QStringLiteral("a.bin"), hostile);
    const QString b = WriteFile(dir, QStringLiteral("b.bin"), fine);
    const clitest::Run run = RunCli({QStringLiteral("rename"), a, b});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.ErrLines(),
             QStringList{QStringLiteral("cartwerk-cli: ") + a
                         + QStringLiteral(": The database name cannot be a file name: it holds a control character.")});
    QCOMPARE(run.OutLines(), QStringList{b + QStringLiteral(": renamed to \"")
                                         + dir.filePath(QStringLiteral("Fine Demo (U).z64")) + QStringLiteral("\"")});
    QVERIFY(!run.out.contains('\x1B') && !run.err.contains('\x1B'));
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Fine Demo (U).z64"), QStringLiteral("a.bin")}));
    QVERIFY(ReadFile(a) == hostile);
}

// Provides main, which runs the private slots in the order they are declared. The .moc include
// after it brings in the meta-object code that a Q_OBJECT class defined in a source file needs.
QTEST_MAIN(IdentifyTest)
#include "identify_test.moc"
