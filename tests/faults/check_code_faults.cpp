// The fault suite's cases for the check-code write, Fix Checksum in the
// window and fix on the command line, which write eight bytes in place:
// another program's file put in the image's place, a read-only medium, a
// lock holder, a device in place of the file and a link another user
// planted. Each case checks that no byte of the user's files changed but
// the ones asked for. As root (CI) every case runs; a case that cannot run
// says why (SKIP).

#include "FileSnapshot.h"
#include "ReadOnlyMedium.h"
#include "ui/support/Controls.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"
#include "../cli/CliRun.h"
#include "../common/LockHolder.h"
#include "../common/OpenWatch.h"
#include "../common/OtherUser.h"
#include "../common/ScopedMount.h"

#include "ui/windows/CartridgeWindow.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using clitest::Image;
using testkit::ReadFile;
using clitest::RunCli;
using testkit::WriteFile;
using core::ByteOrder;

namespace {

std::string Bytes(const QString& path) { return path.toStdString(); }

// A demo of 237 KB, as real ones are, in the given order: its check code is
// the sum over zeros where it ends, and none is stored yet.
std::string ShortImage(ByteOrder order)
{
    testbytes::Bytes image = testbytes::Bootable6102Image("CARTWERK DEMO       ", "NCWE");
    image.resize(237u << 10);
    const testbytes::Bytes stored = testbytes::InOrder(image, order);
    return std::string(stored.begin(), stored.end());
}

// Only the eight bytes at 0x10 differ between the two, and the length not.
bool OnlyTheCheckCodeDiffers(const std::string& before, const std::string& after)
{
    return before.size() == after.size()
           && before.substr(0, core::CheckCodeStart) == after.substr(0, core::CheckCodeStart)
           && before.substr(core::CheckCodeStart + core::CheckCodeLength)
                  == after.substr(core::CheckCodeStart + core::CheckCodeLength)
           && before.substr(core::CheckCodeStart, core::CheckCodeLength)
                  != after.substr(core::CheckCodeStart, core::CheckCodeLength);
}

// Fix Checksum clicked on the selected file; what the boxes said.
void ClickFixChecksum()
{
    QVERIFY(cartridgewindow::fixCheckCodeButton()->isEnabled());
    QTest::mouseClick(cartridgewindow::fixCheckCodeButton(), Qt::LeftButton);
}

// Fix Checksum clicked on a file that is no longer the one the window read:
// refused as changed, and no byte under root changed.
void RefusedAsChanged(const QString& root)
{
    const FileSnapshot before(Bytes(root));
    ModalCatcher boxes;
    ClickFixChecksum();
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.FirstText().contains(QStringLiteral("changed since it was loaded")), qPrintable(boxes.FirstText()));
    QCOMPARE(before.DifferencesNow(), QString());
}

// The command's fix and its dry run on the file: both refused with the
// cause, nothing on standard output.
void CommandRefuses(const QString& path, const QString& cause)
{
    for (const bool dry : {true, false}) {
        const clitest::Run run = clitest::RunFix(path, dry);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.ErrLines(), QStringList{QStringLiteral("cartwerk-cli: ") + path + QStringLiteral(": ") + cause});
    }
}

} // namespace

class CheckCodeFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void fix01_aFileRenamedInSinceTheReadIsNotWritten();
    void fix02_readOnlyFilesAndMediaAreRefused();
    void fix03_aLockHolderKeepsTheWriteOut();
    void fix04_aDeviceInPlaceOfTheFileIsNeverOpened();
    void fix05_aLinkPlantedInASharedDirectoryRedirectsNothing();
    void fix06_aFullStandardOutputIsAFailure();
    void fix07_aShortImageGetsItsEightBytesAndNoPadding();
    void fix08_aClosedStandardStreamTakesNoFile();
};

void CheckCodeFaults::initTestCase() { QVERIFY(uitest::StartProgramShown()); }

void CheckCodeFaults::cleanupTestCase() { uitest::StopProgram(); }

