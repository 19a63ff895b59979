// The fault suite's cases for the header bytes the window writes: a .z64
// and a .n64 image keep their byte order, a country keeps the version byte
// beside it, a title beyond the 8-bit set is refused rather than written as
// '?', and Fix Checksum writes a 5101 image the check code of its own chip.

#include "MainWindowCases.h"
#include "ChildProgram.h"

#include "../common/TestBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/FileBytes.h"
#include "ui/support/Controls.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"

#include "ui/windows/CartridgeWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace faulttest;

class HeaderFaults : public MainWindowCases {
    Q_OBJECT

private Q_SLOTS:
    // 5 and 6: .z64 and .n64 images, and the version byte.
    void fault05_bigAndLittleEndianImagesKeepTheirOrder();
    void fault06_aCountryWriteKeepsTheVersionByte();
    // 10: characters the header cannot hold.
    void fault10_aPastedTitleBeyondTheEightBitSetIsRefused();
    // 21: Fix Checksum on an Aleck64 (5101) image.
    void fault21_fixChecksumWritesA5101ImagesOwnCode();
};

void HeaderFaults::fault05_bigAndLittleEndianImagesKeepTheirOrder()
{
    const std::string header = CanonicalHeader("SUPER MARIO 64", "SM", 'E', 0);
    std::string changed = CanonicalHeader("ZELDA", "ZL", 'P', 0);
    changed.replace(0x20, 26, "ZELDA" + std::string(19, ' ') + std::string(2, '\0'));
    changed[0x3A] = '\0';
    for (const auto order : {core::ByteOrder::BigEndian, core::ByteOrder::LittleEndian}) {
        QTemporaryDir dir;
        const char* name = order == core::ByteOrder::BigEndian ? "GAME.z64" : "GAME.n64";
        const std::string path = Bytes(Path(dir, name));
        const std::string image = Image(header, order);
        QVERIFY(testkit::TryWriteFile(path, image));
        Select(dir, QString::fromLatin1(name));
        // The same texts as its byte-swapped copy shows.
        QCOMPARE(Shown("moduleNameEdit").trimmed(), QStringLiteral("SUPER MARIO 64"));
        QCOMPARE(Shown("cartIdEdit"), QStringLiteral("SM"));
        QCOMPARE(Shown("countryCombo"), QStringLiteral("America"));
        QCOMPARE(Shown("manufacturerCombo"), QStringLiteral("Nintendo"));

        Field("moduleNameEdit")->setText(QStringLiteral("ZELDA"));
        Field("cartIdEdit")->setText(QStringLiteral("ZL"));
        mainwindow::countryCombo()->setEditText(QStringLiteral("Europe"));
        ModalCatcher boxes;
        Click("writeHeaderButton");
        QCOMPARE(boxes.Count(), 0);
        const std::string after = testkit::ReadFile(path);
        QVERIFY(after.substr(0x40) == image.substr(0x40));
        QCOMPARE(after.substr(0, 0x40), testbytes::InOrder(changed, order));

        Select(dir, QString::fromLatin1(name));
        QCOMPARE(Shown("moduleNameEdit"), QStringLiteral("ZELDA") + QString(19, QLatin1Char(' ')));
        QCOMPARE(Shown("cartIdEdit"), QStringLiteral("ZL"));
        QCOMPARE(Shown("countryCombo"), QStringLiteral("Europe"));
    }
}

void HeaderFaults::fault06_aCountryWriteKeepsTheVersionByte()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "REV2.V64", "REVISION TWO", "RT", 'J', 2);
    Select(dir, QStringLiteral("REV2.V64"));
    mainwindow::countryCombo()->setEditText(QStringLiteral("Europe"));
    ModalCatcher boxes;
    Click("writeHeaderButton");
    QCOMPARE(boxes.Count(), 0);
    const std::string after = testkit::ReadFile(path);
    QCOMPARE(after[0x3F], 'P');    // the country
    QCOMPARE(after[0x3E], '\x02'); // the version, as it was
}

