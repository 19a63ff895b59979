// Images inside archives, through the real windows: the list shows the
// archives, one image is selected with its archive, several are chosen
// from in the small list (or none, on Cancel), none is said; the Cartridge
// window, the header editor, Search and Convert read the image from the
// archive, Change and Fix Checksum refuse it, and every bad archive gives
// its cause and no output. The archives are packed here.

#include "support/Controls.h"
#include "texts/FailureTexts.h"
#include "support/LayoutChecks.h"
#include "support/ModalCatcher.h"
#include "support/UiTestApp.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "../common/TestDatabases.h"

#include "core/files/FileError.h"
#include "core/image/ByteOrder.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/windows/ImageChooser.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

using core::ByteOrder;
using testarchive::Packed;
using testarchive::Packing;

// This is 8 MiB, 8 * 1,048,576 bytes, or 64 Mbit. The expected texts "8,388,608 bytes (64 Mbit)"
// and "64 Mbit" in oneImageIsSelectedWithItsArchive depend on it and must change with it.
constexpr std::size_t ImageSize = 8'388'608;

// An 8 MiB image with a 6102 boot code and a title, its check code wrong,
// in the given order.
std::string Image(ByteOrder order, const char* title = "ARCHIVED DEMO       ")
{
    // Titles are handed over padded with spaces to 20 characters. The header editor is expected to
    // show that padding, while the Cartridge window shows the title without it.
    testbytes::Bytes image = testbytes::Bootable6102Image(title, "NCWE");
    // The image grows to full size before it is reordered, so the conversion covers the whole of
    // it. The 0xFF filler reads the same in any order; the header is what tells the orders apart.
    image.resize(ImageSize, 0xFF);
    const testbytes::Bytes stored = testbytes::InOrder(image, order);
    return std::string(stored.begin(), stored.end());
}

// Built from a pair of iterators, so zero bytes inside an archive are kept and don't end the
// string.
std::string Text(const testarchive::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

QString Md5(const std::string& bytes)
{
    // Gives lower-case hex digits, the form in which the Cartridge window's MD5 labels are
    // compared.
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex());
}

QString Sentence(core::FileCause cause) { return texts::FileCauseText(cause); }

QStringList Files(const QTemporaryDir& dir)
{
    // Hidden and system entries are listed too, so a temporary file left behind under a dot name
    // would show up in a comparison. The result is sorted by name, so an expected list must be in
    // that order as well.
    return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

// What the chooser showed when it came up, and what the test answered.
struct ChooserSeen {
    // The other fields hold something only once this is true, so tests check it first.
    bool shown = false;
    QStringList rows;
    QString prompt;
    // Not owned. It is kept for comparing with the main window's address.
    QWidget* parent = nullptr;
    bool modal = false;
};

// Answers the next chooser that comes up with answer (the chooser as it
// stands, to mark a row and click a button), once, and tells what it saw.
class ChooserAnswer : public QObject {
public:
    // Make this object before the click that brings the chooser up, and keep it alive until that
    // click returns. The answer has to come from the event loop while the modal chooser is open,
    // since the test's own next line comes too late to give it.
    explicit ChooserAnswer(std::function<void(ImageChooser&)> answer) : answer_(std::move(answer))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            // Another modal window, or none at all, gives a null pointer here, and the timer looks
            // again 5 ms later.
            auto* chooser = qobject_cast<ImageChooser*>(QApplication::activeModalWidget());
            if (!chooser || !chooser->isVisible() || seen_.shown)
                return;
            // Set before the answer is given. The timer goes on firing, and if the answer runs an
            // event loop of its own, a second tick would otherwise answer the same chooser again.
            // It also means that one object answers one chooser; a further one needs a new object.
            seen_.shown = true;
            // Everything is copied out before answer_ runs, because the answer usually closes the
            // chooser and its widgets may not be read after that.
            seen_.parent = chooser->parentWidget();
            seen_.modal = chooser->isModal();
            seen_.prompt = chooser->findChild<QLabel*>(QStringLiteral("promptLabel"))->text();
            const auto* list = chooser->findChild<QListWidget*>(QStringLiteral("imageList"));
            for (int row = 0; row < list->count(); ++row)
                seen_.rows << list->item(row)->text();
            answer_(*chooser);
        });
        timer_.start(5);
    }
    // The reference is good only while this object lives, so the tests read it inside the block
    // that declares the answer.
    const ChooserSeen& Seen() const { return seen_; }

