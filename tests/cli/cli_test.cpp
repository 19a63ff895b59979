// cartwerk-cli info, verify and fix through the real executable, as a
// script runs them: every kind of file, in every byte order, the exit
// statuses, the JSON's keys and types, and fix writing exactly the eight
// bytes or nothing.

#include "CliRun.h"
#include "../common/LockHolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>
#include <zlib.h>

using clitest::Image;
using clitest::JsonOf;
using testkit::ReadFile;
using clitest::RunCli;
using testkit::WriteFile;
using core::ByteOrder;

namespace {

// Lower-case digits with no separator, the form infoJsonHasEveryKeyOfItsType demands of each hash
// in the JSON.
QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

// The hashes of a file's big-endian form, as md5sum, sha1sum and the dump
// databases' CRC-32 print them.
QJsonObject HashesOf(const std::string& bigEndian)
{
    // fromStdString copies by length, so zero bytes inside an image are hashed too and do not end
    // it.
    const QByteArray bytes = QByteArray::fromStdString(bigEndian);
    // zlib takes the length as a 32-bit uInt, which the images of a few MiB here fit easily. For
    // an empty file the sum stays at its start value, so the expected text is 00000000.
    const uLong crc =
        ::crc32(0L, reinterpret_cast<const Bytef*>(bigEndian.data()), static_cast<uInt>(bigEndian.size()));
    // The keys are spelled as in the JSON, because the tests look the values up by these keys and
    // also compare this whole object with as_stored. The CRC is filled with zeros to eight digits,
    // so a small value keeps its leading zeros.
    return {
        {QStringLiteral("crc32"), QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0'))},
        {QStringLiteral("md5"), Hex(QCryptographicHash::hash(bytes, QCryptographicHash::Md5))},
        {QStringLiteral("sha1"), Hex(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1))},
    };
}

// The pair a 6102 computes over a short big-endian image, reckoned the plain
// way over the image padded with zeros to the sum's end.
QString PaddedPair(const std::string& bigEndian)
{
    // 0x101000 is 0x1000 bytes before the summed part plus the 0x100000 bytes that are summed. A
    // demo of 237 KiB ends at 0x3B400, so all from there on counts as zero. The resize would cut a
    // longer image, so this is for images no longer than that.
    testbytes::Bytes padded(bigEndian.begin(), bigEndian.end());
    padded.resize(0x101000, 0);
    const core::CheckPair pair = testbytes::PlainCheckCode(padded, testbytes::Plain6102, 0x100000);
    // Two words of eight upper-case digits with a space between, as the text output prints a pair.
    // Demo turns the same text back into bytes, so the form serves both uses.
    return QStringLiteral("%1 %2")
        .arg(pair.first, 8, 16, QLatin1Char('0'))
        .arg(pair.second, 8, 16, QLatin1Char('0'))
        .toUpper();
}

// A demo of 237 KB, as real ones are, with the padded pair stored or none.
std::string Demo(ByteOrder order, bool rightCheckCode)
{
    // 237u << 10 is 242688 bytes, well short of the sum's end at 0x101000. The pair is left unset
    // here, and the big-endian form is built first because PaddedPair reckons over that form.
    const std::string wrong = Image(ByteOrder::BigEndian, false, 237u << 10);
    std::string bigEndian = wrong;
    if (rightCheckCode) {
        // fromHex skips characters that are no hex digits, so the space between the two words
        // drops out and the sixteen digits give exactly eight bytes.
        const QByteArray pair = QByteArray::fromHex(PaddedPair(wrong).toLatin1());
        // Eight bytes replace eight, so the demo keeps its length. The pair goes in before the
        // conversion below, which then turns it with the rest of the file into the order asked
        // for.
        bigEndian.replace(core::CheckCodeStart, 8, pair.toStdString());
    }
    const testbytes::Bytes bytes(bigEndian.begin(), bigEndian.end());
    const testbytes::Bytes stored = testbytes::InOrder(bytes, order);
    return std::string(stored.begin(), stored.end());
}

} // namespace

// Qt Test runs initTestCase first and then the other slots in the order declared; the slot ending
// in _data feeds its rows to the slot of the same name. Nearly every check starts the executable
// and compares its exit status, standard output and standard error, and the file's bytes where
// they matter. The test functions share only dir_, and each writes the files it reads, so one can
// be run alone.
class CliTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void infoTellsEveryKindOfFile_data();
    void infoTellsEveryKindOfFile();
    void infoJsonHasEveryKeyOfItsType();
    void unreadableFilesAreSaidAndTheOthersStillTold();
    void verifyTellsOkWrongOrUnknownWithTheReason();
    void fixWritesTheEightBytesInTheFilesOrder();
    void fixRefusesWhatTheWindowRefusesAndWritesNothing();
    void usageMistakesHelpAndVersion();
    void everyOptionIsInTheManualAndTheCompletion();

private:
    // One folder for all test functions, removed with its contents when the object is destroyed.
    // Names such as words.txt and packed.zip are used by more than one function, so each writes
    // its own bytes before it runs a command on them.
    QTemporaryDir dir_;
};

// When this check fails, Qt Test runs none of the other functions, so no test goes on with paths
// in a folder that was never made.
void CliTest::initTestCase() { QVERIFY(dir_.isValid()); }

