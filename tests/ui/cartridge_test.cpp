// The Cartridge window and the browser comforts, driven through the real
// windows: it follows the selection, Copy All, Fix Checksum refused and
// done, a file dropped on the main window, the directory remembered from
// the last run and the file list that follows its directory.

#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/ModalCatcher.h"
#include "support/UiTestApp.h"
#include "testkit/CartridgeBytes.h"
#include "../common/LockHolder.h"
#include "../common/TestBytes.h"

#include "core/files/DirectoryListing.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "texts/CartridgeLines.h"
#include "texts/DatabaseTexts.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <set>
#include <string_view>
#include <sys/stat.h>

namespace {

using testbytes::Bytes;

constexpr std::size_t ImageSize = 8'388'608;

// An 8 MiB image with the public test bytes, a 6102 boot code and a title,
// in the given order; the check code stored is right or zero.
std::string Image(core::ByteOrder order, bool rightCheckCode, const std::string& code = "NCWE")
{
    Bytes image = testbytes::Bootable6102Image("CARTWERK DEMO       ", code);
    if (rightCheckCode) {
        const unsigned char pair[] = {0x31, 0xE2, 0x82, 0xB9, 0xBA, 0x27, 0x1C, 0xE1};
        std::copy(std::begin(pair), std::end(pair), image.begin() + core::CheckCodeStart);
    }
    image.resize(ImageSize, 0xFF);
    const Bytes stored = testbytes::InOrder(image, order);
    return std::string(stored.begin(), stored.end());
}

QString Md5(const std::string& bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex());
}

QString Sha1(const std::string& bytes)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha1).toHex());
}

// A drop from a file manager onto a widget of the main window, offering
// the given actions and proposing the first of them. The action the window
// took, or IgnoreAction when it refused the drag or the drop.
Qt::DropAction Drop(QWidget* target, QMimeData* data, Qt::DropActions offered = Qt::CopyAction)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(QPointF(at), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// A Cartridge window made in the scope takes its default size and place,
// not the ones its predecessors left; and leaves none behind.
struct NoRememberedPlace {
    NoRememberedPlace() { settings::RememberCartridgeWindowGeometry({}); }
    ~NoRememberedPlace() { settings::RememberCartridgeWindowGeometry({}); }
};

QMimeData* UrlsOf(const QList<QUrl>& urls)
{
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

} // namespace

class CartridgeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void everyFactHasOneFieldAndEveryFieldAFact();
    void followsEveryLoadShownOrNot();
    void theHashesAreOfTheBigEndianImageAndOfTheFile();
    void copyAllPutsEveryLineOnTheClipboard();
    void nothingIsClippedAtTheDefaultSize_data() { uitest::FontRows(); }
    void nothingIsClippedAtTheDefaultSize();
    void narrowerBothColumnsGiveUpWidthAlike();
    void fixChecksumIsRefusedWhereItCannotBeRight();
    void fixChecksumWritesTheEightBytesAndNothingElse();
    void fixChecksumOnAShortImageWritesTheZeroPaddedSumOnly();
    void fixChecksumOverAnotherProgramsEditWritesNothing();
    void aDroppedFileIsSelectedAndLoaded();
    void onlyLocalFilesCanBeDropped();
    void aDropIsTakenAsACopyWhateverTheSourceProposes();
    void aDropThatFailsReportsOverTheMainWindow();
    void theLastDirectoryAndTheWindowsPlaceComeBack();
    void theFileListFollowsItsDirectory();

private:
    QTemporaryDir dir_;
};

void CartridgeTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
}

void CartridgeTest::cleanupTestCase() { uitest::StopProgram(); }

