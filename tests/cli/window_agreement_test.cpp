// The window and the command agree: for the same files, what the Cartridge
// window shows (run offscreen here) is what cartwerk-cli info prints beside
// it, line for line in the text form and fact for fact in the JSON.

#include "CliRun.h"
#include "../common/TestDatabases.h"
#include "ui/support/Controls.h"
#include "ui/support/UiTestApp.h"

#include "texts/CartridgeLines.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/windows/CartridgeWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using clitest::Image;
using core::ByteOrder;

namespace {

// The mark the window shows in a field that has no value. The JSON says the same with null, and
// the comparisons below translate one into the other.
QString Dash() { return texts::NotApplicable(); }

// A JSON string, or "—" where it is null.
QString OrDash(const QJsonValue& value) { return value.isNull() ? Dash() : value.toString(); }

// Looks the fact up in the window's own bindings and gives the text its field shows at that
// moment, so callers have to wait for background work before they read.
QString Field(texts::Fact fact)
{
    for (const auto& binding : uitest::Cartridge().fieldBindings()) {
        if (binding.fact == fact)
            return binding.field->text();
    }
    // A fact without a field gives a text that no expected value equals, so the comparison fails
    // with a readable message.
    return QStringLiteral("(no field)");
}

// Databases that know two of the files: an ini entry by the big-endian
// MD5 of one, a byte-swapped DAT game by the SHA-1 of the other as stored.
void WriteDatabases(const std::string& known, const std::string& knownSwapped)
{
    using namespace testdatabases;
    // Both entries are made from the images themselves, so their hashes follow any change to the
    // image builder. The test function later expects the first to show as a verified good dump and
    // the second, marked baddump, as a bad dump.
    QVERIFY(Put(QStringLiteral("mine.ini"),
                IniEntry(known, "Cartwerk Demo (U) [!]", "SaveType=Eeprom 4KB\nPlayers=4\nRumble=Yes")));
    QVERIFY(Put(QStringLiteral("swapped.dat"),
                Dat("Test - Set (ByteSwapped)", DatGame("Cartwerk Demo (Europe)", RomOf(knownSwapped, "baddump")))));
}

} // namespace

// The program and its window are started once and shared by all rows; each row writes a file,
// selects it in the window and then runs the command on the same path.
class WindowAgreementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void theCommandPrintsWhatTheWindowShows_data();
    void theCommandPrintsWhatTheWindowShows();

private:
    // The folder the window browses while the rows run. The files of earlier rows stay in it, so
    // row names have to differ.
    QTemporaryDir dir_;
};

// The order counts: the window is shown first, then the spy is set up, and only then are the
// databases written, so that the signal for their loading cannot pass unseen.
void WindowAgreementTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
    uitest::Cartridge().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Cartridge()));
    // The window reads them as they come; the command reads them at its start.
    QSignalSpy loaded(&uitest::Databases(), &DumpDatabases::Loaded);
    // The same two images as the rows RIGHT.z64 and WRONG.v64 below. Their arguments have to stay
    // equal to those rows, or the databases would no longer know the files.
    WriteDatabases(Image(ByteOrder::BigEndian, true), Image(ByteOrder::ByteSwapped, false));
    // The signal alone is not enough, since a load may finish after the first file and before the
    // second is there; the entry count makes sure both have arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && uitest::Databases().Current()->index.EntryCount() >= 2, 30000);
}

void WindowAgreementTest::cleanupTestCase() { uitest::StopProgram(); }

