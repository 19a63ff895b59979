// The fault suite: what a hostile but realistic user does to the real
// program, grouped by the fault it once caused, each case checking that no
// byte of the user's files was lost or changed. Full file systems and
// read-only media are real mounts (as root), kills and second programs are
// real processes. A case that cannot run here says why (SKIP), and CTest
// lists it as not run.

#include "ChildProgram.h"
#include "FileSnapshot.h"
#include "../cli/CliRun.h"
#include "../common/TestDatabases.h"
#include "../common/ScopedMount.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/Controls.h"
#include "ui/support/UiTestApp.h"
#include "../common/AclBytes.h"
#include "../common/HeldAtRename.h"
#include "../common/LockHolder.h"
#include "../common/OpenWatch.h"
#include "../common/OtherUser.h"
#include "../common/TestBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/FileBytes.h"
#include "testkit/ScopedRemoval.h"

#include "core/files/LeftOvers.h"
#include "core/files/ReplacementFile.h"
#include "core/image/ByteOrder.h"
#include "core/image/HeaderMap.h"
#include "core/strings/LineStore.h"
#include "ui/windows/Cartridge.h"
#include "ui/windows/Collection.h"
#include "ui/windows/Main.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/strbox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QPushButton>
#include <QTest>
#include <QMimeData>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using faulttest::RunChild;

constexpr std::uint64_t EightMiB = 8'388'608;

// The 64 header bytes in the cartridge's own (big-endian) order.
std::string CanonicalHeader(const std::string& name, const std::string& id, char country, char version)
{
    std::string header(core::HeaderLength, '\0');
    header.replace(0, 4, "\x80\x37\x12\x40");
    std::string padded = name;
    padded.resize(2 * core::NamePairs, ' ');
    header.replace(core::NameStart, padded.size(), padded);
    header[core::CategoryByte] = 'N';
    header.replace(core::CartIdPair, 2, id);
    header[core::CountryByte] = country;
    header[core::RevisionByte] = version;
    return header;
}

using testbytes::InOrder;

std::string Image(const std::string& canonicalHeader, core::ByteOrder order, std::uint64_t size = EightMiB,
                  unsigned seed = 1)
{
    std::string bytes = testbytes::RandomBytes(size, seed);
    bytes.replace(0, core::HeaderLength, InOrder(canonicalHeader, order));
    return bytes;
}

QString Path(const QTemporaryDir& dir, const char* name)
{
    return dir.filePath(QString::fromLatin1(name));
}

std::string Bytes(const QString& path)
{
    return PathFromQt(path);
}

THauptF& Main()
{
    return uitest::Main();
}

QLineEdit* Field(const char* name)
{
    return testkit::FindControl<QLineEdit>(Main(), name);
}

QListWidget* Files()
{
    return hauptf::FileListBox1();
}

QString Shown(const char* name)
{
    if (auto* combo = Main().findChild<QComboBox*>(QString::fromLatin1(name)))
        return combo->currentText();
    return Field(name)->text();
}

QString LoadedFileName()
{
    return hauptf::Dateiname()->text();
}

// Clicks a button of the main window with its page in front, as a person would.
void Click(const char* button)
{
    auto* target = testkit::FindControl<QPushButton>(Main(), button);
    auto* pages = hauptf::PageControl1();
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->isAncestorOf(target))
            pages->setCurrentIndex(i);
    }
    QTest::mouseClick(target, Qt::LeftButton);
}

QPoint EntryCentre(int row)
{
    return Files()->visualItemRect(Files()->item(row)).center();
}

int RowOf(const QString& name)
{
    const auto items = Files()->findItems(name, Qt::MatchExactly);
    return items.isEmpty() ? -1 : Files()->row(items.first());
}

void PressOn(int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(Files()->viewport(), button, modifiers, EntryCentre(row));
}

// A press on one entry, a move with the button held and a release on another.
void Drag(int fromRow, int toRow)
{
    QWidget* viewport = Files()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, EntryCentre(fromRow));
    const QPoint to = EntryCentre(toRow);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

QString FirstBoxText(const ModalCatcher& boxes)
{
    return boxes.Count() > 0 ? boxes.Boxes().first().text : QString();
}

// Writes a byte-swapped 8 MiB image with the given title and ID.
std::string WriteImageFile(const QTemporaryDir& dir, const char* name, const std::string& title,
                           const std::string& id, char country = 'E', char version = 0)
{
    const std::string path = Bytes(Path(dir, name));
    return testkit::WriteFile(path, Image(CanonicalHeader(title, id, country, version), core::ByteOrder::ByteSwapped));
}

// Types a name and clicks Change: it writes into the file whose header is
// shown (its stored name bytes begin as given), and into no other.
void ChangeOnlyTheShownFile(const QTemporaryDir& dir, const FileSnapshot& before, const char* file,
                            const QString& name, const std::string& storedName)
{
    Field("CartName")->setText(name);
    ModalCatcher boxes;
    Click("Button2");
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(testkit::ReadFile(Bytes(Path(dir, file))).substr(0x20, storedName.size()), storedName);
    QCOMPARE(before.DifferencesNow({file}), QString());
}

// What an export of the Strings window's list holds: its lines, each ended by CR LF.
std::string ExportOfTheList()
{
    std::string lines;
    for (std::size_t i = 0; i < uitest::Strings().Lines().Count(); ++i)
        lines += std::string(uitest::Strings().Lines().Line(i)) + "\r\n";
    return lines;
}

// Searches the selected file with its export going to exportName, as the
// String Parser page does, and leaves the page as the other cases expect it.
void SearchWithExport(const QString& exportName)
{
    Field("ExportChr")->setText(exportName);
    hauptf::FlipChr()->setChecked(false);
    Click("Button3");
    Field("ExportChr")->clear();
    hauptf::FlipChr()->setChecked(true);
    Main().Editor1Click();
}

// The names in a directory that have the pattern of an output's hidden copy.
std::set<std::string> HiddenCopiesIn(const std::string& directory)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (core::IsLeftOverName(entry.path().filename().string()))
            names.insert(entry.path().filename().string());
    }
    return names;
}

// Gives to the times of from, as a copy that keeps them (cp -a) has them.
bool CopyTimes(const std::string& from, const std::string& to)
{
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0)
        return false;
    const ::timespec times[2] = {st.st_atim, st.st_mtim};
    return ::utimensat(AT_FDCWD, to.c_str(), times, 0) == 0;
}

} // namespace

