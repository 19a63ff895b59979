// The fault suite's cases for odd file names: names that are no UTF-8
// (two of them that Qt shows alike) convert to their own copies, and
// output names up to the file system's limit are written whole, one byte
// more refused before anything is written.

#include "MainWindowCases.h"
#include "ChildProgram.h"

#include "../common/TestBytes.h"
#include "testkit/FileBytes.h"
#include "testkit/ScopedRemoval.h"
#include "ui/support/Controls.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"

#include "ui/qt/TextCodec.h"
#include "ui/windows/MainWindow.h"

#include <QListWidget>
#include <QTest>

#include <filesystem>

using namespace faulttest;

class FileNameFaults : public MainWindowCases {
    Q_OBJECT

private Q_SLOTS:
    // 9: names that are no valid UTF-8.
    void fault09_namesThatAreNoUtf8ConvertToTheirOwnCopies();
    // 16: long output names.
    void fault16_outputNamesUpToTheLimitAreWrittenWhole();
};

void FileNameFaults::fault09_namesThatAreNoUtf8ConvertToTheirOwnCopies()
{
    QTemporaryDir dir;
    const std::string old = Bytes(dir.path()) + "/alt\xE9";
    std::filesystem::create_directories(old);
    const testkit::ScopedRemoval removeOld(old); // QDir cannot name what lies inside
    // Two names that Qt shows alike: both decode to "caf\uFFFD.v64".
    const std::string first = old + "/caf\xE8.v64";
    const std::string second = old + "/caf\xE9.v64";
    QVERIFY(testkit::TryWriteFile(
        first, Image(CanonicalHeader("FIRST", "F1", 'E', 0), core::ByteOrder::ByteSwapped, EightMiB, 8)));
    QVERIFY(testkit::TryWriteFile(
        second, Image(CanonicalHeader("SECOND", "S2", 'E', 0), core::ByteOrder::ByteSwapped, EightMiB, 9)));

    // The directory is listed and opens.
    Main().browseDirectory(Bytes(dir.path()));
    auto* dirs = mainwindow::directoryList();
    const auto entries = dirs->findItems(PathToQt("alt\xE9"), Qt::MatchExactly);
    QCOMPARE(entries.size(), 1);
    dirs->setFocus();
    dirs->setCurrentItem(entries.first());
    QTest::keyClick(dirs, Qt::Key_Return);
    QCOMPARE(Files()->count(), 2);

    ModalCatcher boxes;
    Main().showConverter();
    for (const auto& [row, image] : {std::pair{0, first}, std::pair{1, second}}) {
        PressOn(row, Qt::LeftButton);
        QCOMPARE(Main().selectedImage(), image);
        Click("convertButton");
        QCOMPARE(boxes.Count(), 0);
    }
    Main().showHeaderEditor();
    const std::string firstCopy = testkit::ReadFile(old + "/caf\xE8.i64");
    const std::string secondCopy = testkit::ReadFile(old + "/caf\xE9.i64");
    QVERIFY(firstCopy == testbytes::Swapped(testkit::ReadFile(first)));
    QVERIFY(secondCopy == testbytes::Swapped(testkit::ReadFile(second)));
}

void FileNameFaults::fault16_outputNamesUpToTheLimitAreWrittenWhole()
{
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string input = Bytes(Path(dir, "in.bin"));
    QVERIFY(testkit::TryWriteFile(input, "STRINGS OF A LONG EXPORT " + testbytes::RandomBytes(300000, 16)));
    Select(dir, QStringLiteral("in.bin"));
    ModalCatcher boxes;
    for (const std::size_t length : {237u, 255u}) {
        const std::string name = std::string(length - 4, 'L') + ".i64";
        const FileSnapshot before(root);
        Field("outputPathEdit")->setText(QString::fromStdString(root + "/" + name));
        Click("convertButton");
        QCOMPARE(boxes.Count(), 0);
        QVERIFY(testkit::ReadFile(root + "/" + name) == testbytes::Swapped(testkit::ReadFile(input)));
        QCOMPARE(before.DifferencesNow({name}), QString());
    }
    const std::string exportName = std::string(251, 'E') + ".txt";
    SearchWithExport(QString::fromStdString(exportName));
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(testkit::ReadFile(root + "/" + exportName).find("STRINGS OF A LONG EXPORT") != std::string::npos);

    // One byte more is refused by the system, before anything is written.
    const FileSnapshot before(root);
    Field("outputPathEdit")->setText(QString::fromStdString(root + "/" + std::string(252, 'L') + ".i64"));
    Click("convertButton");
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("File name too long")), qPrintable(FirstBoxText(boxes)));
    QCOMPARE(before.DifferencesNow(), QString());
}

int main(int argc, char* argv[])
{
    return faulttest::FaultProgramMain<FileNameFaults>(argc, argv, faulttest::SecondProgram);
}

#include "file_name_faults.moc"