private:
    std::function<void(ImageChooser&)> answer_;
    QTimer timer_;
    ChooserSeen seen_;
};

// The lookup goes by object name and gives null if the list is renamed in ImageChooser; callers
// use the result unchecked.
QListWidget* ChooserList(ImageChooser& chooser) { return chooser.findChild<QListWidget*>(QStringLiteral("imageList")); }

void Press(ImageChooser& chooser, const char* button)
{
    QTest::mouseClick(chooser.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
}

void ClickButton(QPushButton* button, QWidget* page)
{
    // The button's page is made the current one first, as a user would have to do before being
    // able to click it.
    mainwindow::pages()->setCurrentWidget(page);
    QTest::mouseClick(button, Qt::LeftButton);
    // Callers may look at the files as soon as this returns.
    // searchAndConvertReadTheImageFromTheArchive reads the converted image straight away, without
    // polling, and depends on this wait.
    uitest::WaitForArchiveWork();
}

} // namespace

// The tests share one running program, started once, so the selection, the paths typed and the
// windows shown carry over from one test to the next. Files don't: each test works in temporary
// directories of its own, removed when they go out of scope. A test that sets the export path
// clears it again, because init() doesn't.
class ArchiveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs this before each test function, and before each font row of the last one.
    void init();

    void theListShowsArchivesBesideImages();
    void oneImageIsSelectedWithItsArchive();
    void changeAndFixChecksumNeverWriteIntoAnArchive();
    void renameToDatabaseNameNeverRenamesAnArchive();
    void severalImagesAreChosenFromASmallList();
    void anArchiveOfNoImageSaysSo();
    void searchAndConvertReadTheImageFromTheArchive();
    void eachBadArchiveGivesItsCauseAndNoOutput();
    void aZipWhoseFirstFileIsDamagedWritesNoOutput();
    void aLongMessageWrapsInTheCartridgeWindowsStatusLine();
    void theChooserFitsEveryFont_data() { uitest::FontRows(); }
    void theChooserFitsEveryFont();
};

// If the program doesn't start, this check fails and Qt Test runs none of the test functions.
void ArchiveTest::initTestCase() { QVERIFY(uitest::StartProgramShown()); }

void ArchiveTest::cleanupTestCase() { uitest::StopProgram(); }

void ArchiveTest::init()
{
    uitest::Main().activateWindow();
    uitest::Main().showHeaderEditor();
    // Index 0 proposes an output ending in .i64 and index 1 one ending in .z64. Tests change this
    // combo box, so each must start from the same entry for the proposed names to come out as
    // expected.
    mainwindow::writeAsCombo()->setCurrentIndex(0);
}

void ArchiveTest::theListShowsArchivesBesideImages()
{
    QTemporaryDir dir;
    const std::string image = Image(ByteOrder::BigEndian);
    testkit::WriteFile(dir, QStringLiteral("GAME.z64"), image);
    testkit::WriteFile(dir, QStringLiteral("GAME.zip"), Packed(Packing::ZipDeflate, {{"GAME.z64", image}}));
    testkit::WriteFile(dir, QStringLiteral("GAME.7z"), Packed(Packing::SevenZip, {{"GAME.z64", image}}));
    testkit::WriteFile(dir, QStringLiteral("GAME.z64.gz"), Packed(Packing::Gzip, {{"GAME.z64", image}}));
    uitest::Main().browseDirectory(dir.path().toStdString());
    QStringList shown;
    for (int row = 0; row < mainwindow::fileList()->count(); ++row)
        shown << mainwindow::fileList()->item(row)->text();
    // The key presses below rely on this order: GAME.zip is row 3, GAME.z64.gz row 2, GAME.z64 row
    // 1 and GAME.7z row 0.
    QCOMPARE(shown, (QStringList{QStringLiteral("GAME.7z"), QStringLiteral("GAME.z64"), QStringLiteral("GAME.z64.gz"),
                                 QStringLiteral("GAME.zip")}));

    // Arrowing through them selects each image, from each packing alike.
    ModalCatcher boxes;
    uitest::SelectWithKeyboard(dir.path(), QStringLiteral("GAME.zip"));
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(cartridgewindow::status()->text(), QStringLiteral("GAME.zip \u00BB GAME.z64"));
    QCOMPARE(cartridgewindow::title()->text(), QStringLiteral("ARCHIVED DEMO"));
    // Two steps up from row 3 pass over GAME.z64.gz and stop at the plain image in row 1, whose
    // status is its bare name with no archive before it.
    QTest::keyClick(mainwindow::fileList(), Qt::Key_Up);
    QTest::keyClick(mainwindow::fileList(), Qt::Key_Up);
    QCOMPARE(cartridgewindow::status()->text(), QStringLiteral("GAME.z64"));
    QTest::keyClick(mainwindow::fileList(), Qt::Key_Up);
    // The selection is now an archive again, so its reading has to finish before the labels are
    // compared.
    uitest::WaitForArchiveWork();
    QCOMPARE(cartridgewindow::status()->text(), QStringLiteral("GAME.7z \u00BB GAME.z64"));
    QCOMPARE(cartridgewindow::title()->text(), QStringLiteral("ARCHIVED DEMO"));
}