class FaultSuite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // 1: the fields always show the selected file, and Change, Convert and
    // Search act on it.
    void fault01_everyButtonAndADragLoadTheSelection();
    void fault01_emptyAreaAndCtrlClickKeepTheSelection();
    // 2: outputs and exports are replaced whole or not at all.
    void fault02_fullDiskKeepsTheEarlierOutput();
    void fault02_fullDiskKeepsTheEarlierExport();
    void fault02_killDuringAConversionKeepsTheEarlierOutput();
    // 3: the export holds the list's lines when a full list stops the search.
    void fault03_exportOfAFullListHoldsItsLines();
    // 4: two programs changing one image.
    void fault04_changeOverAnotherProgramsEditIsRefused();
    // 5 and 6: .z64 and .n64 images, and the version byte.
    void fault05_bigAndLittleEndianImagesKeepTheirOrder();
    void fault06_aCountryWriteKeepsTheVersionByte();
    // 7: read-only is the file's mode, and a read-only medium.
    void fault07_readOnlyFilesAreRefusedEvenForRoot();
    void fault07_aReadOnlyMediumIsRefused();
    // 8: every lock counts, and our own two agree on network file systems.
    void fault08_aFlockHolderKeepsChangeOut();
    void fault08_anImageOnANetworkFileSystemLoads();
    // 9: names that are no valid UTF-8.
    void fault09_namesThatAreNoUtf8ConvertToTheirOwnCopies();
    // 10: characters the header cannot hold.
    void fault10_aPastedTitleBeyondTheEightBitSetIsRefused();
    // 11: failures say so.
    void fault11_aFileThatShrankAfterItsLoadIsNotChanged();
    // 12: Change after a load that failed.
    void fault12_changeAfterALoadRefusedByALockWritesNothing();
    // 13: an input cut while it is converted.
    void fault13_anInputCutWhileConvertedLeavesNoOutput();
    // 14: a link another user planted in a shared directory.
    void fault14_aLinkPlantedInASharedDirectoryRedirectsNothing();
    // 15: who may use a replaced output.
    void fault15_aReplacedOutputLetsInNoOneNew();
    void fault15_anOutputWhoseModeCannotBeSetIsRefused();
    // 16: long output names.
    void fault16_outputNamesUpToTheLimitAreWrittenWhole();
    // 17: the hidden copy a killed output leaves.
    void fault17_aKilledOutputsHiddenCopyGoesAtTheNextListingOrWrite();
    // 18: an image replaced by rename since its load.
    void fault18_changeIntoAnImageReplacedSinceItsLoadIsRefused();
    // 19: a device where the selected file was.
    void fault19_aDeviceInPlaceOfTheSelectedFileIsNeverOpened();
    // 20: the input seen through a mirror as the output.
    void fault20_anOutputThatMirrorsTheInputIsRefused();
    // 21: Fix Checksum on an Aleck64 (5101) image.
    void fault21_fixChecksumWritesA5101ImagesOwnCode();
    // 22: a file manager that proposes to move a dropped file.
    void fault22_aDropProposedAsAMoveIsTakenAsACopy();
    // 23: a link another user planted in the folder part of a name.
    void fault23_aLinkPlantedInTheFolderPartRedirectsNothing();
    // 24: two conversions into one folder at once.
    void fault24_twoConversionsIntoOneFolderAtOnceBothSucceed();

private:
    void Select(const QTemporaryDir& dir, const QString& name);

    QString self_;
};

void FaultSuite::initTestCase()
{
    self_ = QCoreApplication::applicationFilePath();
    QVERIFY(uitest::StartProgramShown());
}

void FaultSuite::cleanupTestCase()
{
    uitest::StopProgram();
}

void FaultSuite::init()
{
    Main().activateWindow();
    uitest::Strings().LimitLines(core::LineStore::DefaultMaxLines, core::LineStore::DefaultMaxChars);
}

void FaultSuite::Select(const QTemporaryDir& dir, const QString& name)
{
    uitest::SelectWithMouse(dir.path(), name);
}

void FaultSuite::fault01_everyButtonAndADragLoadTheSelection()
{
    QTemporaryDir dir;
    for (const char* name : {"a.v64", "b.v64", "c.v64"}) {
        const std::string title = std::string("IMAGE ") + static_cast<char>(name[0] - 'a' + 'A');
        QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, name)), Image(CanonicalHeader(title, "AA", 'E', 0),
                                                         core::ByteOrder::ByteSwapped)));
    }
    const FileSnapshot before(Bytes(dir.path()));
    Select(dir, QStringLiteral("a.v64"));
    QCOMPARE(Shown("CartName").trimmed(), QStringLiteral("IMAGE A"));

    const struct { const char* how; std::function<void()> act; const char* file; } steps[] = {
        {"right button", [] { PressOn(RowOf(QStringLiteral("c.v64")), Qt::RightButton); }, "c.v64"},
        {"middle button", [] { PressOn(RowOf(QStringLiteral("b.v64")), Qt::MiddleButton); }, "b.v64"},
        {"drag", [] { Drag(RowOf(QStringLiteral("a.v64")), RowOf(QStringLiteral("c.v64"))); }, "c.v64"},
    };
    for (const auto& step : steps) {
        step.act();
        const QString file = QString::fromLatin1(step.file);
        QVERIFY2(Files()->currentItem() && Files()->selectedItems().value(0) == Files()->item(RowOf(file)), step.how);
        QCOMPARE(LoadedFileName(), file);
        QCOMPARE(Shown("CartName").trimmed(), QStringLiteral("IMAGE ") + file.front().toUpper());
        QCOMPARE(Shown("IntelName"), Path(dir, step.file).replace(QStringLiteral(".v64"), QStringLiteral(".i64")));
    }

    ChangeOnlyTheShownFile(dir, before, "c.v64", QStringLiteral("NEW C"), "EN W C");
}

void FaultSuite::fault01_emptyAreaAndCtrlClickKeepTheSelection()
{
    QTemporaryDir dir;
    for (const char* name : {"a.v64", "c.v64"})
        QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, name)),
                           Image(CanonicalHeader(name, "AA", 'E', 0), core::ByteOrder::ByteSwapped)));
    const FileSnapshot before(Bytes(dir.path()));
    Select(dir, QStringLiteral("c.v64"));
    const QPoint belowTheEntries(20, Files()->viewport()->height() - 5);
    QVERIFY(!Files()->itemAt(belowTheEntries));

    const struct { const char* how; std::function<void()> act; } steps[] = {
        {"click on the empty area", [&] { QTest::mouseClick(Files()->viewport(), Qt::LeftButton, {}, belowTheEntries); }},
        {"right click on the empty area", [&] { QTest::mouseClick(Files()->viewport(), Qt::RightButton, {}, belowTheEntries); }},
        {"Ctrl+click on the selected entry", [] { PressOn(RowOf(QStringLiteral("c.v64")), Qt::LeftButton, Qt::ControlModifier); }},
        {"Ctrl+Space on the selected entry", [] { QTest::keyClick(Files(), Qt::Key_Space, Qt::ControlModifier); }},
    };
    for (const auto& step : steps) {
        step.act();
        QVERIFY2(Files()->selectedItems().size() == 1, step.how);
        QCOMPARE(Files()->selectedItems().first()->text(), QStringLiteral("c.v64"));
        QCOMPARE(LoadedFileName(), QStringLiteral("c.v64"));
        QCOMPARE(Shown("CartName").trimmed(), QStringLiteral("c.v64"));
    }
    ChangeOnlyTheShownFile(dir, before, "c.v64", QStringLiteral("KEPT"), "EKTP");
}

void FaultSuite::fault02_fullDiskKeepsTheEarlierOutput()
{
    QTemporaryDir dir;
    const std::string small = Bytes(Path(dir, "small"));
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 2u << 20, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    // The input lies beside the small file system, its copy is to go in it.
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "in.bin")), testbytes::RandomBytes(4u << 20, 2)));
    QVERIFY(testkit::TryWriteFile(small + "/in.i64", testbytes::RandomBytes(512u << 10, 3)));
    const FileSnapshot before(Bytes(dir.path()));
    struct statvfs space {};
    ::statvfs(small.c_str(), &space);
    const auto freeBefore = space.f_bfree;

    Select(dir, QStringLiteral("in.bin"));
    Field("IntelName")->setText(QString::fromStdString(small + "/in.i64"));
    ModalCatcher boxes;
    Click("Button1");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).startsWith(QStringLiteral("Disk full")), qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString()); // the earlier copy whole, no partial file beside it
    ::statvfs(small.c_str(), &space);
    QCOMPARE(space.f_bfree, freeBefore);          // and nothing holds room on the medium
}

