// The fault suite's cases for the outputs made from an image inside an
// archive (Convert and the String Parser's export in the window, convert on
// the command line): an archive damaged past the bytes already written, a
// full disk, a kill halfway, another program's lock on the archive, an
// archive on a read-only medium. Each case checks that no byte of the
// user's files changed, that no partial output is left under any name, and
// that nothing holds room on the medium afterwards. As root (CI) every case
// runs; a case that cannot run says why (SKIP).

#include "FileSnapshot.h"
#include "ReadOnlyMedium.h"
#include "ui/support/Controls.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"
#include "../cli/CliRun.h"
#include "../common/LockHolder.h"
#include "testkit/FileBytes.h"
#include "../common/TestBytes.h"
#include "testkit/HandMadeArchives.h"

#include "core/files/FileError.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>
#include <sys/statvfs.h>

using testkit::ReadFile;
using clitest::RunCli;
using clitest::Sentence;
using testkit::WriteFile;
using testarchive::Packing;

namespace {

// An 8 MiB image, bootable, the rest bytes that pack poorly: a conversion
// writes many blocks of it before the archive's end is reached.
std::string Image()
{
    const testbytes::Bytes image = testarchive::ImagePackingPoorly("FAULT DEMO", 8u << 20, 11);
    return std::string(image.begin(), image.end());
}

// The stored zip of the image with a byte of its last eighth flipped: its
// listing and its first seven MiB read, its sum fails at its end.
std::string DamagedLate()
{
    std::string zip = clitest::Packed(Packing::ZipStored, {{"GAME.z64", Image()}});
    zip[zip.size() * 7 / 8] ^= 0x20;
    return zip;
}

void Click(QPushButton* button, QWidget* page)
{
    mainwindow::pages()->setCurrentWidget(page);
    QTest::mouseClick(button, Qt::LeftButton);
    uitest::WaitForArchiveWork();
}

// Convert onto an existing output, which the user agrees to replace, and
// Search with an export in the window, each answered by one box starting
// with the cause.
void ReplaceAndExport(const QString& output, const QString& exportName, const QString& cause)
{
    ModalCatcher boxes(QStringLiteral("&Replace"));
    mainwindow::outputPathEdit()->setText(output);
    Click(mainwindow::convertButton(), mainwindow::converterPage());
    mainwindow::exportPathEdit()->setText(exportName);
    Click(mainwindow::searchButton(), mainwindow::stringParserPage());
    mainwindow::exportPathEdit()->clear();
    QTRY_COMPARE(boxes.Count(), 3);
    QCOMPARE(boxes.Boxes().first().text, QStringLiteral("Replace %1?").arg(output));
    for (const ModalCatcher::Box& box : boxes.Boxes().mid(1))
        QVERIFY2(box.text.startsWith(cause), qPrintable(box.text));
}

} // namespace

class ArchiveFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void archive01_anArchiveDamagedPastTheWrittenBytesKeepsTheEarlierOutputs();
    void archive02_aFullDiskKeepsTheEarlierOutputAndHoldsNoRoom();
    void archive03_aKillHalfwayLeavesNoOutput();
    void archive04_aLockHolderOnTheArchiveKeepsTheOutputsOut();
    void archive05_anArchiveOnAReadOnlyMediumConvertsOut();
    void archive06_aStoredZipOfFortyImagesConvertsWhole();
    void archive07_anOverlappingZipBombWritesNothing();
    void archive08_hostileMemberNamesWriteOnlyBesideTheArchive();
    void archive09_escapeWhileAConversionWritesKeepsTheEarlierOutput();
};

void ArchiveFaults::initTestCase() { QVERIFY(uitest::StartProgramShown()); }

void ArchiveFaults::cleanupTestCase() { uitest::StopProgram(); }