void CartridgeTest::everyFactHasOneFieldAndEveryFieldAFact()
{
    const auto bindings = uitest::Cartridge().fieldBindings();
    std::set<texts::Fact> bound;
    std::set<QLineEdit*> fields;
    for (const auto& binding : bindings) {
        QVERIFY2(bound.insert(binding.fact).second, qPrintable(texts::Label(binding.fact)));
        QVERIFY(binding.field);
        QVERIFY2(fields.insert(binding.field).second, qPrintable(texts::Label(binding.fact)));
        // Labelled as the command line labels the same fact.
        const auto* label =
            uitest::Cartridge().findChild<QLabel*>(binding.field->objectName() + QStringLiteral("Label"));
        QVERIFY(label);
        QCOMPARE(label->text(), texts::Label(binding.fact) + QStringLiteral(" :"));
    }
    for (QLineEdit* field : uitest::Cartridge().findChildren<QLineEdit*>())
        QVERIFY2(fields.count(field), qPrintable(field->objectName() + QStringLiteral(" shows no fact")));

    // The facts of every kind of file, the hashes and what the databases
    // say each have a field.
    std::set<texts::Fact> facts;
    for (const Bytes& bytes : {testbytes::Bootable6102Image("DEMO", "NCWE"), Bytes(3, 0x80), Bytes()}) {
        for (const texts::Line& line :
             texts::FactLines(core::DescribeCartridge(core::CartridgeImageFromBytes("x.z64", bytes, bytes.size()))))
            facts.insert(line.fact);
    }
    for (const texts::Line& line : texts::HashLines({}))
        facts.insert(line.fact);
    for (const texts::Line& line : texts::DatabaseLines({}))
        facts.insert(line.fact);
    QVERIFY(facts == bound);
}

void CartridgeTest::followsEveryLoadShownOrNot()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("DEMO.z64"), Image(core::ByteOrder::BigEndian, false));
    testkit::WriteFile(dir, QStringLiteral("notes.txt"), "not an image\n");
    const QString readOnly =
        testkit::WriteFile(dir, QStringLiteral("RO.n64"), Image(core::ByteOrder::LittleEndian, true));
    QCOMPARE(::chmod(readOnly.toLocal8Bit().constData(), 0444), 0);
    QVERIFY(!uitest::Cartridge().isVisible());

    uitest::SelectWithMouse(dir.path(), QStringLiteral("DEMO.z64"));
    QCOMPARE(cartridgewindow::byteOrder()->text(), QStringLiteral("big-endian (.z64)"));
    QCOMPARE(cartridgewindow::title()->text(), QStringLiteral("CARTWERK DEMO"));
    QCOMPARE(cartridgewindow::gameCode()->text(), QStringLiteral("NCWE (cartridge)"));
    QCOMPARE(cartridgewindow::region()->text(), QStringLiteral("North America (NTSC)"));
    QCOMPARE(cartridgewindow::bootChip()->text(), QStringLiteral("6102"));
    QCOMPARE(cartridgewindow::checkCodeState()->text(), QStringLiteral("wrong"));
    QCOMPARE(cartridgewindow::imageSize()->text(), QStringLiteral("8,388,608 bytes (64 Mbit)"));
    QVERIFY(cartridgewindow::fixCheckCodeButton()->isEnabled());

    // A file that is no image, and one the header editor refuses: the window
    // shows what there is to show all the same.
    ModalCatcher boxes;
    QTest::keyClick(mainwindow::fileList(), Qt::Key_Down); // notes.txt
    QCOMPARE(cartridgewindow::byteOrder()->text(), QStringLiteral("unknown; read as byte-swapped"));
    QCOMPARE(cartridgewindow::bootChip()->text(), QStringLiteral("\u2014"));
    QCOMPARE(cartridgewindow::imageSize()->text(), QStringLiteral("13 bytes (0.00 Mbit)"));
    QVERIFY(!cartridgewindow::fixCheckCodeButton()->isEnabled());
    QTest::keyClick(mainwindow::fileList(), Qt::Key_Down); // RO.n64, read-only
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY(boxes.Boxes().first().text.startsWith(QStringLiteral("Access denied.")));
    QCOMPARE(cartridgewindow::byteOrder()->text(), QStringLiteral("little-endian (.n64)"));
    QCOMPARE(cartridgewindow::checkCodeState()->text(), QStringLiteral("matches"));

    // Ctrl+F4 opens it, as the menu entry does.
    QCOMPARE(mainwindow::cartridgeInfoAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+F4")));
    QVERIFY(mainwindow::toolMenu()->actions().contains(mainwindow::cartridgeInfoAction()));
    uitest::Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&uitest::Main()));
    QTest::keyClick(&uitest::Main(), Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(uitest::Cartridge().isVisible());
    QCOMPARE(uitest::Cartridge().windowTitle(), QStringLiteral("Cartridge"));
    QVERIFY(uitest::Cartridge().minimumSize() != uitest::Cartridge().maximumSize()); // resizable
    uitest::Cartridge().hide();
}