void CliTest::infoTellsEveryKindOfFile_data()
{
    // QFETCH finds a column by its name and type, and the row helper below streams its values in
    // this order. A column added or moved here has to change in all three places.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("byteOrder"); // the JSON's
    QTest::addColumn<QString>("bootChip");
    QTest::addColumn<QString>("status");    // the check code's
    QTest::addColumn<QString>("orderLine"); // the text's
    QTest::addColumn<bool>("asStored");     // hashed a second time as stored

    // The row's name is also the file's name, so the extension is part of the case: named.v64
    // holds big-endian bytes, and the output must follow the bytes and only remark on the name.
    const auto row = [](const char* name, const std::string& bytes, const char* order, const char* chip,
                        const char* status, const char* line, bool asStored) {
        QTest::newRow(name) << QString::fromLatin1(name) << QByteArray::fromStdString(bytes)
                            << QString::fromLatin1(order) << QString::fromLatin1(chip) << QString::fromLatin1(status)
                            << QString::fromUtf8(line) << asStored;
    };
    // A big-endian file is already in the form that is hashed, so a second set of hashes would
    // repeat the first; that is why asStored is false here and true for the two other orders.
    row("right.z64", Image(ByteOrder::BigEndian, true), "z64", "6102", "ok", "big-endian (.z64)", false);
    row("wrong.v64", Image(ByteOrder::ByteSwapped, false), "v64", "6102", "wrong", "byte-swapped (.v64)", true);
    row("right.n64", Image(ByteOrder::LittleEndian, true), "n64", "6102", "ok", "little-endian (.n64)", true);
    row("named.v64", Image(ByteOrder::BigEndian, true), "z64", "6102", "ok", "big-endian (.z64); the name says .v64",
        false);
    // Odd sizes: one byte past a MiB boundary, a byte short of the sum.
    row("odd.z64", Image(ByteOrder::BigEndian, true, (2u << 20) + 1), "z64", "6102", "ok", "big-endian (.z64)", false);
    // 0x101003 is three bytes past the sum's end at 0x101000 and an odd length, so the last byte
    // has no partner to be swapped with. The check code must come out right all the same.
    row("odd.v64", Image(ByteOrder::ByteSwapped, true, 0x101003), "v64", "6102", "ok", "byte-swapped (.v64)", true);
    // One byte short of 0x101000. The status is still wrong and not unknown, since a short image
    // is counted with zeros up to the sum's end.
    row("short.z64", Image(ByteOrder::BigEndian, false, 0x100FFF), "z64", "6102", "wrong", "big-endian (.z64)", false);
    // Three bytes are too few to tell the order from. The file is then read as byte-swapped, so
    // its hashed form differs from the stored one and as_stored is expected as well.
    row("tiny.z64", std::string("\x80\x37\x12", 3), "unknown", "unknown", "unknown",
        "unknown; read as byte-swapped; the name says .z64", true);
    row("empty.n64", std::string(), "unknown", "unknown", "unknown",
        "unknown; read as byte-swapped; the name says .n64", true);
    row("notes.txt", std::string("no image, only words\n"), "unknown", "unknown", "unknown",
        "unknown; read as byte-swapped", true);
    // The name claims an image but the content is an archive. No order is read from it, so the
    // line names the archive alone, without a word on the extension, and there is no second set of
    // hashes.
    row("packed.z64", clitest::ZipOfNoImage(), "unknown", "unknown", "unknown", "zip archive", false);
    // The first four bytes are wiped and the boot code is left. The JSON's byte_order stays
    // unknown, yet the order is found from the boot code, so the chip and the check code are still
    // told. The extension .rom stands for no order, so nothing is said of the name.
    std::string wiped = Image(ByteOrder::LittleEndian, true);
    wiped.replace(0, 4, std::string(4, '\0'));
    row("wiped.rom", wiped, "unknown", "6102", "ok", "unknown; little-endian by its boot code", true);
}

void CliTest::infoTellsEveryKindOfFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, byteOrder);
    QFETCH(QString, bootChip);
    QFETCH(QString, status);
    QFETCH(QString, orderLine);
    QFETCH(bool, asStored);
    const std::string stored = bytes.toStdString();
    const QString path = WriteFile(dir_, name, stored);

    // info reports and does not judge: the status is 0 for rows with a wrong or unknown check code
    // too, and nothing may appear on standard error.
    const clitest::Run json = RunCli({QStringLiteral("info"), QStringLiteral("--json"), path});
    QCOMPARE(json.status, 0);
    QCOMPARE(json.err, QByteArray());
    const QJsonArray array = JsonOf(json);
    QCOMPARE(array.size(), 1);
    const QJsonObject info = array.first().toObject();
    QCOMPARE(info.value(QStringLiteral("path")).toString(), path);
    QCOMPARE(info.value(QStringLiteral("size")).toInteger(), static_cast<qint64>(stored.size()));
    QCOMPARE(info.value(QStringLiteral("byte_order")).toString(), byteOrder);
    QCOMPARE(info.value(QStringLiteral("boot_chip")).toString(), bootChip);
    QCOMPARE(info.value(QStringLiteral("check_code")).toObject().value(QStringLiteral("status")).toString(), status);

    // The hashes are of the big-endian form, as the order read takes it.
    const core::CartridgeImage read = core::ReadCartridgeImage(path.toStdString());
    const std::string bigEndian = testbytes::BigEndianOf(stored, read.order);
    const QJsonObject hashes = HashesOf(bigEndian);
    for (auto hash = hashes.begin(); hash != hashes.end(); ++hash)
        QCOMPARE(info.value(hash.key()).toString(), hash.value().toString());
    // isObject is false both for null and for a key that is absent; that the key is there as null
    // is checked in infoJsonHasEveryKeyOfItsType.
    QCOMPARE(info.value(QStringLiteral("as_stored")).isObject(), asStored);
    if (asStored)
        QCOMPARE(info.value(QStringLiteral("as_stored")).toObject(), HashesOf(stored));

    // The text form: its block, the same facts.
    const clitest::Run text = RunCli({QStringLiteral("info"), path});
    QCOMPARE(text.status, 0);
    // value() gives an empty string for an index past the end, so output that is too short fails
    // the comparison and does not crash the test.
    const QStringList lines = text.OutLines();
    QCOMPARE(lines.value(0), QStringLiteral("File: ") + path);
    QCOMPARE(lines.value(1), QStringLiteral("Byte order: ") + orderLine);
    QVERIFY(lines.contains(QStringLiteral("MD5 (big-endian): ") + hashes.value(QStringLiteral("md5")).toString()));
    // The sum is 1 + 20 + 5 + 6 = 32 and holds for every row, the empty file and the archive
    // included: a fact that is not known still has its line. A line added to the text form changes
    // this number, and perhaps the 21 below.
    QCOMPARE(lines.size(), 32); // the file, the twenty facts, five hashes, six of the databases
    QVERIFY(lines.contains(QStringLiteral("Status: not in any database")));

    // Without the hashes: none of them, and the same facts.
    const clitest::Run quick =
        RunCli({QStringLiteral("info"), QStringLiteral("--json"), QStringLiteral("--no-hash"), path});
    QCOMPARE(quick.status, 0);
    // Taking the five keys out of the full answer and comparing whole objects shows two things at
    // once: --no-hash leaves the keys out altogether, not as null, and it changes no other value.
    QJsonObject withHashes = info;
    for (const char* key : {"crc32", "md5", "sha1", "as_stored", "database"})
        withHashes.remove(QString::fromLatin1(key));
    QCOMPARE(JsonOf(quick).first().toObject(), withHashes);
    // The first 21 lines are the file's line and the twenty facts. The eleven lines of hashes and
    // databases come last, so the short form is a plain beginning of the long one.
    QCOMPARE(RunCli({QStringLiteral("info"), QStringLiteral("--no-hash"), path}).OutLines(), lines.mid(0, 21));
}