void ArchiveTest::oneImageIsSelectedWithItsArchive()
{
    QTemporaryDir dir;
    const std::string image = Image(ByteOrder::ByteSwapped);
    // The window shows two hashes: md5() is that of the image in big-endian order, md5Stored()
    // that of the bytes as packed. A byte-swapped image makes the two differ, so mixing them up
    // would be noticed.
    const std::string bigEndian = testbytes::BigEndianOf(image, ByteOrder::ByteSwapped);
    // Two files but one image, so no chooser is expected. The folder inside the archive shows
    // whether the labels keep the inner path while the proposed output drops it.
    testkit::WriteFile(dir, QStringLiteral("set.zip"),
                       Packed(Packing::ZipDeflate, {{"notes.txt", "words"}, {"roms/RIGHT.v64", image}}));
    // Cleared beforehand, so that finding it ticked further down proves that the selection ticked
    // it.
    mainwindow::byteFlipCheck()->setChecked(false);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("set.zip"));

    // The Cartridge window: the image's facts and hashes, the archive and
    // the image named.
    QCOMPARE(cartridgewindow::status()->text(), QStringLiteral("set.zip \u00BB roms/RIGHT.v64"));
    QCOMPARE(cartridgewindow::byteOrder()->text(), QStringLiteral("byte-swapped (.v64)"));
    QCOMPARE(cartridgewindow::imageSize()->text(), QStringLiteral("8,388,608 bytes (64 Mbit)"));
    QCOMPARE(cartridgewindow::checkCodeState()->text(), QStringLiteral("wrong"));
    uitest::Cartridge().showWindow();
    // The hash may arrive after the selection has returned, so it is polled for. The stored hash
    // is then compared at once, which requires it to be there by the time the first one is.
    QTRY_COMPARE(cartridgewindow::md5()->text(), Md5(bigEndian));
    QCOMPARE(cartridgewindow::md5Stored()->text(), Md5(image));
    uitest::Cartridge().hide();

    // The header editor shows its header, says it cannot change it; the
    // status strip names both; Byte Flip reads it; the output is proposed
    // beside the archive, under the image's own name.
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("set.zip \u00BB roms/RIGHT.v64"));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("ARCHIVED DEMO       "));
    QCOMPARE(mainwindow::sizeCombo()->currentText(), QStringLiteral("64 Mbit"));
    QCOMPARE(mainwindow::gateReasonLabel()->text(), Sentence(core::FileCause::InsideArchive));
    QVERIFY(mainwindow::byteFlipCheck()->isChecked());
    // With index 0, "roms/RIGHT.v64" becomes RIGHT.i64 in the directory of set.zip: the inner
    // folder is dropped and the ending replaced.
    QCOMPARE(mainwindow::outputPathEdit()->text(), dir.filePath(QStringLiteral("RIGHT.i64")));
    mainwindow::writeAsCombo()->setCurrentIndex(1);
    QCOMPARE(mainwindow::outputPathEdit()->text(), dir.filePath(QStringLiteral("RIGHT.z64")));
    // The selected path stays that of the archive; the image inside is not part of it.
    QCOMPARE(uitest::Main().selectedImage(), dir.filePath(QStringLiteral("set.zip")).toStdString());
}