void CheckCodeFaults::fix01_aFileRenamedInSinceTheReadIsNotWritten()
{
    // An image the header editor takes, too.
    constexpr std::size_t EightMiB = 8u << 20;
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("GAME.v64"), Image(ByteOrder::ByteSwapped, false, EightMiB));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("GAME.v64"));
    // Another program saves its own version as programs do: a new file of
    // the very same bytes, renamed over the one the window read.
    const std::string theirs = ReadFile(path);
    WriteFile(dir, QStringLiteral("GAME.v64.new"), theirs);
    QCOMPARE(std::rename(Bytes(path + QStringLiteral(".new")).c_str(), Bytes(path).c_str()), 0);
    RefusedAsChanged(dir.path());
    if (QTest::currentTestFailed())
        return;

    // Read again, it is their file that Fix Checksum writes into. The header
    // editor showed the file that was there before: its Change is refused
    // and loads their file, and the next Change writes into it.
    ModalCatcher boxes;
    ClickFixChecksum();
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(ReadFile(path) == Image(ByteOrder::ByteSwapped, true, EightMiB));
    QCOMPARE(cartridgewindow::checkCodeState()->text(), QStringLiteral("matches"));
    const std::string fixed = ReadFile(path);
    mainwindow::moduleNameEdit()->setText(QStringLiteral("MINE"));
    QTest::mouseClick(mainwindow::writeHeaderButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.FirstText().contains(QStringLiteral("changed since it was loaded")), qPrintable(boxes.FirstText()));
    QVERIFY(ReadFile(path) == fixed);
    mainwindow::moduleNameEdit()->setText(QStringLiteral("MINE"));
    QTest::mouseClick(mainwindow::writeHeaderButton(), Qt::LeftButton);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(ReadFile(path).substr(core::NameStart, 4), std::string("IMEN"));
}

void CheckCodeFaults::fix02_readOnlyFilesAndMediaAreRefused()
{
    QTemporaryDir dir;
    const QString readOnly = WriteFile(dir, QStringLiteral("RO.z64"), Image(ByteOrder::BigEndian, false));
    QCOMPARE(::chmod(Bytes(readOnly).c_str(), 0444), 0);
    const ReadOnlyMedium medium = MountReadOnly(dir, QStringLiteral("CD.n64"), Image(ByteOrder::LittleEndian, false));
    const FileSnapshot before(Bytes(dir.path()));

    // Fix Checksum in the window and fix on the command line, each refused.
    ModalCatcher boxes;
    const auto refused = [&](const QString& folder, const QString& name) {
        uitest::SelectWithMouse(folder, name);
        boxes.Clear(); // the header editor's own refusal of the load
        ClickFixChecksum();
        QTRY_COMPARE(boxes.Count(), 1);
        QVERIFY2(boxes.FirstText().startsWith(QStringLiteral("Access denied.")), qPrintable(boxes.FirstText()));
        CommandRefuses(folder + QLatin1Char('/') + name, QStringLiteral("Access denied."));
    };
    // The file its owner made read-only, root or not.
    refused(dir.path(), QStringLiteral("RO.z64"));

    if (!medium.mount) {
        QCOMPARE(before.DifferencesNow(), QString());
        QSKIP(qPrintable(QStringLiteral("a read-only medium: ") + QString::fromStdString(medium.whyNot)));
    }
    refused(QString::fromStdString(medium.folder), QStringLiteral("CD.n64"));
    QCOMPARE(before.DifferencesNow(), QString());
}

void CheckCodeFaults::fix03_aLockHolderKeepsTheWriteOut()
{
    for (const testlocks::LockKind kind : {testlocks::LockKind::Flock, testlocks::LockKind::Record}) {
        QTemporaryDir dir;
        const QString path = WriteFile(dir, QStringLiteral("HELD.z64"), Image(ByteOrder::BigEndian, false));
        uitest::SelectWithMouse(dir.path(), QStringLiteral("HELD.z64"));
        const FileSnapshot before(Bytes(dir.path()));
        ModalCatcher boxes;
        {
            const testlocks::LockHolder other(Bytes(path), kind);
            QVERIFY2(other.Held(), testlocks::Describe(kind));
            ClickFixChecksum();
            QTRY_COMPARE(boxes.Count(), 1);
            QVERIFY2(boxes.FirstText().startsWith(QStringLiteral("Sharing violation")), qPrintable(boxes.FirstText()));
            CommandRefuses(path, QStringLiteral("Sharing violation: the file is in use by this or another program."));
            QCOMPARE(before.DifferencesNow(), QString());
        }
        // Once it lets go.
        ClickFixChecksum();
        QCOMPARE(boxes.Count(), 1);
        QVERIFY(ReadFile(path) == Image(ByteOrder::BigEndian, true));
    }
}

