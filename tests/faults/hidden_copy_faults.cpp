// The fault suite's cases for the hidden copy an output has while it is
// written: the one a killed program left goes at the next listing or write
// of its directory, another running program's stays, and two conversions
// into one folder at once both succeed.

#include "MainWindowCases.h"
#include "ChildProgram.h"

#include "../cli/CliRun.h"
#include "../common/HeldAtRename.h"
#include "../common/LockHolder.h"
#include "../common/TestBytes.h"
#include "testkit/FileBytes.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"

#include "core/files/LeftOvers.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/MainWindow.h"

#include <QTest>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>

using namespace faulttest;

class HiddenCopyFaults : public MainWindowCases {
    Q_OBJECT

private Q_SLOTS:
    // 17: the hidden copy a killed output leaves.
    void fault17_aKilledOutputsHiddenCopyGoesAtTheNextListingOrWrite();
    // 24: two conversions into one folder at once.
    void fault24_twoConversionsIntoOneFolderAtOnceBothSucceed();
};

void HiddenCopyFaults::fault17_aKilledOutputsHiddenCopyGoesAtTheNextListingOrWrite()
{
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string out = root + "/out";
    std::filesystem::create_directories(out);
    QVERIFY(testkit::TryWriteFile(root + "/in.bin", testbytes::RandomBytes(100000, 17)));
    for (const std::string& directory : {root, out}) {
        QVERIFY(testkit::TryWriteFile(directory + "/GAME.i64", "the earlier copy"));
        // Another running program's copy in the making, and a file that only looks like one.
        QVERIFY(testkit::TryWriteFile(directory + "/.GAME.i64.cartwerk-held0000", "being written"));
        QVERIFY(testkit::TryWriteFile(directory + "/.GAME.i64.cartwerk-N0T0URS0", "another program's"));
    }
    const testlocks::LockHolder running(root + "/.GAME.i64.cartwerk-held0000",
                                        testlocks::LockKind::OpenFileDescription);
    const testlocks::LockHolder runningToo(out + "/.GAME.i64.cartwerk-held0000", testlocks::LockKind::Flock);
    QVERIFY(running.Held() && runningToo.Held());
    const std::set<std::string> staying = {".GAME.i64.cartwerk-held0000"};

    // A program killed while its output has a hidden name leaves the copy.
    const auto killedWhileWriting = [](const std::string& output) {
        return RunSecondProgram({QStringLiteral("leave-hidden-copy"), QString::fromStdString(output)});
    };
    const struct {
        const std::string& directory;
        std::function<void()> visit;
    } visits[] = {
        {root, [&] { Main().browseDirectory(root); }}, // the file list reads it
        {out,
         [&] { // a conversion writes there
             uitest::SelectWithMouse(QString::fromStdString(root), QStringLiteral("in.bin"));
             Field("outputPathEdit")->setText(QString::fromStdString(out + "/new.i64"));
             Click("convertButton");
         }},
    };
    ModalCatcher boxes;
    for (const auto& visit : visits) {
        QCOMPARE(killedWhileWriting(visit.directory + "/GAME.i64"), 1000 + SIGKILL);
        std::set<std::string> left = HiddenCopiesIn(visit.directory);
        QCOMPARE(left.size(), 2u);
        left.erase(*staying.begin());
        const FileSnapshot before(root);
        visit.visit();
        QCOMPARE(boxes.Count(), 0);
        QCOMPARE(HiddenCopiesIn(visit.directory), staying);
        const std::string relative = visit.directory == root ? *left.begin() : "out/" + *left.begin();
        QCOMPARE(before.DifferencesNow({relative, "out/new.i64"}), QString());
    }
}

void HiddenCopyFaults::fault24_twoConversionsIntoOneFolderAtOnceBothSucceed()
{
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string out = root + "/out";
    std::filesystem::create_directories(out);
    QVERIFY(testkit::TryWriteFile(root + "/first.bin", testbytes::RandomBytes(1u << 20, 24)));
    QVERIFY(testkit::TryWriteFile(root + "/second.bin", testbytes::RandomBytes(1u << 20, 25)));
    QVERIFY(testkit::TryWriteFile(out + "/first.i64", "the earlier copy"));

    // A second program converts into the folder and is held just before its
    // new file, whole and with its hidden name, takes the output's name.
    testtrace::HeldAtRename first({ThisProgram(), "--child", "convert", root + "/first.bin", out + "/first.i64"},
                                  [](const std::string& source) { return core::IsLeftOverName(source); });
    QVERIFY2(first.Held(),
             qPrintable(QStringLiteral("the child ended with %1 before its rename").arg(first.ExitCode())));
    const std::set<std::string> itsCopy = HiddenCopiesIn(out);
    QCOMPARE(itsCopy.size(), 1u);

    // Meanwhile the window and the command line convert into the same
    // folder, each clearing it of leftovers first: the held copy is no
    // leftover.
    ModalCatcher boxes;
    uitest::SelectWithMouse(PathToQt(root), QStringLiteral("second.bin"));
    Field("outputPathEdit")->setText(PathToQt(out + "/second.i64"));
    Click("convertButton");
    QCOMPARE(boxes.Count(), 0);
    const clitest::Run run =
        clitest::RunCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("swap-pairs"),
                         QStringLiteral("-o"), PathToQt(out + "/third.i64"), PathToQt(root + "/second.bin")});
    QVERIFY2(run.status == 0, run.err.constData());
    const bool kept = HiddenCopiesIn(out) == itsCopy;

    // Let go, the held program's rename finds its copy: no box (4), no failure.
    QCOMPARE(first.Release(), 0);
    QVERIFY(kept);
    QVERIFY(testkit::ReadFile(out + "/first.i64") == testbytes::Swapped(testkit::ReadFile(root + "/first.bin")));
    for (const char* name : {"/second.i64", "/third.i64"})
        QVERIFY(testkit::ReadFile(out + name) == testbytes::Swapped(testkit::ReadFile(root + "/second.bin")));
    QCOMPARE(HiddenCopiesIn(out), std::set<std::string>());
}

int main(int argc, char* argv[])
{
    return faulttest::FaultProgramMain<HiddenCopyFaults>(argc, argv, faulttest::SecondProgram);
}

#include "hidden_copy_faults.moc"