void ArchiveTest::changeAndFixChecksumNeverWriteIntoAnArchive()
{
    QTemporaryDir dir;
    const QString archive = testkit::WriteFile(dir, QStringLiteral("set.7z"),
                                               Packed(Packing::SevenZip, {{"WRONG.z64", Image(ByteOrder::BigEndian)}}));
    // The bytes are kept from before any tool is tried, and compared once both Fix Checksum and
    // the header change have been attempted.
    const std::string before = testkit::ReadFile(archive);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("set.7z"));
    QCOMPARE(cartridgewindow::checkCodeState()->text(), QStringLiteral("wrong"));
    // Fix Checksum is not offered, and its line says why.
    QVERIFY(!cartridgewindow::fixCheckCodeButton()->isEnabled());
    QCOMPARE(cartridgewindow::fixReason()->text(), Sentence(core::FileCause::InsideArchive));
    // The button is disabled, so the function behind it is called directly. It must leave the
    // archive alone by itself, which the comparison of bytes at the end shows.
    uitest::Cartridge().fixCheckCode();

    ModalCatcher boxes;
    // The name is really changed, so a write that went through would alter the bytes and be
    // caught.
    mainwindow::moduleNameEdit()->setText(QStringLiteral("CHANGED"));
    ClickButton(mainwindow::writeHeaderButton(), mainwindow::headerEditorPage());
    QTRY_COMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().text, Sentence(core::FileCause::InsideArchive) + QStringLiteral("\n\nFile: ")
                                             + archive + QStringLiteral(" \u00BB WRONG.z64"));
    QCOMPARE(testkit::ReadFile(archive), before);
    // The archive must also be alone in its directory, with no backup or half-written copy beside
    // it.
    QCOMPARE(Files(dir), QStringList{QStringLiteral("set.7z")});
}

void ArchiveTest::renameToDatabaseNameNeverRenamesAnArchive()
{
    // The database knows the image inside: the group says so, and the
    // archive keeps its name, which is no image's.
    QTemporaryDir dir;
    const std::string image = Image(ByteOrder::BigEndian);
    const QString archive =
        testkit::WriteFile(dir, QStringLiteral("set.zip"), Packed(Packing::ZipDeflate, {{"GAME.z64", image}}));
    const std::string before = testkit::ReadFile(archive);
    // Current() gives null until the databases are loaded, and the lines below dereference it, so
    // this wait has to come first.
    QTRY_VERIFY_WITH_TIMEOUT(uitest::Databases().Current(), 30000);
    // Taken as a base, so the test needs no knowledge of how many entries the program already has.
    // One more than this means that the new entry has been read.
    const std::size_t entries = uitest::Databases().Current()->index.EntryCount();
    QVERIFY(testdatabases::Put(QStringLiteral("mine.ini"), testdatabases::IniEntry(image, "Packed Demo (U) [!]")));
    // The entry must be in the index before the archive is selected. Current() is asked anew at
    // each poll, so a reloaded set of databases is noticed.
    QTRY_VERIFY_WITH_TIMEOUT(uitest::Databases().Current()->index.EntryCount() == entries + 1, 30000);
    uitest::Cartridge().showWindow();
    uitest::SelectWithMouse(dir.path(), QStringLiteral("set.zip"));
    QTRY_COMPARE(cartridgewindow::dumpName()->text(), QStringLiteral("Packed Demo (U) [!]"));
    QVERIFY(!cartridgewindow::renameToDatabaseNameButton()->isEnabled());
    QCOMPARE(cartridgewindow::renameReason()->text(), Sentence(core::FileCause::InsideArchive));
    ModalCatcher boxes;
    // Called past the disabled button, as with Fix Checksum above, but here a message box with the
    // cause is expected too.
    uitest::Cartridge().renameToDatabaseName();
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY(boxes.Boxes().first().text.startsWith(Sentence(core::FileCause::InsideArchive)));
    QCOMPARE(Files(dir), QStringList{QStringLiteral("set.zip")});
    QVERIFY(testkit::ReadFile(archive) == before);
    testdatabases::Clear();
    uitest::Cartridge().hide();
}

