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
#include "../common/TestBytes.h"

#include "core/files/FileError.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/statvfs.h>

using clitest::Read;
using clitest::RunCli;
using clitest::Sentence;
using clitest::Write;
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
    hauptf::PageControl1()->setCurrentWidget(page);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Convert onto an existing output, which the user agrees to replace, and
// Search with an export in the window, each answered by one box starting
// with the cause.
void ReplaceAndExport(const QString& output, const QString& exportName, const QString& cause)
{
    ModalCatcher boxes(QStringLiteral("&Replace"));
    hauptf::IntelName()->setText(output);
    Click(hauptf::Button1(), hauptf::TabSheet2());
    hauptf::ExportChr()->setText(exportName);
    Click(hauptf::Button3(), hauptf::TabSheet3());
    hauptf::ExportChr()->clear();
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
};

void ArchiveFaults::initTestCase()
{
    QVERIFY(uitest::StartProgramShown());
}

void ArchiveFaults::cleanupTestCase()
{
    uitest::StopProgram();
}

void ArchiveFaults::archive01_anArchiveDamagedPastTheWrittenBytesKeepsTheEarlierOutputs()
{
    QTemporaryDir dir;
    Write(dir, QStringLiteral("set.zip"), DamagedLate());
    const QString output = Write(dir, QStringLiteral("GAME.z64"), testbytes::RandomBytes(300'000, 1));
    Write(dir, QStringLiteral("strings.txt"), "the earlier export\r\n");
    const FileSnapshot before(dir.path().toStdString());

    uitest::SelectWithMouse(dir.path(), QStringLiteral("set.zip"));
    hauptf::WriteAs()->setCurrentIndex(1);
    QCOMPARE(hauptf::IntelName()->text(), output); // the proposal is the earlier output
    ReplaceAndExport(output, QStringLiteral("strings.txt"), Sentence(core::FileCause::ArchiveDamaged));
    hauptf::WriteAs()->setCurrentIndex(0);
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
    Write(dir, QStringLiteral("set.7z"), clitest::Packed(Packing::SevenZipStored, {{"GAME.z64", Image()}}));
    const QString output = QString::fromStdString(small + "/GAME.v64");
    Write(dir, QStringLiteral("small/GAME.v64"), testbytes::RandomBytes(512u << 10, 2));
    const FileSnapshot before(dir.path().toStdString());
    struct statvfs space {};
    ::statvfs(small.c_str(), &space);
    const auto freeBefore = space.f_bfree;

    uitest::SelectWithMouse(dir.path(), QStringLiteral("set.7z"));
    ModalCatcher boxes;
    hauptf::IntelName()->setText(output);
    Click(hauptf::Button1(), hauptf::TabSheet2());
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().value(0).text.startsWith(QStringLiteral("Disk full")), qPrintable(boxes.Boxes().value(0).text));
    const clitest::Run run = RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), QStringLiteral("--force"),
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
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(reinterpret_cast<const char*>(packed.data()), static_cast<qint64>(packed.size())),
                 static_cast<qint64>(packed.size()));
    }
    const QString output = Write(dir, QStringLiteral("BIG.v64"), testbytes::RandomBytes(1u << 20, 3));
    const FileSnapshot before(dir.path().toStdString());

    QProcess process;
    process.start(QStringLiteral(CARTWERK_CLI),
                  {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), QStringLiteral("--force"), archive});
    QVERIFY(process.waitForStarted());
    // Killed once the new copy is open beside the earlier one: no handler,
    // no clean-up runs.
    const std::string fds = "/proc/" + std::to_string(process.processId()) + "/fd";
    QElapsedTimer clock;
    clock.start();
    bool writing = false;
    while (!writing && clock.elapsed() < 20000 && process.state() == QProcess::Running) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
            const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
            writing = writing || (target.rfind(dir.path().toStdString(), 0) == 0 && target.find("(deleted)") != std::string::npos);
        }
    }
    QVERIFY2(writing, "the conversion never opened its new copy");
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(before.DifferencesNow(), QString()); // the earlier copy whole, nothing beside it
    Q_UNUSED(output);
}

void ArchiveFaults::archive04_aLockHolderOnTheArchiveKeepsTheOutputsOut()
{
    QTemporaryDir dir;
    const QString archive = Write(dir, QStringLiteral("set.zip"), clitest::Packed(Packing::ZipDeflate, {{"GAME.z64", Image()}}));
    const FileSnapshot before(dir.path().toStdString());
    uitest::SelectWithMouse(dir.path(), QStringLiteral("set.zip")); // listed before the other program came
    for (const auto kind : {testlocks::LockKind::Flock, testlocks::LockKind::Record}) {
        const testlocks::LockHolder holder(archive.toStdString(), kind, true);
        QVERIFY(holder.Held());
        ModalCatcher boxes;
        hauptf::IntelName()->setText(dir.filePath(QStringLiteral("GAME.v64")));
        Click(hauptf::Button1(), hauptf::TabSheet2());
        QTRY_COMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.Boxes().first().text, QStringLiteral("Cant Open File !"));
        QVERIFY(boxes.Boxes().first().details.startsWith(QStringLiteral("Sharing violation")));
        boxes.Clear();
        hauptf::ExportChr()->setText(QStringLiteral("strings.txt"));
        Click(hauptf::Button3(), hauptf::TabSheet3());
        hauptf::ExportChr()->clear();
        QTRY_COMPARE(boxes.Count(), 1);
        QVERIFY(boxes.Boxes().first().text.startsWith(QStringLiteral("Sharing violation")));
        const clitest::Run run = RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("v64"), archive});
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
    Click(hauptf::Button1(), hauptf::TabSheet2());
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().value(0).text.startsWith(QStringLiteral("Access denied.")), qPrintable(boxes.Boxes().value(0).text));
    hauptf::IntelName()->setText(dir.filePath(QStringLiteral("GAME.i64")));
    Click(hauptf::Button1(), hauptf::TabSheet2());
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(Read(dir.filePath(QStringLiteral("GAME.i64"))) == testbytes::Swapped(image));
    QCOMPARE(before.DifferencesNow(), QString());
}

QTEST_MAIN(ArchiveFaults)
#include "archive_faults.moc"
