// The fault suite's cases for the Patch window's two writes, Apply (the
// patched image) and Make (a patch), each in place of an earlier file,
// driven as a person does: the fields filled, the button clicked, the
// question about the existing file answered. A full file system (a real
// mount), the program killed in the middle of the write (a real process,
// ended by the kernel as its write passes a file size limit), a link
// another user planted in a shared folder, another program's lock, and
// Cancel on the question. Each case checks that the user's files keep every
// byte and who may read them, nothing is left beside them, and the window
// says what happened as a sentence. As root (CI) every case runs; a case
// that cannot run says why (SKIP).

#include "ChildProgram.h"
#include "FileSnapshot.h"
#include "PlantedLinks.h"
#include "../common/LockHolder.h"
#include "../common/ScopedMount.h"
#include "../common/TestBytes.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"

#include "core/patch/SimpleWriters.h"
#include "testkit/FileBytes.h"
#include "testkit/FindControl.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/PatchWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

using faulttest::RunChild;

PatchWindow& Window() { return uitest::Patch(); }

template <typename Control>
Control* Find(const char* name)
{
    return testkit::FindControl<Control>(Window(), name);
}

// An image of the length: the boot word, then random bytes of the seed.
std::string Image(std::size_t length, unsigned seed)
{
    return std::string("\x80\x37\x12\x40", 4) + testbytes::RandomBytes(length - 4, seed);
}

std::string HackOf(std::string image)
{
    image.replace(0x3000, 6, "a hack");
    return image;
}

std::string IpsPatchOf(const std::string& original, const std::string& modified)
{
    const auto bytes =
        core::MakeIpsPatch({reinterpret_cast<const unsigned char*>(original.data()), original.size()},
                           {reinterpret_cast<const unsigned char*>(modified.data()), modified.size()}, "x");
    return std::string(bytes.begin(), bytes.end());
}

// The Apply part as a person fills it: the image, one patch, the output.
void FillApply(const std::string& image, const std::string& patch, const std::string& output)
{
    Find<QListWidget>("patchList")->clear();
    Find<QLineEdit>("outputField")->clear();
    Window().ShowFor(core::FileLocation(image));
    Find<QLineEdit>("imageField")->setText(PathToQt(image));
    Window().AddPatches({PathToQt(patch)});
    Find<QLineEdit>("outputField")->setText(PathToQt(output));
}

// The Make part: original, modified, BPS, the patch file.
void FillMake(const std::string& original, const std::string& modified, const std::string& output)
{
    Window().ShowFor({});
    Find<QLineEdit>("originalField")->setText(PathToQt(original));
    Find<QLineEdit>("modifiedField")->setText(PathToQt(modified));
    Find<QComboBox>("formatBox")->setCurrentIndex(0);
    Find<QLineEdit>("patchFileField")->setText(PathToQt(output));
}

// Clicks the button and waits for the run it starts; its result lines, or
// "(never ended)" when it did not end.
QStringList Clicked(const char* button)
{
    QSignalSpy finished(&Window(), &PatchWindow::Finished);
    Find<QPushButton>(button)->click();
    if (finished.count() == 0 && !finished.wait(60000))
        return {QStringLiteral("(never ended)")};
    return Find<QPlainTextEdit>("resultView")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What the window says of a failed write: the output's name and the cause,
// then that nothing was written.
QString Failed(const std::string& output, const char* cause)
{
    return PathToQt(output) + QStringLiteral(": ") + QLatin1String(cause);
}

bool SaysNothingWasWritten() { return Find<QLabel>("progressLabel")->text() == QStringLiteral("Nothing was written."); }

std::uint64_t FreeBlocks(const std::string& path)
{
    struct statvfs space {};
    ::statvfs(path.c_str(), &space);
    return space.f_bfree;
}

} // namespace

class PatchWindowFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(uitest::StartProgramShown()); }
    void cleanupTestCase() { uitest::StopProgram(); }
    void init();

    void patchwindow01_aFullDiskKeepsTheEarlierOutputs();
    void patchwindow02_aKillDuringTheWriteKeepsTheEarlierOutputs();
    void patchwindow03_aLinkPlantedAnywhereInTheOutputsPathRedirectsNothing();
    void patchwindow04_aLockOnTheOutputKeepsItAsItIs();
    void patchwindow05_cancelOnTheReplaceQuestionKeepsTheOutput();
};