void ArchiveTest::severalImagesAreChosenFromASmallList()
{
    QTemporaryDir dir;
    // The two images differ in title and in byte order, so the title shown tells which one was
    // read, and a readable "SECOND" shows that its little-endian order was undone.
    const std::string first = Image(ByteOrder::BigEndian, "FIRST               ");
    const std::string second = Image(ByteOrder::LittleEndian, "SECOND              ");
    const QString archive = testkit::WriteFile(
        dir, QStringLiteral("two.7z"),
        Packed(Packing::SevenZip, {{"first.z64", first}, {"notes.txt", "words"}, {"second.n64", second}}));

    // The second is chosen: the list holds the images alone, over the main window.
    {
        // Row 1 is second.n64 although it is the third file packed, because notes.txt gets no row.
        ChooserAnswer answer([](ImageChooser& chooser) {
            ChooserList(chooser)->setCurrentRow(1);
            Press(chooser, "okButton");
        });
        uitest::SelectWithMouse(dir.path(), QStringLiteral("two.7z"));
        QVERIFY(answer.Seen().shown);
        QCOMPARE(answer.Seen().rows, (QStringList{QStringLiteral("first.z64"), QStringLiteral("second.n64")}));
        QCOMPARE(answer.Seen().parent, static_cast<QWidget*>(&uitest::Main()));
        QVERIFY(answer.Seen().modal);
        QVERIFY(answer.Seen().prompt.startsWith(QStringLiteral("two.7z ")));
    }
    QCOMPARE(cartridgewindow::status()->text(), QStringLiteral("two.7z \u00BB second.n64"));
    QCOMPARE(cartridgewindow::title()->text(), QStringLiteral("SECOND"));
    QCOMPARE(mainwindow::moduleNameEdit()->text(), QStringLiteral("SECOND              "));

    // Selected again, it asks again: Enter takes the first, marked at the start.
    {
        // No row is set here, so the key takes whatever the chooser marked by itself. It is sent
        // to the list and not to a button, which covers accepting from the keyboard.
        ChooserAnswer answer([](ImageChooser& chooser) { QTest::keyClick(ChooserList(chooser), Qt::Key_Return); });
        uitest::ClickEntry(QStringLiteral("two.7z"));
        QVERIFY(answer.Seen().shown);
    }
    QCOMPARE(cartridgewindow::title()->text(), QStringLiteral("FIRST"));

    // Cancel, and Esc, select nothing of it: the archive is shown as a file,
    // the pages say why, and the tools refuse it, writing nothing.
    for (const bool escape : {false, true}) {
        ChooserAnswer answer([escape](ImageChooser& chooser) {
            if (escape)
                QTest::keyClick(ChooserList(chooser), Qt::Key_Escape);
            else
                Press(chooser, "cancelButton");
        });
        uitest::ClickEntry(QStringLiteral("two.7z"));
        QVERIFY(answer.Seen().shown);
        // With no image chosen there is no byte order to show, so this label names the kind of
        // archive instead, and the title becomes a dash.
        QCOMPARE(cartridgewindow::byteOrder()->text(), QStringLiteral("7z archive"));
        QCOMPARE(cartridgewindow::title()->text(), QStringLiteral("\u2014"));
        QVERIFY2(cartridgewindow::status()->text().startsWith(Sentence(core::FileCause::SeveralImages)),
                 qPrintable(cartridgewindow::status()->text()));
        QCOMPARE(mainwindow::gateReasonLabel()->text(), Sentence(core::FileCause::SeveralImages));
        QCOMPARE(mainwindow::moduleNameEdit()->text(), QString());
        QCOMPARE(mainwindow::outputPathEdit()->text(), QString());
    }
    ModalCatcher boxes;
    // Export and output paths are filled in by hand, since cancelling left the output path empty.
    // The refusals below can then come only from the missing choice of image, and a file written
    // in spite of them would appear in the directory.
    mainwindow::exportPathEdit()->setText(QStringLiteral("strings.txt"));
    ClickButton(mainwindow::searchButton(), mainwindow::stringParserPage());
    mainwindow::outputPathEdit()->setText(dir.filePath(QStringLiteral("out.z64")));
    ClickButton(mainwindow::convertButton(), mainwindow::converterPage());
    // One box from Search and one from Convert.
    QTRY_COMPARE(boxes.Count(), 2);
    for (const ModalCatcher::Box& box : boxes.Boxes())
        QVERIFY2(box.text.startsWith(Sentence(core::FileCause::SeveralImages)), qPrintable(box.text));
    mainwindow::exportPathEdit()->clear();
    QCOMPARE(Files(dir), QStringList{QStringLiteral("two.7z")});
}