void CheckCodeFaults::fix04_aDeviceInPlaceOfTheFileIsNeverOpened()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to make a device node");
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const QString image = WriteFile(dir, QStringLiteral("GAME.z64"), Image(ByteOrder::BigEndian, false));
    uitest::SelectWithMouse(dir.path(), QStringLiteral("GAME.z64"));
    // Between the read and the click the name comes to lead to a device
    // (/dev/zero's numbers: it would read as endless zeros).
    const std::string aside = root + "/aside.z64";
    QCOMPARE(::rename(Bytes(image).c_str(), aside.c_str()), 0);
    QCOMPARE(::mknod(Bytes(image).c_str(), S_IFCHR | 0666, ::makedev(1, 5)), 0);
    const FileSnapshot before(root);
    OpenWatch watch(root);
    QVERIFY(watch.Works());

    ModalCatcher boxes;
    ClickFixChecksum();
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.FirstText().startsWith(QStringLiteral("Access denied.")), qPrintable(boxes.FirstText()));
    // The command, each of its subcommands: the same refusal, and the
    // device not opened.
    const QString refused = QStringLiteral("cartwerk-cli: ") + image + QStringLiteral(": Access denied.");
    for (const QStringList& words :
         {QStringList{QStringLiteral("info"), image},
          QStringList{QStringLiteral("info"), QStringLiteral("--json"), image},
          QStringList{QStringLiteral("verify"), image}, QStringList{QStringLiteral("fix"), image},
          QStringList{QStringLiteral("fix"), QStringLiteral("--dry-run"), image}}) {
        const clitest::Run run = RunCli(words);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.ErrLines(), QStringList{refused});
    }
    QCOMPARE(watch.Opened().count("GAME.z64"), 0u);
    QCOMPARE(before.DifferencesNow(), QString());
}

void CheckCodeFaults::fix05_aLinkPlantedInASharedDirectoryRedirectsNothing()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to plant links as another user");
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string shared = root + "/tmp"; // as /tmp: sticky, and anyone may write
    const std::string home = root + "/home";
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(home);
    QCOMPARE(::chmod(shared.c_str(), 01777), 0);
    // The victim's own image, and another user's link to it where a script
    // will fix the images it finds.
    const std::string victim = home + "/MINE.z64";
    testkit::WriteFile(QString::fromStdString(victim), Image(ByteOrder::BigEndian, false));
    const std::string link = shared + "/GAME.z64";
    QCOMPARE(::symlink(victim.c_str(), link.c_str()), 0);
    QCOMPARE(::lchown(link.c_str(), testusers::Someone, testusers::Someone), 0);
    const FileSnapshot before(root);

    CommandRefuses(QString::fromStdString(link), QStringLiteral("Access denied."));
    QCOMPARE(before.DifferencesNow(), QString());
    // Reading through it hurts no one: info tells the image it leads to.
    QCOMPARE(RunCli({QStringLiteral("verify"), QString::fromStdString(link)}).status, 1);
}

void CheckCodeFaults::fix06_aFullStandardOutputIsAFailure()
{
    // An answer that cannot be written is no answer: exit 2, said, and the
    // file untouched by a dry run whose report went nowhere.
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("GAME.z64"), Image(ByteOrder::BigEndian, false));
    const std::string before = ReadFile(path);
    testkit::RunOptions full;
    full.outFile = "/dev/full";
    for (const QStringList& words :
         {QStringList{QStringLiteral("info"), path}, QStringList{QStringLiteral("verify"), path},
          QStringList{QStringLiteral("fix"), QStringLiteral("--dry-run"), path}}) {
        const clitest::Run run = RunCli(words, full);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.ErrLines(),
                 QStringList{QStringLiteral("cartwerk-cli: standard output could not be written: Disk full: "
                                            "not all bytes could be written.")});
        QVERIFY(ReadFile(path) == before);
    }
}