void PatchWindowFaults::init()
{
    Window().hide();
    Find<QListWidget>("patchList")->clear();
    for (const char* field : {"imageField", "outputField", "originalField", "modifiedField", "patchFileField"})
        Find<QLineEdit>(field)->clear();
    Find<QComboBox>("writeAsBox")->setCurrentIndex(0);
    Find<QPlainTextEdit>("resultView")->clear();
}

// The patched image (6 MiB) and a patch of two 5 MiB images differing
// everywhere, each onto a file system with room for 4 MiB, in place of an
// earlier file there: Replace, and the window says the disk is full.
void PatchWindowFaults::patchwindow01_aFullDiskKeepsTheEarlierOutputs()
{
    QTemporaryDir dir;
    const std::string d = PathFromQt(dir.path());
    const std::string small = d + "/small";
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 4u << 20, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    const std::string image = Image(6u << 20, 1);
    testkit::WriteFile(d + "/game.z64", image);
    testkit::WriteFile(d + "/hack.ips", IpsPatchOf(image, HackOf(image)));
    testkit::WriteFile(d + "/other.z64", Image(5u << 20, 2));
    testkit::WriteFile(d + "/another.z64", Image(5u << 20, 3));
    testkit::WriteFile(small + "/hack.z64", testbytes::RandomBytes(512u << 10, 4)); // earlier outputs
    testkit::WriteFile(small + "/another.bps", testbytes::RandomBytes(256u << 10, 5));
    const FileSnapshot before(d);
    const std::uint64_t freeBefore = FreeBlocks(small);

    ModalCatcher replace(QStringLiteral("&Replace"));
    FillApply(d + "/game.z64", d + "/hack.ips", small + "/hack.z64");
    QCOMPARE(Clicked("applyButton"),
             QStringList{Failed(small + "/hack.z64", "Disk full: not all bytes could be written.")});
    QVERIFY(SaysNothingWasWritten());
    QCOMPARE(before.DifferencesNow(), QString());
    QCOMPARE(FreeBlocks(small), freeBefore); // and nothing holds room on the medium

    FillMake(d + "/other.z64", d + "/another.z64", small + "/another.bps");
    QCOMPARE(Clicked("makeButton"),
             QStringList{Failed(small + "/another.bps", "Disk full: not all bytes could be written.")});
    QVERIFY(SaysNothingWasWritten());
    QCOMPARE(before.DifferencesNow(), QString());
    QCOMPARE(FreeBlocks(small), freeBefore);
    QCOMPARE(replace.Count(), 2); // the two questions, nothing else in a box
}

// The second program fills the window, answers Replace and clicks; the
// kernel ends it with SIGXFSZ once its write passes 64 KiB: no handler, no
// clean-up runs. The earlier output keeps every byte, nothing is left.
void PatchWindowFaults::patchwindow02_aKillDuringTheWriteKeepsTheEarlierOutputs()
{
    QTemporaryDir dir;
    const std::string d = PathFromQt(dir.path());
    const std::string image = Image(1u << 20, 6);
    testkit::WriteFile(d + "/game.z64", image);
    testkit::WriteFile(d + "/hack.ips", IpsPatchOf(image, HackOf(image)));
    testkit::WriteFile(d + "/other.z64", Image(1u << 20, 7));
    testkit::WriteFile(d + "/hack.z64", testbytes::RandomBytes(8000, 8)); // earlier outputs
    testkit::WriteFile(d + "/other.bps", testbytes::RandomBytes(8000, 9));
    const FileSnapshot before(d);
    for (const char* command : {"apply-and-die", "make-and-die"}) {
        const int result =
            RunChild(QCoreApplication::applicationFilePath(), {QString::fromLatin1(command), dir.path()});
        QVERIFY2(result == 1000 + SIGXFSZ,
                 qPrintable(QStringLiteral("%1: the child ended with %2, not killed (3: the write ended first)")
                                .arg(QLatin1String(command))
                                .arg(result)));
        QCOMPARE(before.DifferencesNow(), QString()); // no partial output, no hidden copy left
    }
}