// The rows pair a file name with its bytes, and the two disagree on purpose in places, as in
// NAMED.z64, which holds a byte-swapped image. The member stays empty for files that are not an
// archive with an image inside.
void WindowAgreementTest::theCommandPrintsWhatTheWindowShows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("member"); // the image inside an archive, which both read
    const auto row = [](const char* name, const std::string& bytes, const char* member = "") {
        // The bytes travel with their length, so the zero bytes in an image do not cut it short.
        QTest::newRow(name) << QString::fromLatin1(name) << QByteArray::fromStdString(bytes)
                            << QString::fromLatin1(member);
    };
    row("RIGHT.z64", Image(ByteOrder::BigEndian, true));
    row("WRONG.v64", Image(ByteOrder::ByteSwapped, false));
    row("RIGHT.n64", Image(ByteOrder::LittleEndian, true));
    row("NAMED.z64", Image(ByteOrder::ByteSwapped, true));
    row("TWIN.z64", Image(ByteOrder::BigEndian, false, 2u << 20, "NCWQ"));
    // The length is given so that the byte 0x52 after the four characters is plainly part of the
    // string.
    row("HOMEBREW.v64", Image(ByteOrder::ByteSwapped, false, 2u << 20, std::string("NEDJ\x52", 5)));
    // 0x101003 is three bytes past 4 KiB plus 1 MiB, so the size is no multiple of two or four.
    row("ODD.z64", Image(ByteOrder::BigEndian, true, 0x101003));
    // 0x100FFF is one byte short of 4 KiB plus 1 MiB, the least an image needs for its check code
    // to be counted without padding.
    row("SHORT.z64", Image(ByteOrder::BigEndian, false, 0x100FFF));
    std::string wiped = Image(ByteOrder::LittleEndian, true);
    // The first word shows in which order an image is stored. With it zeroed, and a name ending in
    // .bin, neither the bytes at the start nor the name gives the order away.
    wiped.replace(0, 4, std::string(4, '\0'));
    row("WIPED.bin", wiped);
    // Built without a real header, as most homebrew is: no title, game
    // code, region or library version.
    std::string blank = Image(ByteOrder::BigEndian, true);
    // Each field is overwritten with as many zeros as it is long, so no later offset moves. The
    // image has to be big-endian here, because the header constants are offsets in that order.
    blank.replace(core::NameStart, core::TitleLength, std::string(core::TitleLength, '\0'));
    blank.replace(core::CategoryByte, core::GameCodeLength, std::string(core::GameCodeLength, '\0'));
    blank.replace(core::LibraryVersionWord, 4, std::string(4, '\0'));
    row("BLANK.z64", blank);
    std::string unknown = clitest::WithUnknownBootCode(Image(ByteOrder::BigEndian, false));
    // Byte 0x3E of a big-endian header is the region code, so this row reaches the unknown region
    // as well as the unknown boot chip.
    unknown[0x3E] = 'Q';
    row("UNKNOWN.z64", unknown);
    row("PACKED.zip", clitest::ZipOfNoImage());
    // The archive also holds a text file, listed first, so both readers have to pick the image by
    // what it is and not by its place.
    row("ONE.zip",
        clitest::Packed(testarchive::Packing::ZipDeflate,
                        {{"notes.txt", "words"}, {"roms/RIGHT.v64", Image(ByteOrder::ByteSwapped, true)}}),
        "roms/RIGHT.v64");
    row("ONE.7z",
        clitest::Packed(testarchive::Packing::SevenZip, {{"WRONG.n64", Image(ByteOrder::LittleEndian, false)}}),
        "WRONG.n64");
    // Two bytes, only the first half of the word that marks a big-endian image, so there is no
    // header to read.
    row("TINY.z64", "\x80\x37");
    row("notes.txt", "no image at all\n");
}

