// Archives through the real cartwerk-cli: info, verify, strings and convert
// take an archive as each image inside it (ARCHIVE » MEMBER in their
// output), ARCHIVE::MEMBER names one, fix refuses them as the window does,
// and every bad archive is said with its cause, writing nothing.

#include "CliRun.h"
#include "testkit/HandMadeArchives.h"
#include "../common/TestBytes.h"
#include "../common/TestDatabases.h"

#include "core/files/FileError.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <filesystem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using clitest::Image;
using clitest::Packed;
using testkit::ReadFile;
using clitest::RunCli;
using clitest::Sentence;
using testkit::WriteFile;
using core::ByteOrder;
using testarchive::Packing;

namespace {

// Builds the name under which the output shows a file of an archive: archive set.zip and member
// a.z64 give "set.zip » a.z64". The member is decoded as UTF-8, so a test whose member name holds
// other bytes passes the escaped form that is printed, such as a\x0Aline.z64.
QString Member(const QString& archive, const char* member)
{
    return archive + QStringLiteral(" \u00BB ") + QString::fromUtf8(member);
}

} // namespace

// Qt Test calls initTestCase first and then the other private slots in the order they are
// declared. The tests share dir_ and the archive set_, which they only read; a test that converts,
// or that compares a whole directory listing, makes a temporary directory of its own. Each check
// returns from the test function when it fails, so the lines after it rely on it.
class ArchiveCliTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void infoAndVerifyTellEachImageOfAnArchive();
    void oneFileOfAnArchiveIsNamedWithTwoColons();
    void stringsReadsTheOneImageOrTheOneNamed();
    void convertWritesEachImageBesideTheArchive();
    void fixRefusesEveryImageInsideAnArchive();
    void identifyTellsEachImageAndRenameRefusesThem();
    void eachBadArchiveIsSaidAndNothingWritten();
    void everyKindOfArchiveStandsForItsImages();
    void outputsAreNamedByTheMembersOwnBytes();
    void aSecondImageOfTheSameOutputIsNamedWhenSkipped();
    void aZipWhoseFirstFileIsDamagedWritesNoOutputAtAll();
    void manyImagesOfOneArchiveAreReadOnOnePass();

private:
    // Holds set_ and the extra inputs of the tests that write no output. File names in it have to
    // stay distinct across those tests, since it lives as long as the test object.
    QTemporaryDir dir_;
    // The full path of the archive, which also starts the names expected in the output. Several
    // tests count on its two images and on their order.
    QString set_; // a.z64 (right), notes.txt, b.n64 (wrong)
};

void ArchiveCliTest::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the other test functions, so none of them
    // runs without its directory and archive.
    QVERIFY(dir_.isValid());
    // The two images differ in byte order and in check code, so one archive gives verify both
    // answers. The words between them must never be counted as an image.
    set_ = WriteFile(dir_, QStringLiteral("set.zip"),
                     Packed(Packing::ZipDeflate, {{"a.z64", Image(ByteOrder::BigEndian, true)},
                                                  {"notes.txt", "no image\n"},
                                                  {"b.n64", Image(ByteOrder::LittleEndian, false)}}));
}

