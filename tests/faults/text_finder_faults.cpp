// The fault suite's cases for the Text Finder's two writes, Export (the
// list as TSV or CSV) and Save Table (a relative hit's table as a .tbl),
// each in place of an earlier file: a full file system (a real mount), the
// program killed in the middle of the write (a real process, ended by the
// kernel as its write passes a file size limit), a link another user
// planted anywhere in the path and another program's lock. Each case checks
// that the earlier file keeps every byte and who may read it, nothing is
// left beside it, the window says why in a sentence, and a table that
// could not be saved is not taken up. As root (CI) every
// case runs; a case that cannot run says why (SKIP).

#include "ChildProgram.h"
#include "FileSnapshot.h"
#include "PlantedLinks.h"
#include "../common/LockHolder.h"
#include "../common/ScopedMount.h"
#include "../common/TestBytes.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"

#include "testkit/FileBytes.h"
#include "testkit/FindControl.h"
#include "testkit/TextFixtures.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/TextFinderWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

using faulttest::RunChild;

TextFinderWindow& Window() { return uitest::TextFinder(); }

// Selects the image in the main window and has the Text Finder list its
// texts (of a MiB of noise: some thousands of lines), or find the word by
// relative search.
bool Listed(const QString& folder, const QString& name, const QString& relativeWord = {})
{
    uitest::Main().browseDirectory(PathFromQt(folder));
    uitest::ClickEntry(name);
    Window().showWindow();
    testkit::FindControl<QCheckBox>(Window(), "relativeBox")->setChecked(!relativeWord.isEmpty());
    if (relativeWord.isEmpty()) {
        Window().listTexts();
    } else {
        testkit::FindControl<QLineEdit>(Window(), "findEdit")->setText(relativeWord);
        Window().findText();
    }
    const bool done = QTest::qWaitFor([] { return !Window().searching(); }, 30000);
    testkit::FindControl<QTableView>(Window(), "resultsView")->selectRow(0);
    return done;
}

bool MakeImage(const QString& folder)
{
    return testkit::TryWriteFile(folder + QStringLiteral("/game.z64"),
                                 testtext::Stored(testtext::BigEndianImage(1u << 20, true), core::ByteOrder::BigEndian),
                                 testkit::Folders::Made);
}

// Fills what is left of the file system, to the last block: the filler is
// written as far as it fits, and it is larger than the whole medium.
bool Fill(const std::string& where, std::size_t medium)
{
    return !testkit::TryWriteFile(where + "/filler", std::string(2 * medium, 'x'));
}

} // namespace

class TextFinderFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(uitest::StartProgramShown()); }
    void cleanupTestCase() { uitest::StopProgram(); }

    void textexport01_aFullDiskKeepsTheEarlierExport();
    void textexport02_aKillDuringTheExportKeepsTheEarlierExport();
    void table01_aFullDiskKeepsTheEarlierTableAndTheOneInUse();
    void table02_aKillDuringTheSaveKeepsTheEarlierTable();
    void textwrite01_aLinkPlantedAnywhereInThePathRedirectsNothing();
    void textwrite02_aLockOnTheFileKeepsItAsItIs();
};

void TextFinderFaults::textexport01_aFullDiskKeepsTheEarlierExport()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(MakeImage(folder));
    const std::string small = PathFromQt(dir.filePath(QStringLiteral("small")));
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 64u << 10, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    const QString earlier = QString::fromStdString(small + "/texts.tsv");
    QVERIFY(testkit::TryWriteFile(earlier, testbytes::RandomBytes(8000, 7)));
    QVERIFY(testkit::TryWriteFile(QString::fromStdString(small + "/filler"), testbytes::RandomBytes(40u << 10, 8)));
    const FileSnapshot before(PathFromQt(dir.path()));
    struct statvfs space {};
    ::statvfs(small.c_str(), &space);
    const auto freeBefore = space.f_bfree;
    QVERIFY(space.f_bfree * space.f_frsize < 20'000);

    QVERIFY(Listed(folder, QStringLiteral("game.z64")));
    for (const core::ListFormat format : {core::ListFormat::Tsv, core::ListFormat::Csv}) {
        ModalCatcher boxes;
        QVERIFY(!Window().exportTo(PathFromQt(earlier), format));
        QCOMPARE(boxes.Count(), 1);
        QVERIFY2(boxes.Boxes().first().text.startsWith(QStringLiteral("Disk full")),
                 qPrintable(boxes.Boxes().first().text));
        QVERIFY2(boxes.Boxes().first().text.contains(earlier), qPrintable(boxes.Boxes().first().text));
        QCOMPARE(before.DifferencesNow(),
                 QString()); // the earlier export whole, nothing beside it, the image untouched
        ::statvfs(small.c_str(), &space);
        QCOMPARE(space.f_bfree, freeBefore); // and nothing holds room on the medium
    }
}