void CliTest::infoJsonHasEveryKeyOfItsType()
{
    // The length 5 is given so that the byte after the four letters is taken as it is. It lands
    // where a revision would stand, which is why revision is expected as null below and the
    // homebrew object is filled.
    std::string homebrew = Image(ByteOrder::BigEndian, false, 2u << 20, std::string("NEDA\x13", 5));
    const QString path = WriteFile(dir_, QStringLiteral("homebrew.z64"), homebrew);
    const QString tiny = WriteFile(dir_, QStringLiteral("tiny.bin"), "x");
    const clitest::Run run = RunCli({QStringLiteral("info"), QStringLiteral("--json"), path, tiny});
    QCOMPARE(run.status, 0);
    const QJsonArray array = JsonOf(run);
    QCOMPARE(array.size(), 2);

    const QJsonObject full = array[0].toObject();
    // A null value means that only the type is compared, for facts that vary with the path or the
    // hashes or that are checked on their own further down. The size is a Double because JSON has
    // one kind of number.
    const struct {
        const char* key;
        QJsonValue::Type type;
        const char* value;
    } keys[] = {
        {"path", QJsonValue::String, nullptr},
        {"size", QJsonValue::Double, nullptr},
        {"byte_order", QJsonValue::String, "z64"},
        {"read_as", QJsonValue::String, "z64"},
        {"name_says", QJsonValue::Null, nullptr},
        {"archive", QJsonValue::Null, nullptr},
        {"packed", QJsonValue::Null, nullptr},
        {"title", QJsonValue::String, "CARTWERK DEMO"},
        {"game_code", QJsonValue::String, "NEDA"},
        {"category", QJsonValue::String, "cartridge"},
        {"region", QJsonValue::String, "Japan + North America"},
        {"tv_system", QJsonValue::String, "NTSC"},
        {"revision", QJsonValue::Null, nullptr}, // a homebrew header holds its options there
        {"homebrew", QJsonValue::Object, nullptr},
        {"clock_rate", QJsonValue::String, "default"},
        {"boot_address", QJsonValue::String, "0x80000400"},
        {"entry_point", QJsonValue::String, "0x80000400"},
        {"library_version", QJsonValue::String, "2.0K"},
        {"boot_chip", QJsonValue::String, "6102"},
        {"boot_code", QJsonValue::Null, nullptr}, // the chip's own
        {"check_code", QJsonValue::Object, nullptr},
        {"crc32", QJsonValue::String, nullptr},
        {"md5", QJsonValue::String, nullptr},
        {"sha1", QJsonValue::String, nullptr},
        {"as_stored", QJsonValue::Null, nullptr},
        {"database", QJsonValue::Object, nullptr},
    };
    for (const auto& key : keys) {
        // A key that is absent gives Undefined, which is not Null, so the rows that expect Null
        // also prove that the key is written out.
        const QJsonValue value = full.value(QString::fromLatin1(key.key));
        QVERIFY2(value.type() == key.type, key.key);
        if (key.value)
            QCOMPARE(value.toString(), QString::fromLatin1(key.value));
    }
    // The loop finds each listed key and this count allows no others, so together they fix the
    // exact set. A new key in the JSON needs a row in the table above.
    QCOMPARE(full.size(), static_cast<qsizetype>(std::size(keys)));
    // The parentheses around the object are needed: the preprocessor would take the commas inside
    // the braces for further arguments of QCOMPARE.
    QCOMPARE(full.value(QStringLiteral("check_code")).toObject(),
             (QJsonObject{{QStringLiteral("stored"), QStringLiteral("00000000 00000000")},
                          {QStringLiteral("computed"), QStringLiteral("31E282B9 BA271CE1")},
                          {QStringLiteral("status"), QStringLiteral("wrong")},
                          {QStringLiteral("zero_padded"), false}}));
    QCOMPARE(
        full.value(QStringLiteral("homebrew")).toObject(),
        (QJsonObject{{QStringLiteral("save_type"), QStringLiteral("EEPROM 4 Kbit")},
                     {QStringLiteral("real_time_clock"), true},
                     {QStringLiteral("region_free"), true},
                     {QStringLiteral("controller_ports"), QJsonArray{QStringLiteral("pad"), QStringLiteral("pad"),
                                                                     QStringLiteral("pad"), QStringLiteral("pad")}}}));
    // An empty string equals its own lower-case form, so emptiness has to be asked separately.
    for (const char* hash : {"crc32", "md5", "sha1"}) {
        const QString value = full.value(QString::fromLatin1(hash)).toString();
        QVERIFY2(value == value.toLower() && !value.isEmpty(), hash);
    }

    // A file without a header: its facts are null, the chip unknown.
    const QJsonObject bare = array[1].toObject();
    for (const char* key : {"title", "game_code", "category", "region", "tv_system", "revision", "homebrew",
                            "clock_rate", "boot_address", "library_version", "entry_point"})
        QVERIFY2(bare.value(QString::fromLatin1(key)).isNull(), key);
    // A default QJsonValue is null: neither a stored nor a computed pair is given as text, and
    // zero_padded stays a plain false.
    QCOMPARE(bare.value(QStringLiteral("check_code")).toObject(),
             (QJsonObject{{QStringLiteral("stored"), QJsonValue()},
                          {QStringLiteral("computed"), QJsonValue()},
                          {QStringLiteral("status"), QStringLiteral("unknown")},
                          {QStringLiteral("zero_padded"), false}}));
}

void CliTest::unreadableFilesAreSaidAndTheOthersStillTold()
{
    const QString good = WriteFile(dir_, QStringLiteral("good.z64"), Image(ByteOrder::BigEndian, true));
    const QString missing = dir_.filePath(QStringLiteral("missing.z64"));
    const QString folder = dir_.filePath(QStringLiteral("folder.z64"));
    QVERIFY(QDir().mkpath(folder));
    // A named pipe has no writer here, and a plain open for reading would wait for one, so the
    // commands must turn it away by its kind. The mode 0644 would allow reading; Access denied is
    // said although the permissions are fine.
    const QString pipe = dir_.filePath(QStringLiteral("pipe.z64"));
    QCOMPARE(::mkfifo(pipe.toLocal8Bit().constData(), 0644), 0);
    // Here the folder is missing too, which is told apart from a missing file in a folder that
    // exists: Path not found against File not found.
    const QString missingDir = dir_.filePath(QStringLiteral("nowhere/game.z64"));

    // The readable file stands between the unreadable ones and again at the end, so a command that
    // stopped at its first error would lose at least one of its two answers.
    const QStringList files = {missing, good, folder, pipe, missingDir, good};
    // One line for each unreadable file, in the order of the arguments. The same four lines are
    // expected of all three commands, with and without --json.
    const QStringList said = {
        QStringLiteral("cartwerk-cli: ") + missing + QStringLiteral(": File not found."),
        QStringLiteral("cartwerk-cli: ") + folder + QStringLiteral(": Is a directory."),
        QStringLiteral("cartwerk-cli: ") + pipe + QStringLiteral(": Access denied."),
        QStringLiteral("cartwerk-cli: ") + missingDir + QStringLiteral(": Path not found."),
    };
    // fix can run on the same files as the others because the good one already holds the right
    // pair, so nothing is written and the later rounds find it unchanged.
    for (const QString& command : {QStringLiteral("info"), QStringLiteral("verify"), QStringLiteral("fix")}) {
        for (const bool json : {false, true}) {
            if (json && command != QStringLiteral("info"))
                continue;
            QStringList arguments = {command};
            if (json)
                arguments << QStringLiteral("--json");
            const clitest::Run run = RunCli(arguments + files);
            // One unreadable file is enough for status 2, though the readable one was answered in
            // full.
            QVERIFY2(run.status == 2, qPrintable(command));
            QCOMPARE(run.ErrLines(), said);
            // The readable one, both times it was named.
            if (json) {
                const QJsonArray array = JsonOf(run);
                QCOMPARE(array.size(), 2);
                QCOMPARE(array[1].toObject().value(QStringLiteral("path")).toString(), good);
            } else {
                // Each command names the path once in its answer for a file, so two lines with it
                // mean two answers.
                QCOMPARE(run.OutLines().filter(good).size(), 2);
            }
        }
    }
    // Nothing readable at all: an empty array, and still exit 2.
    const clitest::Run none = RunCli({QStringLiteral("info"), QStringLiteral("--json"), missing});
    QCOMPARE(none.status, 2);
    QCOMPARE(none.out, QByteArray("[]\n"));
}