// Checks the text and JSON forms of info, then verify, on one archive of two images. Plain files
// and an archive without images stand around it, to show that expanding an archive keeps the order
// of the arguments.
void ArchiveCliTest::infoAndVerifyTellEachImageOfAnArchive()
{
    const QString plain = WriteFile(dir_, QStringLiteral("plain.z64"), Image(ByteOrder::BigEndian, true));
    const QString none =
        WriteFile(dir_, QStringLiteral("none.7z"), Packed(Packing::SevenZip, {{"notes.txt", "words"}}));

    // Each image in the archive's order, between the files around it.
    const clitest::Run text = RunCli({QStringLiteral("info"), QStringLiteral("--no-hash"), plain, set_, none});
    QCOMPARE(text.status, 0);
    // Comparing the whole list fixes order and number at once: three arguments give four entries,
    // because set_ counts for two, and notes.txt gets none.
    QCOMPARE(text.OutLines().filter(QStringLiteral("File: ")),
             (QStringList{QStringLiteral("File: ") + plain, QStringLiteral("File: ") + Member(set_, "a.z64"),
                          QStringLiteral("File: ") + Member(set_, "b.n64"), QStringLiteral("File: ") + none}));
    QVERIFY(text.OutLines().contains(QStringLiteral("Byte order: little-endian (.n64)")));
    QVERIFY(text.OutLines().contains(QStringLiteral("Byte order: 7z archive"))); // an archive of none is itself

    // The JSON says where each image is packed; its hashes are the image's.
    const clitest::Run json = RunCli({QStringLiteral("info"), QStringLiteral("--json"), set_, plain});
    QCOMPARE(json.status, 0);
    const QJsonArray array = QJsonDocument::fromJson(json.out).array();
    // set_ comes first here, so the entries are a.z64 at 0, b.n64 at 1 and plain.z64 at 2. The
    // indexes below depend on that.
    QCOMPARE(array.size(), 3);
    const QJsonObject b = array[1].toObject();
    QCOMPARE(b.value(QStringLiteral("path")).toString(), Member(set_, "b.n64"));
    // The whole object is compared, so a key added to "packed" fails this check too.
    QCOMPARE(b.value(QStringLiteral("packed")).toObject(),
             (QJsonObject{{QStringLiteral("archive"), set_},
                          {QStringLiteral("kind"), QStringLiteral("zip")},
                          {QStringLiteral("member"), QStringLiteral("b.n64")}}));
    // QJsonValue() is JSON null, while a key that is absent reads as undefined and does not equal
    // it. The key "archive" must therefore be there and be null for an image inside an archive.
    QCOMPARE(b.value(QStringLiteral("archive")), QJsonValue());
    // The size is that of the unpacked image, 2 << 20 = 2097152 bytes, not what it takes up in the
    // zip.
    QCOMPARE(b.value(QStringLiteral("size")).toInteger(), 2 << 20);
    // a.z64 and plain.z64 are made by the same call and hold the same bytes, so equal hashes show
    // that the unpacked image is hashed and not the zip.
    QCOMPARE(array[0].toObject().value(QStringLiteral("md5")), array[2].toObject().value(QStringLiteral("md5")));
    QVERIFY(array[2].toObject().value(QStringLiteral("packed")).isNull());

    const clitest::Run verify = RunCli({QStringLiteral("verify"), set_});
    // One wrong image is enough for status 1, although the first one is right.
    QCOMPARE(verify.status, 1);
    QCOMPARE(
        verify.OutLines(),
        (QStringList{Member(set_, "a.z64") + QStringLiteral(": ok (31E282B9 BA271CE1, as the 6102 computes it)"),
                     Member(set_, "b.n64")
                         + QStringLiteral(": wrong (stored 00000000 00000000, the 6102 computes 31E282B9 BA271CE1)")}));
}

// Covers how an argument with "::" is split: a member that is an image, one that is not, one the
// archive does not hold, and names that contain "::" themselves.
void ArchiveCliTest::oneFileOfAnArchiveIsNamedWithTwoColons()
{
    const clitest::Run one = RunCli({QStringLiteral("verify"), set_ + QStringLiteral("::b.n64")});
    // Only the named image is told; a.z64, which set_ alone would bring up as well, gets no line.
    QCOMPARE(one.OutLines().size(), 1);
    QVERIFY(one.OutLines().first().startsWith(Member(set_, "b.n64") + QStringLiteral(": wrong")));
    // Any file of it, image or not; a name it does not hold is no file.
    const clitest::Run words =
        RunCli({QStringLiteral("info"), QStringLiteral("--no-hash"), set_ + QStringLiteral("::notes.txt")});
    QCOMPARE(words.status, 0);
    QCOMPARE(words.OutLines().value(0), QStringLiteral("File: ") + Member(set_, "notes.txt"));
    const clitest::Run missing =
        RunCli({QStringLiteral("info"), set_ + QStringLiteral("::c.z64"), set_ + QStringLiteral("::a.z64")});
    // The missing member sets the status to 2 but does not stop the run: the second argument is
    // still told on standard output.
    QCOMPARE(missing.status, 2);
    QCOMPARE(missing.ErrLines(), QStringList{QStringLiteral("cartwerk-cli: ") + Member(set_, "c.z64")
                                             + QStringLiteral(": File not found.")});
    QCOMPARE(missing.OutLines().value(0), QStringLiteral("File: ") + Member(set_, "a.z64"));

    // A file that is called so is that file, and the first "::" that
    // follows a file splits the argument.
    const QString odd = WriteFile(dir_, QStringLiteral("odd::name.z64"), Image(ByteOrder::BigEndian, true));
    // The argument as a whole is tried as a file first. Split at once, it would look for an
    // archive called "odd" in that directory.
    QCOMPARE(RunCli({QStringLiteral("verify"), odd}).OutLines().value(0),
             odd + QStringLiteral(": ok (31E282B9 BA271CE1, as the 6102 computes it)"));
    QDir(dir_.path()).mkdir(QStringLiteral("in"));
    const QString deep = WriteFile(dir_, QStringLiteral("in/deep.zip"),
                                   Packed(Packing::ZipDeflate, {{"disc::1.z64", Image(ByteOrder::BigEndian, true)}}));
    // The argument ends in deep.zip::disc::1.z64. Cutting at the first "::" leaves deep.zip, which
    // is a file, so all the rest, disc::1.z64, is the member's name.
    QCOMPARE(RunCli({QStringLiteral("verify"), deep + QStringLiteral("::disc::1.z64")}).OutLines().value(0),
             Member(deep, "disc::1.z64") + QStringLiteral(": ok (31E282B9 BA271CE1, as the 6102 computes it)"));
}

