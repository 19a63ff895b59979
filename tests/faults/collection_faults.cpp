// The fault suite's cases for the Collection window's Export, which writes
// a CSV in place of an earlier one, and Have / Miss's exports of the
// missing as CSV and as a fixdat: a full file system (a real mount) and
// the program killed in the middle of the write (a real process, ended by
// the kernel as its write passes a file size limit). Each case checks that
// the earlier export keeps every byte, that nothing is left beside it and
// that the scan changed nothing. As root (CI) every case runs; a case that
// cannot run says why (SKIP).

#include "ChildProgram.h"
#include "FileSnapshot.h"
#include "../common/ScopedMount.h"
#include "ui/support/Controls.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"
#include "../common/CollectionFixture.h"
#include "../common/TestBytes.h"
#include "../common/TestDatabases.h"

#include "testkit/ArchiveBytes.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/CollectionWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/HaveMissWindow.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

using faulttest::RunChild;

std::string Bytes(const QString& path) { return PathFromQt(path); }

// A folder of many files of long names, whose table takes far more room
// than a few KiB, and an image among them.
bool MakeFolder(const QString& folder)
{
    bool written =
        testkit::TryWriteFile(folder + QStringLiteral("/game.z64"),
                              collectiontest::Image(core::ByteOrder::BigEndian, true, 1), testkit::Folders::Made);
    for (int i = 0; written && i < 300; ++i)
        written = testkit::TryWriteFile(
            folder + QStringLiteral("/%1 a file of a long, long name, \"quoted\".txt").arg(i, 3, 10, QLatin1Char('0')),
            "text", testkit::Folders::Made);
    return written;
}

// Shows the folder's table and waits for its scan to end.
bool Scanned(const QString& folder)
{
    uitest::Main().browseDirectory(Bytes(folder));
    uitest::Main().showCollection();
    return QTest::qWaitForWindowExposed(&uitest::Collection())
           && QTest::qWaitFor([] { return !uitest::Collection().Scanning(); }, 30000);
}

} // namespace

class CollectionFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void export01_aFullDiskKeepsTheEarlierExport();
    void export02_aKillDuringTheExportKeepsTheEarlierExport();
    void fixdat03_aFullDiskKeepsTheEarlierExportsOfTheMissing();
    void play04_aFullTemporaryDirectoryLeavesNoPrivateCopy();
};

void CollectionFaults::initTestCase() { QVERIFY(uitest::StartProgramShown()); }

void CollectionFaults::cleanupTestCase() { uitest::StopProgram(); }

void CollectionFaults::export01_aFullDiskKeepsTheEarlierExport()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(MakeFolder(folder));
    const std::string small = Bytes(dir.filePath(QStringLiteral("small")));
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 64u << 10, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    // An earlier export, and so little room beside it that the new one cannot fit.
    const QString earlier = QString::fromStdString(small + "/table.csv");
    QVERIFY(testkit::TryWriteFile(earlier, testbytes::RandomBytes(8000, 7), testkit::Folders::Made));
    QVERIFY(testkit::TryWriteFile(QString::fromStdString(small + "/filler"), testbytes::RandomBytes(40u << 10, 8),
                                  testkit::Folders::Made));
    const FileSnapshot before(Bytes(dir.path()));
    struct statvfs space {};
    ::statvfs(small.c_str(), &space);
    const auto freeBefore = space.f_bfree;
    QVERIFY(space.f_bfree * space.f_frsize < 20'000);

    QVERIFY(Scanned(folder));
    ModalCatcher boxes;
    QVERIFY(!uitest::Collection().ExportTo(Bytes(earlier)));
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.startsWith(QStringLiteral("Disk full")),
             qPrintable(boxes.Boxes().first().text));
    QVERIFY2(boxes.Boxes().first().text.contains(earlier), qPrintable(boxes.Boxes().first().text));
    QCOMPARE(before.DifferencesNow(), QString()); // the earlier export whole, nothing beside it, the folder untouched
    ::statvfs(small.c_str(), &space);
    QCOMPARE(space.f_bfree, freeBefore); // and nothing holds room on the medium
    uitest::Collection().hide();
}

void CollectionFaults::export02_aKillDuringTheExportKeepsTheEarlierExport()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(MakeFolder(folder));
    const QString earlier = dir.filePath(QStringLiteral("table.csv"));
    QVERIFY(testkit::TryWriteFile(earlier, testbytes::RandomBytes(8000, 9), testkit::Folders::Made));
    const FileSnapshot before(Bytes(dir.path()));

    // The child scans and exports; the kernel ends it with SIGXFSZ once its
    // write passes 4 KiB: no handler, no clean-up runs.
    const int result =
        RunChild(QCoreApplication::applicationFilePath(), {QStringLiteral("export-and-die"), folder, earlier});
    QVERIFY2(result == 1000 + SIGXFSZ,
             qPrintable(QStringLiteral("the child ended with %1, not killed (3: the export ended first)").arg(result)));
    QCOMPARE(before.DifferencesNow(), QString()); // no partial export, no hidden copy left
}

// A DAT of 300 games of long names, none of which the folder holds: what
// is missing takes far more room than a few KiB.
bool PutLongDat()
{
    QByteArray games;
    for (int i = 0; i < 300; ++i) {
        const QByteArray name =
            "Missing Game Number " + QByteArray::number(i) + " of a Long, Long Name &amp; More (Europe)";
        games +=
            testdatabases::DatGame(name, "size=\"8388608\" crc=\"" + QByteArray(8, "0123456789abcdef"[i % 16]) + "\"");
    }
    return testdatabases::Put(QStringLiteral("long.dat"), testdatabases::Dat("Faults (BigEndian)", games));
}