void ArchiveTest::anArchiveOfNoImageSaysSo()
{
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("notes.zip"), Packed(Packing::ZipDeflate, {{"notes.txt", "words"}}));
    ModalCatcher boxes;
    uitest::SelectWithMouse(dir.path(), QStringLiteral("notes.zip"));
    // A box that must not come can't be polled for, so the event loop runs for 50 ms to give a
    // late one time to appear before the count is taken as zero.
    QTest::qWait(50);
    QCOMPARE(boxes.Count(), 0); // a selection shows no box of its own
    QCOMPARE(mainwindow::gateReasonLabel()->text(), Sentence(core::FileCause::NoImageInArchive));
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("notes.zip"));
    QCOMPARE(cartridgewindow::byteOrder()->text(), QStringLiteral("zip archive"));
    QVERIFY(cartridgewindow::status()->text().startsWith(Sentence(core::FileCause::NoImageInArchive)));
    // Using a tool on the selection, unlike the selection itself, does bring up a box with the
    // cause.
    ClickButton(mainwindow::searchButton(), mainwindow::stringParserPage());
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY(boxes.Boxes().first().text.startsWith(Sentence(core::FileCause::NoImageInArchive)));
}

void ArchiveTest::searchAndConvertReadTheImageFromTheArchive()
{
    QTemporaryDir dir;
    const std::string image = Image(ByteOrder::LittleEndian);
    const std::string bigEndian = testbytes::BigEndianOf(image, ByteOrder::LittleEndian);
    const QString plain = testkit::WriteFile(dir, QStringLiteral("PLAIN.n64"), image);
    for (const auto& [name, packing] :
         {std::pair{"set.zip", Packing::ZipDeflate}, std::pair{"set.7z", Packing::SevenZip},
          std::pair{"GAME.n64.gz", Packing::Gzip}}) {
        const QString archive =
            testkit::WriteFile(dir, QString::fromLatin1(name), Packed(packing, {{"GAME.n64", image}}));
        // Removes the output of the round before, so that a match below proves that this round's
        // packing was converted.
        QFile::remove(dir.filePath(QStringLiteral("GAME.z64")));

        // Convert: the image in the order chosen, beside the archive.
        uitest::SelectWithMouse(dir.path(), QString::fromLatin1(name));
        // Index 1 writes big-endian order, which is why the output is compared with bigEndian and
        // not with the packed bytes.
        mainwindow::writeAsCombo()->setCurrentIndex(1);
        QCOMPARE(mainwindow::outputPathEdit()->text(), dir.filePath(QStringLiteral("GAME.z64")));
        ClickButton(mainwindow::convertButton(), mainwindow::converterPage());
        QVERIFY(testkit::ReadFile(dir.filePath(QStringLiteral("GAME.z64"))) == bigEndian);
        // Compared with the bar's own maximum, so the check holds whatever scale the bar uses.
        QCOMPARE(mainwindow::progressBar()->value(), mainwindow::progressBar()->maximum());

        // Search: the lines the image itself gives, the export beside the archive.
        mainwindow::exportPathEdit()->setText(QStringLiteral("packed.txt"));
        ClickButton(mainwindow::searchButton(), mainwindow::stringParserPage());
        uitest::SelectWithMouse(dir.path(), QStringLiteral("PLAIN.n64"));
        mainwindow::exportPathEdit()->setText(QStringLiteral("plain.txt"));
        ClickButton(mainwindow::searchButton(), mainwindow::stringParserPage());
        const std::string lines = testkit::ReadFile(dir.filePath(QStringLiteral("packed.txt")));
        // A line known to be in the image is looked for first. Without it, two empty exports would
        // be equal and the next check would pass.
        QVERIFY(lines.find("32 : ARCHIVED DEMO") != std::string::npos);
        QVERIFY(lines == testkit::ReadFile(dir.filePath(QStringLiteral("plain.txt"))));
        mainwindow::exportPathEdit()->clear();
        // Each round thus finds a single archive in the directory, next to PLAIN.n64 and the
        // outputs.
        QFile::remove(archive);
    }
    Q_UNUSED(plain);
}