// Unlike info and verify, strings reads a single image. An archive with exactly one needs no
// member name, one with several is refused with a hint, and one with none gets its own sentence.
void ArchiveCliTest::stringsReadsTheOneImageOrTheOneNamed()
{
    const std::string image = Image(ByteOrder::LittleEndian, true);
    const QString plain = WriteFile(dir_, QStringLiteral("words.n64"), image);
    const QString one =
        WriteFile(dir_, QStringLiteral("one.7z"), Packed(Packing::SevenZip, {{"notes.txt", "x"}, {"w.n64", image}}));
    const clitest::Run expected = RunCli({QStringLiteral("strings"), plain});
    QCOMPARE(expected.status, 0);
    // The title can be read only once the little-endian words are turned round, since the file
    // stores CART as TRAC. This also keeps the comparisons below from passing on two empty
    // outputs.
    QVERIFY(expected.OutLines().contains(QStringLiteral("32 : CARTWERK DEMO       ")));
    // The raw bytes are compared, so the output may hold nothing that depends on the file's name
    // or on the archive.
    QCOMPARE(RunCli({QStringLiteral("strings"), one}).out, expected.out);
    QCOMPARE(RunCli({QStringLiteral("strings"), one + QStringLiteral("::w.n64")}).out, expected.out);

    const clitest::Run several = RunCli({QStringLiteral("strings"), set_});
    QCOMPARE(several.status, 2);
    QCOMPARE(several.out, QByteArray());
    QCOMPARE(several.ErrLines(),
             QStringList{QStringLiteral("cartwerk-cli: ") + set_ + QStringLiteral(": ")
                         + Sentence(core::FileCause::SeveralImages) + QStringLiteral(" Name one as ARCHIVE::MEMBER.")});
    const QString none = WriteFile(dir_, QStringLiteral("none.zip"), clitest::ZipOfNoImage());
    QCOMPARE(RunCli({QStringLiteral("strings"), none}).ErrLines(),
             QStringList{QStringLiteral("cartwerk-cli: ") + none + QStringLiteral(": ")
                         + Sentence(core::FileCause::NoImageInArchive)});
}

