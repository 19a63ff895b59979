// The fault suite's cases for the hash cache: a cache that another user
// could have written, by owning it or a folder on its way or by being let
// write to them, holds rows that make a bad dump pass for a verified one.
// Such a cache is never used: cartwerk-cli identify and the windows read the
// file afresh, know it for what it is and say once, on standard error or in
// the status line, why the cache is not used; the cache itself is left as
// it is. As root (CI) every case runs; the cases that give a file to
// another user say so (SKIP) elsewhere.

#include "FileSnapshot.h"
#include "ui/support/Controls.h"
#include "ui/support/UiTestApp.h"
#include "../cli/CliRun.h"
#include "../common/OtherUser.h"
#include "../common/TestDatabases.h"

#include "core/hashes/HashCache.h"
#include "core/hashes/KnownHashes.h"
#include "texts/CartridgeLines.h"
#include "texts/CollectionTexts.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/CollectionWindow.h"
#include "ui/windows/MainWindow.h"

#include <QTableView>
#include <QTest>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using clitest::Image;
using clitest::RunCli;
using testkit::WriteFile;
using core::ByteOrder;

namespace {

// Two dumps of one game, of one size: the databases know the one as
// verified, the other as bad.
struct Dumps {
    QTemporaryDir dir;
    QString good;
    QString bad;
};

std::string DumpBytes(char seed)
{
    std::string image = Image(ByteOrder::BigEndian, true, 2u << 20);
    image.back() = seed;
    return image;
}

// Each case's of its own bytes and database.
void MakeDumps(Dumps& dumps, char seed)
{
    const std::string good = DumpBytes(seed);
    const std::string bad = DumpBytes(static_cast<char>(seed + 1));
    dumps.good = WriteFile(dumps.dir, QStringLiteral("good.z64"), good);
    dumps.bad = WriteFile(dumps.dir, QStringLiteral("bad.z64"), bad);
    const std::size_t before = uitest::Databases().Current() ? uitest::Databases().Current()->index.EntryCount() : 0;
    QVERIFY(testdatabases::Put(QStringLiteral("dumps%1.ini").arg(int(seed)),
                               testdatabases::IniEntry(good, "Cache Demo (U) [!]")
                                   + testdatabases::IniEntry(bad, "Cache Demo (U) [b1]")));
    QTRY_VERIFY_WITH_TIMEOUT(
        uitest::Databases().Current() && uitest::Databases().Current()->index.EntryCount() >= before + 2, 5000);
}

std::string CacheHome() { return qgetenv("XDG_CACHE_HOME").toStdString(); }

std::string CacheFolder() { return CacheHome() + "/cartwerk"; }

std::string CacheFile() { return core::HashCache::DefaultPath(); }

// A new cache as another user could have written it: the bad dump's file
// known by the good dump's hashes.
void Forge(const Dumps& dumps)
{
    std::filesystem::remove_all(CacheFolder());
    core::HashCache cache(CacheFile());
    QCOMPARE(cache.HowOpened(), core::HashCache::Opening::Created);
    const auto good = core::HashesOf(nullptr, PathFromQt(dumps.good), ByteOrder::BigEndian);
    QVERIFY(good);
    struct stat st {};
    QCOMPARE(::stat(PathFromQt(dumps.bad).c_str(), &st), 0);
    cache.Store(core::StampOf(st), ByteOrder::BigEndian, good->hashes);
}

QString OtherOwner(const std::string& place)
{
    return QStringLiteral("The hash cache is not used: ") + QString::fromStdString(place)
           + QStringLiteral(" belongs to another user; hashes are kept in memory for this run.");
}

QString OthersWrite(const std::string& place)
{
    return QStringLiteral("The hash cache is not used: others may write to ") + QString::fromStdString(place)
           + QStringLiteral("; hashes are kept in memory for this run.");
}

bool Own(const std::string& place, uid_t owner) { return ::lchown(place.c_str(), owner, static_cast<gid_t>(-1)) == 0; }

bool Mode(const std::string& place, mode_t mode) { return ::chmod(place.c_str(), mode) == 0; }

// What is done to the cache's place, what the program says of it, and how
// the place is given back to the user.
struct CacheFault {
    const char* what;
    bool needsRoot;
    std::function<bool()> fault;
    std::function<QString()> said;
};

std::vector<CacheFault> Faults()
{
    return {
        {"the cartwerk folder another user's", true, [] { return Own(CacheFolder(), testusers::Someone); },
         [] { return OtherOwner(CacheFolder()); }},
        {"the cartwerk folder its group may write", false, [] { return Mode(CacheFolder(), 0770); },
         [] { return OthersWrite(CacheFolder()); }},
        {"hashes.sqlite another user's", true, [] { return Own(CacheFile(), testusers::Someone); },
         [] { return OtherOwner(CacheFile()); }},
        {"hashes.sqlite everyone may write", false, [] { return Mode(CacheFile(), 0666); },
         [] { return OthersWrite(CacheFile()); }},
        {"a write-ahead log beside it another user's", true,
         [] {
             return testkit::TryWriteFile(CacheFile() + "-wal", "") && Own(CacheFile() + "-wal", testusers::Someone);
         },
         [] { return OtherOwner(CacheFile() + "-wal"); }},
        {"the cache home everyone may write", false, [] { return Mode(CacheHome(), 0777); },
         [] { return OthersWrite(CacheHome()); }},
    };
}

// The place as the program makes it: the user's, written by no one else.
void GiveBack()
{
    const uid_t me = ::geteuid();
    for (const std::string& place : {CacheHome(), CacheFolder()}) {
        Own(place, me);
        Mode(place, 0700);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (std::filesystem::exists(CacheFile() + suffix)) {
            Own(CacheFile() + suffix, me);
            Mode(CacheFile() + suffix, 0600);
        }
    }
}

} // namespace

class CacheFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void cache01_theCommandTrustsNoCacheAnotherUserCouldWrite();
    void cache02_theWindowsTrustNoCacheAnotherUserCouldWrite();
};

void CacheFaults::initTestCase()
{
    QVERIFY(uitest::StartProgramShown());
    QTRY_VERIFY_WITH_TIMEOUT(uitest::Databases().Current(), 30000);
}

void CacheFaults::cleanupTestCase() { uitest::StopProgram(); }

void CacheFaults::cache01_theCommandTrustsNoCacheAnotherUserCouldWrite()
{
    Dumps dumps;
    MakeDumps(dumps, 1);
    const QStringList identify{QStringLiteral("identify"), dumps.bad, dumps.good};

    // The forgery works on a cache that is the user's own: the bad dump
    // passes for the good one.
    Forge(dumps);
    const clitest::Run fooled = RunCli(identify);
    QVERIFY2(fooled.OutLines().contains(QStringLiteral("Status: verified good dump")) && fooled.status == 0,
             fooled.out.constData());

    QStringList skipped;
    for (const CacheFault& c : Faults()) {
        if (c.needsRoot && ::geteuid() != 0) {
            skipped << QString::fromLatin1(c.what);
            continue;
        }
        Forge(dumps);
        QVERIFY2(c.fault(), c.what);
        const FileSnapshot before(CacheHome());
        const clitest::Run run = RunCli(identify);
        // Each file read afresh and known for what it is; said once for both.
        QCOMPARE(run.status, 1);
        const QStringList out = run.OutLines();
        QVERIFY2(out.size() > 9 && out[1] == QStringLiteral("Name: Cache Demo (U) [b1]")
                     && out[2] == QStringLiteral("Status: bad dump"),
                 c.what);
        QVERIFY2(out.contains(QStringLiteral("Status: verified good dump")), c.what);
        QCOMPARE(run.ErrLines(), QStringList{QStringLiteral("cartwerk-cli: ") + c.said()});
        // And the rename takes the name the file has, not the forged one.
        QCOMPARE(RunCli({QStringLiteral("rename"), dumps.bad}).OutLines(),
                 QStringList{dumps.bad + QStringLiteral(": renamed to \"")
                             + dumps.dir.filePath(QStringLiteral("Cache Demo (U) [b1].z64")) + QStringLiteral("\"")});
        QVERIFY(QFile::rename(dumps.dir.filePath(QStringLiteral("Cache Demo (U) [b1].z64")), dumps.bad));
        // The cache is not the program's to mend: left byte for byte, as it was.
        QCOMPARE(before.DifferencesNow(), QString());
        GiveBack();
    }
    if (!skipped.isEmpty())
        QSKIP(qPrintable(QStringLiteral("needs root, to give the cache to another user: ")
                         + skipped.join(QStringLiteral(", "))));
}

void CacheFaults::cache02_theWindowsTrustNoCacheAnotherUserCouldWrite()
{
    // Before either window opens its cache.
    Dumps dumps;
    MakeDumps(dumps, 3);
    Forge(dumps);
    const bool root = ::geteuid() == 0;
    QVERIFY(root ? Own(CacheFolder(), testusers::Someone) : Mode(CacheFolder(), 0770));
    const QString said = root ? OtherOwner(CacheFolder()) : OthersWrite(CacheFolder());
    const FileSnapshot before(CacheHome());

    // The Cartridge window knows the bad dump, offers its own name, and says
    // why once: the next file's status line is its name alone.
    uitest::Cartridge().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Cartridge()));
    uitest::SelectWithMouse(dumps.dir.path(), QStringLiteral("bad.z64"));
    QTRY_COMPARE(cartridgewindow::dumpStatus()->text(), QStringLiteral("bad dump"));
    QCOMPARE(cartridgewindow::status()->text(), QStringLiteral("bad.z64\n") + said);
    QCOMPARE(cartridgewindow::renameReason()->text(),
             QStringLiteral("Renames the file to \"Cache Demo (U) [b1].z64\" in its folder."));
    uitest::ClickEntry(QStringLiteral("good.z64"));
    QTRY_COMPARE(cartridgewindow::dumpStatus()->text(), QStringLiteral("verified good dump"));
    QCOMPARE(cartridgewindow::status()->text(), QStringLiteral("good.z64"));
    uitest::ClickEntry(QStringLiteral("bad.z64"));
    QTRY_COMPARE(cartridgewindow::dumpStatus()->text(), QStringLiteral("bad dump"));
    uitest::Cartridge().hide();

    // The Collection, with a cache of its own, the same.
    uitest::Main().showCollection();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Collection()));
    QVERIFY(QTest::qWaitFor([] { return !uitest::Collection().Scanning(); }, 20000));
    const QString summary = testkit::FindControl<QLabel>(uitest::Collection(), "Summary")->text();
    QVERIFY2(summary.endsWith(QLatin1Char('\n') + said), qPrintable(summary));
    const QAbstractItemModel* table = testkit::FindControl<QTableView>(uitest::Collection(), "Table")->model();
    QStringList statuses;
    for (int row = 0; row < table->rowCount(); ++row)
        statuses << table->index(row, 0).data().toString() + QLatin1Char(' ')
                        + table->index(row, static_cast<int>(texts::Column::Status)).data().toString();
    statuses.sort();
    QCOMPARE(statuses,
             (QStringList{QStringLiteral("bad.z64 bad dump"), QStringLiteral("good.z64 verified good dump")}));
    uitest::Collection().hide();
    QCOMPARE(before.DifferencesNow(), QString());
    GiveBack();
}

QTEST_MAIN(CacheFaults)
#include "cache_faults.moc"