void CollectionFaults::fixdat03_aFullDiskKeepsTheEarlierExportsOfTheMissing()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(MakeFolder(folder));
    QVERIFY(PutLongDat());
    uitest::Databases().Reload();
    QVERIFY(QTest::qWaitFor(
        [] { return uitest::Databases().Current() && uitest::Databases().Current()->index.DatabaseCount() == 1; },
        10000));
    const std::string small = Bytes(dir.filePath(QStringLiteral("small")));
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 64u << 10, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    // Earlier exports, and so little room beside them that a new one cannot fit.
    const QString fixdat = QString::fromStdString(small + "/missing.dat");
    const QString csv = QString::fromStdString(small + "/missing.csv");
    QVERIFY(testkit::TryWriteFile(fixdat, testbytes::RandomBytes(6000, 5), testkit::Folders::Made));
    QVERIFY(testkit::TryWriteFile(csv, testbytes::RandomBytes(6000, 6), testkit::Folders::Made));
    QVERIFY(testkit::TryWriteFile(QString::fromStdString(small + "/filler"), testbytes::RandomBytes(36u << 10, 8),
                                  testkit::Folders::Made));
    const FileSnapshot before(Bytes(dir.path()));
    struct statvfs space {};
    ::statvfs(small.c_str(), &space);
    const auto freeBefore = space.f_bfree;
    QVERIFY(space.f_bfree * space.f_frsize < 20'000);

    QVERIFY(Scanned(folder));
    uitest::Collection().showHaveMiss();
    HaveMissWindow& haveMiss = uitest::Collection().HaveMiss();
    QCOMPARE(haveMiss.comparison().entries.size(), std::size_t{300});
    for (const QString& earlier : {fixdat, csv}) {
        ModalCatcher boxes;
        QVERIFY(earlier == fixdat ? !haveMiss.exportFixdatTo(Bytes(earlier))
                                  : !haveMiss.exportMissingTo(Bytes(earlier)));
        QCOMPARE(boxes.Count(), 1);
        QVERIFY2(boxes.Boxes().first().text.startsWith(QStringLiteral("Disk full")),
                 qPrintable(boxes.Boxes().first().text));
        QVERIFY2(boxes.Boxes().first().text.contains(earlier), qPrintable(boxes.Boxes().first().text));
    }
    QCOMPARE(before.DifferencesNow(),
             QString()); // both earlier exports whole, nothing beside them, the folder untouched
    ::statvfs(small.c_str(), &space);
    QCOMPARE(space.f_bfree, freeBefore); // and nothing holds room on the medium
    haveMiss.close();
    uitest::Collection().hide();
    testdatabases::Clear();
    uitest::Databases().Reload();
}

// Open in Emulator unpacks an image inside a zip to a private copy in the
// temporary directory: where that is full, the copy and its folder go
// again, the failure is said, and the zip and the emulator's command are
// as they were (the emulator never runs).
void CollectionFaults::play04_aFullTemporaryDirectoryLeavesNoPrivateCopy()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("zipped"));
    QVERIFY(testkit::TryWriteFile(
        folder + QStringLiteral("/set.zip"),
        testarchive::Packed(testarchive::Packing::ZipDeflate,
                            {{"Game (USA).z64", collectiontest::Image(core::ByteOrder::BigEndian, true, 7)}}),
        testkit::Folders::Made));
    const std::string small = Bytes(dir.filePath(QStringLiteral("small")));
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 256u << 10, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    QVERIFY(testkit::TryWriteFile(QString::fromStdString(small + "/filler"), testbytes::RandomBytes(200u << 10, 3),
                                  testkit::Folders::Made));
    const QString ran = dir.filePath(QStringLiteral("ran"));
    settings::RememberEmulatorCommand("touch '" + Bytes(ran) + "' %f");
    const FileSnapshot before(Bytes(dir.path()));
    struct statvfs space {};
    ::statvfs(small.c_str(), &space);
    const auto freeBefore = space.f_bfree;

    QVERIFY(Scanned(folder));
    qputenv("TMPDIR", QByteArray::fromStdString(small));
    QTableView* table = testkit::FindControl<QTableView>(uitest::Collection(), "Table");
    table->setCurrentIndex(table->model()->index(0, 0));
    ModalCatcher boxes;
    uitest::Collection().openInEmulator();
    QVERIFY(QTest::qWaitFor([&] { return boxes.Count() == 1; }, 20000));
    qunsetenv("TMPDIR");
    const QString text = boxes.Boxes().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Disk full")) && text.contains(QStringLiteral("Game (USA).z64")),
             qPrintable(text));
    QCOMPARE(before.DifferencesNow(),
             QString()); // no copy, no folder for it, the zip untouched, the emulator never ran
    ::statvfs(small.c_str(), &space);
    QCOMPARE(space.f_bfree, freeBefore);
    settings::RememberEmulatorCommand({});
    uitest::Collection().hide();
}

// The second program: the same windows on the offscreen platform.
namespace {

int ChildRun(const QStringList& args)
{
    if (args.size() < 5 || args.at(2) != QLatin1String("export-and-die") || !uitest::StartProgramShown())
        return 2;
    if (!Scanned(args.at(3)))
        return 4;
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 5;
    uitest::Collection().ExportTo(Bytes(args.at(4)));
    return 3;
}

} // namespace

int main(int argc, char* argv[]) { return faulttest::FaultProgramMain<CollectionFaults>(argc, argv, ChildRun); }

#include "collection_faults.moc"