void TextFinderFaults::textexport02_aKillDuringTheExportKeepsTheEarlierExport()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(MakeImage(folder));
    const QString earlier = dir.filePath(QStringLiteral("texts.csv"));
    QVERIFY(testkit::TryWriteFile(earlier, testbytes::RandomBytes(8000, 9)));
    const FileSnapshot before(PathFromQt(dir.path()));
    // The child lists and exports; the kernel ends it with SIGXFSZ once its
    // write passes 4 KiB: no handler, no clean-up runs.
    const int result =
        RunChild(QCoreApplication::applicationFilePath(), {QStringLiteral("export-and-die"), folder, earlier});
    QVERIFY2(result == 1000 + SIGXFSZ,
             qPrintable(QStringLiteral("the child ended with %1, not killed (3: the export ended first)").arg(result)));
    QCOMPARE(before.DifferencesNow(), QString()); // no partial export, no hidden copy left
}

void TextFinderFaults::table01_aFullDiskKeepsTheEarlierTableAndTheOneInUse()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(MakeImage(folder));
    const std::string small = PathFromQt(dir.filePath(QStringLiteral("small")));
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 64u << 10, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    const QString earlier = QString::fromStdString(small + "/letters.tbl");
    QVERIFY(testkit::TryWriteFile(earlier, "41=A\r\n"));
    QVERIFY(Fill(small, 64u << 10));
    const FileSnapshot before(PathFromQt(dir.path()));

    QVERIFY(Listed(folder, QStringLiteral("game.z64"), QStringLiteral("princess")));
    auto* table = testkit::FindControl<QLineEdit>(Window(), "tableFileEdit");
    table->setText(QStringLiteral("other.tbl"));
    ModalCatcher boxes;
    QVERIFY(!Window().saveTableTo(PathFromQt(earlier)));
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.startsWith(QStringLiteral("Disk full")),
             qPrintable(boxes.Boxes().first().text));
    QCOMPARE(before.DifferencesNow(), QString());
    QCOMPARE(table->text(), QStringLiteral("other.tbl")); // the table not written is not the one read with
}

void TextFinderFaults::table02_aKillDuringTheSaveKeepsTheEarlierTable()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(MakeImage(folder));
    const QString earlier = dir.filePath(QStringLiteral("letters.tbl"));
    QVERIFY(testkit::TryWriteFile(earlier, "41=A\r\n42=B\r\n"));
    const FileSnapshot before(PathFromQt(dir.path()));
    // The child finds the word and saves its table; the kernel ends it with
    // SIGXFSZ once the write passes 16 bytes, before the table is whole.
    const int result =
        RunChild(QCoreApplication::applicationFilePath(), {QStringLiteral("save-table-and-die"), folder, earlier});
    QVERIFY2(result == 1000 + SIGXFSZ,
             qPrintable(QStringLiteral("the child ended with %1, not killed (3: the save ended first)").arg(result)));
    QCOMPARE(before.DifferencesNow(), QString()); // no partial table, no hidden copy left
}

// Another user's links in a shared (sticky, 1777) folder: at the file's own
// name, in the folder part of it, and at the end of a chain that begins
// with a link of the user's own. Neither Export (TSV, CSV) nor Save Table
// writes through one: "Access denied." with the name, the victim's files
// as they were, the table in use kept. The user's own link leads where it
// points.
void TextFinderFaults::textwrite01_aLinkPlantedAnywhereInThePathRedirectsNothing()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to plant links as another user");
    QTemporaryDir dir;
    const std::string root = PathFromQt(dir.path());
    PlantedLinks scene;
    const std::string unmade = scene.Make(root, {"texts.tsv", "texts.csv", "letters.tbl"},
                                          {"texts.tsv", "texts.csv", "letters.tbl", "new.tsv"});
    QVERIFY2(unmade.empty(), unmade.c_str());
    const std::string& shared = scene.shared;
    const std::string& victim = scene.victim;
    const std::string& mine = scene.mine;
    const QString folder = PathToQt(mine + "/images");
    QVERIFY(MakeImage(folder));
    const FileSnapshot before(root);

    ModalCatcher boxes;
    const auto refused = [&](const std::string& path) {
        const bool said = boxes.Count() == 1 && boxes.FirstText().startsWith(QStringLiteral("Access denied."))
                          && boxes.FirstText().contains(PathToQt(path));
        if (!said)
            qWarning("%s: %d boxes: %s", path.c_str(), boxes.Count(), qPrintable(boxes.FirstText()));
        boxes.Clear();
        return said;
    };
    QVERIFY(Listed(folder, QStringLiteral("game.z64")));
    for (const std::string& path : {shared + "/texts.tsv", shared + "/texts.csv", shared + "/new.tsv",
                                    shared + "/d/texts.tsv", shared + "/gone/new.tsv", mine + "/out/texts.csv"}) {
        QVERIFY(!Window().exportTo(path, path.ends_with(".csv") ? core::ListFormat::Csv : core::ListFormat::Tsv));
        QVERIFY(refused(path));
    }
    QVERIFY(Listed(folder, QStringLiteral("game.z64"), QStringLiteral("princess")));
    auto* table = testkit::FindControl<QLineEdit>(Window(), "tableFileEdit");
    table->setText(QStringLiteral("other.tbl"));
    for (const std::string& path : {shared + "/letters.tbl", shared + "/d/letters.tbl", mine + "/out/letters.tbl"}) {
        QVERIFY(!Window().saveTableTo(path));
        QVERIFY(refused(path));
        QCOMPARE(table->text(), QStringLiteral("other.tbl"));
    }
    QCOMPARE(before.DifferencesNow(), QString());
    QVERIFY(!std::filesystem::exists(victim + "/new.tsv"));
    QVERIFY(!std::filesystem::exists(victim + "/gone"));

    // A link of the user's own there leads where it points, as ever.
    QVERIFY(scene.LinkOfTheUsersOwn());
    QVERIFY(Window().saveTableTo(shared + "/mine/letters.tbl"));
    QVERIFY(Listed(folder, QStringLiteral("game.z64")));
    QVERIFY(Window().exportTo(shared + "/mine/texts.csv", core::ListFormat::Csv));
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(before.DifferencesNow({"mine/outputs/letters.tbl", "mine/outputs/texts.csv"}), QString());
}