void HeaderFaults::fault10_aPastedTitleBeyondTheEightBitSetIsRefused()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "JP.V64", "TITLE", "TT", 'J');
    Select(dir, QStringLiteral("JP.V64"));
    const FileSnapshot before(Bytes(dir.path()));
    QLineEdit* name = Field("moduleNameEdit");
    QLineEdit* id = Field("cartIdEdit");
    const QString loaded = name->text();

    name->setFocus();
    name->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("\u30BC\u30EB\u30C0\u306E\u4F1D\u8AAC")); // a Japanese title
    QTest::keySequence(name, QKeySequence::Paste);
    QCOMPARE(name->text(), loaded); // refused: it does not appear
    id->setFocus();
    id->selectAll();
    for (int i = 0; i < 2; ++i) // typed, as a keyboard with a euro key gives it
        QTest::sendKeyEvent(QTest::Click, id, Qt::Key_unknown, QStringLiteral("\u20AC"), Qt::NoModifier);
    QCOMPARE(id->text(), QStringLiteral("TT"));
    QApplication::clipboard()->setText(QStringLiteral("Caf\u00E9"));
    name->setFocus();
    name->selectAll();
    QTest::keySequence(name, QKeySequence::Paste);
    QCOMPARE(name->text(), QStringLiteral("Caf\u00E9")); // Latin-1 fits

    // Text that arrives some other way is still never written as '?'.
    name->setText(QStringLiteral("\u4F1D\u8AAC"));
    ModalCatcher boxes;
    Click("writeHeaderButton");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("cannot store")), qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString());
}

void HeaderFaults::fault21_fixChecksumWritesA5101ImagesOwnCode()
{
    // A 4 MiB Aleck64 image, stored byte-swapped, whose header boots at
    // 0x80100400: its chip starts the game at 0x80000400 and sums almost
    // 4 MiB. A sum over 1 MiB written into it would never boot.
    testbytes::Bytes image = testbytes::RandomImage(0x400000);
    const testbytes::Bytes canonical = [] {
        const std::string header = CanonicalHeader("ALECK GAME", "AK", 'J', 0);
        return testbytes::Bytes(header.begin(), header.end());
    }();
    std::copy(canonical.begin(), canonical.end(), image.begin());
    const unsigned char boot[] = {0x80, 0x10, 0x04, 0x00};
    std::copy(std::begin(boot), std::end(boot), image.begin() + 0x08);
    testbytes::ForgeBootCode(image, 0x587BD543);
    const core::CheckPair expected = testbytes::PlainCheckCode(image, testbytes::Plain5101, 0x3FE000);
    QTemporaryDir dir;
    const testbytes::Bytes stored = testbytes::InOrder(image, core::ByteOrder::ByteSwapped);
    const std::string path = Bytes(Path(dir, "ALECK.V64"));
    QVERIFY(testkit::TryWriteFile(path, std::string(stored.begin(), stored.end())));
    const FileSnapshot before(Bytes(dir.path()));

    ModalCatcher boxes;
    Select(dir, QStringLiteral("ALECK.V64"));
    uitest::Cartridge().showWindow();
    QCOMPARE(cartridgewindow::bootChip()->text(), QStringLiteral("5101"));
    QVERIFY(cartridgewindow::fixCheckCodeButton()->isEnabled());
    QTest::mouseClick(cartridgewindow::fixCheckCodeButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(cartridgewindow::checkCodeState()->text(), QStringLiteral("matches"));
    uitest::Cartridge().hide();

    // Only the eight bytes of the pair changed, and to the chip's own sum.
    const std::string after = testkit::ReadFile(path);
    QCOMPARE(before.DifferencesNow({"ALECK.V64"}), QString());
    QCOMPARE(after.size(), stored.size());
    QVERIFY(after.compare(0, 0x10, std::string(stored.begin(), stored.begin() + 0x10)) == 0);
    QVERIFY(after.compare(0x18, std::string::npos, std::string(stored.begin() + 0x18, stored.end())) == 0);
    std::string pair;
    for (const std::uint32_t word : {expected.first, expected.second}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            pair += static_cast<char>(word >> shift);
    }
    QCOMPARE(after.substr(0x10, 8), testbytes::Swapped(pair));
}

int main(int argc, char* argv[])
{
    return faulttest::FaultProgramMain<HeaderFaults>(argc, argv, faulttest::SecondProgram);
}

#include "header_faults.moc"
