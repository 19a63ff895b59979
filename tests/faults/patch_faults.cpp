// The fault suite's cases for cartwerk-cli patch and make-patch, done to the
// real executable: a full disk, a kill while the output is written, an
// existing output and one that takes its name while the new one is written,
// a link another user planted anywhere in the output's path and another
// program's lock on the output. Each checks that no earlier file loses a
// byte and that no partial file is left. Full file systems are real mounts (as root); a case that cannot run
// says why (SKIP).

#include "OutputInProgress.h"
#include "FileSnapshot.h"
#include "PlantedLinks.h"
#include "testkit/FileBytes.h"
#include "testkit/ProgramRun.h"
#include "../common/LockHolder.h"
#include "../common/ScopedMount.h"
#include "../common/TestBytes.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Dir(const QTemporaryDir& dir) { return QFile::encodeName(dir.path()).toStdString(); }

testkit::ProgramRun Cli(const std::vector<std::string>& words, const std::function<bool(pid_t)>& watch = {})
{
    std::vector<std::string> all{CARTWERK_CLI};
    all.insert(all.end(), words.begin(), words.end());
    testkit::RunOptions options;
    options.watch = watch;
    return testkit::RunProgram(all, options);
}

// A big-endian image of the given length: the boot word, then a random MiB
// over and over, so that a large one is quick to make.
std::string Image(std::size_t length, unsigned seed)
{
    std::string image = std::string("\x80\x37\x12\x40", 4) + testbytes::RandomBytes(1 << 20, seed);
    image.resize(std::min<std::size_t>(length, 1 << 20));
    while (image.size() < length)
        image.append(image, 0, std::min(image.size(), length - image.size()));
    return image;
}

// An IPS patch of one record at the offset, which makes the image as long
// as at + bytes where it was shorter.
std::string IpsPatch(std::uint32_t at, const std::string& bytes)
{
    std::string patch = "PATCH";
    patch += static_cast<char>(at >> 16);
    patch += static_cast<char>(at >> 8);
    patch += static_cast<char>(at);
    patch += static_cast<char>(bytes.size() >> 8);
    patch += static_cast<char>(bytes.size());
    return patch + bytes + "EOF";
}

std::uint64_t FreeBytes(const std::string& path)
{
    struct statvfs space {};
    ::statvfs(path.c_str(), &space);
    return static_cast<std::uint64_t>(space.f_bfree) * space.f_frsize;
}

} // namespace

class PatchFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void patch01_aFullDiskKeepsTheEarlierOutput();
    void patch02_aKillWhileTheOutputIsWrittenKeepsTheEarlierOutput();
    void patch03_anExistingOutputIsKeptAlsoOneThatComesMidway();
    void patch04_aFullDiskKeepsTheEarlierPatchMade();
    void patch05_aLinkPlantedAnywhereInTheOutputsPathRedirectsNothing();
    void patch06_aLockOnTheOutputKeepsItAsItIs();
};

// The patch makes an image of 6 MiB on a file system with room for less:
// the earlier output of that name keeps every byte, nothing else appears,
// and the room the new output took is free again.
void PatchFaults::patch01_aFullDiskKeepsTheEarlierOutput()
{
    QTemporaryDir dir;
    const std::string small = Dir(dir) + "/small";
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 8u << 20, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    testkit::WriteFile(small + "/game.z64", Image(1u << 20, 1));
    testkit::WriteFile(small + "/grow.ips", IpsPatch(0xFFFFFF - 8, "the end."));
    testkit::WriteFile(small + "/grow.z64", testbytes::RandomBytes(512u << 10, 2)); // an earlier output
    const FileSnapshot before(small);
    const std::uint64_t freeBefore = FreeBytes(small);

    const testkit::ProgramRun ended = Cli({"patch", "--force", small + "/game.z64", small + "/grow.ips"});
    QCOMPARE(ended.err, "cartwerk-cli: " + small + "/grow.z64: Disk full: not all bytes could be written.\n");
    QCOMPARE(ended.status, 2);
    QCOMPARE(ended.out, std::string());
    QCOMPARE(before.DifferencesNow(), QString());
    QVERIFY2(freeBefore - FreeBytes(small) <= (16u << 10),
             qPrintable(QStringLiteral("%1 bytes less free").arg(freeBefore - FreeBytes(small))));
}