// Follows one archive through four conversions in the same directory. The steps build on each
// other: the second needs the outputs of the first, and the last needs the third to have written
// nothing.
void ArchiveCliTest::convertWritesEachImageBesideTheArchive()
{
    QTemporaryDir dir;
    const std::string a = Image(ByteOrder::BigEndian, true);
    const std::string b = Image(ByteOrder::LittleEndian, false);
    const QString archive =
        WriteFile(dir, QStringLiteral("set.7z"), Packed(Packing::SevenZip, {{"roms/a.z64", a}, {"roms/b.n64", b}}));
    const clitest::Run run =
        RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), archive});
    QCOMPARE(run.status, 0);
    // The member's folder is dropped, so roms/a.z64 becomes a.v64 next to the archive.
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("a.v64"))) == testbytes::Swapped(a));
    // b is turned to big-endian before its bytes are swapped. Its first word, stored as 40 12 37
    // 80, becomes 80 37 12 40 and is written as 37 80 40 12.
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("b.v64")))
            == testbytes::Swapped(testbytes::BigEndianOf(b, ByteOrder::LittleEndian)));

    // An existing output is kept unless --force; -o names one image only.
    const clitest::Run again =
        RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), archive});
    QCOMPARE(again.status, 2);
    // One line for each image: the first output that exists does not keep the second from being
    // tried and told.
    QCOMPARE(again.ErrLines().size(), 2);
    const QString out = dir.filePath(QStringLiteral("chosen.z64"));
    const clitest::Run named = RunCli(
        {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("z64"), QStringLiteral("-o"), out, archive});
    QCOMPARE(named.status, 2);
    QVERIFY(named.err.contains("-o names the output of one image only"));
    // No --force is given, so status 0 also shows that the refused run before it left no
    // chosen.z64 behind.
    QCOMPARE(RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("z64"), QStringLiteral("-o"),
                     out, archive + QStringLiteral("::roms/b.n64")})
                 .status,
             0);
    QVERIFY(ReadFile(out) == testbytes::BigEndianOf(b, ByteOrder::LittleEndian));
    // QDir::Hidden is in the filter so that a leftover temporary file with a leading dot would
    // show up in the list as well.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("a.v64"), QStringLiteral("b.v64"), QStringLiteral("chosen.z64"),
                          QStringLiteral("set.7z")}));
}

void ArchiveCliTest::fixRefusesEveryImageInsideAnArchive()
{
    const std::string before = ReadFile(set_);
    // The dry run is refused with the same lines as the real one, so it does not promise a change
    // that could not be made.
    for (const bool dry : {true, false}) {
        const clitest::Run run = clitest::RunFix(set_, dry);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        const QString said = QStringLiteral(": ") + Sentence(core::FileCause::InsideArchive);
        QCOMPARE(run.ErrLines(), (QStringList{QStringLiteral("cartwerk-cli: ") + Member(set_, "a.z64") + said,
                                              QStringLiteral("cartwerk-cli: ") + Member(set_, "b.n64") + said}));
    }
    // Naming a single member does not get round the refusal.
    QCOMPARE(clitest::RunFix(set_ + QStringLiteral("::b.n64"), false).status, 2);
    QVERIFY(ReadFile(set_) == before);
}

void ArchiveCliTest::identifyTellsEachImageAndRenameRefusesThem()
{
    const std::string before = ReadFile(set_);
    // The entry is made from the same image as a.z64. b.n64 has a zero check code, so it is
    // another image even when both are put in the same byte order.
    QVERIFY(testdatabases::Put(QStringLiteral("mine.ini"),
                               testdatabases::IniEntry(Image(ByteOrder::BigEndian, true), "Packed Demo (U) [!]")));
    const clitest::Run identify = RunCli({QStringLiteral("identify"), set_});
    QCOMPARE(identify.status, 1); // the second image is in no database
    const QStringList lines = identify.OutLines();
    const qsizetype second = lines.indexOf(QStringLiteral("File: ") + Member(set_, "b.n64"));
    QCOMPARE(lines.value(0), QStringLiteral("File: ") + Member(set_, "a.z64"));
    // indexOf gives -1 when the line is absent, and mid(0, -1) would then return the whole list.
    // This check has to come before the lines are divided between the two images.
    QVERIFY(second > 0);
    QVERIFY(!lines.mid(0, second).filter(QStringLiteral("Packed Demo (U) [!]")).isEmpty());
    QVERIFY(lines.mid(second).filter(QStringLiteral("Packed Demo")).isEmpty());

    const clitest::Run rename = RunCli({QStringLiteral("rename"), set_});
    QCOMPARE(rename.status, 2);
    const QString said = QStringLiteral(": ") + Sentence(core::FileCause::InsideArchive);
    QCOMPARE(rename.ErrLines(), (QStringList{QStringLiteral("cartwerk-cli: ") + Member(set_, "a.z64") + said,
                                             QStringLiteral("cartwerk-cli: ") + Member(set_, "b.n64") + said}));
    QVERIFY(ReadFile(set_) == before);
    // The database was put in place without naming a directory of this test, so it is taken away
    // here and later tests do not find the entry.
    testdatabases::Clear();
}