void CartridgeTest::theHashesAreOfTheBigEndianImageAndOfTheFile()
{
    QTemporaryDir dir;
    const std::string bigEndian = Image(core::ByteOrder::BigEndian, false);
    const std::string swapped = testbytes::Swapped(bigEndian);
    testkit::WriteFile(dir, QStringLiteral("DEMO.z64"), bigEndian);
    testkit::WriteFile(dir, QStringLiteral("DEMO.v64"), swapped);

    // A hidden window hashes nothing: arrowing through a folder of large
    // images with it closed reads none of them whole.
    QVERIFY(!uitest::Cartridge().isVisible());
    uitest::SelectWithMouse(dir.path(), QStringLiteral("DEMO.z64"));
    uitest::ClickEntry(QStringLiteral("DEMO.v64"));
    QTest::qWait(150);
    QCOMPARE(cartridgewindow::md5()->text(), QStringLiteral("\u2014"));
    QCOMPARE(cartridgewindow::title()->text(), QStringLiteral("CARTWERK DEMO")); // the facts follow all the same

    // Shown, it hashes the file it shows.
    uitest::Cartridge().showWindow();
    QTRY_COMPARE(cartridgewindow::md5()->text(), Md5(bigEndian));
    QCOMPARE(cartridgewindow::sha1()->text(), Sha1(bigEndian));
    QCOMPARE(cartridgewindow::md5Stored()->text(), Md5(swapped));
    QCOMPARE(cartridgewindow::sha1Stored()->text(), Sha1(swapped));

    uitest::ClickEntry(QStringLiteral("DEMO.z64"));
    QTRY_COMPARE(cartridgewindow::md5()->text(), Md5(bigEndian));
    QCOMPARE(cartridgewindow::md5Stored()->text(), QStringLiteral("\u2014")); // the same bytes

    // The next selection comes at once; a result of the one before never
    // shows in its place.
    QElapsedTimer clock;
    clock.start();
    uitest::ClickEntry(QStringLiteral("DEMO.v64"));
    uitest::ClickEntry(QStringLiteral("DEMO.z64"));
    QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE(cartridgewindow::md5()->text(), Md5(bigEndian));
    QTest::qWait(100);
    QCOMPARE(cartridgewindow::md5Stored()->text(), QStringLiteral("\u2014"));

    // Hidden again, the next selection is not hashed until the next showing.
    uitest::Cartridge().hide();
    uitest::ClickEntry(QStringLiteral("DEMO.v64"));
    QTest::qWait(150);
    QCOMPARE(cartridgewindow::md5Stored()->text(), QStringLiteral("\u2014"));
    uitest::Cartridge().showWindow();
    QTRY_COMPARE(cartridgewindow::md5Stored()->text(), Md5(swapped));
    uitest::Cartridge().hide();
}

void CartridgeTest::copyAllPutsEveryLineOnTheClipboard()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("DEMO.z64"), Image(core::ByteOrder::BigEndian, true));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("DEMO.z64"));
    QTRY_VERIFY(!cartridgewindow::md5()->text().startsWith(QStringLiteral("computing")));
    QApplication::clipboard()->clear();
    QTest::mouseClick(cartridgewindow::copyAllButton(), Qt::LeftButton);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), uitest::Cartridge().findChildren<QLineEdit*>().size());
    QCOMPARE(lines.first(), QStringLiteral("Byte order: big-endian (.z64)"));
    QVERIFY(lines.contains(QStringLiteral("Title: CARTWERK DEMO")));
    QVERIFY(lines.contains(QStringLiteral("Boot chip: 6102")));
    QVERIFY(lines.contains(QStringLiteral("Check code: matches")));
    QVERIFY(lines.contains(QStringLiteral("Controller port 1: \u2014")));
    QVERIFY(lines.contains(QStringLiteral("MD5 (big-endian): ") + cartridgewindow::md5()->text()));
}