// A short image is written its padded sum in its eight bytes, never a byte
// of padding: a file that grew since the window read it (another program
// still writing it) is not written with a sum of zeros where it now holds
// bytes, and a full file system takes the write, as nothing is appended.
void CheckCodeFaults::fix07_aShortImageGetsItsEightBytesAndNoPadding()
{
    QTemporaryDir dir;
    const std::string demo = ShortImage(ByteOrder::ByteSwapped);
    const QString path = WriteFile(dir, QStringLiteral("DEMO.v64"), demo);
    uitest::SelectWithMouse(dir.path(), QStringLiteral("DEMO.v64"));
    // The rest of it arrives after the window read it.
    const std::string grown = demo + std::string(4096, '\x5A');
    WriteFile(dir, QStringLiteral("DEMO.v64"), grown);
    RefusedAsChanged(dir.path());
    if (QTest::currentTestFailed())
        return;
    // Read again, the grown file is summed as it is now, and keeps its length.
    ModalCatcher boxes;
    ClickFixChecksum();
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(OnlyTheCheckCodeDiffers(grown, ReadFile(path)));
    QCOMPARE(RunCli({QStringLiteral("verify"), path}).status, 0);

    if (::geteuid() != 0)
        QSKIP("needs root, to fill a file system");
    const std::string small = Bytes(dir.filePath(QStringLiteral("small")));
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 512u << 10, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    const QString full = QString::fromStdString(small + "/DEMO.z64");
    const std::string bigEndian = ShortImage(ByteOrder::BigEndian);
    testkit::WriteFile(full, bigEndian);
    // Every block left taken by another file.
    const int filler = ::open((small + "/filler").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    QVERIFY(filler >= 0);
    const std::string block(4096, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ::close(filler);
    struct statvfs space {};
    ::statvfs(small.c_str(), &space);
    QCOMPARE(space.f_bavail, fsblkcnt_t{0});
    const clitest::Run run = clitest::RunFix(full, false);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains("counted with zero padding to 1 MiB"), run.out.constData());
    QVERIFY(OnlyTheCheckCodeDiffers(bigEndian, ReadFile(full)));
}

void CheckCodeFaults::fix08_aClosedStandardStreamTakesNoFile()
{
    // A script that closes the streams it does not want (>&-, 2>&-): the
    // streams' numbers are free, and the image fix opens for writing must
    // not take one and so receive the report or a complaint. The fix is
    // written, the report that cannot be is a failure (exit 2), and no
    // other byte of the image changes.
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("GAME.z64"), Image(ByteOrder::BigEndian, false));
    const std::string fixed = Image(ByteOrder::BigEndian, true);
    const auto closing = [&](const char* redirections, const QStringList& words) {
        std::vector<std::string> shell{"sh", "-c", std::string("exec \"$0\" \"$@\" ") + redirections, CARTWERK_CLI};
        for (const QString& word : words)
            shell.push_back(QFile::encodeName(word).toStdString());
        const testkit::ProgramRun run = testkit::RunProgram(shell);
        return clitest::Run{run.status, {}, QByteArray::fromStdString(run.err)};
    };
    const clitest::Run dry = closing(">&-", {QStringLiteral("fix"), QStringLiteral("--dry-run"), path});
    QCOMPARE(dry.status, 2);
    QCOMPARE(dry.ErrLines(),
             QStringList{QStringLiteral("cartwerk-cli: standard output could not be written: it is closed.")});
    QCOMPARE(ReadFile(path), Image(ByteOrder::BigEndian, false));
    // Every stream closed, and the complaint of a file that is missing.
    const clitest::Run all =
        closing("<&- >&- 2>&-", {QStringLiteral("fix"), path, dir.filePath(QStringLiteral("GONE.z64"))});
    QCOMPARE(all.status, 2);
    QVERIFY(ReadFile(path) == fixed);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("GAME.z64")});
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    CheckCodeFaults suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "check_code_faults.moc"