void FaultSuite::fault02_fullDiskKeepsTheEarlierExport()
{
    // The image itself lies on the small file system: the export goes beside it.
    QTemporaryDir dir;
    std::string whyNot;
    const std::string small = Bytes(Path(dir, "small"));
    const auto mount = ScopedMount::Tmpfs(small, 9u << 20, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    // An image whose strings need far more room than is left beside it.
    std::string image;
    while (image.size() < EightMiB)
        image += std::string("ABCDEFGH\0", 9);
    image.resize(EightMiB);
    QVERIFY(testkit::TryWriteFile(small + "/GAME.V64", image));
    QVERIFY(testkit::TryWriteFile(small + "/strings.txt", testbytes::RandomBytes(100'000, 4)));
    const FileSnapshot before(Bytes(dir.path()));

    uitest::SelectWithMouse(QString::fromStdString(small), QStringLiteral("GAME.V64"));
    Main().N1Click();
    Field("ExportChr")->setText(QStringLiteral("strings.txt"));
    hauptf::FlipChr()->setChecked(false);
    ModalCatcher boxes;
    Click("Button3");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).startsWith(QStringLiteral("Disk full")), qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString());
    Field("ExportChr")->clear();
    Main().Editor1Click();
}

void FaultSuite::fault02_killDuringAConversionKeepsTheEarlierOutput()
{
    QTemporaryDir dir;
    const std::string in = Bytes(Path(dir, "big.bin"));
    const std::string out = Bytes(Path(dir, "big.i64"));
    QVERIFY(testkit::TryWriteFile(in, std::string(256u << 20, 'k')));
    QVERIFY(testkit::TryWriteFile(out, testbytes::RandomBytes(1u << 20, 5)));
    const FileSnapshot before(Bytes(dir.path()));

    // The child converts and kills itself with SIGKILL once the bar stands
    // between its ends: no handler, no clean-up runs.
    const int result = RunChild(self_, {QStringLiteral("convert-and-die"), QString::fromStdString(in),
                                        QString::fromStdString(out)});
    QVERIFY2(result == 1000 + SIGKILL, qPrintable(QStringLiteral("the child ended with %1, not killed (3: the "
                                                                  "conversion ended first)").arg(result)));
    QCOMPARE(before.DifferencesNow(), QString()); // no partial copy, no file left behind
}

void FaultSuite::fault03_exportOfAFullListHoldsItsLines()
{
    QTemporaryDir dir;
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += std::string("\0RUN", 4) + std::to_string(100000 + i);
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "MANY.BIN")), bytes));
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "runs.txt")), "an earlier export"));
    uitest::Strings().LimitLines(3000, core::LineStore::DefaultMaxChars);
    Select(dir, QStringLiteral("MANY.BIN"));
    Main().N1Click();
    Field("ExportChr")->setText(QStringLiteral("runs.txt"));
    hauptf::FlipChr()->setChecked(false);
    hauptf::NumberChr()->setChecked(true);
    ModalCatcher boxes;
    Click("Button3");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY(FirstBoxText(boxes).contains(QStringLiteral("list is full")));

    QCOMPARE(uitest::Strings().Lines().Count(), std::size_t{3000});
    QCOMPARE(testkit::ReadFile(Bytes(Path(dir, "runs.txt"))), ExportOfTheList());
    Field("ExportChr")->clear();
    hauptf::NumberChr()->setChecked(false);
    hauptf::FlipChr()->setChecked(true);
    Main().Editor1Click();
}

void FaultSuite::fault04_changeOverAnotherProgramsEditIsRefused()
{
    QTemporaryDir dir;
    const std::string game = WriteImageFile(dir, "game.v64", "OLD NAME", "ON", 'E', 3);
    Select(dir, QStringLiteral("game.v64"));

    // A second program loads the same image and changes its name.
    QCOMPARE(RunChild(self_, {QStringLiteral("change-name"), QString::fromStdString(game), QStringLiteral("THEIR NAME")}), 0);
    const std::string theirs = testkit::ReadFile(game);

    // This one changes only the ID: its fields still show the old name, so
    // writing them would undo the other change. It refuses and loads again.
    Field("CartID")->setText(QStringLiteral("MY"));
    ModalCatcher boxes;
    Click("Button2");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("changed since it was loaded")), qPrintable(FirstBoxText(boxes)));
    QVERIFY(FirstBoxText(boxes).contains(QString::fromStdString(game)));
    QVERIFY(testkit::ReadFile(game) == theirs);
    QCOMPARE(Shown("CartName").trimmed(), QStringLiteral("THEIR NAME"));

    // Now the ID change keeps their name.
    Field("CartID")->setText(QStringLiteral("MY"));
    Click("Button2");
    QCOMPARE(boxes.Count(), 1);
    const std::string now = testkit::ReadFile(game);
    QCOMPARE(now.substr(0x20, 10), std::string("HTIE RANEM"));
    QCOMPARE(now.substr(0x3C, 2), std::string("YM"));
    QVERIFY(now.substr(0x40) == theirs.substr(0x40));

    // An edit by any other program between load and Change, the same way.
    std::string edited = now;
    edited[0x21] = 'X';
    QVERIFY(testkit::TryWriteFile(game, edited));
    Field("CartName")->setText(QStringLiteral("MINE"));
    Click("Button2");
    QTRY_COMPARE(boxes.Count(), 2);
    QVERIFY(testkit::ReadFile(game) == edited);
}

void FaultSuite::fault05_bigAndLittleEndianImagesKeepTheirOrder()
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
        QCOMPARE(Shown("CartName").trimmed(), QStringLiteral("SUPER MARIO 64"));
        QCOMPARE(Shown("CartID"), QStringLiteral("SM"));
        QCOMPARE(Shown("Country"), QStringLiteral("America"));
        QCOMPARE(Shown("Manufact"), QStringLiteral("Nintendo"));

        Field("CartName")->setText(QStringLiteral("ZELDA"));
        Field("CartID")->setText(QStringLiteral("ZL"));
        hauptf::Country()->setEditText(QStringLiteral("Europe"));
        ModalCatcher boxes;
        Click("Button2");
        QCOMPARE(boxes.Count(), 0);
        const std::string after = testkit::ReadFile(path);
        QVERIFY(after.substr(0x40) == image.substr(0x40));
        QCOMPARE(after.substr(0, 0x40), InOrder(changed, order));

        Select(dir, QString::fromLatin1(name));
        QCOMPARE(Shown("CartName"), QStringLiteral("ZELDA") + QString(19, QLatin1Char(' ')));
        QCOMPARE(Shown("CartID"), QStringLiteral("ZL"));
        QCOMPARE(Shown("Country"), QStringLiteral("Europe"));
    }
}

void FaultSuite::fault06_aCountryWriteKeepsTheVersionByte()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "REV2.V64", "REVISION TWO", "RT", 'J', 2);
    Select(dir, QStringLiteral("REV2.V64"));
    hauptf::Country()->setEditText(QStringLiteral("Europe"));
    ModalCatcher boxes;
    Click("Button2");
    QCOMPARE(boxes.Count(), 0);
    const std::string after = testkit::ReadFile(path);
    QCOMPARE(after[0x3F], 'P');  // the country
    QCOMPARE(after[0x3E], '\x02'); // the version, as it was
}