// With the longest texts there are (a homebrew header, a SHA-1, a first word
// that tells no order and a name that says another, the reason a check code
// cannot be checked, wrapped over lines), at every font: at its default
// size, and at its smallest, no label is cut, across or down; at the default
// size every value shows whole, where the screen has room for it; the window
// fits the screen.
void CartridgeTest::nothingIsClippedAtTheDefaultSize()
{
    QTemporaryDir dir;
    std::string image = Image(core::ByteOrder::LittleEndian, false, std::string("NEDA\x13", 5));
    image.replace(0, 4, std::string(4, '\0'));
    testkit::WriteFile(dir, QStringLiteral("HOMEBREW.z64"), image);
    image[0x500] ^= 0x55; // a boot code no chip has: the longest reason
    testkit::WriteFile(dir, QStringLiteral("UNKNOWN BOOT CODE.z64"), image);
    // The longest check-code state, a short image's that matches, and the
    // longest boot chips: libdragon's development build, and the chip's own
    // code with its check cut out named with its twin.
    Bytes demo = testbytes::Bootable6102Image("CARTWERK DEMO       ", "NCWE");
    demo.resize(237 << 10);
    const core::CheckPair padded = *testbytes::Describe(demo).computed;
    for (std::size_t k = 0; k < 4; ++k) {
        demo[core::CheckCodeStart + k] = static_cast<unsigned char>(padded.first >> (24 - 8 * k));
        demo[core::CheckCodeStart + 4 + k] = static_cast<unsigned char>(padded.second >> (24 - 8 * k));
    }
    testkit::WriteFile(dir, QStringLiteral("SHORT.z64"), std::string(demo.begin(), demo.end()));
    std::string development = image;
    development.replace(0x1050, 14, "Libdragon IPL3");
    testkit::WriteFile(dir, QStringLiteral("DEVELOPMENT.z64"), development);
    Bytes cut = testbytes::Bootable6102Image("CARTWERK DEMO       ", "NCW7");
    testbytes::ForgeWordSum(cut, 0xA30DACD530, core::BootCodeEnd, true);
    testkit::WriteFile(dir, QStringLiteral("CUT OUT.z64"), std::string(cut.begin(), cut.end()));
    const NoRememberedPlace fresh;
    CartridgeWindow window(uitest::Databases());
    window.openBeside(&uitest::Main());
    const uitest::RowFont font; // the font comes after the window was made, and before it is shown
    for (const char* name : {"HOMEBREW.z64", "UNKNOWN BOOT CODE.z64", "SHORT.z64", "DEVELOPMENT.z64", "CUT OUT.z64"}) {
        window.showFile(PathFromQt(dir.filePath(QString::fromLatin1(name))));
        window.showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* sha1 = testkit::FindControl<QLineEdit>(window, "sha1");
        QTRY_VERIFY(!sha1->text().startsWith(QStringLiteral("computing")));
        QCoreApplication::sendPostedEvents(); // the layout follows the new texts
        QCOMPARE(uitest::LayoutFaults(window).join(QLatin1Char('\n')), QString());
        const QRect area = window.screen()->availableGeometry();
        if (QString::fromLatin1(name) == QLatin1String("HOMEBREW.z64")) // as it opened
            QVERIFY2(area.contains(window.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 min %5x%6")
                                                                           .arg(window.frameGeometry().x())
                                                                           .arg(window.frameGeometry().y())
                                                                           .arg(window.frameGeometry().width())
                                                                           .arg(window.frameGeometry().height())
                                                                           .arg(window.minimumWidth())
                                                                           .arg(window.minimumHeight())));
        if (window.frameGeometry().width() < area.width()) { // not made narrower for the screen
            for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
                const int need = field->fontMetrics().horizontalAdvance(field->text());
                const int room = field->contentsRect().width() - 8; // the frame and the text margins
                QVERIFY2(need <= room, qPrintable(field->objectName() + QStringLiteral(": ") + field->text()
                                                  + QStringLiteral(" need %1 room %2 window %3 area %4")
                                                        .arg(need)
                                                        .arg(room)
                                                        .arg(window.width())
                                                        .arg(area.width())));
            }
        }
        if (font.Designed())
            QVERIFY(window.width() <= 1024 && window.frameGeometry().height() <= 768); // fits a small screen
    }
    window.resize(window.minimumSize());
    QTest::qWait(20); // the wrapped reason asks for its lines at the narrower width
    QCoreApplication::sendPostedEvents();
    QCOMPARE(uitest::LayoutFaults(window).join(QLatin1Char('\n')), QString());
}