void CliTest::verifyTellsOkWrongOrUnknownWithTheReason()
{
    const std::string unknownChip = clitest::WithUnknownBootCode(Image(ByteOrder::BigEndian, true));
    const std::string zip = clitest::ZipOfNoImage();
    // Status 0 is for a right check code alone; wrong and unknown both give 1. The same pair,
    // 31E282B9 BA271CE1, is expected for all three byte orders, since it is printed as two values
    // and not as the bytes lie in the file.
    const struct {
        const char* name;
        std::string bytes;
        std::string line;
        int status;
    } cases[] = {
        {"ok.v64", Image(ByteOrder::ByteSwapped, true), "ok (31E282B9 BA271CE1, as the 6102 computes it)", 0},
        {"wrong.n64", Image(ByteOrder::LittleEndian, false),
         "wrong (stored 00000000 00000000, the 6102 computes 31E282B9 BA271CE1)", 1},
        {"twin.z64", Image(ByteOrder::BigEndian, true, 2u << 20, "NCWQ"),
         "ok (31E282B9 BA271CE1, as the 6102 or 7101 computes it)", 0},
        {"chip.z64", unknownChip, "unknown (the boot code is unknown)", 1},
        {"dev.z64", clitest::LibdragonDevelopment(Image(ByteOrder::BigEndian, false)),
         "unknown (the open-source boot code checks none)", 1},
        {"demo.v64", Demo(ByteOrder::ByteSwapped, true),
         "ok (" + PaddedPair(Demo(ByteOrder::BigEndian, false)).toStdString()
             + ", as the 6102 computes it, counted with zero padding to 1 MiB)",
         0},
        {"demo.z64", Demo(ByteOrder::BigEndian, false),
         "wrong (stored 00000000 00000000, the 6102 computes "
             + PaddedPair(Demo(ByteOrder::BigEndian, false)).toStdString() + ", counted with zero padding to 1 MiB)",
         1},
        {"words.txt", "hello", "unknown (the file is shorter than its boot code)", 1},
        {"packed.zip", zip, "unknown (the file is a zip archive, not an image)", 1},
    };
    QStringList all;
    for (const auto& c : cases) {
        const QString path = WriteFile(dir_, QString::fromLatin1(c.name), c.bytes);
        all << path;
        const clitest::Run run = RunCli({QStringLiteral("verify"), path});
        // The whole list is compared, so any extra line of output fails as well.
        QCOMPARE(run.OutLines(), QStringList{path + QStringLiteral(": ") + QString::fromStdString(c.line)});
        QVERIFY2(run.status == c.status, c.name);
    }
    // Of many files the worst counts; each line in the order given.
    const clitest::Run run = RunCli(QStringList{QStringLiteral("verify")} + all);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.OutLines().size(), all.size());
    for (qsizetype i = 0; i < all.size(); ++i)
        QVERIFY(run.OutLines()[i].startsWith(all[i] + QStringLiteral(": ")));
    // ok.v64 and twin.z64, the first and third cases, are both right, so several files can give 0
    // too. Reordering the table above changes what these indices mean.
    QCOMPARE(RunCli({QStringLiteral("verify"), all[0], all[2]}).status, 0);

    // What the development build is, in the JSON too.
    const QJsonObject dev = JsonOf(RunCli({QStringLiteral("info"), QStringLiteral("--json"),
                                           QStringLiteral("--no-hash"), dir_.filePath(QStringLiteral("dev.z64"))}))
                                .first()
                                .toObject();
    QCOMPARE(dev.value(QStringLiteral("boot_chip")).toString(), QStringLiteral("open-source"));
    QCOMPARE(dev.value(QStringLiteral("boot_code")).toString(), QStringLiteral("libdragon's development build"));
}