void ArchiveFaults::archive01_anArchiveDamagedPastTheWrittenBytesKeepsTheEarlierOutputs()
{
    QTemporaryDir dir;
    WriteFile(dir, QStringLiteral("set.zip"), DamagedLate());
    const QString output = WriteFile(dir, QStringLiteral("GAME.z64"), testbytes::RandomBytes(300'000, 1));
    WriteFile(dir, QStringLiteral("strings.txt"), "the earlier export\r\n");
    const FileSnapshot before(dir.path().toStdString());

    uitest::SelectWithMouse(dir.path(), QStringLiteral("set.zip"));
    mainwindow::writeAsCombo()->setCurrentIndex(1);
    QCOMPARE(mainwindow::outputPathEdit()->text(), output); // the proposal is the earlier output
    ReplaceAndExport(output, QStringLiteral("strings.txt"), Sentence(core::FileCause::ArchiveDamaged));
    mainwindow::writeAsCombo()->setCurrentIndex(0);
    QCOMPARE(before.DifferencesNow(), QString());

    // The command line, replacing the earlier output when it may.
    const clitest::Run run = RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("z64"),
                                     QStringLiteral("--force"), dir.filePath(QStringLiteral("set.zip"))});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(Sentence(core::FileCause::ArchiveDamaged).toUtf8()), run.err.constData());
    QCOMPARE(before.DifferencesNow(), QString());
}

void ArchiveFaults::archive02_aFullDiskKeepsTheEarlierOutputAndHoldsNoRoom()
{
    QTemporaryDir dir;
    const std::string small = dir.filePath(QStringLiteral("small")).toStdString();
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 4u << 20, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    // The archive lies beside the small file system, the 8 MiB image is to
    // be written into it, over an earlier copy.
    WriteFile(dir, QStringLiteral("set.7z"), clitest::Packed(Packing::SevenZipStored, {{"GAME.z64", Image()}}));
    const QString output = QString::fromStdString(small + "/GAME.v64");
    WriteFile(dir, QStringLiteral("small/GAME.v64"), testbytes::RandomBytes(512u << 10, 2));
    const FileSnapshot before(dir.path().toStdString());
    struct statvfs space {};
    ::statvfs(small.c_str(), &space);
    const auto freeBefore = space.f_bfree;

    uitest::SelectWithMouse(dir.path(), QStringLiteral("set.7z"));
    ModalCatcher boxes;
    mainwindow::outputPathEdit()->setText(output);
    Click(mainwindow::convertButton(), mainwindow::converterPage());
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().value(0).text.startsWith(QStringLiteral("Disk full")),
             qPrintable(boxes.Boxes().value(0).text));
    const clitest::Run run =
        RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), QStringLiteral("--force"),
                QStringLiteral("-o"), output, dir.filePath(QStringLiteral("set.7z"))});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("Disk full"), run.err.constData());
    QCOMPARE(before.DifferencesNow(), QString());
    ::statvfs(small.c_str(), &space);
    QCOMPARE(space.f_bfree, freeBefore);
}

void ArchiveFaults::archive03_aKillHalfwayLeavesNoOutput()
{
    // A member large enough that the conversion is still running when it
    // is killed: 256 MiB of one byte, stored, so that no ratio refuses it.
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("big.zip"));
    {
        testarchive::Bytes big(256u << 20, 'k');
        std::copy_n("\x80\x37\x12\x40", 4, big.begin());
        std::vector<testarchive::Member> members;
        members.push_back({"BIG.z64", std::move(big)});
        const testarchive::Bytes packed = testarchive::Pack(Packing::ZipStored, members);
        QVERIFY(testkit::TryWriteFile(archive,
                                      std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size())));
    }
    const QString output = WriteFile(dir, QStringLiteral("BIG.v64"), testbytes::RandomBytes(1u << 20, 3));
    const FileSnapshot before(dir.path().toStdString());

    // Killed once the new copy is open beside the earlier one: no handler,
    // no clean-up runs.
    bool writing = false;
    testkit::RunOptions watched;
    watched.watch = [&](pid_t process) {
        const std::string fds = "/proc/" + std::to_string(process) + "/fd";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
            const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
            writing =
                writing
                || (target.rfind(dir.path().toStdString(), 0) == 0 && target.find("(deleted)") != std::string::npos);
        }
        return writing && ::kill(process, SIGKILL) == 0;
    };
    watched.timeout = std::chrono::seconds(20);
    const clitest::Run run = RunCli(
        {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), QStringLiteral("--force"), archive},
        watched);
    QVERIFY2(writing, "the conversion never opened its new copy");
    QCOMPARE(run.status, 1000 + SIGKILL);
    QCOMPARE(before.DifferencesNow(), QString()); // the earlier copy whole, nothing beside it
    Q_UNUSED(output);
}