// Made narrower than its default size, at which both columns are alike, the
// window takes about the same width from both: the left does not give up
// all of it while the right keeps its own for a SHA-1.
void CartridgeTest::narrowerBothColumnsGiveUpWidthAlike()
{
    const NoRememberedPlace fresh;
    CartridgeWindow window(uitest::Databases());
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto columns = [&window] {
        QCoreApplication::sendPostedEvents();
        return std::pair(testkit::FindControl<QWidget>(window, "imageGroup")->width(),
                         testkit::FindControl<QWidget>(window, "hashGroup")->width());
    };
    const auto [left, right] = columns();
    QVERIFY2(qAbs(left - right) <= 1,
             qPrintable(QStringLiteral("%1 %2").arg(left).arg(right))); // alike at the default size
    window.resize(window.width() - 40, window.height());
    const auto [narrowerLeft, narrowerRight] = columns();
    QVERIFY2(
        narrowerLeft < left && narrowerRight < right && qAbs((left - narrowerLeft) - (right - narrowerRight)) <= 10,
        qPrintable(
            QStringLiteral("left %1 -> %2, right %3 -> %4").arg(left).arg(narrowerLeft).arg(right).arg(narrowerRight)));
}

void CartridgeTest::fixChecksumIsRefusedWhereItCannotBeRight()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("RIGHT.z64"), Image(core::ByteOrder::BigEndian, true));
    std::string unknown = Image(core::ByteOrder::BigEndian, false);
    unknown[0x500] ^= 0x55; // a boot code no chip has
    testkit::WriteFile(dir, QStringLiteral("UNKNOWN.z64"), unknown);
    // libdragon's development build: its trampoline, and the open-source
    // code at 0x1040.
    std::string development = unknown;
    development.replace(0x1050, 14, "Libdragon IPL3");
    testkit::WriteFile(dir, QStringLiteral("DEVELOPMENT.z64"), development);
    // The 64DD conversions' chip, whose sum nobody has published.
    Bytes conversion = testbytes::Bootable6102Image("CARTWERK DEMO       ", "NCWJ");
    testbytes::ForgeBootCode(conversion, 0x0E018159);
    testkit::WriteFile(dir, QStringLiteral("CONVERSION.z64"), std::string(conversion.begin(), conversion.end()));

    const struct {
        const char* file;
        const char* chip;
        const char* why;
    } cases[] = {
        {"RIGHT.z64", "6102", "there is nothing to fix"},
        {"UNKNOWN.z64", "unknown", "a guessed chip would break the ROM"},
        {"DEVELOPMENT.z64", "open-source (libdragon's development build)", "the open-source boot code checks none"},
        {"CONVERSION.z64", "5167", "the 5167 chip's check code follows no published algorithm"},
    };
    for (const auto& c : cases) {
        uitest::SelectWithMouse(dir.path(), QString::fromLatin1(c.file));
        QCOMPARE(cartridgewindow::bootChip()->text(), QString::fromLatin1(c.chip));
        QVERIFY2(!cartridgewindow::fixCheckCodeButton()->isEnabled(), c.file);
        QVERIFY2(cartridgewindow::fixReason()->text().contains(QString::fromLatin1(c.why)),
                 qPrintable(cartridgewindow::fixReason()->text()));
    }
}