// Another user's links in a shared (sticky, 1777) folder: at the output's
// name, in its folder part, and at the end of a chain that begins with a
// link of the user's own. Replace is answered; no write goes through one,
// and the window says "Access denied." with the name. The user's own link
// to the user's own folder leads where it points.
void PatchWindowFaults::patchwindow03_aLinkPlantedAnywhereInTheOutputsPathRedirectsNothing()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to plant links as another user");
    QTemporaryDir dir;
    const std::string root = PathFromQt(dir.path());
    PlantedLinks scene;
    const std::string unmade = scene.Make(root, {"saved.z64", "hack.z64", "saved.bps"}, {"hack.z64", "new.z64"});
    QVERIFY2(unmade.empty(), unmade.c_str());
    const std::string& shared = scene.shared;
    const std::string& victim = scene.victim;
    const std::string& mine = scene.mine;
    const std::string image = Image(1u << 20, 11);
    testkit::WriteFile(shared + "/game.z64", image);
    testkit::WriteFile(shared + "/hack.ips", IpsPatchOf(image, HackOf(image)));
    testkit::WriteFile(mine + "/b.z64", HackOf(image));
    const FileSnapshot before(root);

    ModalCatcher replace(QStringLiteral("&Replace"));
    for (const std::string& output : {shared + "/hack.z64", shared + "/new.z64", shared + "/d/saved.z64",
                                      shared + "/gone/new.z64", mine + "/out/saved.z64"}) {
        FillApply(shared + "/game.z64", shared + "/hack.ips", output);
        QCOMPARE(Clicked("applyButton"), QStringList{Failed(output, "Access denied.")});
        QVERIFY(SaysNothingWasWritten());
    }
    for (const std::string& output : {shared + "/d/saved.bps", mine + "/out/saved.bps", shared + "/new.z64"}) {
        FillMake(shared + "/game.z64", mine + "/b.z64", output);
        QCOMPARE(Clicked("makeButton"), QStringList{Failed(output, "Access denied.")});
        QVERIFY(SaysNothingWasWritten());
    }
    QCOMPARE(before.DifferencesNow(), QString());
    QVERIFY(!std::filesystem::exists(victim + "/new.z64"));
    QVERIFY(!std::filesystem::exists(victim + "/gone"));

    // A link of the user's own there leads where it points, as ever.
    QVERIFY(scene.LinkOfTheUsersOwn());
    FillApply(shared + "/game.z64", shared + "/hack.ips", shared + "/mine/hack.z64");
    QVERIFY(Clicked("applyButton").last().startsWith(QStringLiteral("Wrote ")));
    FillMake(shared + "/game.z64", mine + "/b.z64", shared + "/mine/b.bps");
    QVERIFY(Clicked("makeButton").last().startsWith(QStringLiteral("Wrote ")));
    QVERIFY(testkit::ReadFile(mine + "/outputs/hack.z64") == HackOf(image));
    QCOMPARE(before.DifferencesNow({"mine/outputs/hack.z64", "mine/outputs/b.bps"}), QString());
}

// Another program holds a lock on the existing output (a flock, a record
// lock, an OFD lock): Replace is answered, the window says "Sharing
// violation" with the name, and the output keeps every byte.
void PatchWindowFaults::patchwindow04_aLockOnTheOutputKeepsItAsItIs()
{
    QTemporaryDir dir;
    const std::string d = PathFromQt(dir.path());
    const std::string image = Image(1u << 20, 12);
    testkit::WriteFile(d + "/game.z64", image);
    testkit::WriteFile(d + "/hack.ips", IpsPatchOf(image, HackOf(image)));
    testkit::WriteFile(d + "/b.z64", HackOf(image));
    testkit::WriteFile(d + "/hack.z64", "an earlier output, in use");
    testkit::WriteFile(d + "/b.bps", "an earlier patch, in use");
    const FileSnapshot before(d);
    const char* busy = "Sharing violation: the file is in use by this or another program.";
    ModalCatcher replace(QStringLiteral("&Replace"));
    for (const auto kind :
         {testlocks::LockKind::Flock, testlocks::LockKind::Record, testlocks::LockKind::OpenFileDescription}) {
        {
            const testlocks::LockHolder other(d + "/hack.z64", kind);
            QVERIFY2(other.Held(), testlocks::Describe(kind));
            FillApply(d + "/game.z64", d + "/hack.ips", d + "/hack.z64");
            QCOMPARE(Clicked("applyButton"), QStringList{Failed(d + "/hack.z64", busy)});
        }
        {
            const testlocks::LockHolder other(d + "/b.bps", kind);
            QVERIFY2(other.Held(), testlocks::Describe(kind));
            FillMake(d + "/game.z64", d + "/b.z64", d + "/b.bps");
            QCOMPARE(Clicked("makeButton"), QStringList{Failed(d + "/b.bps", busy)});
        }
        QVERIFY(SaysNothingWasWritten());
        QCOMPARE(before.DifferencesNow(), QString());
    }
}