// Another program holds a lock on the earlier export and table (a flock, a
// record lock, an OFD lock): "Sharing violation" with the name, and the
// files keep every byte.
void TextFinderFaults::textwrite02_aLockOnTheFileKeepsItAsItIs()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    QVERIFY(MakeImage(folder));
    const std::string d = PathFromQt(dir.path());
    QVERIFY(testkit::TryWriteFile(d + "/texts.tsv", "an earlier export, in use"));
    QVERIFY(testkit::TryWriteFile(d + "/texts.csv", "an earlier export, in use"));
    QVERIFY(testkit::TryWriteFile(d + "/letters.tbl", "41=A\r\n"));
    const FileSnapshot before(d);
    ModalCatcher boxes;
    const auto busy = [&](const std::string& path) {
        const bool said = boxes.Count() == 1
                          && boxes.FirstText().startsWith(
                              QStringLiteral("Sharing violation: the file is in use by this or another program."))
                          && boxes.FirstText().contains(PathToQt(path));
        if (!said)
            qWarning("%s: %d boxes: %s", path.c_str(), boxes.Count(), qPrintable(boxes.FirstText()));
        boxes.Clear();
        return said;
    };
    for (const auto kind :
         {testlocks::LockKind::Flock, testlocks::LockKind::Record, testlocks::LockKind::OpenFileDescription}) {
        QVERIFY(Listed(folder, QStringLiteral("game.z64")));
        for (const auto& [name, format] :
             {std::pair{"/texts.tsv", core::ListFormat::Tsv}, std::pair{"/texts.csv", core::ListFormat::Csv}}) {
            const testlocks::LockHolder other(d + name, kind);
            QVERIFY2(other.Held(), testlocks::Describe(kind));
            QVERIFY(!Window().exportTo(d + name, format));
            QVERIFY2(busy(d + name), testlocks::Describe(kind));
        }
        QVERIFY(Listed(folder, QStringLiteral("game.z64"), QStringLiteral("princess")));
        auto* table = testkit::FindControl<QLineEdit>(Window(), "tableFileEdit");
        table->setText(QStringLiteral("other.tbl"));
        const testlocks::LockHolder other(d + "/letters.tbl", kind);
        QVERIFY2(other.Held(), testlocks::Describe(kind));
        QVERIFY(!Window().saveTableTo(d + "/letters.tbl"));
        QVERIFY2(busy(d + "/letters.tbl"), testlocks::Describe(kind));
        QCOMPARE(table->text(), QStringLiteral("other.tbl"));
        QCOMPARE(before.DifferencesNow(), QString());
    }
}

// The second program: the same windows on the offscreen platform.
namespace {

int ChildRun(const QStringList& args)
{
    const bool table = args.size() >= 5 && args.at(2) == QLatin1String("save-table-and-die");
    if (args.size() < 5 || (!table && args.at(2) != QLatin1String("export-and-die")) || !uitest::StartProgramShown())
        return 2;
    if (!Listed(args.at(3), QStringLiteral("game.z64"), table ? QStringLiteral("princess") : QString()))
        return 4;
    ::signal(SIGXFSZ, SIG_DFL);
    const rlim_t most = table ? 16 : 4096; // a table of some letters is a few dozen bytes
    const rlimit limit{most, most};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 5;
    if (table)
        Window().saveTableTo(PathFromQt(args.at(4)));
    else
        Window().exportTo(PathFromQt(args.at(4)), core::ListFormat::Csv);
    return 3;
}

} // namespace

int main(int argc, char* argv[]) { return faulttest::FaultProgramMain<TextFinderFaults>(argc, argv, ChildRun); }

#include "text_finder_faults.moc"