// SIGKILL while a large output is half written: no handler, no clean-up
// runs. The earlier output keeps every byte, and nothing else is left.
void PatchFaults::patch02_aKillWhileTheOutputIsWrittenKeepsTheEarlierOutput()
{
    const std::size_t size = 256u << 20;
    for (int attempt = 0;; ++attempt) {
        QTemporaryDir dir;
        const std::string d = Dir(dir);
        testkit::WriteFile(d + "/game.v64", testbytes::Swapped(Image(size, 3)));
        testkit::WriteFile(d + "/hack.ips", IpsPatch(0x1000, "a hack"));
        testkit::WriteFile(d + "/hack.v64", testbytes::RandomBytes(1u << 20, 4));
        const FileSnapshot before(d);
        const testkit::ProgramRun ended =
            Cli({"patch", "--force", d + "/game.v64", d + "/hack.ips"}, [&](pid_t process) {
                const long long written = WrittenSoFar(process, d);
                if (written > 0 && written < static_cast<long long>(size)) {
                    ::kill(process, SIGKILL);
                    return true;
                }
                return false;
            });
        if (ended.status != 1000 + SIGKILL && attempt < 3)
            continue; // it ran through before it could be caught; again
        QVERIFY2(ended.status == 1000 + SIGKILL,
                 qPrintable(QStringLiteral("the command ended with %1, not killed midway").arg(ended.status)));
        // The hidden copy a kill may leave goes at the next write into the folder.
        QCOMPARE(Cli({"patch", "-o", d + "/other.v64", d + "/game.v64", d + "/hack.ips"}).status, 0);
        QCOMPARE(before.DifferencesNow({"other.v64"}), QString());
        return;
    }
}

// Without --force an existing output is refused before the image is read;
// a file that takes the output's name while the new one is written is kept
// as well, and the new one goes.
void PatchFaults::patch03_anExistingOutputIsKeptAlsoOneThatComesMidway()
{
    QTemporaryDir dir;
    const std::string d = Dir(dir);
    const std::size_t size = 128u << 20;
    testkit::WriteFile(d + "/game.z64", Image(size, 5));
    testkit::WriteFile(d + "/hack.ips", IpsPatch(0x2000, "a hack"));
    testkit::WriteFile(d + "/hack.z64", "an earlier output");
    const FileSnapshot before(d);
    const testkit::ProgramRun refused = Cli({"patch", d + "/game.z64", d + "/hack.ips"});
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.err, "cartwerk-cli: " + d
                              + "/hack.z64: The file exists already; nothing was written (--force "
                                "replaces it).\n");
    QCOMPARE(before.DifferencesNow(), QString());

    std::filesystem::remove(d + "/hack.z64");
    const std::string planted = "another program's file";
    for (int attempt = 0;; ++attempt) {
        // As soon as the new file is there, unnamed: from then on it is
        // patched, converted and written.
        const testkit::ProgramRun raced = Cli({"patch", d + "/game.z64", d + "/hack.ips"}, [&](pid_t process) {
            if (WrittenSoFar(process, d) < 0)
                return false;
            testkit::WriteFile(d + "/hack.z64", planted);
            return true;
        });
        if (raced.status == 0 && attempt < 3) {
            std::filesystem::remove(d + "/hack.z64"); // it ran through before the name was taken; again
            continue;
        }
        QCOMPARE(raced.status, 2);
        QCOMPARE(raced.err, "cartwerk-cli: " + d
                                + "/hack.z64: The file exists already; nothing was written (--force "
                                  "replaces it).\n");
        QCOMPARE(testkit::ReadFile(d + "/hack.z64"), planted);
        std::filesystem::remove(d + "/hack.z64");
        QCOMPARE(before.DifferencesNow({"hack.z64"}), QString());
        return;
    }
}

// make-patch's IPS of 4 MiB of new bytes on a file system with room for
// less: the earlier patch of that name keeps every byte.
void PatchFaults::patch04_aFullDiskKeepsTheEarlierPatchMade()
{
    QTemporaryDir dir;
    const std::string small = Dir(dir) + "/small";
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 12u << 20, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    testkit::WriteFile(small + "/a.z64", Image(4u << 20, 6));
    testkit::WriteFile(small + "/b.z64", Image(4u << 20, 7));
    testkit::WriteFile(small + "/b.ips", "an earlier patch");
    const FileSnapshot before(small);
    const testkit::ProgramRun ended =
        Cli({"make-patch", "--format", "ips", "--force", small + "/a.z64", small + "/b.z64"});
    QCOMPARE(ended.err, "cartwerk-cli: " + small + "/b.ips: Disk full: not all bytes could be written.\n");
    QCOMPARE(ended.status, 2);
    QCOMPARE(before.DifferencesNow(), QString());
}