void CartridgeTest::fixChecksumWritesTheEightBytesAndNothingElse()
{
    QTemporaryDir dir;
    const std::string before = Image(core::ByteOrder::ByteSwapped, false);
    const QString path = testkit::WriteFile(dir, QStringLiteral("FIX.v64"), before);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("FIX.v64"));
    QVERIFY(cartridgewindow::fixCheckCodeButton()->isEnabled());
    // From the keyboard, with the window active: the focus stays with the
    // window, and no field takes it (and its text selected) when the button
    // goes grey.
    uitest::Cartridge().showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&uitest::Cartridge()));
    cartridgewindow::fixCheckCodeButton()->setFocus(Qt::TabFocusReason);
    ModalCatcher boxes;
    QTest::keyClick(cartridgewindow::fixCheckCodeButton(), Qt::Key_Space);
    QCOMPARE(boxes.Count(), 0);
    QWidget* focus = uitest::Cartridge().focusWidget();
    QVERIFY2(!qobject_cast<QLineEdit*>(focus), qPrintable(focus ? focus->objectName() : QString()));
    uitest::Cartridge().hide();

    const std::string after = testkit::ReadFile(path);
    std::string expected = before;
    expected.replace(0x10, 8, std::string("\xE2\x31\xB9\x82\x27\xBA\xE1\x1C", 8)); // the pair, byte-swapped
    QVERIFY(after == expected);
    QCOMPARE(cartridgewindow::checkCodeState()->text(), QStringLiteral("matches"));
    QVERIFY(!cartridgewindow::fixCheckCodeButton()->isEnabled());

    // The program's own write: Change goes on without calling it a change
    // by someone else.
    mainwindow::moduleNameEdit()->setText(QStringLiteral("FIXED"));
    QTest::mouseClick(mainwindow::writeHeaderButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(testkit::ReadFile(path).substr(0x20, 6), std::string("IFEX D", 6));
}

// A demo of 237 KB: the window says its sum counts zeros for the bytes it
// lacks, and Fix Checksum writes that sum into its eight bytes, in its own
// order, and nothing else: the file keeps its length.
void CartridgeTest::fixChecksumOnAShortImageWritesTheZeroPaddedSumOnly()
{
    Bytes bigEndian = testbytes::Bootable6102Image("CARTWERK DEMO       ", "NCWE");
    bigEndian.resize(237 << 10);
    Bytes padded = bigEndian;
    padded.resize(0x101000, 0);
    const core::CheckPair pair = testbytes::PlainCheckCode(padded, testbytes::Plain6102, 0x100000);
    const Bytes stored = testbytes::InOrder(bigEndian, core::ByteOrder::ByteSwapped);
    QTemporaryDir dir;
    const std::string before(stored.begin(), stored.end());
    const QString path = testkit::WriteFile(dir, QStringLiteral("DEMO.v64"), before);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("DEMO.v64"));
    QCOMPARE(cartridgewindow::checkCodeState()->text(), QStringLiteral("wrong, counted with zero padding to 1 MiB"));
    QCOMPARE(cartridgewindow::fixReason()->text(),
             QStringLiteral("The stored check code is wrong (counted with zero padding to 1 MiB)."));
    QVERIFY(cartridgewindow::fixCheckCodeButton()->isEnabled());

    ModalCatcher boxes;
    QTest::mouseClick(cartridgewindow::fixCheckCodeButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    for (std::size_t k = 0; k < 4; ++k) {
        bigEndian[core::CheckCodeStart + k] = static_cast<unsigned char>(pair.first >> (24 - 8 * k));
        bigEndian[core::CheckCodeStart + 4 + k] = static_cast<unsigned char>(pair.second >> (24 - 8 * k));
    }
    const Bytes fixed = testbytes::InOrder(bigEndian, core::ByteOrder::ByteSwapped);
    const std::string after = testkit::ReadFile(path);
    QCOMPARE(after.size(), before.size());
    QVERIFY(after == std::string(fixed.begin(), fixed.end()));
    QCOMPARE(cartridgewindow::checkCodeState()->text(), QStringLiteral("matches, counted with zero padding to 1 MiB"));
    QVERIFY(!cartridgewindow::fixCheckCodeButton()->isEnabled());
}