void CliTest::fixWritesTheEightBytesInTheFilesOrder()
{
    // The order's number only makes the names differ. The extension .rom says nothing of the
    // order, so fix has to find it in the bytes.
    for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
        const std::string before = Image(order, false);
        const QString path = WriteFile(dir_, QStringLiteral("FIX%1.rom").arg(static_cast<int>(order)), before);
        const std::string after = Image(order, true);
        // The message shows the eight bytes as they lie in the file. For the pair 31E282B9
        // BA271CE1 that is 31 E2 82 B9 BA 27 1C E1 big-endian, E2 31 B9 82 27 BA E1 1C
        // byte-swapped and B9 82 E2 31 E1 1C 27 BA little-endian.
        const QString stored =
            QString::fromLatin1(QByteArray::fromStdString(after.substr(core::CheckCodeStart, 8)).toHex(' ').toUpper());
        const QString says =
            QStringLiteral("31E282B9 BA271CE1 over 00000000 00000000 (stored at 0x10: ") + stored + QStringLiteral(")");

        // A dry run says it, and writes nothing.
        const clitest::Run dry = RunCli({QStringLiteral("fix"), QStringLiteral("--dry-run"), path});
        QCOMPARE(dry.status, 0);
        QCOMPARE(dry.OutLines(), QStringList{path + QStringLiteral(": would write ") + says});
        QVERIFY(ReadFile(path) == before);

        const clitest::Run fix = RunCli({QStringLiteral("fix"), path});
        QCOMPARE(fix.status, 0);
        QCOMPARE(fix.OutLines(), QStringList{path + QStringLiteral(": wrote ") + says});
        QVERIFY(ReadFile(path) == after); // those eight bytes and no other

        // Once right, there is nothing to write.
        const clitest::Run again = RunCli({QStringLiteral("fix"), path, path});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.OutLines().size(), 2);
        QCOMPARE(again.OutLines().first(), path + QStringLiteral(": The check code matches; there is nothing to fix."));
        QVERIFY(ReadFile(path) == after);
    }
    // A short image gets the pair counted over zeros where it ends, in its
    // eight bytes: the file keeps its length, and no padding is written.
    for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
        // Both the image before and the one expected after come from Demo, which reckons the pair
        // with the test's own helper, so the result of fix is not measured against itself.
        const std::string before = Demo(order, false);
        const std::string after = Demo(order, true);
        const QString path = WriteFile(dir_, QStringLiteral("DEMO%1.rom").arg(static_cast<int>(order)), before);
        const QString stored =
            QString::fromLatin1(QByteArray::fromStdString(after.substr(core::CheckCodeStart, 8)).toHex(' ').toUpper());
        const QString says =
            PaddedPair(Demo(ByteOrder::BigEndian, false))
            + QStringLiteral(" over 00000000 00000000, counted with zero padding to 1 MiB (stored at 0x10: ") + stored
            + QStringLiteral(")");
        const clitest::Run dry = RunCli({QStringLiteral("fix"), QStringLiteral("--dry-run"), path});
        QCOMPARE(dry.OutLines(), QStringList{path + QStringLiteral(": would write ") + says});
        QVERIFY(ReadFile(path) == before);
        const clitest::Run fix = RunCli({QStringLiteral("fix"), path});
        QCOMPARE(fix.status, 0);
        QCOMPARE(fix.OutLines(), QStringList{path + QStringLiteral(": wrote ") + says});
        QVERIFY(ReadFile(path) == after);
        // 242688 bytes, not the 0x101000 over which the pair was counted.
        QCOMPARE(ReadFile(path).size(), std::size_t{237} << 10);
        // verify must count the same zeros as fix did, or it would call the pair just written
        // wrong.
        const clitest::Run verify = RunCli({QStringLiteral("verify"), path});
        QCOMPARE(verify.status, 0);
    }

    // A file named twice is written once and then found right.
    const QString twice = WriteFile(dir_, QStringLiteral("TWICE.z64"), Image(ByteOrder::BigEndian, false));
    // The second visit has to read the file anew; an answer kept from before the write would
    // announce the same eight bytes again.
    const clitest::Run run = RunCli({QStringLiteral("fix"), twice, twice});
    QCOMPARE(run.status, 0);
    QVERIFY(run.OutLines().value(0).contains(QStringLiteral(": wrote ")));
    QVERIFY(run.OutLines().value(1).contains(QStringLiteral("nothing to fix")));
}

void CliTest::fixRefusesWhatTheWindowRefusesAndWritesNothing()
{
    // The image starts with a wrong pair, so fix would have something to write if it guessed a
    // chip; a right one could pass this test unnoticed.
    const std::string unknownChip = clitest::WithUnknownBootCode(Image(ByteOrder::BigEndian, false));
    const std::string zip = clitest::ZipOfNoImage();
    const struct {
        const char* name;
        std::string bytes;
        const char* said;
        int status;
    } cases[] = {
        {"chip.z64", unknownChip,
         "Cannot be checked, nothing can be written: the boot code is unknown, and a guessed chip would break the ROM.",
         1},
        {"packed.zip", zip, "Cannot be checked, nothing can be written: the file is a zip archive, not an image.", 1},
        {"words.txt", "hello", "Cannot be checked, nothing can be written: the file is shorter than its boot code.", 1},
    };
    for (const auto& c : cases) {
        const QString path = WriteFile(dir_, QString::fromLatin1(c.name), c.bytes);
        // The bytes are read back after each run, first the dry one and then the real one, so a
        // write by either is seen.
        for (const bool dry : {true, false}) {
            const clitest::Run run = clitest::RunFix(path, dry);
            // A file that cannot be checked is an answer, on standard output with status 1. The
            // refusals further down are errors, on standard error with status 2 and no output.
            QCOMPARE(run.OutLines(), QStringList{path + QStringLiteral(": ") + QString::fromLatin1(c.said)});
            QVERIFY2(run.status == c.status, c.name);
            QVERIFY(ReadFile(path) == c.bytes);
        }
    }

    // The window's file rules: a read-only file (root too), a file another
    // program holds, also for a dry run, which says what a write would meet.
    const std::string bytes = Image(ByteOrder::ByteSwapped, false);
    const QString readOnly = WriteFile(dir_, QStringLiteral("RO.v64"), bytes);
    // The mode is taken away only after the bytes are written. Root could write in spite of it, so
    // the refusal has to come from the mode itself and not from a failed open.
    QCOMPARE(::chmod(readOnly.toLocal8Bit().constData(), 0444), 0);
    const QString held = WriteFile(dir_, QStringLiteral("HELD.v64"), bytes);
    // The file must exist before it is locked, and the holder has to live until the loop below is
    // done. Held is asked first, because without the lock fix would rightly write the file.
    const testlocks::LockHolder holder(held.toStdString(), testlocks::LockKind::Flock);
    QVERIFY(holder.Held());
    const struct {
        QString path;
        const char* said;
    } refused[] = {
        {readOnly, "Access denied."},
        {held, "Sharing violation: the file is in use by this or another program."},
    };
    for (const auto& r : refused) {
        for (const bool dry : {true, false}) {
            const clitest::Run run = clitest::RunFix(r.path, dry);
            QCOMPARE(run.status, 2);
            QCOMPARE(run.out, QByteArray());
            QCOMPARE(run.ErrLines(), QStringList{QStringLiteral("cartwerk-cli: ") + r.path + QStringLiteral(": ")
                                                 + QString::fromLatin1(r.said)});
            QVERIFY(ReadFile(r.path) == bytes);
        }
    }
    // Of several files, an error outweighs one that cannot be checked.
    QCOMPARE(RunCli({QStringLiteral("fix"), dir_.filePath(QStringLiteral("chip.z64")), readOnly}).status, 2);
}