void FaultSuite::fault07_readOnlyFilesAreRefusedEvenForRoot()
{
    QTemporaryDir dir;
    const std::string image = Bytes(Path(dir, "RO.V64"));
    const std::string output = Bytes(Path(dir, "RO.i64"));
    QVERIFY(testkit::TryWriteFile(image, Image(CanonicalHeader("READ ONLY", "RO", 'E', 0), core::ByteOrder::ByteSwapped)));
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "in.bin")), "abcd"));
    QVERIFY(testkit::TryWriteFile(output, "an earlier copy"));
    QCOMPARE(::chmod(image.c_str(), 0444), 0);
    QCOMPARE(::chmod(output.c_str(), 0444), 0);
    const FileSnapshot before(Bytes(dir.path()));

    ModalCatcher boxes;
    Select(dir, QStringLiteral("RO.V64"));
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).startsWith(QStringLiteral("Access denied.")), qPrintable(FirstBoxText(boxes)));
    Field("CartName")->setText(QStringLiteral("CHANGED"));
    Click("Button2");
    QTRY_COMPARE(boxes.Count(), 2);
    QVERIFY2(boxes.Boxes().at(1).text.contains(QStringLiteral("was not loaded")), qPrintable(boxes.Boxes().at(1).text));

    Select(dir, QStringLiteral("in.bin"));
    Field("IntelName")->setText(QString::fromStdString(output));
    Click("Button1");
    QTRY_COMPARE(boxes.Count(), 3);
    QVERIFY2(boxes.Boxes().at(2).text.startsWith(QStringLiteral("Access denied.")), qPrintable(boxes.Boxes().at(2).text));
    QCOMPARE(before.DifferencesNow(), QString());
    if (::geteuid() != 0)
        qInfo("not root here: this showed the ordinary rule; as root it shows that root is refused too");
}

void FaultSuite::fault07_aReadOnlyMediumIsRefused()
{
    QTemporaryDir dir;
    const std::string source = Bytes(Path(dir, "source"));
    const std::string medium = Bytes(Path(dir, "medium"));
    std::filesystem::create_directories(source);
    QVERIFY(testkit::TryWriteFile(source + "/GAME.V64", Image(CanonicalHeader("ON A CD", "CD", 'E', 0), core::ByteOrder::ByteSwapped)));
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "in.bin")), "abcd"));
    std::string whyNot;
    const auto mount = ScopedMount::ReadOnlyBind(source, medium, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a read-only medium: ") + QString::fromStdString(whyNot)));
    const FileSnapshot before(Bytes(dir.path()));

    ModalCatcher boxes;
    uitest::SelectWithMouse(QString::fromStdString(medium), QStringLiteral("GAME.V64"));
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).startsWith(QStringLiteral("Access denied.")), qPrintable(FirstBoxText(boxes)));
    Select(dir, QStringLiteral("in.bin"));
    Field("IntelName")->setText(QString::fromStdString(medium + "/in.i64"));
    Click("Button1");
    QTRY_COMPARE(boxes.Count(), 2);
    QVERIFY2(boxes.Boxes().at(1).text.startsWith(QStringLiteral("Access denied.")), qPrintable(boxes.Boxes().at(1).text));
    QCOMPARE(before.DifferencesNow(), QString());
}

void FaultSuite::fault08_aFlockHolderKeepsChangeOut()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "HELD.V64", "HELD", "HD");
    Select(dir, QStringLiteral("HELD.V64"));
    const FileSnapshot before(Bytes(dir.path()));
    Field("CartName")->setText(QStringLiteral("CHANGED"));
    ModalCatcher boxes;
    {
        const testlocks::LockHolder other(path, testlocks::LockKind::Flock);
        QVERIFY(other.Held());
        Click("Button2");
        QTRY_COMPARE(boxes.Count(), 1);
        QVERIFY2(FirstBoxText(boxes).startsWith(QStringLiteral("Sharing violation")), qPrintable(FirstBoxText(boxes)));
        QCOMPARE(before.DifferencesNow(), QString());
    }
    Click("Button2"); // once it lets go
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(testkit::ReadFile(path).substr(0x20, 8), std::string("HCNAEG D"));
}

// Where flock is carried out through record locks (NFS, SMB/CIFS), our own
// record lock and flock must not refuse each other.
void FaultSuite::fault08_anImageOnANetworkFileSystemLoads()
{
    QString directory = qEnvironmentVariable("CARTWERK_NETWORK_DIR");
    if (directory.isEmpty()) {
        std::ifstream mounts("/proc/mounts");
        std::string device, where, type, rest;
        while (mounts >> device >> where >> type && std::getline(mounts, rest)) {
            if ((type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3") && ::access(where.c_str(), W_OK) == 0) {
                directory = QString::fromStdString(where);
                break;
            }
        }
    }
    if (directory.isEmpty())
        QSKIP("no NFS or SMB/CIFS mount on this machine; set CARTWERK_NETWORK_DIR to a writable directory on one");
    QTemporaryDir dir(directory + QStringLiteral("/cartwerk-XXXXXX"));
    QVERIFY(dir.isValid());
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "NET.V64")), Image(CanonicalHeader("ON NFS", "NF", 'E', 0), core::ByteOrder::ByteSwapped)));
    ModalCatcher boxes;
    Select(dir, QStringLiteral("NET.V64"));
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(Shown("CartName").trimmed(), QStringLiteral("ON NFS"));
}

void FaultSuite::fault09_namesThatAreNoUtf8ConvertToTheirOwnCopies()
{
    QTemporaryDir dir;
    const std::string old = Bytes(dir.path()) + "/alt\xE9";
    std::filesystem::create_directories(old);
    const testkit::ScopedRemoval removeOld(old); // QDir cannot name what lies inside
    // Two names that Qt shows alike: both decode to "caf\uFFFD.v64".
    const std::string first = old + "/caf\xE8.v64";
    const std::string second = old + "/caf\xE9.v64";
    QVERIFY(testkit::TryWriteFile(first, Image(CanonicalHeader("FIRST", "F1", 'E', 0), core::ByteOrder::ByteSwapped, EightMiB, 8)));
    QVERIFY(testkit::TryWriteFile(second, Image(CanonicalHeader("SECOND", "S2", 'E', 0), core::ByteOrder::ByteSwapped, EightMiB, 9)));

    // The directory is listed and opens.
    Main().BrowseDirectory(Bytes(dir.path()));
    auto* dirs = hauptf::DirectoryListBox1();
    const auto entries = dirs->findItems(PathToQt("alt\xE9"), Qt::MatchExactly);
    QCOMPARE(entries.size(), 1);
    dirs->setFocus();
    dirs->setCurrentItem(entries.first());
    QTest::keyClick(dirs, Qt::Key_Return);
    QCOMPARE(Files()->count(), 2);

    ModalCatcher boxes;
    Main().iN2Mo1Click();
    for (const auto& [row, image] : {std::pair{0, first}, std::pair{1, second}}) {
        PressOn(row, Qt::LeftButton);
        QCOMPARE(Main().SelectedImage(), image);
        Click("Button1");
        QCOMPARE(boxes.Count(), 0);
    }
    Main().Editor1Click();
    const std::string firstCopy = testkit::ReadFile(old + "/caf\xE8.i64");
    const std::string secondCopy = testkit::ReadFile(old + "/caf\xE9.i64");
    QVERIFY(firstCopy == testbytes::Swapped(testkit::ReadFile(first)));
    QVERIFY(secondCopy == testbytes::Swapped(testkit::ReadFile(second)));
}

void FaultSuite::fault10_aPastedTitleBeyondTheEightBitSetIsRefused()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "JP.V64", "TITLE", "TT", 'J');
    Select(dir, QStringLiteral("JP.V64"));
    const FileSnapshot before(Bytes(dir.path()));
    QLineEdit* name = Field("CartName");
    QLineEdit* id = Field("CartID");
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
    Click("Button2");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("cannot store")), qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString());
}

void FaultSuite::fault11_aFileThatShrankAfterItsLoadIsNotChanged()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "SHRINK.V64", "SHRINKS", "SH");
    Select(dir, QStringLiteral("SHRINK.V64"));
    QCOMPARE(::truncate(path.c_str(), EightMiB - 1000), 0);
    const FileSnapshot before(Bytes(dir.path()));
    Field("CartName")->setText(QStringLiteral("CHANGED"));
    ModalCatcher boxes;
    Click("Button2");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("no 8 MiB or 16 MiB image; nothing was written")),
             qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString());
}