// Cancel (and Esc, the question's escape) on "The file ... exists already.
// Replace it?": no run starts, the output and everything beside it stay.
void PatchWindowFaults::patchwindow05_cancelOnTheReplaceQuestionKeepsTheOutput()
{
    QTemporaryDir dir;
    const std::string d = PathFromQt(dir.path());
    const std::string image = Image(1u << 20, 13);
    testkit::WriteFile(d + "/game.z64", image);
    testkit::WriteFile(d + "/hack.ips", IpsPatchOf(image, HackOf(image)));
    testkit::WriteFile(d + "/b.z64", HackOf(image));
    testkit::WriteFile(d + "/hack.z64", "an earlier output");
    testkit::WriteFile(d + "/b.bps", "an earlier patch");
    QCOMPARE(::chmod((d + "/hack.z64").c_str(), 0600), 0);
    const FileSnapshot before(d);
    for (const QString& answer : {QStringLiteral("Cancel"), QString()}) { // a click, then Esc
        const struct {
            const char* button;
            std::string output;
        } clicks[] = {{"applyButton", d + "/hack.z64"}, {"makeButton", d + "/b.bps"}};
        for (const auto& click : clicks) {
            FillApply(d + "/game.z64", d + "/hack.ips", d + "/hack.z64");
            FillMake(d + "/game.z64", d + "/b.z64", d + "/b.bps");
            Find<QPlainTextEdit>("resultView")->setPlainText(QStringLiteral("the last run's lines"));
            ModalCatcher boxes(answer);
            QSignalSpy finished(&Window(), &PatchWindow::Finished);
            Find<QPushButton>(click.button)->click();
            QCOMPARE(boxes.Count(), 1);
            QVERIFY2(answer.isEmpty() || boxes.Boxes().first().buttonTexts.contains(answer),
                     qPrintable(boxes.Boxes().first().buttonTexts.join(QLatin1Char('|'))));
            QCOMPARE(boxes.FirstText(),
                     QStringLiteral("The file %1 exists already. Replace it?").arg(PathToQt(click.output)));
            QVERIFY(!Window().Busy());
            QVERIFY(!finished.wait(300));
            QCOMPARE(Find<QPlainTextEdit>("resultView")->toPlainText(), QStringLiteral("the last run's lines"));
            QVERIFY(Find<QPushButton>(click.button)->isEnabled());
            QCOMPARE(before.DifferencesNow(), QString());
        }
    }
}

// The second program: the same windows on the offscreen platform.
namespace {

int ChildRun(const QStringList& args)
{
    if (args.size() < 4 || !uitest::StartProgramShown())
        return 2;
    const std::string d = PathFromQt(args.at(3));
    const bool apply = args.at(2) == QLatin1String("apply-and-die");
    if (apply)
        FillApply(d + "/game.z64", d + "/hack.ips", d + "/hack.z64");
    else
        FillMake(d + "/game.z64", d + "/other.z64", d + "/other.bps");
    ModalCatcher replace(QStringLiteral("&Replace"));
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{64u << 10, 64u << 10};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 5;
    Clicked(apply ? "applyButton" : "makeButton");
    return 3;
}

} // namespace

int main(int argc, char* argv[]) { return faulttest::FaultProgramMain<PatchWindowFaults>(argc, argv, ChildRun); }

#include "patch_window_faults.moc"