// Another user's links in a shared (sticky, 1777) folder: at the output's
// own name, in the folder part of it, and at the end of a chain that begins
// with a link of the user's own. Neither patch nor make-patch writes
// through one, the victim's files keep every byte and who may read them,
// and the user's own link to the user's own folder leads where it points.
void PatchFaults::patch05_aLinkPlantedAnywhereInTheOutputsPathRedirectsNothing()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to plant links as another user");
    QTemporaryDir dir;
    const std::string root = Dir(dir);
    PlantedLinks scene;
    const std::string unmade =
        scene.Make(root, {"saved.z64", "hack.z64", "hack.bps", "b.bps"}, {"hack.z64", "new.z64"});
    QVERIFY2(unmade.empty(), unmade.c_str());
    const std::string& shared = scene.shared;
    const std::string& victim = scene.victim;
    const std::string& mine = scene.mine;
    // The user's image and patch, in the shared folder as a download is.
    testkit::WriteFile(shared + "/game.z64", Image(1u << 20, 9));
    testkit::WriteFile(shared + "/hack.ips", IpsPatch(0x3000, "a hack"));
    testkit::WriteFile(mine + "/b.z64", Image(1u << 20, 10));
    const FileSnapshot before(root);

    const std::string image = shared + "/game.z64";
    const std::string patch = shared + "/hack.ips";
    const struct {
        std::vector<std::string> words;
        std::string output;
    } commands[] = {
        {{"patch", "--force", image, patch}, shared + "/hack.z64"},
        {{"patch", "-o", shared + "/new.z64", image, patch}, shared + "/new.z64"},
        {{"patch", "--force", "-o", shared + "/d/saved.z64", image, patch}, shared + "/d/saved.z64"},
        {{"patch", "-o", shared + "/gone/new.z64", image, patch}, shared + "/gone/new.z64"},
        {{"patch", "--force", "-o", mine + "/out/saved.z64", image, patch}, mine + "/out/saved.z64"},
        {{"make-patch", "--force", "-o", shared + "/d/hack.bps", image, mine + "/b.z64"}, shared + "/d/hack.bps"},
        {{"make-patch", "--force", "-o", mine + "/out/b.bps", image, mine + "/b.z64"}, mine + "/out/b.bps"},
        {{"make-patch", "-o", shared + "/new.z64", image, mine + "/b.z64"}, shared + "/new.z64"},
    };
    for (const auto& command : commands) {
        const testkit::ProgramRun refused = Cli(command.words);
        QCOMPARE(refused.err, "cartwerk-cli: " + command.output + ": Access denied.\n");
        QCOMPARE(refused.status, 2);
        QCOMPARE(refused.out, std::string());
    }
    QCOMPARE(before.DifferencesNow(), QString());
    QVERIFY(!std::filesystem::exists(victim + "/new.z64"));
    QVERIFY(!std::filesystem::exists(victim + "/gone"));

    // A link of the user's own there leads where it points, as ever.
    QVERIFY(scene.LinkOfTheUsersOwn());
    const testkit::ProgramRun patched = Cli({"patch", "-o", shared + "/mine/hack.z64", image, patch});
    QVERIFY2(patched.status == 0, patched.err.c_str());
    const testkit::ProgramRun made = Cli({"make-patch", "-o", shared + "/mine/b.bps", image, mine + "/b.z64"});
    QVERIFY2(made.status == 0, made.err.c_str());
    QCOMPARE(before.DifferencesNow({"mine/outputs/hack.z64", "mine/outputs/b.bps"}), QString());
    std::string expected = testkit::ReadFile(image);
    expected.replace(0x3000, 6, "a hack");
    QVERIFY(testkit::ReadFile(mine + "/outputs/hack.z64") == expected);
}

// Another program holds a lock on the existing output (a flock, a record
// lock, an OFD lock): patch --force and make-patch --force say so, exit 2
// and change nothing, the output keeps every byte.
void PatchFaults::patch06_aLockOnTheOutputKeepsItAsItIs()
{
    QTemporaryDir dir;
    const std::string d = Dir(dir);
    testkit::WriteFile(d + "/game.z64", Image(1u << 20, 11));
    testkit::WriteFile(d + "/other.z64", Image(1u << 20, 12));
    testkit::WriteFile(d + "/hack.ips", IpsPatch(0x3000, "a hack"));
    testkit::WriteFile(d + "/hack.z64", "an earlier output, in use");
    testkit::WriteFile(d + "/other.bps", "an earlier patch, in use");
    const FileSnapshot before(d);
    const std::string busy = ": Sharing violation: the file is in use by this or another program.\n";
    for (const auto kind :
         {testlocks::LockKind::Flock, testlocks::LockKind::Record, testlocks::LockKind::OpenFileDescription}) {
        for (const auto& [output, words] : std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {d + "/hack.z64", {"patch", "--force", d + "/game.z64", d + "/hack.ips"}},
                 {d + "/other.bps", {"make-patch", "--force", d + "/game.z64", d + "/other.z64"}}}) {
            const testlocks::LockHolder other(output, kind);
            QVERIFY2(other.Held(), testlocks::Describe(kind));
            const testkit::ProgramRun refused = Cli(words);
            QVERIFY2(refused.err == "cartwerk-cli: " + output + busy,
                     qPrintable(QString::fromStdString(std::string(testlocks::Describe(kind)) + ": " + refused.err)));
            QCOMPARE(refused.status, 2);
            QCOMPARE(before.DifferencesNow(), QString());
        }
    }
}

QTEST_GUILESS_MAIN(PatchFaults)
#include "patch_faults.moc"