void CartridgeTest::fixChecksumOverAnotherProgramsEditWritesNothing()
{
    QTemporaryDir dir;
    const QString path = testkit::WriteFile(dir, QStringLiteral("EDIT.z64"), Image(core::ByteOrder::BigEndian, false));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("EDIT.z64"));
    QVERIFY(cartridgewindow::fixCheckCodeButton()->isEnabled());
    std::string patched = testkit::ReadFile(path);
    patched[0x4000] ^= 1; // a translation patched in by another program meanwhile
    testkit::WriteFile(dir, QStringLiteral("EDIT.z64"), patched);

    ModalCatcher boxes;
    QTest::mouseClick(cartridgewindow::fixCheckCodeButton(), Qt::LeftButton);
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.contains(QStringLiteral("changed since it was loaded")),
             qPrintable(boxes.Boxes().first().text));
    QVERIFY(testkit::ReadFile(path) == patched);
    // Read again: the window shows the patched image's own computed pair.
    QVERIFY(cartridgewindow::fixCheckCodeButton()->isEnabled());
    QVERIFY(cartridgewindow::checkCodeComputed()->text() != QStringLiteral("31E282B9 BA271CE1"));
}

void CartridgeTest::aDroppedFileIsSelectedAndLoaded()
{
    QTemporaryDir dir;
    const QString path =
        testkit::WriteFile(dir, QStringLiteral("DROPPED.z64"), Image(core::ByteOrder::BigEndian, true));
    testkit::WriteFile(dir, QStringLiteral("OTHER.z64"), Image(core::ByteOrder::BigEndian, true));

    // Of several files the first is taken, dropped on the window or on one
    // of its fields alike.
    for (QWidget* target :
         {static_cast<QWidget*>(&uitest::Main()), static_cast<QWidget*>(mainwindow::moduleNameEdit())}) {
        uitest::Main().browseDirectory("/");
        const std::unique_ptr<QMimeData> data(
            UrlsOf({QUrl::fromLocalFile(path), QUrl::fromLocalFile(dir.filePath(QStringLiteral("OTHER.z64")))}));
        QCOMPARE(Drop(target, data.get()), Qt::CopyAction);
        QCOMPARE(QString::fromStdString(mainwindow::fileList()->Directory()), dir.path());
        QCOMPARE(mainwindow::fileList()->SelectedName(), QStringLiteral("DROPPED.z64"));
        QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("DROPPED.z64"));
        QCOMPARE(mainwindow::moduleNameEdit()->text().trimmed(), QStringLiteral("CARTWERK DEMO"));
        QCOMPARE(cartridgewindow::title()->text(), QStringLiteral("CARTWERK DEMO"));
    }
}

void CartridgeTest::onlyLocalFilesCanBeDropped()
{
    QTemporaryDir dir;
    const QString before = mainwindow::fileNameLabel()->text();
    const std::unique_ptr<QMimeData> remote(UrlsOf({QUrl(QStringLiteral("https://example.org/GAME.z64"))}));
    const std::unique_ptr<QMimeData> directory(UrlsOf({QUrl::fromLocalFile(dir.path())}));
    const std::unique_ptr<QMimeData> nothing(new QMimeData);
    const std::unique_ptr<QMimeData> text(new QMimeData);
    text->setText(QStringLiteral("GAME.z64"));
    for (QMimeData* data : {remote.get(), directory.get(), nothing.get(), text.get()})
        QCOMPARE(Drop(&uitest::Main(), data), Qt::IgnoreAction);
    QCOMPARE(mainwindow::fileNameLabel()->text(), before);
}

void CartridgeTest::aDropIsTakenAsACopyWhateverTheSourceProposes()
{
    // A file manager that proposes Move deletes its file once told the
    // drop was a move; the window only ever copies, or links where the
    // source offers nothing else, and refuses a drop it could only move.
    QTemporaryDir dir;
    const QString path = testkit::WriteFile(dir, QStringLiteral("KEPT.z64"), Image(core::ByteOrder::BigEndian, true));
    const struct {
        Qt::DropActions offered;
        Qt::DropAction taken;
    } cases[] = {
        {Qt::MoveAction | Qt::CopyAction, Qt::CopyAction},
        {Qt::MoveAction | Qt::CopyAction | Qt::LinkAction, Qt::CopyAction},
        {Qt::MoveAction | Qt::LinkAction, Qt::LinkAction},
        {Qt::MoveAction, Qt::IgnoreAction},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<QMimeData> data(UrlsOf({QUrl::fromLocalFile(path)}));
        QCOMPARE(Drop(&uitest::Main(), data.get(), c.offered), c.taken);
        QCOMPARE(Drop(mainwindow::moduleNameEdit(), data.get(), c.offered), c.taken);
    }
}