// Runs in three steps: wait until the window has finished with the file, compare its copied text
// with the command's lines, then compare each field with the JSON. The last step has to turn the
// JSON's bare values into the window's wording, which is why most checks rebuild a phrase.
void WindowAgreementTest::theCommandPrintsWhatTheWindowShows()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, member);
    const QString path = testkit::WriteFile(dir_, name, bytes.toStdString());
    uitest::SelectWithMouse(dir_.path(), name);
    // Hashing goes on in the background after the click, so the fields are not read until the MD5
    // has stopped showing that it is being computed.
    QTRY_VERIFY(cartridgewindow::md5()->text() != texts::Computing());
    QVERIFY(cartridgewindow::md5()->text() != Dash()); // hashed, as the command hashes
    QCOMPARE(Field(texts::Fact::DumpStatus) == texts::Computing(), false);

    // The text form is Copy All, after the line that names the file.
    QApplication::clipboard()->clear();
    // The clipboard was emptied just before, so a button that copied nothing gives an empty list
    // and not the text of the row before.
    QTest::mouseClick(cartridgewindow::copyAllButton(), Qt::LeftButton);
    const QStringList shown = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const clitest::Run text = clitest::RunCli({QStringLiteral("info"), path});
    QCOMPARE(text.status, 0);
    QStringList printed = text.OutLines();
    // Taking the first line off leaves just the lines the window copies. For an image in an
    // archive that first line also names the member, as in "ONE.7z » WRONG.n64" after the folder.
    QCOMPARE(printed.takeFirst(),
             QStringLiteral("File: ") + path + (member.isEmpty() ? QString() : QStringLiteral(" \u00BB ") + member));
    QCOMPARE(printed, shown);

    // The JSON holds the same facts in the words scripts read.
    const clitest::Run json = clitest::RunCli({QStringLiteral("info"), QStringLiteral("--json"), path});
    QCOMPARE(json.status, 0);
    const QJsonObject info = QJsonDocument::fromJson(json.out).array().first().toObject();
    using texts::Fact;
    const QString byteOrder = info.value(QStringLiteral("byte_order")).toString();
    const QString orderShown = Field(Fact::ByteOrder);
    // The archive case has to be asked first: for an archive the field names its kind and not a
    // byte order.
    if (!info.value(QStringLiteral("archive")).isNull())
        QCOMPARE(orderShown, info.value(QStringLiteral("archive")).toString() + QStringLiteral(" archive"));
    else if (byteOrder == QStringLiteral("unknown"))
        QVERIFY2(orderShown.startsWith(QStringLiteral("unknown; ")), qPrintable(orderShown));
    else
        QVERIFY2(orderShown.contains(QStringLiteral("(.") + byteOrder + QStringLiteral(")")), qPrintable(orderShown));
    // Checks both directions: the window mentions the name exactly when the JSON has a value for
    // it, and the next check compares the extension itself.
    QCOMPARE(orderShown.contains(QStringLiteral("the name says")), !info.value(QStringLiteral("name_says")).isNull());
    if (!info.value(QStringLiteral("name_says")).isNull())
        QVERIFY(orderShown.endsWith(QStringLiteral("the name says .")
                                    + info.value(QStringLiteral("name_says")).toString()));
    // The field's first word is the size with commas, so 1,052,675 becomes 1052675, the size of
    // ODD.z64.
    QCOMPARE(Field(Fact::ImageSize).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(',')),
             QString::number(info.value(QStringLiteral("size")).toInteger()));

    // The comparisons below only show that both sides agree. For the blank header this also
    // requires the JSON to give null, and not an empty string or a made-up value.
    if (name == QStringLiteral("BLANK.z64")) {
        for (const char* unfilled : {"title", "game_code", "category", "region", "tv_system", "library_version"})
            QVERIFY2(info.value(QString::fromLatin1(unfilled)).isNull(), unfilled);
    }
    QCOMPARE(Field(Fact::Title), OrDash(info.value(QStringLiteral("title"))));
    const QJsonValue gameCode = info.value(QStringLiteral("game_code"));
    const QString category = info.value(QStringLiteral("category")).toString();
    // Both parts come from the JSON, but an unknown category reads "unknown category" in the
    // window, since "unknown" alone in brackets would not say what is unknown.
    QCOMPARE(Field(Fact::GameCode),
             gameCode.isNull()
                 ? Dash()
                 : gameCode.toString() + QStringLiteral(" (")
                       + (category == QStringLiteral("unknown") ? QStringLiteral("unknown category") : category)
                       + QStringLiteral(")"));
    const QJsonValue region = info.value(QStringLiteral("region"));
    const QJsonValue tv = info.value(QStringLiteral("tv_system"));
    // The window adds the raw code in hex, which this comparison does not look up in the JSON, so
    // only the beginning is checked.
    if (region.toString() == QStringLiteral("unknown"))
        QVERIFY(Field(Fact::Region).startsWith(QStringLiteral("unknown (0x")));
    else
        QCOMPARE(Field(Fact::Region),
                 tv.isNull() ? OrDash(region)
                             : region.toString() + QStringLiteral(" (") + tv.toString() + QStringLiteral(")"));
    const QJsonValue revision = info.value(QStringLiteral("revision"));
    // Revision 0 is a real value and must show as 0; only null becomes the dash. The field may say
    // more after the number, so its first word is taken.
    QCOMPARE(Field(Fact::Revision).section(QLatin1Char(' '), 0, 0),
             revision.isNull() ? Dash() : QString::number(revision.toInt()));

    // Null turns into an empty object here, so isEmpty stands for an image without homebrew
    // settings, and every field of this group must then show the dash.
    const QJsonObject homebrew = info.value(QStringLiteral("homebrew")).toObject();
    QCOMPARE(Field(Fact::SaveType),
             homebrew.isEmpty() ? Dash() : homebrew.value(QStringLiteral("save_type")).toString());
    const auto yesNo = [&](const char* key) {
        return homebrew.isEmpty()                                  ? Dash()
               : homebrew.value(QString::fromLatin1(key)).toBool() ? QStringLiteral("yes")
                                                                   : QStringLiteral("no");
    };
    QCOMPARE(Field(Fact::RealTimeClock), yesNo("real_time_clock"));
    QCOMPARE(Field(Fact::RegionFree), yesNo("region_free"));
    const QJsonArray ports = homebrew.value(QStringLiteral("controller_ports")).toArray();
    // Steps through the four ports by adding to Port1, so their values in the Fact enumeration
    // have to stay consecutive and in order.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(Field(static_cast<Fact>(static_cast<int>(Fact::Port1) + k)),
                 homebrew.isEmpty() ? Dash() : ports[k].toString());

    QCOMPARE(Field(Fact::ClockRate), OrDash(info.value(QStringLiteral("clock_rate"))));
    const QJsonValue entry = info.value(QStringLiteral("entry_point"));
    // The entry point is added in brackets only when the JSON gives one; otherwise the boot
    // address stands alone, or the dash if that is null too.
    QCOMPARE(Field(Fact::BootAddress), entry.isNull()
                                           ? OrDash(info.value(QStringLiteral("boot_address")))
                                           : info.value(QStringLiteral("boot_address")).toString()
                                                 + QStringLiteral(" (entry ") + entry.toString() + QStringLiteral(")"));
    QCOMPARE(Field(Fact::LibraryVersion), OrDash(info.value(QStringLiteral("library_version"))));
    // The JSON has one word, unknown, where the window may show either that word or the dash, so
    // both are accepted. For open-source boot code the window may add details after the name.
    const QString chip = info.value(QStringLiteral("boot_chip")).toString();
    const QString chipShown = Field(Fact::BootChip);
    if (chip == QStringLiteral("open-source"))
        QVERIFY(chipShown.startsWith(QStringLiteral("open-source")));
    else if (chip == QStringLiteral("unknown"))
        QVERIFY2(chipShown == QStringLiteral("unknown") || chipShown == Dash(), qPrintable(chipShown));
    else
        QCOMPARE(chipShown, chip);

    const QJsonObject check = info.value(QStringLiteral("check_code")).toObject();
    // A key that is absent is undefined and not null, and OrDash would turn it into an empty
    // string. These keys therefore have to be in the object, with null for no value, wherever the
    // window shows the dash.
    QCOMPARE(Field(Fact::CheckCodeStored), OrDash(check.value(QStringLiteral("stored"))));
    QCOMPARE(Field(Fact::CheckCodeComputed), OrDash(check.value(QStringLiteral("computed"))));
    const QString status = check.value(QStringLiteral("status")).toString();
    const QString stateShown = Field(Fact::CheckCodeState);
    // A short image's state says how it was counted.
    const QString padded = check.value(QStringLiteral("zero_padded")).toBool()
                               ? QStringLiteral(", counted with zero padding to 1 MiB")
                               : QString();
    // The note on padding belongs to both results of a count. Any other status means nothing was
    // counted, so the window shows either its sentence or the dash.
    if (status == QStringLiteral("ok"))
        QCOMPARE(stateShown, QStringLiteral("matches") + padded);
    else if (status == QStringLiteral("wrong"))
        QCOMPARE(stateShown, QStringLiteral("wrong") + padded);
    else
        QVERIFY2(stateShown == QStringLiteral("cannot be checked") || stateShown == Dash(), qPrintable(stateShown));

    QCOMPARE(Field(Fact::Md5), info.value(QStringLiteral("md5")).toString());
    QCOMPARE(Field(Fact::Sha1), info.value(QStringLiteral("sha1")).toString());
    const QJsonValue asStored = info.value(QStringLiteral("as_stored"));
    // The JSON has null for the whole as_stored object, not for each hash in it, so the two stored
    // hashes turn into the dash together.
    QCOMPARE(Field(Fact::Md5Stored),
             asStored.isNull() ? Dash() : asStored.toObject().value(QStringLiteral("md5")).toString());
    QCOMPARE(Field(Fact::Sha1Stored),
             asStored.isNull() ? Dash() : asStored.toObject().value(QStringLiteral("sha1")).toString());
    QCOMPARE(Field(Fact::Crc32), info.value(QStringLiteral("crc32")).toString());

    const QJsonObject database = info.value(QStringLiteral("database")).toObject();
    QCOMPARE(Field(Fact::DumpName), OrDash(database.value(QStringLiteral("name"))));
    // The status is compared without a dash for null: the window has to show the JSON's own word
    // even for a file the databases do not know.
    QCOMPARE(Field(Fact::DumpStatus), database.value(QStringLiteral("status")).toString());
    QCOMPARE(Field(Fact::DumpSaveType), OrDash(database.value(QStringLiteral("save_type"))));
    const QJsonValue players = database.value(QStringLiteral("players"));
    QCOMPARE(Field(Fact::DumpPlayers), players.isNull() ? Dash() : QString::number(players.toInt()));
    const QJsonValue accessories = database.value(QStringLiteral("accessories"));
    QStringList used;
    for (const QJsonValue& accessory : accessories.toArray())
        used << accessory.toString();
    // Three cases are kept apart: null shows the dash, an empty list shows "none", and a filled
    // one is joined with commas. Testing only for an empty list would mix up the first two.
    QCOMPARE(Field(Fact::DumpAccessories), accessories.isNull() ? Dash()
                                           : used.isEmpty()     ? QStringLiteral("none")
                                                                : used.join(QStringLiteral(", ")));
    // The two the databases know are known to both.
    if (name == QStringLiteral("RIGHT.z64") || name == QStringLiteral("WRONG.v64"))
        QCOMPARE(Field(Fact::DumpStatus), name == QStringLiteral("RIGHT.z64") ? QStringLiteral("verified good dump")
                                                                              : QStringLiteral("bad dump"));
    const QJsonObject source = database.value(QStringLiteral("source")).toObject();
    // The window puts the source into a sentence of its own, so only the entry and the kind of
    // hash that matched are looked for in it.
    if (source.isEmpty())
        QCOMPARE(Field(Fact::DumpSource), Dash());
    else
        QVERIFY2(Field(Fact::DumpSource).contains(source.value(QStringLiteral("entry")).toString())
                     && Field(Fact::DumpSource).contains(source.value(QStringLiteral("hash")).toString()),
                 qPrintable(Field(Fact::DumpSource)));
}

// This test clicks real widgets and uses the clipboard, so it needs the full QApplication that
// this macro creates.
QTEST_MAIN(WindowAgreementTest)
#include "window_agreement_test.moc"