// Runs three commands on each bad archive and expects the same single line from all of them. A
// file written earlier stands in as the target of convert, to show that a failure leaves it as it
// was.
void ArchiveCliTest::eachBadArchiveIsSaidAndNothingWritten()
{
    for (const testarchive::BadArchive& bad :
         testarchive::BadArchives(testarchive::ImagePackingPoorly("BAD DEMO", 2u << 20))) {
        // A new directory for each archive keeps the count of files at the end of the loop exact.
        QTemporaryDir dir;
        const QString path =
            WriteFile(dir, QString::fromStdString(bad.name), std::string(bad.bytes.begin(), bad.bytes.end()));
        const QString earlier = WriteFile(dir, QStringLiteral("earlier.z64"), "earlier");
        // Named as the file inside, or the archive where it cannot be listed.
        const QString name = bad.member.empty() ? path : Member(path, bad.member.c_str());
        const QString said = QStringLiteral("cartwerk-cli: ") + name + QStringLiteral(": ") + Sentence(bad.cause);
        // convert gets --force and an existing output, so nothing but the failure itself can be
        // what keeps earlier.z64 from being replaced.
        const QStringList commands[] = {
            {QStringLiteral("info"), path},
            {QStringLiteral("strings"), path},
            {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("z64"), QStringLiteral("--force"),
             QStringLiteral("-o"), earlier, path},
        };
        for (const QStringList& command : commands) {
            const clitest::Run run = RunCli(command);
            // The loops run inside one test function, so the message has to say which archive and
            // which command failed.
            QVERIFY2(run.status == 2,
                     qPrintable(QString::fromLatin1(bad.what) + QStringLiteral(": ") + command.first()));
            // The list must hold exactly one line: the cause is said once, even if the damage
            // shows up in more than one step of the command.
            QVERIFY2(run.ErrLines() == QStringList{said},
                     qPrintable(QString::fromLatin1(bad.what) + QStringLiteral(": ") + QString::fromUtf8(run.err)));
            // info reads a file damaged late whole for its hashes, and says
            // nothing else of it; strings has listed the lines before the
            // damage by then, as it does for any file that fails midway.
            if (command.first() == QStringLiteral("info"))
                QCOMPARE(run.out, QByteArray());
        }
        QVERIFY(ReadFile(earlier) == "earlier");
        // The two files are the archive and earlier.z64; hidden ones are counted, so a partial
        // output would make it three.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

void ArchiveCliTest::everyKindOfArchiveStandsForItsImages()
{
    // tar, tar in each stream, a stream of one file, rar 4 and 5: each is
    // its image, and strings reads it as it reads the file itself.
    QTemporaryDir dir;
    const std::string image = Image(ByteOrder::LittleEndian, true);
    const clitest::Run plain = RunCli({QStringLiteral("strings"), WriteFile(dir, QStringLiteral("plain.n64"), image)});
    QVERIFY(plain.OutLines().contains(QStringLiteral("32 : CARTWERK DEMO       ")));
    const testarchive::Bytes bytes(image.begin(), image.end());
    const std::vector<testarchive::Member> members = {{"notes.txt", {'w', 'o', 'r', 'd', 's'}},
                                                      {"roms/GAME.n64", bytes}};
    // kind is the outermost format, so set.tar.gz is "gzip" and not "tar". A stream of one file
    // takes its member name from the archive's own name: GAME.n64.xz gives GAME.n64, although the
    // entry was packed as "x".
    const struct {
        const char* name;
        testarchive::Bytes archive;
        const char* member;
        const char* kind;
    } cases[] = {
        {"set.tar", testarchive::Pack(Packing::Tar, members), "roms/GAME.n64", "tar"},
        {"set.tar.gz", testarchive::Pack(Packing::TarGzip, members), "roms/GAME.n64", "gzip"},
        {"set.tar.xz", testarchive::Pack(Packing::TarXz, members), "roms/GAME.n64", "xz"},
        {"set.tar.bz2", testarchive::Pack(Packing::TarBzip2, members), "roms/GAME.n64", "bzip2"},
        {"set.tar.zst", testarchive::Pack(Packing::TarZstd, members), "roms/GAME.n64", "zstd"},
        {"GAME.n64.xz", testarchive::Pack(Packing::Xz, {{"x", bytes}}), "GAME.n64", "xz"},
        {"GAME.n64.bz2", testarchive::Pack(Packing::Bzip2, {{"x", bytes}}), "GAME.n64", "bzip2"},
        {"GAME.n64.zst", testarchive::Pack(Packing::Zstd, {{"x", bytes}}), "GAME.n64", "zstd"},
        {"set5.rar", testarchive::Rar5Stored(members), "roms/GAME.n64", "rar"},
        {"set4.rar", testarchive::Rar4Stored(members), "roms/GAME.n64", "rar"},
    };
    for (const auto& c : cases) {
        const QString path =
            WriteFile(dir, QString::fromLatin1(c.name), std::string(c.archive.begin(), c.archive.end()));
        const clitest::Run strings = RunCli({QStringLiteral("strings"), path});
        QVERIFY2(strings.status == 0 && strings.out == plain.out, c.name);
        const clitest::Run info = RunCli({QStringLiteral("info"), QStringLiteral("--json"), path});
        QCOMPARE(info.status, 0);
        const QJsonObject object = QJsonDocument::fromJson(info.out).array().at(0).toObject();
        QCOMPARE(object.value(QStringLiteral("path")).toString(), Member(path, c.member));
        QCOMPARE(object.value(QStringLiteral("packed")).toObject().value(QStringLiteral("kind")).toString(),
                 QString::fromLatin1(c.kind));
        // The plain file is hashed by the same command, so no hash has to be written down here and
        // the two sides cannot drift apart.
        QCOMPARE(object.value(QStringLiteral("md5")),
                 QJsonDocument::fromJson(RunCli({QStringLiteral("info"), QStringLiteral("--json"),
                                                 dir.filePath(QStringLiteral("plain.n64"))})
                                             .out)
                     .array()
                     .at(0)
                     .toObject()
                     .value(QStringLiteral("md5")));
    }
}

void ArchiveCliTest::outputsAreNamedByTheMembersOwnBytes()
{
    // A name's escaped form is for showing only: the outputs take the
    // member's own bytes, a control character as '_', and the text printed
    // stays valid UTF-8 whatever the names hold.
    QTemporaryDir dir;
    const std::string image = Image(ByteOrder::BigEndian, true);
    const testarchive::Bytes bytes(image.begin(), image.end());
    const testarchive::Bytes zip = testarchive::ZipByHand({
        testarchive::StoredEntry("a\nline.z64", bytes),
        testarchive::StoredEntry("b\nline.z64", bytes),
        testarchive::StoredEntry("bad\xFF.z64", bytes, 0x0800),
        testarchive::StoredEntry("cp\x81.z64", bytes),
        testarchive::StoredEntry("a::b.z64", bytes),
    });
    const QString archive = WriteFile(dir, QStringLiteral("names.zip"), std::string(zip.begin(), zip.end()));
    const clitest::Run info = RunCli({QStringLiteral("info"), QStringLiteral("--no-hash"), archive});
    QCOMPARE(info.status, 0);
    // fromUtf8 puts U+FFFD in place of bytes it cannot decode, so text that is not valid UTF-8
    // would come back from the round trip with other bytes.
    QVERIFY(QString::fromUtf8(info.out).toUtf8() == info.out); // valid UTF-8
    QCOMPARE(info.OutLines().filter(QStringLiteral("File: ")),
             (QStringList{QStringLiteral("File: ") + Member(archive, "a\\x0Aline.z64"),
                          QStringLiteral("File: ") + Member(archive, "b\\x0Aline.z64"),
                          QStringLiteral("File: ") + Member(archive, "bad\\xFF.z64"),
                          QStringLiteral("File: ") + Member(archive, "cp\\x81.z64"),
                          QStringLiteral("File: ") + Member(archive, "a::b.z64")}));
    const clitest::Run convert =
        RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), archive});
    QCOMPARE(convert.status, 0);
    std::vector<std::string> written;
    // The directory is read through std::filesystem because the names are compared as bytes; a
    // QString could not hold bad\xFF.v64 unchanged.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path().toStdString()))
        written.push_back(entry.path().filename().string());
    // The iterator promises no order. Sorted by bytes, "a::b" comes before "a_line" and "b_line"
    // before "bad", as the expected list has them.
    std::sort(written.begin(), written.end());
    QVERIFY(written
            == (std::vector<std::string>{"a::b.v64", "a_line.v64", "b_line.v64", "bad\xFF.v64", "cp\x81.v64",
                                         "names.zip"}));
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("a_line.v64"))) == testbytes::Swapped(image));
}