void CliTest::usageMistakesHelpAndVersion()
{
    for (const char* command : {"info", "verify", "fix"}) {
        const clitest::Run none = RunCli({QString::fromLatin1(command)});
        QCOMPARE(none.status, 2);
        // A single arg fills both places marked %1, so the hint names the help of the same
        // command.
        QCOMPARE(none.ErrLines(),
                 QStringList{QStringLiteral("cartwerk-cli: %1: no FILE is given (see cartwerk-cli %1 --help)")
                                 .arg(QString::fromLatin1(command))});
        const clitest::Run wrong =
            RunCli({QString::fromLatin1(command), QStringLiteral("--bogus"), QStringLiteral("x")});
        QCOMPARE(wrong.status, 2);
        const clitest::Run help = RunCli({QString::fromLatin1(command), QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith(QByteArray(QByteArray("Usage: cartwerk-cli ") + command + " [options] FILE...")));
    }
    // An empty argument (a script's variable left unset) names no file: it
    // is said as a mistake of its own, not as a file that was not found.
    const QString file = WriteFile(dir_, QStringLiteral("given.z64"), Image(ByteOrder::BigEndian, true));
    // The info row gives a good file before the empty name. As standard output must stay empty,
    // the arguments have to be checked as a whole before the first file is told.
    const struct {
        QStringList words;
        const char* said;
    } empty[] = {
        {{QStringLiteral("info"), file, QString()}, "info: FILE is empty: no file is named"},
        {{QStringLiteral("verify"), QString()}, "verify: FILE is empty: no file is named"},
        {{QStringLiteral("fix"), QString()}, "fix: FILE is empty: no file is named"},
        {{QStringLiteral("identify"), QString()}, "identify: FILE is empty: no file is named"},
        {{QStringLiteral("rename"), QString()}, "rename: FILE is empty: no file is named"},
        {{QStringLiteral("strings"), QString()}, "strings: FILE is empty: no file is named"},
        {{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), QString()},
         "convert: FILE is empty: no file is named"},
        {{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), QStringLiteral("-o"), QString(),
          file},
         "convert: -o OUT is empty: no output is named"},
        {{QStringLiteral("ls"), QString()}, "ls: DIR is empty: no directory is named"},
        {{QStringLiteral("missing"), QString(), QStringLiteral("/")}, "missing: DATABASE is empty: no file is named"},
    };
    for (const auto& c : empty) {
        const clitest::Run run = RunCli(c.words);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        const QString command = c.words.first();
        // The two-argument form of arg fills both places in one pass. Each text begins with the
        // command's name, which is also the first word given.
        QCOMPARE(run.ErrLines(), QStringList{QStringLiteral("cartwerk-cli: %1 (see cartwerk-cli %2 --help)")
                                                 .arg(QString::fromLatin1(c.said), command)});
    }
    // One convert row had a good input and an empty output name. Only the input may be found here,
    // so no given.v64 or the like was written beside it.
    QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral("given.*")}), QStringList{QStringLiteral("given.z64")});

    // Standard output that takes no answer, closed or full, is said as that.
    const auto withOutput = [&](const char* redirection) {
        const testkit::ProgramRun shell =
            testkit::RunProgram({"sh", "-c", std::string("exec \"$0\" info \"$1\" ") + redirection, CARTWERK_CLI,
                                 QFile::encodeName(file).toStdString()});
        return std::pair{shell.status, QString::fromStdString(shell.err)};
    };
    // The redirection >&- starts the program with standard output closed, while /dev/full opens
    // normally and fails each write for lack of space. The two are told apart in the message, and
    // both give 2.
    QCOMPARE(withOutput(">&-"),
             std::pair(2, QStringLiteral("cartwerk-cli: standard output could not be written: it is closed.\n")));
    QCOMPARE(
        withOutput(">/dev/full"),
        std::pair(
            2,
            QStringLiteral(
                "cartwerk-cli: standard output could not be written: Disk full: not all bytes could be written.\n")));
    // The counterpart: the same call with an output that takes everything gives 0, so the two
    // failures above come from the output and not from the file.
    QCOMPARE(withOutput(">/dev/null").first, 0);

    const clitest::Run overview = RunCli({QStringLiteral("--help")});
    // The pattern wants the indent of two spaces and a space after the name, so a mention of the
    // word in running text does not count, and each command must be listed exactly once.
    for (const char* command : {"info", "verify", "fix"})
        QVERIFY(overview.OutLines()
                    .filter(QRegularExpression(QStringLiteral("^  %1 ").arg(QString::fromLatin1(command))))
                    .size()
                == 1);
    QCOMPARE(RunCli({QStringLiteral("--version")}).out, QByteArray("cartwerk-cli " CARTWERK_VERSION "\n"));
}