void FaultSuite::fault12_changeAfterALoadRefusedByALockWritesNothing()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "LOCKED.V64", "KEEP ME", "KM");
    const FileSnapshot before(Bytes(dir.path()));
    ModalCatcher boxes;
    {
        const testlocks::LockHolder other(path, testlocks::LockKind::OpenFileDescription);
        QVERIFY(other.Held());
        Select(dir, QStringLiteral("LOCKED.V64"));
        QTRY_COMPARE(boxes.Count(), 1);
        QVERIFY(FirstBoxText(boxes).startsWith(QStringLiteral("Sharing violation")));
    }
    Click("Button2"); // the lock is gone, but the header was never shown
    QTRY_COMPARE(boxes.Count(), 2);
    QVERIFY2(boxes.Boxes().at(1).text.contains(QStringLiteral("was not loaded; nothing was written")),
             qPrintable(boxes.Boxes().at(1).text));
    QCOMPARE(before.DifferencesNow(), QString());
}

void FaultSuite::fault13_anInputCutWhileConvertedLeavesNoOutput()
{
    QTemporaryDir dir;
    const std::string in = Bytes(Path(dir, "cut.bin"));
    QVERIFY(testkit::TryWriteFile(in, testbytes::RandomBytes(16u << 20, 6)));
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "cut.i64")), "an earlier copy"));
    Select(dir, QStringLiteral("cut.bin"));
    Field("IntelName")->setText(Path(dir, "cut.i64"));
    // Another program cuts the input as soon as the bar first moves.
    bool cut = false;
    const auto watch = connect(hauptf::ProgressBar1(), &QProgressBar::valueChanged, this,
                               [&](int value) {
                                   if (value > 0 && !cut)
                                       cut = ::truncate(in.c_str(), 1u << 20) == 0;
                               });
    const FileSnapshot before(Bytes(dir.path()));
    ModalCatcher boxes;
    Click("Button1");
    disconnect(watch);
    QVERIFY(cut);
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("changed its length")), qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow({"cut.bin"}), QString());
    // The earlier copy takes no more room than its length.
    struct stat st {};
    QCOMPARE(::stat(Bytes(Path(dir, "cut.i64")).c_str(), &st), 0);
    QVERIFY(static_cast<std::uint64_t>(st.st_blocks) * 512 <= 64u << 10);
}

void FaultSuite::fault14_aLinkPlantedInASharedDirectoryRedirectsNothing()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to plant links as another user");
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string shared = root + "/tmp"; // as /tmp: sticky, and anyone may write
    const std::string home = root + "/home";  // where the victim keeps files
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(home);
    QCOMPARE(::chmod(shared.c_str(), 01777), 0);
    QVERIFY(testkit::TryWriteFile(home + "/saved.i64", testbytes::RandomBytes(70000, 21)));
    QVERIFY(testkit::TryWriteFile(home + "/notes.txt", "the victim's notes"));
    QVERIFY(testkit::TryWriteFile(shared + "/GAME.V64",
                       Image(CanonicalHeader("STRINGS TO EXPORT", "SE", 'E', 0), core::ByteOrder::ByteSwapped)));
    // Another user's links, waiting for the names the program will write.
    const auto plant = [](const std::string& to, const std::string& link) {
        return ::symlink(to.c_str(), link.c_str()) == 0
            && ::lchown(link.c_str(), testusers::Someone, testusers::Someone) == 0;
    };
    QVERIFY(plant(home + "/saved.i64", shared + "/GAME.i64"));
    QVERIFY(plant(home + "/notes.txt", shared + "/strings.txt"));
    QVERIFY(plant(home + "/new.i64", shared + "/new.i64")); // leads nowhere yet
    const FileSnapshot before(root);

    ModalCatcher boxes;
    uitest::SelectWithMouse(QString::fromStdString(shared), QStringLiteral("GAME.V64"));
    for (const char* output : {"GAME.i64", "new.i64"}) {
        Field("IntelName")->setText(QString::fromStdString(shared + "/" + output));
        Click("Button1");
    }
    SearchWithExport(QStringLiteral("strings.txt"));
    QCOMPARE(boxes.Count(), 3);
    for (const auto& box : boxes.Boxes())
        QVERIFY2(box.text.startsWith(QStringLiteral("Access denied.")), qPrintable(box.text));
    QCOMPARE(before.DifferencesNow(), QString());
    QVERIFY(!std::filesystem::exists(home + "/new.i64"));

    // A link of the user's own there leads where it points, as ever.
    QCOMPARE(::symlink((home + "/mine.i64").c_str(), (shared + "/mine.i64").c_str()), 0);
    Field("IntelName")->setText(QString::fromStdString(shared + "/mine.i64"));
    Click("Button1");
    QCOMPARE(boxes.Count(), 3);
    QVERIFY(testkit::ReadFile(home + "/mine.i64") == testbytes::Swapped(testkit::ReadFile(shared + "/GAME.V64")));
    QCOMPARE(before.DifferencesNow({"home/mine.i64", "tmp/mine.i64"}), QString());
}

void FaultSuite::fault15_aReplacedOutputLetsInNoOneNew()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to give the earlier outputs to other users");
    QTemporaryDir dir;
    const std::string image = WriteImageFile(dir, "GAME.V64", "SHARED BY ACL", "SA");
    // The earlier copy and export belong to one user and are shared with a
    // second one by an ACL; the file's group may only read.
    using namespace testacl;
    const std::string acl = Value({{UserObj, 6}, {User, 6, testusers::SomeoneElse}, {GroupObj, 4}, {Mask, 6}, {Other, 0}});
    std::map<std::string, std::string> access;
    for (const char* name : {"GAME.i64", "strings.txt"}) {
        const std::string path = Bytes(Path(dir, name));
        QVERIFY(testkit::TryWriteFile(path, "an earlier output"));
        QCOMPARE(::chown(path.c_str(), testusers::Someone, testusers::SomeonesGroup), 0);
        QCOMPARE(::chmod(path.c_str(), 0640), 0);
        QVERIFY(SetAttribute(path, "system.posix_acl_access", acl));
        QVERIFY(SetAttribute(path, "user.origin", "the dumper's note"));
        access[name] = FileSnapshot::AccessOf(path);
    }
    const FileSnapshot before(Bytes(dir.path()));

    ModalCatcher boxes;
    Select(dir, QStringLiteral("GAME.V64"));
    Click("Button1");
    SearchWithExport(QStringLiteral("strings.txt"));
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(testkit::ReadFile(Bytes(Path(dir, "GAME.i64"))) == testbytes::Swapped(testkit::ReadFile(image)));
    QVERIFY(uitest::Strings().Lines().Count() > 0);
    QCOMPARE(testkit::ReadFile(Bytes(Path(dir, "strings.txt"))), ExportOfTheList());
    for (const auto& [name, was] : access)
        QCOMPARE(QString::fromStdString(FileSnapshot::AccessOf(Bytes(Path(dir, name.c_str())))), QString::fromStdString(was));
    QCOMPARE(before.DifferencesNow({"GAME.i64", "strings.txt"}), QString());
}