void ArchiveTest::eachBadArchiveGivesItsCauseAndNoOutput()
{
    // The images are 2 << 20 = 2,097,152 bytes, 2 MiB. Each case brings its file name, its bytes,
    // the cause expected and whether the fault shows only once the image is read to its end.
    for (const testarchive::BadArchive& bad :
         testarchive::BadArchives(testarchive::ImagePackingPoorly("BAD DEMO", 2u << 20))) {
        QTemporaryDir dir;
        const QString name = QString::fromStdString(bad.name);
        const QString archive = testkit::WriteFile(dir, name, Text(bad.bytes));
        // This file is the target of both Convert and the export of Search. Its seven bytes must
        // survive, so neither tool may empty or replace its target before the archive has been
        // read without error.
        const QString earlier = testkit::WriteFile(dir, QStringLiteral("earlier.z64"), "earlier");
        const QString cause = Sentence(bad.cause);
        ModalCatcher boxes;
        uitest::SelectWithMouse(dir.path(), name);
        // A fault near the end lets the selection succeed, since the header at the start can still
        // be read; any other fault stops the selection.
        if (bad.failsAtTheEnd) {
            // The start reads, and the Cartridge window shows it; its hashes
            // read it whole, and say why there are none.
            QCOMPARE(cartridgewindow::title()->text(), QStringLiteral("BAD DEMO"));
            uitest::Cartridge().showWindow();
            QTRY_VERIFY2(cartridgewindow::status()->text().startsWith(cause),
                         qPrintable(cartridgewindow::status()->text()));
            QCOMPARE(cartridgewindow::md5()->text(), QStringLiteral("\u2014"));
            uitest::Cartridge().hide();
        } else {
            // The selection itself is refused, over the main window, and the
            // Cartridge window says why too.
            QTRY_COMPARE(boxes.Count(), 1);
            QVERIFY2(boxes.Boxes().first().text.startsWith(cause), qPrintable(boxes.Boxes().first().text));
            QVERIFY2(cartridgewindow::status()->text().startsWith(cause),
                     qPrintable(cartridgewindow::status()->text()));
            // The box of the refused selection is dropped, so that the count of two below means
            // Convert and Search in both branches.
            boxes.Clear();
        }
        // Convert and Search with an export: the cause, and nothing written.
        mainwindow::outputPathEdit()->setText(earlier);
        ClickButton(mainwindow::convertButton(), mainwindow::converterPage());
        mainwindow::exportPathEdit()->setText(QStringLiteral("earlier.z64"));
        ClickButton(mainwindow::searchButton(), mainwindow::stringParserPage());
        QTRY_COMPARE(boxes.Count(), 2);
        for (const ModalCatcher::Box& box : boxes.Boxes())
            QVERIFY2(box.text.startsWith(cause),
                     qPrintable(QString::fromLatin1(bad.what) + QStringLiteral(": ") + box.text));
        QCOMPARE(testkit::ReadFile(earlier), std::string("earlier"));
        // The archive's name changes from case to case and may come before or after earlier.z64,
        // so the expected list is sorted to match what Files() gives.
        QStringList left{name, QStringLiteral("earlier.z64")};
        left.sort();
        QCOMPARE(Files(dir), left);
        mainwindow::exportPathEdit()->clear();
    }
}

void ArchiveTest::aZipWhoseFirstFileIsDamagedWritesNoOutput()
{
    const testbytes::Bytes first = testarchive::ImagePackingPoorly("FIRST DEMO", 2u << 20, 1);
    const testbytes::Bytes second = testarchive::ImagePackingPoorly("SECOND DEMO", 2u << 20, 2);
    // The damage lies in the first file, while the second is whole. Depending on the case, the
    // archive can still be listed or not, and Convert must report the damage either way.
    for (const testarchive::FirstDamaged& damaged : testarchive::FirstFileDamaged(first, second)) {
        QTemporaryDir dir;
        testkit::WriteFile(dir, QStringLiteral("set.zip"), Text(damaged.zip));
        const QString cause = Sentence(core::FileCause::ArchiveDamaged);
        ModalCatcher boxes;
        if (damaged.listed) {
            // Both are offered; the first is chosen.
            ChooserAnswer answer([](ImageChooser& chooser) { Press(chooser, "okButton"); });
            // OK is pressed without marking a row, so the row marked at the start, a.z64, is
            // taken. The damage doesn't show yet: the single box counted after Convert also proves
            // that this selection raised none.
            uitest::SelectWithMouse(dir.path(), QStringLiteral("set.zip"));
            QVERIFY(answer.Seen().shown);
            QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("set.zip \u00BB a.z64"));
        } else {
            // The listing itself meets the damage.
            uitest::SelectWithMouse(dir.path(), QStringLiteral("set.zip"));
            QTRY_COMPARE(boxes.Count(), 1);
            QVERIFY2(boxes.Boxes().first().text.startsWith(cause), qPrintable(boxes.Boxes().first().text));
            boxes.Clear();
        }
        // Set by hand for both branches. The name is not yet in use, so a partly written output
        // would show in the listing below.
        mainwindow::outputPathEdit()->setText(dir.filePath(QStringLiteral("a.i64")));
        ClickButton(mainwindow::convertButton(), mainwindow::converterPage());
        QTRY_COMPARE(boxes.Count(), 1);
        QVERIFY2(boxes.Boxes().first().text.startsWith(cause),
                 qPrintable(QString::fromLatin1(damaged.what) + QStringLiteral(": ") + boxes.Boxes().first().text));
        QCOMPARE(Files(dir), QStringList{QStringLiteral("set.zip")});
    }
}