// us/GAME.z64 and eu/GAME.n64 lose their folders and endings and would both become GAME.v64. The
// first in the archive's order gets the name.
void ArchiveCliTest::aSecondImageOfTheSameOutputIsNamedWhenSkipped()
{
    QTemporaryDir dir;
    const std::string a = Image(ByteOrder::BigEndian, true);
    const std::string b = Image(ByteOrder::LittleEndian, false);
    const QString archive = WriteFile(dir, QStringLiteral("set.zip"),
                                      Packed(Packing::ZipDeflate, {{"us/GAME.z64", a}, {"eu/GAME.n64", b}}));
    const clitest::Run run =
        RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), archive});
    QCOMPARE(run.status, 2);
    // The image skipped, and the output that an earlier one wrote.
    QCOMPARE(run.ErrLines(),
             QStringList{QStringLiteral("cartwerk-cli: ") + Member(archive, "eu/GAME.n64")
                         + QStringLiteral(": An earlier FILE of this command was written to ")
                         + dir.filePath(QStringLiteral("GAME.v64")) + QStringLiteral("; nothing was written.")});
    // The two images differ in their check codes, so equality with the first shows that the second
    // did not overwrite it.
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("GAME.v64"))) == testbytes::Swapped(a));
}

// The damage lies in the first file and the second is a different image, so an output of either
// one could be told from the listing alone.
void ArchiveCliTest::aZipWhoseFirstFileIsDamagedWritesNoOutputAtAll()
{
    const testbytes::Bytes first = testarchive::ImagePackingPoorly("FIRST DEMO", 2u << 20, 1);
    const testbytes::Bytes second = testarchive::ImagePackingPoorly("SECOND DEMO", 2u << 20, 2);
    for (const testarchive::FirstDamaged& damaged : testarchive::FirstFileDamaged(first, second)) {
        QTemporaryDir dir;
        const QString archive =
            WriteFile(dir, QStringLiteral("set.zip"), std::string(damaged.zip.begin(), damaged.zip.end()));
        const clitest::Run run =
            RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), archive});
        QVERIFY2(run.status == 2, damaged.what);
        // Damage ends the pass: the second image is not written either.
        QCOMPARE(run.ErrLines(), QStringList{QStringLiteral("cartwerk-cli: ") + Member(archive, "a.z64")
                                             + QStringLiteral(": ") + Sentence(core::FileCause::ArchiveDamaged)});
        // The archive alone may remain: no a.v64 cut short, no b.v64 and no hidden temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("set.zip")});
    }
}

