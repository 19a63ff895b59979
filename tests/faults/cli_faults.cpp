// The fault suite's cases for cartwerk-cli convert: a full disk and a kill
// in the middle of a large file, done to the real executable. Each checks
// that no earlier output loses a byte, that an output the command finished
// before stays whole, and that no partial file is left behind. Full file
// systems are real mounts (as root); a case that cannot run says why (SKIP).

#include "OutputInProgress.h"
#include "FileSnapshot.h"
#include "../common/ScopedMount.h"
#include "testkit/FileBytes.h"
#include "testkit/ProgramRun.h"
#include "../common/TestBytes.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Dir(const QTemporaryDir& dir) { return QFile::encodeName(dir.path()).toStdString(); }

// A byte-swapped image of the given length (a random MiB over and over, so
// that a large one is quick to make) and its big-endian form.
struct Image {
    std::string swapped;
    std::string big;
};

Image MakeImage(std::size_t length, unsigned seed)
{
    std::string big =
        std::string("\x80\x37\x12\x40", 4) + testbytes::RandomBytes(std::min<std::size_t>(length, 1 << 20), seed);
    big.resize(std::min<std::size_t>(length, 1 << 20));
    while (big.size() < length)
        big.append(big, 0, std::min(big.size(), length - big.size()));
    return {testbytes::Swapped(big), big};
}

// The command, with its words as bytes; watch as testkit::RunOptions has it.
testkit::ProgramRun RunCli(const std::vector<std::string>& words, const std::function<bool(pid_t)>& watch = {})
{
    std::vector<std::string> all{CARTWERK_CLI, "convert"};
    all.insert(all.end(), words.begin(), words.end());
    testkit::RunOptions options;
    options.watch = watch;
    return testkit::RunProgram(all, options);
}

std::uint64_t FreeBytes(const std::string& path)
{
    struct statvfs space {};
    ::statvfs(path.c_str(), &space);
    return static_cast<std::uint64_t>(space.f_bfree) * space.f_frsize;
}

// Two images on a small file system: the first converts, the second finds
// the disk full. The earlier copy of the second keeps every byte, the first
// is written whole, and the room the failed one took is free again. On
// tmpfs the parts are read straight into the output's pages, on ext4 they
// are written; each meets the full disk its own way.
void FullDiskKeepsTheEarlierOutputs(bool tmpfs, std::uint64_t capacity, std::uint64_t bigBytes)
{
    QTemporaryDir dir;
    const std::string root = Dir(dir) + "/root";
    const std::string small = root + "/small";
    std::string whyNot;
    const auto mount = tmpfs ? ScopedMount::Tmpfs(small, capacity, whyNot)
                             : ScopedMount::Ext4Image(Dir(dir) + "/disk.img", small, capacity, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    const Image first = MakeImage(64u << 10, 1);
    const Image big = MakeImage(bigBytes, 2);
    testkit::WriteFile(small + "/a.v64", first.swapped);
    testkit::WriteFile(small + "/big.v64", big.swapped);
    testkit::WriteFile(small + "/big.z64", testbytes::RandomBytes(1u << 20, 3));
    QVERIFY(FreeBytes(small) < bigBytes); // the second copy cannot fit
    const FileSnapshot before(root);
    const std::uint64_t freeBefore = FreeBytes(small);

    const testkit::ProgramRun ended = RunCli({"--force", "--to", "z64", small + "/a.v64", small + "/big.v64"});
    QCOMPARE(ended.err, "cartwerk-cli: " + small + "/big.z64: Disk full: not all bytes could be written.\n");
    QCOMPARE(ended.status, 2);
    QCOMPARE(before.DifferencesNow({"small/a.z64"}), QString());
    QVERIFY(testkit::ReadFile(small + "/a.z64") == first.big);
    struct stat written {};
    QCOMPARE(::stat((small + "/a.z64").c_str(), &written), 0);
    // What is gone is the first copy's room, and no more than a few blocks
    // of the file system's own beside it.
    const std::uint64_t gone = freeBefore - FreeBytes(small);
    QVERIFY2(gone <= static_cast<std::uint64_t>(written.st_blocks) * 512 + (16u << 10),
             qPrintable(QStringLiteral("%1 bytes less free").arg(gone)));
}

} // namespace

class CommandFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cli_convert_aFullTmpfsKeepsTheEarlierOutputs() { FullDiskKeepsTheEarlierOutputs(true, 4u << 20, 2u << 20); }
    void cli_convert_aFullExt4DiskKeepsTheEarlierOutputs()
    {
        FullDiskKeepsTheEarlierOutputs(false, 16u << 20, 8u << 20);
    }
    void cli_convert_killMidwayKeepsTheEarlierOutputs_data();
    void cli_convert_killMidwayKeepsTheEarlierOutputs();
};

void CommandFaults::cli_convert_killMidwayKeepsTheEarlierOutputs_data()
{
    QTest::addColumn<QString>("parent");
    QTest::newRow("the system's temporary directory") << QString();
    struct statfs fs {};
    if (::statfs("/dev/shm", &fs) == 0 && fs.f_type == 0x01021994)
        QTest::newRow("tmpfs") << QStringLiteral("/dev/shm");
}

// SIGKILL while the second of two files is half written: no handler, no
// clean-up runs. The first file's copy is whole, the second's earlier copy
// keeps every byte, and nothing else is left in the directory.
void CommandFaults::cli_convert_killMidwayKeepsTheEarlierOutputs()
{
    QFETCH(QString, parent);
    const std::size_t bigBytes = 256u << 20;
    for (int attempt = 0;; ++attempt) {
        std::unique_ptr<QTemporaryDir> dir =
            parent.isEmpty() ? std::make_unique<QTemporaryDir>()
                             : std::make_unique<QTemporaryDir>(parent + QStringLiteral("/cartwerk-kill-XXXXXX"));
        const std::string d = Dir(*dir);
        const Image first = MakeImage(64u << 10, 4);
        testkit::WriteFile(d + "/a.v64", first.swapped);
        testkit::WriteFile(d + "/big.v64", MakeImage(bigBytes, 5).swapped);
        testkit::WriteFile(d + "/big.z64", testbytes::RandomBytes(1u << 20, 6));
        const FileSnapshot before(d);

        const testkit::ProgramRun ended =
            RunCli({"--force", "--to", "z64", d + "/a.v64", d + "/big.v64"}, [&](pid_t process) {
                // Only once the first copy is in place, so that it is the second one that is cut short.
                struct stat firstCopy {};
                if (::stat((d + "/a.z64").c_str(), &firstCopy) != 0)
                    return false;
                const long long written = WrittenSoFar(process, d);
                if (written > 0 && written < static_cast<long long>(bigBytes)) {
                    ::kill(process, SIGKILL);
                    return true;
                }
                return false;
            });
        if (ended.status != 1000 + SIGKILL && attempt < 3)
            continue; // it ran through before it could be caught; again
        QVERIFY2(ended.status == 1000 + SIGKILL,
                 qPrintable(QStringLiteral("the command ended with %1, not killed midway").arg(ended.status)));
        QCOMPARE(before.DifferencesNow({"a.z64"}), QString());
        QVERIFY(testkit::ReadFile(d + "/a.z64") == first.big);
        return;
    }
}

QTEST_GUILESS_MAIN(CommandFaults)
#include "cli_faults.moc"