void ArchiveFaults::archive04_aLockHolderOnTheArchiveKeepsTheOutputsOut()
{
    QTemporaryDir dir;
    const QString archive =
        WriteFile(dir, QStringLiteral("set.zip"), clitest::Packed(Packing::ZipDeflate, {{"GAME.z64", Image()}}));
    const FileSnapshot before(dir.path().toStdString());
    uitest::SelectWithMouse(dir.path(), QStringLiteral("set.zip")); // listed before the other program came
    for (const auto kind : {testlocks::LockKind::Flock, testlocks::LockKind::Record}) {
        const testlocks::LockHolder holder(archive.toStdString(), kind, true);
        QVERIFY(holder.Held());
        ModalCatcher boxes;
        mainwindow::outputPathEdit()->setText(dir.filePath(QStringLiteral("GAME.v64")));
        Click(mainwindow::convertButton(), mainwindow::converterPage());
        QTRY_COMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Boxes().first().text, QStringLiteral("Cant Open File !"));
        QVERIFY(boxes.Boxes().first().details.startsWith(QStringLiteral("Sharing violation")));
        boxes.Clear();
        mainwindow::exportPathEdit()->setText(QStringLiteral("strings.txt"));
        Click(mainwindow::searchButton(), mainwindow::stringParserPage());
        mainwindow::exportPathEdit()->clear();
        QTRY_COMPARE(boxes.Count(), 1);
        QVERIFY(boxes.Boxes().first().text.startsWith(QStringLiteral("Sharing violation")));
        const clitest::Run run =
            RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), archive});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("Sharing violation"), run.err.constData());
        QCOMPARE(before.DifferencesNow(), QString());
    }
}

void ArchiveFaults::archive05_anArchiveOnAReadOnlyMediumConvertsOut()
{
    QTemporaryDir dir;
    const std::string image = Image();
    const ReadOnlyMedium medium =
        MountReadOnly(dir, QStringLiteral("set.zip"), clitest::Packed(Packing::ZipDeflate, {{"GAME.z64", image}}));
    if (!medium.mount)
        QSKIP(qPrintable(QStringLiteral("a read-only medium: ") + QString::fromStdString(medium.whyNot)));
    const FileSnapshot before(medium.source);

    // Read only, never written: the image converts out to a writable place,
    // and an output proposed beside it on the medium is refused.
    uitest::SelectWithMouse(QString::fromStdString(medium.folder), QStringLiteral("set.zip"));
    ModalCatcher boxes;
    Click(mainwindow::convertButton(), mainwindow::converterPage());
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().value(0).text.startsWith(QStringLiteral("Access denied.")),
             qPrintable(boxes.Boxes().value(0).text));
    mainwindow::outputPathEdit()->setText(dir.filePath(QStringLiteral("GAME.i64")));
    Click(mainwindow::convertButton(), mainwindow::converterPage());
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("GAME.i64"))) == testbytes::Swapped(image));
    QCOMPARE(before.DifferencesNow(), QString());
}

void ArchiveFaults::archive06_aStoredZipOfFortyImagesConvertsWhole()
{
    // Counted wrongly, the packed bytes of a stored zip passed for next to
    // nothing, and its 17th image of 1 MiB was refused as a trap: every one
    // converts, an earlier output of one of them is replaced as asked, and
    // nothing else changes.
    QTemporaryDir dir;
    std::vector<testarchive::Member> members;
    for (int i = 0; i < 40; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "r%02d.z64", i);
        members.push_back(
            {name, testarchive::ImagePackingPoorly("STORED DEMO", 0x101000, 100 + static_cast<unsigned>(i))});
    }
    const testarchive::Bytes zip = testarchive::Pack(Packing::ZipStored, members);
    const QString archive = WriteFile(dir, QStringLiteral("set.zip"), std::string(zip.begin(), zip.end()));
    WriteFile(dir, QStringLiteral("r16.v64"), "an earlier copy");
    std::set<std::string> written;
    for (const testarchive::Member& member : members)
        written.insert(member.path.substr(0, 3) + ".v64");
    const FileSnapshot before(dir.path().toStdString());
    const clitest::Run run = RunCli(
        {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), QStringLiteral("--force"), archive});
    QCOMPARE(run.status, 0);
    for (const testarchive::Member& member : members) {
        const std::string bytes(member.bytes.begin(), member.bytes.end());
        QVERIFY2(ReadFile(dir.filePath(QString::fromStdString(member.path.substr(0, 3) + ".v64")))
                     == testbytes::Swapped(bytes),
                 member.path.c_str());
    }
    QCOMPARE(before.DifferencesNow(written), QString());

    // The window: the last of the forty, chosen and converted.
    QFile::remove(dir.filePath(QStringLiteral("r39.v64")));
    const FileSnapshot beforeWindow(dir.path().toStdString());
    // The chooser is answered as it comes up.
    QTimer chooserAnswer;
    QObject::connect(&chooserAnswer, &QTimer::timeout, [&] {
        if (auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            auto* list = chooser->findChild<QListWidget*>(QStringLiteral("imageList"));
            if (list && list->count() == 40) {
                list->setCurrentRow(39);
                chooser->accept();
            }
        }
    });
    chooserAnswer.start(5);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("set.zip"));
    chooserAnswer.stop();
    mainwindow::writeAsCombo()->setCurrentIndex(2);
    QCOMPARE(mainwindow::outputPathEdit()->text(), dir.filePath(QStringLiteral("r39.v64")));
    ModalCatcher boxes;
    Click(mainwindow::convertButton(), mainwindow::converterPage());
    QCOMPARE(boxes.Count(), 0);
    mainwindow::writeAsCombo()->setCurrentIndex(0);
    const std::string last(members.back().bytes.begin(), members.back().bytes.end());
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("r39.v64"))) == testbytes::Swapped(last));
    QCOMPARE(beforeWindow.DifferencesNow({"r39.v64"}), QString());
}