void CartridgeTest::aDropThatFailsReportsOverTheMainWindow()
{
    // After a drop from a file manager no window of ours is active; the
    // report still belongs to the main window, which acted. One load, one
    // report.
    QTemporaryDir dir;
    const QString path = testkit::WriteFile(dir, QStringLiteral("HELD.z64"), Image(core::ByteOrder::BigEndian, true));
    const testlocks::LockHolder holder(path.toStdString(), testlocks::LockKind::Flock);
    QVERIFY(holder.Held());
    uitest::Cartridge().hide();
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::activeWindow());
    ModalCatcher boxes;
    const std::unique_ptr<QMimeData> data(UrlsOf({QUrl::fromLocalFile(path)}));
    QCOMPARE(Drop(&uitest::Main(), data.get()), Qt::CopyAction);
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.startsWith(QStringLiteral("Sharing violation")),
             qPrintable(boxes.Boxes().first().text));
    QCOMPARE(boxes.Boxes().first().parentName, QStringLiteral("MainWindow"));
}

void CartridgeTest::theLastDirectoryAndTheWindowsPlaceComeBack()
{
    QTemporaryDir dir;
    const std::string there = dir.path().toStdString() + "/roms";
    QVERIFY(QDir().mkpath(QString::fromStdString(there)));
    uitest::Main().browseDirectory(there);
    // The Cartridge window where the user left it, and as large.
    uitest::Cartridge().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Cartridge()));
    const QRect left(QPoint(40, 30), uitest::Cartridge().size() + QSize(60, 20));
    uitest::Cartridge().setGeometry(left);
    uitest::Main().quit();
    QCoreApplication::processEvents(); // the quit request, with no loop to end
    uitest::StopProgram();
    QVERIFY(uitest::StartProgramShown());
    QCOMPARE(mainwindow::fileList()->Directory(), there);
    uitest::Cartridge().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Cartridge()));
    QCOMPARE(uitest::Cartridge().geometry(), left);
    uitest::Cartridge().hide();

    // Gone by the next start: the program starts where it is started.
    uitest::Main().quit();
    QCoreApplication::processEvents();
    uitest::StopProgram();
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(QDir(QString::fromStdString(there)).removeRecursively());
    QVERIFY(uitest::StartProgramShown());
    QCOMPARE(QString::fromStdString(mainwindow::fileList()->Directory()), dir.path());
}

void CartridgeTest::theFileListFollowsItsDirectory()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("a.z64"), Image(core::ByteOrder::BigEndian, true));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("a.z64"));
    QSignalSpy loads(mainwindow::fileList(), &FileListBox::Click);

    testkit::WriteFile(dir, QStringLiteral("b.bin"), "new");
    QTRY_COMPARE(mainwindow::fileList()->count(), 2);
    QCOMPARE(mainwindow::fileList()->SelectedName(), QStringLiteral("a.z64"));
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("b.bin"))));
    QTRY_COMPARE(mainwindow::fileList()->count(), 1);
    QCOMPARE(mainwindow::fileList()->SelectedName(), QStringLiteral("a.z64"));

    // The copy that Convert just wrote appears without re-entering the directory.
    mainwindow::outputPathEdit()->setText(dir.filePath(QStringLiteral("a.i64")));
    mainwindow::pages()->setCurrentWidget(mainwindow::converterPage());
    QTest::mouseClick(mainwindow::convertButton(), Qt::LeftButton);
    QTRY_VERIFY(!mainwindow::fileList()->findItems(QStringLiteral("a.i64"), Qt::MatchExactly).isEmpty());
    QCOMPARE(mainwindow::fileList()->SelectedName(), QStringLiteral("a.z64"));
    QCOMPARE(loads.count(), 0); // no refresh loaded anything
    mainwindow::pages()->setCurrentWidget(mainwindow::headerEditorPage());
}

QTEST_MAIN(CartridgeTest)
#include "cartridge_test.moc"