// What each command's --help lists, the manual page and the bash
// completion offer too: an option a user can only find by reading the code
// is as good as missing.
void CliTest::everyOptionIsInTheManualAndTheCompletion()
{
    const std::string manualPage = testkit::ReadFile(std::string(CARTWERK_CLI_SOURCE "/cartwerk-cli.1"));
    QVERIFY(!manualPage.empty());
    // Manual pages write a hyphen as \-, so --no-hash may stand there as \-\-no\-hash. Both forms
    // are brought to the plain one before options are searched.
    const QString manual = QString::fromStdString(manualPage).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    for (const char* command : {"info", "verify", "fix", "convert", "strings", "text", "find-text", "identify",
                                "rename", "ls", "missing", "patch", "make-patch"}) {
        const QString name = QString::fromLatin1(command);
        // The options' names as the help lists them: "-n, --min <MIN>".
        QList<QStringList> options;
        for (const QString& line : RunCli({name, QStringLiteral("--help")}).OutLines()) {
            if (!line.startsWith(QStringLiteral("  -")))
                continue;
            // Two spaces end the column of names, and the first two words of it are kept. From
            // "-n, --min <MIN>" that leaves "-n, --min", split into -n and --min. An option with a
            // long name only, "--min <MIN>", keeps its placeholder as the second word, which the
            // loop below cuts off.
            QStringList names = line.trimmed()
                                    .section(QStringLiteral("  "), 0, 0)
                                    .section(QLatin1Char(' '), 0, 1)
                                    .split(QStringLiteral(", "));
            for (QString& option : names)
                option = option.section(QLatin1Char(' '), 0, 0);
            // The help option itself is left out, as it is not asked of the manual or the
            // completion.
            if (!names.contains(QStringLiteral("--help")))
                options << names;
        }
        // Only verify and rename may have no option besides help. For the others an empty list
        // would mean that the help's layout was not understood, and the loop below would then pass
        // without checking anything.
        QVERIFY2(!options.isEmpty() || name == QStringLiteral("verify") || name == QStringLiteral("rename"), command);
        testkit::RunOptions tenSeconds;
        tenSeconds.timeout = std::chrono::seconds(10);
        // Bash is put in the state it has when Tab is pressed after "cartwerk-cli info -":
        // COMP_CWORD 2 points at the lone dash. The completion function leaves its offers in
        // COMPREPLY, which is printed one to a line.
        const testkit::ProgramRun bash =
            testkit::RunProgram({"bash", "-c",
                                 "source \"$0\"; COMP_WORDS=(cartwerk-cli \"$1\" -); COMP_CWORD=2; _cartwerk_cli; "
                                 "printf '%s\\n' \"${COMPREPLY[@]}\"",
                                 CARTWERK_CLI_SOURCE "/cartwerk-cli.bash", command},
                                tenSeconds);
        QVERIFY(bash.status != -1);
        // With no offers printf still prints one empty line; dropping empty parts keeps that from
        // counting as an offer.
        const QStringList offered = QString::fromStdString(bash.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QStringList& names : options) {
            const QString what = name + QLatin1Char(' ') + names.join(QStringLiteral(", "));
            // One spelling of an option is enough, short or long. Offers are compared whole, so a
            // longer option does not stand in for a shorter one.
            QVERIFY2(std::any_of(names.begin(), names.end(),
                                 [&](const QString& option) { return offered.contains(option); }),
                     qPrintable(what + QStringLiteral(": not completed")));
            QVERIFY2(std::any_of(names.begin(), names.end(),
                                 [&](const QString& option) {
                                     // The look-ahead refuses a name that goes on, so --min is not
                                     // taken as found where the page has only --min-size. escape
                                     // keeps the option's own characters from acting as pattern
                                     // signs.
                                     return manual.contains(QRegularExpression(QRegularExpression::escape(option)
                                                                               + QStringLiteral("(?![-\\w])")));
                                 }),
                     qPrintable(what + QStringLiteral(": not in the manual page")));
        }
    }
}

// This main makes a QCoreApplication, so the tests need no display. The class is defined in this
// source file, so the generated .moc has to be included after it.
QTEST_GUILESS_MAIN(CliTest)
#include "cli_test.moc"