void ArchiveCliTest::manyImagesOfOneArchiveAreReadOnOnePass()
{
    // Each image was reached by walking the archive from its first entry:
    // 3,000 images took some 40 s. On one pass they take well under one.
    QTemporaryDir dir;
    std::vector<testarchive::ZipEntry> entries;
    // The image is only 1000 bytes, but its first word is that of a big-endian image, which is
    // enough for info to list it. All 3,000 together stay near 3 MB, so the time goes into
    // reaching the entries.
    testarchive::Bytes image(1000, 0xA5);
    std::copy_n("\x80\x37\x12\x40", 4, image.begin());
    for (int i = 0; i < 3000; ++i) {
        char name[32];
        // Four digits with leading zeros give g0000.z64 to g2999.z64, each name once and well
        // within the buffer.
        std::snprintf(name, sizeof name, "g%04d.z64", i);
        entries.push_back(testarchive::StoredEntry(name, image));
    }
    const testarchive::Bytes zip = testarchive::ZipByHand(entries);
    const QString archive = WriteFile(dir, QStringLiteral("many.zip"), std::string(zip.begin(), zip.end()));
    QElapsedTimer clock;
    // Started after the zip is built and written, so only the program's own run is timed.
    clock.start();
    const clitest::Run run = RunCli({QStringLiteral("info"), QStringLiteral("--no-hash"), archive});
    const qint64 took = clock.elapsed();
    QCOMPARE(run.status, 0);
    QCOMPARE(run.OutLines().filter(QStringLiteral("File: ")).size(), 3000);
    // The limit of 10 s leaves a slow machine ample room over one pass, yet a walk from the first
    // entry for each image would exceed it. RunCli itself waits two minutes, so such a run would
    // end and fail here with its time.
    QVERIFY2(took < 10000, qPrintable(QString::number(took) + QStringLiteral(" ms")));
}

// The class is declared in a .cpp file, so the code moc generates for its slots has to be included
// below, where the class is already complete.
QTEST_MAIN(ArchiveCliTest)
#include "archive_cli_test.moc"