void ArchiveFaults::archive07_anOverlappingZipBombWritesNothing()
{
    // 4,000 entries that all end in one deflate stream of 1 MiB of zeros:
    // each within its own bounds, together 4 GiB from 200 KB. It is refused
    // before a byte is unpacked: no output appears, not even a hidden one,
    // and every file is as it was.
    QTemporaryDir dir;
    const testarchive::Bytes bomb = testarchive::OverlappingZip(4000, 1u << 20);
    const QString archive = WriteFile(dir, QStringLiteral("bomb.zip"), std::string(bomb.begin(), bomb.end()));
    WriteFile(dir, QStringLiteral("00000.v64"), "an earlier copy");
    const FileSnapshot before(dir.path().toStdString());
    const QString said =
        QStringLiteral("cartwerk-cli: ") + archive + QStringLiteral(": ") + Sentence(core::FileCause::ArchiveOverlaps);
    for (const QStringList& command : {QStringList{QStringLiteral("convert"), QStringLiteral("--to"),
                                                   QStringLiteral("v64"), QStringLiteral("--force"), archive},
                                       QStringList{QStringLiteral("info"), archive}}) {
        const clitest::Run run = RunCli(command);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.ErrLines(), QStringList{said});
    }
    ModalCatcher boxes;
    uitest::SelectWithMouse(dir.path(), QStringLiteral("bomb.zip"));
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.startsWith(Sentence(core::FileCause::ArchiveOverlaps)),
             qPrintable(boxes.Boxes().first().text));
    boxes.Clear();
    mainwindow::outputPathEdit()->setText(dir.filePath(QStringLiteral("00000.v64")));
    Click(mainwindow::convertButton(), mainwindow::converterPage());
    QTRY_COMPARE(boxes.Count(), 1);
    QCOMPARE(before.DifferencesNow(), QString());
}