void FaultSuite::fault15_anOutputWhoseModeCannotBeSetIsRefused()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to run the program without CAP_FOWNER");
    QTemporaryDir dir;
    const std::string image = WriteImageFile(dir, "GAME.V64", "MODE KEPT", "MK");
    const std::string output = Bytes(Path(dir, "GAME.i64"));
    QVERIFY(testkit::TryWriteFile(output, "an earlier copy"));
    QCOMPARE(::chown(output.c_str(), testusers::Someone, testusers::SomeonesGroup), 0);
    QCOMPARE(::chmod(output.c_str(), 0640), 0);
    const FileSnapshot before(Bytes(dir.path()));

    // The program may give the copy to the old owner (CAP_CHOWN) but then not
    // set its mode: it says so and keeps the earlier copy.
    const int result = RunChild(self_, {QStringLiteral("convert"), QString::fromStdString(image), QString::fromStdString(output)},
                                [] { return testusers::DropCapability(CAP_FOWNER); });
    QVERIFY2(result == 5, qPrintable(QStringLiteral("the child ended with %1 (0: replaced, 4: another box)").arg(result)));
    QCOMPARE(before.DifferencesNow(), QString());
}

void FaultSuite::fault16_outputNamesUpToTheLimitAreWrittenWhole()
{
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string input = Bytes(Path(dir, "in.bin"));
    QVERIFY(testkit::TryWriteFile(input, "STRINGS OF A LONG EXPORT " + testbytes::RandomBytes(300000, 16)));
    Select(dir, QStringLiteral("in.bin"));
    ModalCatcher boxes;
    for (const std::size_t length : {237u, 255u}) {
        const std::string name = std::string(length - 4, 'L') + ".i64";
        const FileSnapshot before(root);
        Field("IntelName")->setText(QString::fromStdString(root + "/" + name));
        Click("Button1");
        QCOMPARE(boxes.Count(), 0);
        QVERIFY(testkit::ReadFile(root + "/" + name) == testbytes::Swapped(testkit::ReadFile(input)));
        QCOMPARE(before.DifferencesNow({name}), QString());
    }
    const std::string exportName = std::string(251, 'E') + ".txt";
    SearchWithExport(QString::fromStdString(exportName));
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(testkit::ReadFile(root + "/" + exportName).find("STRINGS OF A LONG EXPORT") != std::string::npos);

    // One byte more is refused by the system, before anything is written.
    const FileSnapshot before(root);
    Field("IntelName")->setText(QString::fromStdString(root + "/" + std::string(252, 'L') + ".i64"));
    Click("Button1");
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("File name too long")), qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString());
}

void FaultSuite::fault17_aKilledOutputsHiddenCopyGoesAtTheNextListingOrWrite()
{
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string out = root + "/out";
    std::filesystem::create_directories(out);
    QVERIFY(testkit::TryWriteFile(root + "/in.bin", testbytes::RandomBytes(100000, 17)));
    for (const std::string& directory : {root, out}) {
        QVERIFY(testkit::TryWriteFile(directory + "/GAME.i64", "the earlier copy"));
        // Another running program's copy in the making, and a file that only looks like one.
        QVERIFY(testkit::TryWriteFile(directory + "/.GAME.i64.cartwerk-held0000", "being written"));
        QVERIFY(testkit::TryWriteFile(directory + "/.GAME.i64.cartwerk-N0T0URS0", "another program's"));
    }
    const testlocks::LockHolder running(root + "/.GAME.i64.cartwerk-held0000", testlocks::LockKind::OpenFileDescription);
    const testlocks::LockHolder runningToo(out + "/.GAME.i64.cartwerk-held0000", testlocks::LockKind::Flock);
    QVERIFY(running.Held() && runningToo.Held());
    const std::set<std::string> staying = {".GAME.i64.cartwerk-held0000"};

    // A program killed while its output has a hidden name leaves the copy.
    const auto killedWhileWriting = [this](const std::string& output) {
        return RunChild(self_, {QStringLiteral("leave-hidden-copy"), QString::fromStdString(output)});
    };
    const struct { const std::string& directory; std::function<void()> visit; } visits[] = {
        {root, [&] { Main().BrowseDirectory(root); }},          // the file list reads it
        {out, [&] {                                            // a conversion writes there
             uitest::SelectWithMouse(QString::fromStdString(root), QStringLiteral("in.bin"));
             Field("IntelName")->setText(QString::fromStdString(out + "/new.i64"));
             Click("Button1");
         }},
    };
    ModalCatcher boxes;
    for (const auto& visit : visits) {
        QCOMPARE(killedWhileWriting(visit.directory + "/GAME.i64"), 1000 + SIGKILL);
        std::set<std::string> left = HiddenCopiesIn(visit.directory);
        QCOMPARE(left.size(), 2u);
        left.erase(*staying.begin());
        const FileSnapshot before(root);
        visit.visit();
        QCOMPARE(boxes.Count(), 0);
        QCOMPARE(HiddenCopiesIn(visit.directory), staying);
        const std::string relative = visit.directory == root ? *left.begin() : "out/" + *left.begin();
        QCOMPARE(before.DifferencesNow({relative, "out/new.i64"}), QString());
    }
}

void FaultSuite::fault18_changeIntoAnImageReplacedSinceItsLoadIsRefused()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "GAME.V64", "SAVED BY RENAME", "SR");
    Select(dir, QStringLiteral("GAME.V64"));
    // Another program saves its own version as programs do: a new file, of
    // the same size and header, renamed over the old one.
    std::string theirs = testkit::ReadFile(path);
    theirs.replace(0x1000, 0x1000, testbytes::RandomBytes(0x1000, 18));
    QVERIFY(testkit::TryWriteFile(path + ".new", theirs));
    QCOMPARE(std::rename((path + ".new").c_str(), path.c_str()), 0);
    const FileSnapshot before(Bytes(dir.path()));

    Field("CartName")->setText(QStringLiteral("MINE"));
    ModalCatcher boxes;
    Click("Button2");
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("changed since it was loaded")), qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString());

    // Loaded again, the next Change writes into their file and keeps its bytes.
    Field("CartName")->setText(QStringLiteral("MINE"));
    Click("Button2");
    QCOMPARE(boxes.Count(), 1);
    const std::string now = testkit::ReadFile(path);
    QCOMPARE(now.substr(0x20, 4), std::string("IMEN"));
    QVERIFY(now.substr(0x40) == theirs.substr(0x40));
}

void FaultSuite::fault19_aDeviceInPlaceOfTheSelectedFileIsNeverOpened()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to make a device node");
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string image = WriteImageFile(dir, "GAME.V64", "DEVICE NEXT", "DV");
    const std::string aside = root + "/aside.V64";
    // Between the load and the click the name comes to lead to a device
    // (/dev/zero's numbers: it would read as endless zeros).
    const auto deviceInPlace = [&] {
        return ::rename(image.c_str(), aside.c_str()) == 0 && ::mknod(image.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
    };
    const auto fileBack = [&] { return ::unlink(image.c_str()) == 0 && ::rename(aside.c_str(), image.c_str()) == 0; };
    const struct { const char* button; const char* says; } uses[] = {
        {"Button2", "Access denied."}, // Change
        {"Button1", "Cant Open File !"}, // Convert, with the cause below
        {"Button3", "Access denied."}, // Search
    };
    ModalCatcher boxes;
    for (const auto& use : uses) {
        Select(dir, QStringLiteral("GAME.V64"));
        Field("CartName")->setText(QStringLiteral("CHANGED"));
        QVERIFY(deviceInPlace());
        const FileSnapshot before(root);
        OpenWatch watch(root);
        QVERIFY(watch.Works());
        boxes.Clear();
        Click(use.button);
        QCOMPARE(boxes.Count(), 1);
        QVERIFY2(FirstBoxText(boxes).startsWith(QString::fromLatin1(use.says)), qPrintable(FirstBoxText(boxes)));
        const QString said = FirstBoxText(boxes) + QLatin1Char('\n') + boxes.Boxes().first().details;
        QVERIFY2(said.contains(QStringLiteral("Access denied.")), qPrintable(said));
        QCOMPARE(watch.Opened().count("GAME.V64"), 0u);
        QCOMPARE(before.DifferencesNow(), QString());
        QVERIFY(fileBack());
        Main().Editor1Click();
    }
}

