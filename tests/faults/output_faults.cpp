// The fault suite's cases for outputs and exports, which are whole or not
// there: a full disk, a kill halfway and an input cut while it is read keep
// the earlier output byte for byte and leave nothing beside it; an export
// of a list that filled up holds the list's lines.

#include "MainWindowCases.h"
#include "ChildProgram.h"

#include "../common/ScopedMount.h"
#include "../common/TestBytes.h"
#include "testkit/FileBytes.h"
#include "ui/support/Controls.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"

#include "ui/windows/MainWindow.h"
#include "ui/windows/StringsWindow.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace faulttest;

class OutputFaults : public MainWindowCases {
    Q_OBJECT

private Q_SLOTS:
    // 2: outputs and exports are replaced whole or not at all.
    void fault02_fullDiskKeepsTheEarlierOutput();
    void fault02_fullDiskKeepsTheEarlierExport();
    void fault02_killDuringAConversionKeepsTheEarlierOutput();
    // 3: the export holds the list's lines when a full list stops the search.
    void fault03_exportOfAFullListHoldsItsLines();
    // 13: an input cut while it is converted.
    void fault13_anInputCutWhileConvertedLeavesNoOutput();
};

void OutputFaults::fault02_fullDiskKeepsTheEarlierOutput()
{
    QTemporaryDir dir;
    const std::string small = Bytes(Path(dir, "small"));
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(small, 2u << 20, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    // The input lies beside the small file system, its copy is to go in it.
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "in.bin")), testbytes::RandomBytes(4u << 20, 2)));
    QVERIFY(testkit::TryWriteFile(small + "/in.i64", testbytes::RandomBytes(512u << 10, 3)));
    const FileSnapshot before(Bytes(dir.path()));
    struct statvfs space {};
    ::statvfs(small.c_str(), &space);
    const auto freeBefore = space.f_bfree;

    Select(dir, QStringLiteral("in.bin"));
    Field("outputPathEdit")->setText(QString::fromStdString(small + "/in.i64"));
    ModalCatcher boxes;
    Click("convertButton");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).startsWith(QStringLiteral("Disk full")), qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString()); // the earlier copy whole, no partial file beside it
    ::statvfs(small.c_str(), &space);
    QCOMPARE(space.f_bfree, freeBefore); // and nothing holds room on the medium
}

void OutputFaults::fault02_fullDiskKeepsTheEarlierExport()
{
    // The image itself lies on the small file system: the export goes beside it.
    QTemporaryDir dir;
    std::string whyNot;
    const std::string small = Bytes(Path(dir, "small"));
    const auto mount = ScopedMount::Tmpfs(small, 9u << 20, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a full file system: ") + QString::fromStdString(whyNot)));
    // An image whose strings need far more room than is left beside it.
    std::string image;
    while (image.size() < EightMiB)
        image += std::string("ABCDEFGH\0", 9);
    image.resize(EightMiB);
    QVERIFY(testkit::TryWriteFile(small + "/GAME.V64", image));
    QVERIFY(testkit::TryWriteFile(small + "/strings.txt", testbytes::RandomBytes(100'000, 4)));
    const FileSnapshot before(Bytes(dir.path()));

    uitest::SelectWithMouse(QString::fromStdString(small), QStringLiteral("GAME.V64"));
    Main().showStringParser();
    Field("exportPathEdit")->setText(QStringLiteral("strings.txt"));
    mainwindow::byteFlipCheck()->setChecked(false);
    ModalCatcher boxes;
    Click("searchButton");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).startsWith(QStringLiteral("Disk full")), qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString());
    Field("exportPathEdit")->clear();
    Main().showHeaderEditor();
}

void OutputFaults::fault02_killDuringAConversionKeepsTheEarlierOutput()
{
    QTemporaryDir dir;
    const std::string in = Bytes(Path(dir, "big.bin"));
    const std::string out = Bytes(Path(dir, "big.i64"));
    QVERIFY(testkit::TryWriteFile(in, std::string(256u << 20, 'k')));
    QVERIFY(testkit::TryWriteFile(out, testbytes::RandomBytes(1u << 20, 5)));
    const FileSnapshot before(Bytes(dir.path()));

    // The child converts and kills itself with SIGKILL once the bar stands
    // between its ends: no handler, no clean-up runs.
    const int result =
        RunSecondProgram({QStringLiteral("convert-and-die"), QString::fromStdString(in), QString::fromStdString(out)});
    QVERIFY2(result == 1000 + SIGKILL, qPrintable(QStringLiteral("the child ended with %1, not killed (3: the "
                                                                 "conversion ended first)")
                                                      .arg(result)));
    QCOMPARE(before.DifferencesNow(), QString()); // no partial copy, no file left behind
}

void OutputFaults::fault03_exportOfAFullListHoldsItsLines()
{
    QTemporaryDir dir;
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += std::string("\0RUN", 4) + std::to_string(100000 + i);
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "MANY.BIN")), bytes));
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "runs.txt")), "an earlier export"));
    uitest::Strings().limitLines(3000, core::LineStore::DefaultMaxChars);
    Select(dir, QStringLiteral("MANY.BIN"));
    Main().showStringParser();
    Field("exportPathEdit")->setText(QStringLiteral("runs.txt"));
    mainwindow::byteFlipCheck()->setChecked(false);
    mainwindow::numbersCheck()->setChecked(true);
    ModalCatcher boxes;
    Click("searchButton");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY(FirstBoxText(boxes).contains(QStringLiteral("list is full")));

    QCOMPARE(uitest::Strings().lines().Count(), std::size_t{3000});
    QCOMPARE(testkit::ReadFile(Bytes(Path(dir, "runs.txt"))), ExportOfTheList());
    Field("exportPathEdit")->clear();
    mainwindow::numbersCheck()->setChecked(false);
    mainwindow::byteFlipCheck()->setChecked(true);
    Main().showHeaderEditor();
}

void OutputFaults::fault13_anInputCutWhileConvertedLeavesNoOutput()
{
    QTemporaryDir dir;
    const std::string in = Bytes(Path(dir, "cut.bin"));
    QVERIFY(testkit::TryWriteFile(in, testbytes::RandomBytes(16u << 20, 6)));
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "cut.i64")), "an earlier copy"));
    Select(dir, QStringLiteral("cut.bin"));
    Field("outputPathEdit")->setText(Path(dir, "cut.i64"));
    // Another program cuts the input as soon as the bar first moves.
    bool cut = false;
    const auto watch = connect(mainwindow::progressBar(), &QProgressBar::valueChanged, this, [&](int value) {
        if (value > 0 && !cut)
            cut = ::truncate(in.c_str(), 1u << 20) == 0;
    });
    const FileSnapshot before(Bytes(dir.path()));
    ModalCatcher boxes;
    Click("convertButton");
    disconnect(watch);
    QVERIFY(cut);
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("changed its length")), qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow({"cut.bin"}), QString());
    // The earlier copy takes no more room than its length.
    struct stat st {};
    QCOMPARE(::stat(Bytes(Path(dir, "cut.i64")).c_str(), &st), 0);
    QVERIFY(static_cast<std::uint64_t>(st.st_blocks) * 512 <= 64u << 10);
}

int main(int argc, char* argv[])
{
    return faulttest::FaultProgramMain<OutputFaults>(argc, argv, faulttest::SecondProgram);
}

#include "output_faults.moc"