void ArchiveTest::aLongMessageWrapsInTheCartridgeWindowsStatusLine()
{
    // An archive's messages name the archive and the file inside it: the
    // window wraps them instead of growing past the screen.
    QTemporaryDir dir;
    testkit::WriteFile(dir, QStringLiteral("short.z64"), Image(ByteOrder::BigEndian));
    const QString name = QStringLiteral("A Collection Of Every Cartridge Ever Made, Downloaded Halfway.zip");
    std::string cut = Packed(Packing::ZipDeflate, {{"game.z64", Image(ByteOrder::BigEndian)}});
    // Half the bytes are cut off. A zip keeps its directory at its end, so the cut takes that away
    // along with part of the packed image.
    cut.resize(cut.size() / 2);
    testkit::WriteFile(dir, name, cut);
    uitest::Cartridge().showWindow();
    uitest::SelectWithMouse(dir.path(), QStringLiteral("short.z64"));
    // Pending layout work is done first, so that the width noted next belongs to the short status
    // text. It is the base for the comparison after the long message.
    QApplication::processEvents();
    const int narrowest = uitest::Cartridge().minimumSizeHint().width();
    ModalCatcher boxes;
    uitest::ClickEntry(name);
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY(cartridgewindow::status()->text().startsWith(Sentence(core::FileCause::ArchiveDamaged)));
    QApplication::processEvents();
    // A label that didn't wrap would push the window's smallest width up to that of the whole
    // message, so an unchanged width shows that the text wraps.
    QCOMPARE(uitest::Cartridge().minimumSizeHint().width(), narrowest);
    const QStringList faults = uitest::LayoutFaults(uitest::Cartridge());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    uitest::Cartridge().hide();
}

void ArchiveTest::theChooserFitsEveryFont()
{
    // The chooser is built directly from a list of members with nothing but their paths filled in,
    // so no archive is needed. The first path is by far the longest and is the one most likely to
    // be cut off.
    std::vector<core::ArchiveMember> images(3);
    images[0].path = "Some Long Collection Name (Europe) (En,Fr,De,Es,It) (Rev 1)/game.z64";
    images[1].path = "second.v64";
    images[2].path = "third.n64";
    ImageChooser chooser(QStringLiteral("A Collection With A Long Name.7z"), images, &uitest::Main());
    // Made after the chooser, so the chooser already exists when the row's font comes. Being
    // declared later, it is also destroyed before the chooser.
    const uitest::RowFont font;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    const QStringList faults = uitest::LayoutFaults(chooser);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Every name shows whole, the rows one under the other.
    QListWidget* list = ChooserList(chooser);
    for (int row = 0; row < list->count(); ++row) {
        // The rectangle is in the viewport's coordinates, so lying inside viewport()->rect() means
        // that the row is visible in full without scrolling.
        const QRect item = list->visualItemRect(list->item(row));
        QVERIFY2(list->viewport()->rect().contains(item), qPrintable(list->item(row)->text()));
        // The row's rectangle may fit while its text doesn't, so the width of the text in the
        // list's font is measured against it too.
        QVERIFY2(list->fontMetrics().horizontalAdvance(list->item(row)->text()) <= item.width(),
                 qPrintable(list->item(row)->text()));
    }
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // The first row is marked as soon as the chooser opens. The tests that press Enter or OK
    // without choosing a row rely on this.
    QCOMPARE(chooser.markedRow(), std::optional<std::size_t>(0));
    chooser.reject();
}

// Supplies main() with the application object. The moc output is included below because the class
// with Q_OBJECT is defined in this .cpp file and not in a header.
QTEST_MAIN(ArchiveTest)
#include "archive_test.moc"