void FaultSuite::fault20_anOutputThatMirrorsTheInputIsRefused()
{
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string mirror = root + "/mirror";
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(mirror, 32u << 20, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a second view of the image: ") + QString::fromStdString(whyNot)));
    // The image seen through another view: its own device and inode, the
    // same bytes and times (what a FUSE or bind mirror shows).
    const std::string image = WriteImageFile(dir, "GAME.V64", "MIRRORED", "MI");
    QVERIFY(testkit::TryWriteFile(mirror + "/GAME.V64", testkit::ReadFile(image)));
    QVERIFY(CopyTimes(image, mirror + "/GAME.V64"));
    const FileSnapshot before(root);

    ModalCatcher boxes;
    Select(dir, QStringLiteral("GAME.V64"));
    Field("IntelName")->setText(QString::fromStdString(mirror + "/GAME.V64"));
    Click("Button1");
    SearchWithExport(QStringLiteral("mirror/GAME.V64"));
    QCOMPARE(boxes.Count(), 2);
    for (const auto& box : boxes.Boxes())
        QVERIFY2(box.text.startsWith(QStringLiteral("The output is the image itself; choose another name.")),
                 qPrintable(box.text));
    QCOMPARE(before.DifferencesNow(), QString());
}

void FaultSuite::fault21_fixChecksumWritesA5101ImagesOwnCode()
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
    uitest::Cartridge().ShowWindow();
    QCOMPARE(cartridgebox::BootChip()->text(), QStringLiteral("5101"));
    QVERIFY(cartridgebox::FixChecksum()->isEnabled());
    QTest::mouseClick(cartridgebox::FixChecksum(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(cartridgebox::CheckCodeState()->text(), QStringLiteral("matches"));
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

void FaultSuite::fault22_aDropProposedAsAMoveIsTakenAsACopy()
{
    // The window tells the file manager the drop was a copy, so the file
    // manager keeps its file; a drop it could only move is refused.
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "DROPPED.V64", "DROPPED", "DR");
    const FileSnapshot before(Bytes(dir.path()));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(PathToQt(path))});
    const struct { Qt::DropActions offered; Qt::DropAction told; } cases[] = {
        {Qt::MoveAction | Qt::CopyAction, Qt::CopyAction},
        {Qt::MoveAction | Qt::LinkAction, Qt::LinkAction},
        {Qt::MoveAction, Qt::IgnoreAction},
    };
    for (const auto& c : cases) {
        const QPoint at = Main().rect().center();
        QDragEnterEvent enter(at, c.offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Main(), &enter);
        QDropEvent drop(QPointF(at), c.offered, &data, Qt::LeftButton, Qt::NoModifier);
        if (enter.isAccepted())
            QApplication::sendEvent(&Main(), &drop);
        QCOMPARE(enter.isAccepted() && drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction, c.told);
    }
    QCOMPARE(LoadedFileName(), QStringLiteral("DROPPED.V64"));
    QCOMPARE(before.DifferencesNow(), QString());
}

void FaultSuite::fault23_aLinkPlantedInTheFolderPartRedirectsNothing()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to plant links as another user");
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string shared = root + "/tmp";         // as /tmp: sticky, and anyone may write
    const std::string games = root + "/victim/games"; // the victim's folder
    const std::string mine = root + "/mine";          // the user's own
    for (const std::string& folder : {shared, games, mine + "/outputs"})
        std::filesystem::create_directories(folder);
    QCOMPARE(::chmod(shared.c_str(), 01777), 0);
    // The victim's files, with the names the user's outputs will have, each
    // shared with a friend by an ACL and carrying a note of its own.
    const std::string fixable = clitest::Image(core::ByteOrder::BigEndian, false);
    const std::map<std::string, std::string> theirs = {
        {"saved.i64", testbytes::RandomBytes(70000, 23)},
        {"strings.txt", "the victim's notes"},
        {"table.csv", "the victim's table"},
        {"GAME.V64", Image(CanonicalHeader("THE VICTIMS", "VI", 'E', 0), core::ByteOrder::ByteSwapped)},
        {"FIX.z64", fixable},
        {".saved.i64.cartwerk-abcd1234", "what a killed output of the victim's left"}, // theirs to clear
    };
    using namespace testacl;
    const std::string acl = Value({{UserObj, 6}, {User, 6, testusers::SomeoneElse}, {GroupObj, 4}, {Mask, 6}, {Other, 0}});
    for (const auto& [name, bytes] : theirs) {
        const std::string path = games + "/" + name;
        QVERIFY(testkit::TryWriteFile(path, bytes));
        QCOMPARE(::chown(path.c_str(), testusers::Someone, testusers::SomeonesGroup), 0);
        QCOMPARE(::chmod(path.c_str(), 0640), 0);
        QVERIFY(SetAttribute(path, "system.posix_acl_access", acl));
        QVERIFY(SetAttribute(path, "user.origin", "the victim's note"));
    }
    QCOMPARE(::chown(games.c_str(), testusers::Someone, testusers::SomeonesGroup), 0);
    // A third user's links to that folder, and to a folder in it that is not
    // there yet; the user's own link to the planted one makes a chain.
    const auto plant = [](const std::string& to, const std::string& link) {
        return ::symlink(to.c_str(), link.c_str()) == 0
            && ::lchown(link.c_str(), testusers::SomeoneElse, testusers::SomeoneElse) == 0;
    };
    QVERIFY(plant(games, shared + "/d"));
    QVERIFY(plant(games + "/new", shared + "/gone"));
    QCOMPARE(::symlink((shared + "/d").c_str(), (mine + "/out").c_str()), 0);
    QVERIFY(testkit::TryWriteFile(mine + "/GAME.V64", Image(CanonicalHeader("THE USERS", "US", 'E', 0), core::ByteOrder::ByteSwapped)));
    QVERIFY(testdatabases::Put(QStringLiteral("planted.ini"),
                               testdatabases::IniEntry(fixable, QByteArrayLiteral("Renamed Into Their Folder"))));
    const FileSnapshot before(root);

    // Each refusal says why and names the file.
    ModalCatcher boxes;
    const auto refusedOnly = [&](int count) {
        bool all = boxes.Count() == count;
        for (const auto& box : boxes.Boxes()) {
            if (!box.text.startsWith(QStringLiteral("Access denied.")) || !box.text.contains(PathToQt(root))) {
                qWarning("not refused: %s", qPrintable(box.text));
                all = false;
            }
        }
        boxes.Clear();
        return all;
    };
    // Convert and the String Parser's export, from the user's own image.
    uitest::SelectWithMouse(PathToQt(mine), QStringLiteral("GAME.V64"));
    for (const std::string& output : {shared + "/d/saved.i64", shared + "/d/new.i64", shared + "/gone/new.i64",
                                      mine + "/out/saved.i64"}) {
        Field("IntelName")->setText(PathToQt(output));
        Click("Button1");
    }
    SearchWithExport(QStringLiteral("../tmp/d/strings.txt"));
    QVERIFY(refusedOnly(5));
    // The Collection's export.
    Main().BrowseDirectory(mine);
    Main().Collection1Click();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Collection()));
    QVERIFY(QTest::qWaitFor([] { return !uitest::Collection().Scanning(); }, 30000));
    QVERIFY(!uitest::Collection().ExportTo(shared + "/d/table.csv"));
    uitest::Collection().hide();
    QVERIFY(refusedOnly(1));
    // Change and Fix Checksum on the victim's images, reached through the link.
    uitest::SelectWithMouse(PathToQt(shared + "/d"), QStringLiteral("GAME.V64"));
    QVERIFY(refusedOnly(1)); // the header editor's load
    Click("Button2");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("was not loaded; nothing was written")),
             qPrintable(FirstBoxText(boxes)));
    boxes.Clear();
    uitest::SelectWithMouse(PathToQt(shared + "/d"), QStringLiteral("FIX.z64"));
    boxes.Clear(); // the header editor's own refusal of the load
    QVERIFY(cartridgebox::FixChecksum()->isEnabled());
    QTest::mouseClick(cartridgebox::FixChecksum(), Qt::LeftButton);
    QTRY_VERIFY(boxes.Count() > 0);
    QVERIFY(refusedOnly(1));

    // The command line: convert, fix and rename.
    const QString planted = PathToQt(shared + "/d");
    const struct { QStringList words; QString name; } commands[] = {
        {{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("swap-pairs"), QStringLiteral("--force"),
          QStringLiteral("-o"), planted + QStringLiteral("/saved.i64"), PathToQt(mine + "/GAME.V64")},
         planted + QStringLiteral("/saved.i64")},
        {{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("swap-pairs"), QStringLiteral("-o"),
          PathToQt(mine + "/out/new.i64"), PathToQt(mine + "/GAME.V64")},
         PathToQt(mine + "/out/new.i64")},
        {{QStringLiteral("fix"), planted + QStringLiteral("/FIX.z64")}, planted + QStringLiteral("/FIX.z64")},
        {{QStringLiteral("rename"), planted + QStringLiteral("/FIX.z64")}, planted + QStringLiteral("/FIX.z64")},
    };
    for (const auto& command : commands) {
        const clitest::Run run = clitest::RunCli(command.words);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.ErrLines(), QStringList{QStringLiteral("cartwerk-cli: ") + command.name + QStringLiteral(": Access denied.")});
    }
    // The hash cache and the settings, placed through the link, keep nothing there.
    testkit::RunOptions plantedCache;
    plantedCache.environment = {"XDG_CACHE_HOME=" + shared + "/d"};
    const clitest::Run listed = clitest::RunCli({QStringLiteral("ls"), PathToQt(mine)}, plantedCache);
    QVERIFY2(listed.status == 0, listed.err.constData());
    const QString configuration = QSettings(QStringLiteral("cartwerk"), QStringLiteral("cartwerk")).fileName();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, planted);
    settings::RememberDirectory(mine);
    const std::string remembered = settings::RememberedDirectory();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QFileInfo(QFileInfo(configuration).absolutePath()).absolutePath());
    QCOMPARE(remembered, std::string());
    QCOMPARE(before.DifferencesNow(), QString());
    QVERIFY(!std::filesystem::exists(games + "/new"));

    // A link of the user's own there leads where it points, as ever.
    QCOMPARE(::symlink((mine + "/outputs").c_str(), (shared + "/mine").c_str()), 0);
    uitest::SelectWithMouse(PathToQt(mine), QStringLiteral("GAME.V64"));
    Field("IntelName")->setText(PathToQt(shared + "/mine/GAME.i64"));
    Click("Button1");
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(testkit::ReadFile(mine + "/outputs/GAME.i64") == testbytes::Swapped(testkit::ReadFile(mine + "/GAME.V64")));
    QCOMPARE(before.DifferencesNow({"mine/outputs/GAME.i64"}), QString());
}

