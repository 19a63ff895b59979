// The fault suite's cases for cartwerk-cli missing --fixdat, which writes a
// DAT of what a library lacks in place of an earlier one: a full file
// system (a real mount) and the command killed in the middle of its write
// (the kernel ends it as its write passes a file size limit). Each checks
// that the earlier fixdat keeps every byte, that nothing is left beside it
// and that the library and the database are untouched. As root (CI) every
// case runs; a case that cannot run says why (SKIP).

#include "FileSnapshot.h"
#include "../common/ScopedMount.h"
#include "../common/TestBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/FileBytes.h"
#include "testkit/ProgramRun.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <vector>

namespace {

std::string Dir(const QTemporaryDir& dir) { return QFile::encodeName(dir.path()).toStdString(); }

// A library of one image, and a DAT of it and of 300 games of long names
// that it lacks: their fixdat takes far more room than a few KiB.
std::string MakeLibraryAndDat(const std::string& root)
{
    std::filesystem::create_directories(root + "/library");
    testbytes::Bytes image = testbytes::Bootable6102Image("FAULT DEMO          ", "NFDE");
    image.resize(1u << 20, 0x3C);
    testkit::WriteFile(root + "/library/game.z64", std::string(image.begin(), image.end()));
    std::string games;
    for (int i = 0; i < 300; ++i) {
        const std::string name =
            "Missing Game Number " + std::to_string(i) + " of a Long, Long Name &amp; More (Europe)";
        games += "<game name=\"" + name + "\"><rom name=\"" + name + ".z64\" size=\"8388608\" crc=\""
                 + std::string(8, "0123456789abcdef"[i % 16]) + "\"/></game>\n";
    }
    const std::string dat = root + "/set.dat";
    testkit::WriteFile(dat, "<?xml version=\"1.0\"?>\n<datafile><header><name>Faults (BigEndian)</name></header>\n"
                                + games + "</datafile>\n");
    return dat;
}

// missing --fixdat, with a cache in memory (no cache writes of its own)
// and no databases of the user's; beforeStart as RunOptions has it.
testkit::ProgramRun RunMissing(const std::string& root, const std::string& out, std::function<bool()> beforeStart = {})
{
    testkit::RunOptions options;
    options.environment = {"XDG_CACHE_HOME=/dev/null/cache", "XDG_DATA_HOME=" + root + "/data"};
    options.beforeStart = std::move(beforeStart);
    return testkit::RunProgram({CARTWERK_CLI, "missing", "--fixdat", out, root + "/set.dat", root + "/library"},
                               options);
}

std::uint64_t FreeBlocks(const std::string& path)
{
    struct statvfs space {};
    ::statvfs(path.c_str(), &space);
    return space.f_bfree;
}

} // namespace

class MissingFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixdat01_aFullDiskKeepsTheEarlierFixdat();
    void fixdat02_aKillDuringTheWriteKeepsTheEarlierFixdat();
};

void MissingFaults::fixdat01_aFullDiskKeepsTheEarlierFixdat()
{
    QTemporaryDir dir;
    const std::string root = Dir(dir);
    MakeLibraryAndDat(root);
    const std::string small = root + "/small";
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 64u << 10, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    // An earlier fixdat, and so little room beside it that the new one cannot fit.
    const std::string earlier = small + "/missing.dat";
    testkit::WriteFile(earlier, testbytes::RandomBytes(8000, 7));
    testkit::WriteFile(small + "/filler", testbytes::RandomBytes(40u << 10, 8));
    const FileSnapshot before(root);
    const std::uint64_t freeBefore = FreeBlocks(small);

    const testkit::ProgramRun run = RunMissing(root, earlier);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, "cartwerk-cli: " + earlier + ": Disk full: not all bytes could be written.\n");
    QCOMPARE(run.out, std::string("0 of 300 present, 0 bad dumps, 0 in the wrong order only\n"));
    QCOMPARE(before.DifferencesNow(), QString()); // the earlier fixdat whole, nothing beside it, the rest untouched
    QCOMPARE(FreeBlocks(small), freeBefore);      // and nothing holds room on the medium
}

void MissingFaults::fixdat02_aKillDuringTheWriteKeepsTheEarlierFixdat()
{
    QTemporaryDir dir;
    const std::string root = Dir(dir);
    MakeLibraryAndDat(root);
    const std::string earlier = root + "/missing.dat";
    testkit::WriteFile(earlier, testbytes::RandomBytes(8000, 9));
    const FileSnapshot before(root);

    // The kernel ends the command with SIGXFSZ once a write passes 4 KiB:
    // no handler, no clean-up runs.
    const testkit::ProgramRun run = RunMissing(root, earlier, [] {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{4096, 4096};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    QVERIFY2(run.status == 1000 + SIGXFSZ,
             qPrintable(QStringLiteral("the command ended with %1, not killed").arg(run.status)));
    QCOMPARE(before.DifferencesNow(), QString()); // no partial fixdat, no hidden copy left
}

QTEST_GUILESS_MAIN(MissingFaults)
#include "missing_faults.moc"