void ArchiveFaults::archive08_hostileMemberNamesWriteOnlyBesideTheArchive()
{
    // Names with line breaks, terminal escapes, bytes of no character set,
    // separators of either kind and climbs out: each output lands beside
    // the archive under the member's own bytes, a control character as '_',
    // two names that differ only there stay two files, and nothing is
    // written anywhere else.
    QTemporaryDir outer;
    QDir(outer.path()).mkdir(QStringLiteral("in"));
    const QString in = outer.filePath(QStringLiteral("in"));
    const std::string image = Image();
    const testarchive::Bytes bytes(image.begin(), image.end());
    const testarchive::Bytes zip = testarchive::ZipByHand({
        testarchive::StoredEntry("a\nline.z64", bytes),
        testarchive::StoredEntry("b\nline.z64", bytes),
        testarchive::StoredEntry("\x1B]0;title\x07.z64", bytes),
        testarchive::StoredEntry("bad\xFF\xFE.z64", bytes, 0x0800),
        testarchive::StoredEntry("deep\\win\\c.z64", bytes),
        testarchive::StoredEntry("../up.z64", bytes),
        testarchive::StoredEntry("sub/../../x.z64", bytes),
        testarchive::StoredEntry("/abs.z64", bytes),
    });
    const QString archive = WriteFile(outer, QStringLiteral("in/names.zip"), std::string(zip.begin(), zip.end()));
    const FileSnapshot before(outer.path().toStdString());
    const clitest::Run run =
        RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), archive});
    QCOMPARE(run.status, 2); // the three that climb out
    QCOMPARE(run.ErrLines().size(), 3);
    for (const QString& line : run.ErrLines())
        QVERIFY2(line.endsWith(Sentence(core::FileCause::MemberPath)), qPrintable(line));
    const std::set<std::string> outputs = {"in/a_line.v64", "in/b_line.v64", "in/_]0;title_.v64", "in/bad\xFF\xFE.v64",
                                           "in/c.v64"};
    QCOMPARE(before.DifferencesNow(outputs), QString());
    for (const std::string& output : outputs)
        QVERIFY2(testkit::ReadFile(outer.path().toStdString() + "/" + output) == testbytes::Swapped(image),
                 output.c_str());
    const auto inFolder =
        std::distance(std::filesystem::directory_iterator(in.toStdString()), std::filesystem::directory_iterator());
    QCOMPARE(inFolder, static_cast<std::ptrdiff_t>(outputs.size() + 1));
}

void ArchiveFaults::archive09_escapeWhileAConversionWritesKeepsTheEarlierOutput()
{
    // Esc while the image is written out of a solid 7z, onto an earlier
    // file of its name that the pair swap replaces without asking: the
    // earlier file stays whole, no part of the new one is left under any
    // name, and no room is held on the medium.
    QTemporaryDir dir;
    const std::string medium = dir.filePath(QStringLiteral("medium")).toStdString();
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(medium, 64u << 20, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a file system of its own: ") + QString::fromStdString(whyNot)));
    const QString folder = QString::fromStdString(medium);
    const testbytes::Bytes image = testarchive::ImagePackingPoorly("FAULT DEMO", 16u << 20, 12);
    WriteFile(dir, QStringLiteral("GAME.z64"), std::string(image.begin(), image.end()));
    // One LZMA stream of bytes that do not pack, which unpacks slowly.
    QProcess sevenZip;
    sevenZip.setWorkingDirectory(dir.path());
    sevenZip.start(QStringLiteral("7z"),
                   {QStringLiteral("a"), QStringLiteral("-bd"), QStringLiteral("-ms=on"), QStringLiteral("-m0=LZMA"),
                    QStringLiteral("-mx=1"), folder + QStringLiteral("/set.7z"), QStringLiteral("GAME.z64")});
    QVERIFY2(sevenZip.waitForFinished(60000) && sevenZip.exitCode() == 0,
             "7z a failed (scripts/install-deps.sh installs p7zip-full)");
    const QString output = folder + QStringLiteral("/GAME.i64");
    WriteFile(dir, QStringLiteral("medium/GAME.i64"), testbytes::RandomBytes(300'000, 9));
    const FileSnapshot before(medium);
    struct statvfs space {};
    ::statvfs(medium.c_str(), &space);
    const auto freeBefore = space.f_bfree;

    uitest::SelectWithMouse(folder, QStringLiteral("set.7z"));
    QCOMPARE(mainwindow::outputPathEdit()->text(), output);
    mainwindow::progressBar()->SetMaximum(100);
    ModalCatcher boxes;
    mainwindow::pages()->setCurrentWidget(mainwindow::converterPage());
    QTest::mouseClick(mainwindow::convertButton(), Qt::LeftButton);
    // Once the bar counts the image's bytes written.
    QVERIFY(QTest::qWaitFor(
        [] { return mainwindow::progressBar()->Maximum() == (16u << 20) && mainwindow::progressBar()->Position() > 0; },
        60000));
    QTest::keyClick(mainwindow::fileList(), Qt::Key_Escape);
    uitest::WaitForArchiveWork();
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(mainwindow::progressBar()->Note(), QStringLiteral("Conversion cancelled; nothing was written."));
    QCOMPARE(before.DifferencesNow(), QString());
    ::statvfs(medium.c_str(), &space);
    QCOMPARE(space.f_bfree, freeBefore);
}

QTEST_MAIN(ArchiveFaults)
#include "archive_faults.moc"