void FaultSuite::fault24_twoConversionsIntoOneFolderAtOnceBothSucceed()
{
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string out = root + "/out";
    std::filesystem::create_directories(out);
    QVERIFY(testkit::TryWriteFile(root + "/first.bin", testbytes::RandomBytes(1u << 20, 24)));
    QVERIFY(testkit::TryWriteFile(root + "/second.bin", testbytes::RandomBytes(1u << 20, 25)));
    QVERIFY(testkit::TryWriteFile(out + "/first.i64", "the earlier copy"));

    // A second program converts into the folder and is held just before its
    // new file, whole and with its hidden name, takes the output's name.
    testtrace::HeldAtRename first({PathFromQt(self_), "--child", "convert", root + "/first.bin", out + "/first.i64"},
                                  [](const std::string& source) { return core::IsLeftOverName(source); });
    QVERIFY2(first.Held(), qPrintable(QStringLiteral("the child ended with %1 before its rename").arg(first.ExitCode())));
    const std::set<std::string> itsCopy = HiddenCopiesIn(out);
    QCOMPARE(itsCopy.size(), 1u);

    // Meanwhile the window and the command line convert into the same
    // folder, each clearing it of leftovers first: the held copy is no
    // leftover.
    ModalCatcher boxes;
    uitest::SelectWithMouse(PathToQt(root), QStringLiteral("second.bin"));
    Field("IntelName")->setText(PathToQt(out + "/second.i64"));
    Click("Button1");
    QCOMPARE(boxes.Count(), 0);
    const clitest::Run run = clitest::RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("swap-pairs"),
                                              QStringLiteral("-o"), PathToQt(out + "/third.i64"), PathToQt(root + "/second.bin")});
    QVERIFY2(run.status == 0, run.err.constData());
    const bool kept = HiddenCopiesIn(out) == itsCopy;

    // Let go, the held program's rename finds its copy: no box (4), no failure.
    QCOMPARE(first.Release(), 0);
    QVERIFY(kept);
    QVERIFY(testkit::ReadFile(out + "/first.i64") == testbytes::Swapped(testkit::ReadFile(root + "/first.bin")));
    for (const char* name : {"/second.i64", "/third.i64"})
        QVERIFY(testkit::ReadFile(out + name) == testbytes::Swapped(testkit::ReadFile(root + "/second.bin")));
    QCOMPARE(HiddenCopiesIn(out), std::set<std::string>());
}

// The second program of the cases that need one, started by the suite with
// "--child": it runs the same windows on the offscreen platform.
namespace {

void SelectPath(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    uitest::SelectWithMouse(PathToQt(path.substr(0, slash)), PathToQt(path.substr(slash + 1)));
}

// An output killed while its copy has a hidden name (where the file system
// has no unnamed files, and at the rename): the copy stays behind.
int LeaveHiddenCopy(const std::string& output)
{
    auto copy = core::ReplacementFile::CreateNamed(output);
    copy.File().WriteExact("a partial copy", 14);
    ::kill(::getpid(), SIGKILL);
    return 3;
}

int ChildRun(const QStringList& args)
{
    if (args.size() >= 4 && args.at(2) == QLatin1String("leave-hidden-copy"))
        return LeaveHiddenCopy(PathFromQt(args.at(3)));
    if (args.size() < 4 || !uitest::StartProgramShown())
        return 2;
    const QString what = args.at(2);
    const std::string path = PathFromQt(args.at(3));
    ModalCatcher boxes;
    SelectPath(path);
    if (what == QLatin1String("change-name")) {
        Field("CartName")->setText(args.value(4));
        Click("Button2");
        return boxes.Count() == 0 ? 0 : 4;
    }
    if (what == QLatin1String("convert")) {
        Field("IntelName")->setText(args.value(4));
        Click("Button1");
        if (boxes.Count() == 0)
            return 0;
        return boxes.Boxes().first().text.startsWith(QStringLiteral("Access denied.")) ? 5 : 4;
    }
    if (what == QLatin1String("convert-and-die")) {
        Field("IntelName")->setText(args.value(4));
        auto* bar = hauptf::ProgressBar1();
        QObject::connect(bar, &QProgressBar::valueChanged, [bar](int value) {
            if (value > bar->minimum() && value < bar->maximum())
                ::kill(::getpid(), SIGKILL);
        });
        Click("Button1");
        return 3; // the conversion ended before the kill
    }
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    return faulttest::FaultProgramMain<FaultSuite>(argc, argv, ChildRun);
}

#include "fault_suite.moc"
