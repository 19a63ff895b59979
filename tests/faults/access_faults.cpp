// The fault suite's cases for what the program may open: a read-only file
// (root included) and a read-only medium are refused, every other
// program's lock keeps a change out while our own two locks agree on a
// network file system, and a device put in place of the selected file is
// never opened.

#include "MainWindowCases.h"
#include "ChildProgram.h"

#include "../common/LockHolder.h"
#include "../common/OpenWatch.h"
#include "../common/ScopedMount.h"
#include "testkit/FileBytes.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"

#include "ui/windows/MainWindow.h"

#include <QTest>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace faulttest;

// Each case builds its files in a temporary directory, drives the main window through selection,
// field text and clicks, and reads the outcome from the boxes a ModalCatcher collects. Where a
// refusal is expected, a FileSnapshot taken after the setup and before the refused action is
// compared at the end, so a refusal that still changed a file fails the case. Box counts run on
// through a case until cleared, so the steps and the indexes into Boxes() depend on each other.
// Cases that need a mount, a network share or root skip with a reason where they cannot run.
class AccessFaults : public MainWindowCases {
    Q_OBJECT

private Q_SLOTS:
    // 7: read-only is the file's mode, and a read-only medium.
    void fault07_readOnlyFilesAreRefusedEvenForRoot();
    void fault07_aReadOnlyMediumIsRefused();
    // 8: every lock counts, and our own two agree on network file systems.
    void fault08_aFlockHolderKeepsChangeOut();
    void fault08_anImageOnANetworkFileSystemLoads();
    // 19: a device where the selected file was.
    void fault19_aDeviceInPlaceOfTheSelectedFileIsNeverOpened();
};

// Covers both directions: a read-only image as input, for loading and for writing its header, then
// a read-only file as the output of a conversion whose input is writable.
void AccessFaults::fault07_readOnlyFilesAreRefusedEvenForRoot()
{
    QTemporaryDir dir;
    const std::string image = Bytes(Path(dir, "RO.V64"));
    const std::string output = Bytes(Path(dir, "RO.i64"));
    QVERIFY(
        testkit::TryWriteFile(image, Image(CanonicalHeader("READ ONLY", "RO", 'E', 0), core::ByteOrder::ByteSwapped)));
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "in.bin")), "abcd"));
    QVERIFY(testkit::TryWriteFile(output, "an earlier copy"));
    // The modes change only after the contents are written, since an ordinary user could not write
    // to a file that is already 0444.
    QCOMPARE(::chmod(image.c_str(), 0444), 0);
    QCOMPARE(::chmod(output.c_str(), 0444), 0);
    const FileSnapshot before(Bytes(dir.path()));

    ModalCatcher boxes;
    Select(dir, QStringLiteral("RO.V64"));
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).startsWith(QStringLiteral("Access denied.")), qPrintable(FirstBoxText(boxes)));
    // The load was refused, so the header write has no image to work on and its box says so
    // instead of naming the access again.
    Field("moduleNameEdit")->setText(QStringLiteral("CHANGED"));
    Click("writeHeaderButton");
    QTRY_COMPARE(boxes.Count(), 2);
    QVERIFY2(boxes.Boxes().at(1).text.contains(QStringLiteral("was not loaded")), qPrintable(boxes.Boxes().at(1).text));

    Select(dir, QStringLiteral("in.bin"));
    Field("outputPathEdit")->setText(QString::fromStdString(output));
    Click("convertButton");
    QTRY_COMPARE(boxes.Count(), 3);
    QVERIFY2(boxes.Boxes().at(2).text.startsWith(QStringLiteral("Access denied.")),
             qPrintable(boxes.Boxes().at(2).text));
    QCOMPARE(before.DifferencesNow(), QString());
    // For an ordinary user the kernel itself refuses to write to a 0444 file; root passes over the
    // mode bits, so only a run as root shows the program's own check.
    if (::geteuid() != 0)
        qInfo("not root here: this showed the ordinary rule; as root it shows that root is refused too");
}

void AccessFaults::fault07_aReadOnlyMediumIsRefused()
{
    QTemporaryDir dir;
    const std::string source = Bytes(Path(dir, "source"));
    const std::string medium = Bytes(Path(dir, "medium"));
    std::filesystem::create_directories(source);
    QVERIFY(testkit::TryWriteFile(source + "/GAME.V64",
                                  Image(CanonicalHeader("ON A CD", "CD", 'E', 0), core::ByteOrder::ByteSwapped)));
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "in.bin")), "abcd"));
    std::string whyNot;
    // Declared after dir and therefore destroyed before it, so the mount object is gone by the
    // time the temporary directory is removed.
    const auto mount = ScopedMount::ReadOnlyBind(source, medium, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a read-only medium: ") + QString::fromStdString(whyNot)));
    const FileSnapshot before(Bytes(dir.path()));

    ModalCatcher boxes;
    uitest::SelectWithMouse(QString::fromStdString(medium), QStringLiteral("GAME.V64"));
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).startsWith(QStringLiteral("Access denied.")), qPrintable(FirstBoxText(boxes)));
    Select(dir, QStringLiteral("in.bin"));
    // The input lies in the writable directory, so this refusal can only come from the output's
    // place on the medium.
    Field("outputPathEdit")->setText(QString::fromStdString(medium + "/in.i64"));
    Click("convertButton");
    QTRY_COMPARE(boxes.Count(), 2);
    QVERIFY2(boxes.Boxes().at(1).text.startsWith(QStringLiteral("Access denied.")),
             qPrintable(boxes.Boxes().at(1).text));
    QCOMPARE(before.DifferencesNow(), QString());
}

void AccessFaults::fault08_aFlockHolderKeepsChangeOut()
{
    QTemporaryDir dir;
    const std::string path = WriteImageFile(dir, "HELD.V64", "HELD", "HD");
    Select(dir, QStringLiteral("HELD.V64"));
    const FileSnapshot before(Bytes(dir.path()));
    Field("moduleNameEdit")->setText(QStringLiteral("CHANGED"));
    ModalCatcher boxes;
    {
        // The holder lives only for this block; its end is what lets the same click succeed below.
        const testlocks::LockHolder other(path, testlocks::LockKind::Flock);
        QVERIFY(other.Held());
        Click("writeHeaderButton");
        QTRY_COMPARE(boxes.Count(), 1);
        QVERIFY2(FirstBoxText(boxes).startsWith(QStringLiteral("Sharing violation")), qPrintable(FirstBoxText(boxes)));
        QCOMPARE(before.DifferencesNow(), QString());
    }
    Click("writeHeaderButton"); // once it lets go
    // Still the one box from the refused attempt: the second write raised none.
    QCOMPARE(boxes.Count(), 1);
    // The file is byte-swapped, so each pair of the padded name "CHANGED " is stored reversed: CH
    // as HC, AN as NA, GE as EG, and D with its space as " D".
    QCOMPARE(testkit::ReadFile(path).substr(0x20, 8), std::string("HCNAEG D"));
}

// Where flock is carried out through record locks (NFS, SMB/CIFS), our own
// record lock and flock must not refuse each other.
void AccessFaults::fault08_anImageOnANetworkFileSystemLoads()
{
    // A directory given in the environment wins; otherwise the first writable mount of a listed
    // type is taken.
    QString directory = qEnvironmentVariable("CARTWERK_NETWORK_DIR");
    if (directory.isEmpty()) {
        std::ifstream mounts("/proc/mounts");
        std::string device, where, type, rest;
        // getline takes the options and the two numbers left on the line, so that the next round
        // starts at the next mount's device.
        while (mounts >> device >> where >> type && std::getline(mounts, rest)) {
            if ((type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3")
                && ::access(where.c_str(), W_OK) == 0) {
                directory = QString::fromStdString(where);
                break;
            }
        }
    }
    if (directory.isEmpty())
        QSKIP("no NFS or SMB/CIFS mount on this machine; set CARTWERK_NETWORK_DIR to a writable directory on one");
    QTemporaryDir dir(directory + QStringLiteral("/cartwerk-XXXXXX"));
    // Creating a directory on the share can fail even after the access check, so it is confirmed
    // before anything is written.
    QVERIFY(dir.isValid());
    QVERIFY(testkit::TryWriteFile(Bytes(Path(dir, "NET.V64")),
                                  Image(CanonicalHeader("ON NFS", "NF", 'E', 0), core::ByteOrder::ByteSwapped)));
    ModalCatcher boxes;
    Select(dir, QStringLiteral("NET.V64"));
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(Shown("moduleNameEdit").trimmed(), QStringLiteral("ON NFS"));
}

void AccessFaults::fault19_aDeviceInPlaceOfTheSelectedFileIsNeverOpened()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to make a device node");
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string image = WriteImageFile(dir, "GAME.V64", "DEVICE NEXT", "DV");
    const std::string aside = root + "/aside.V64";
    // Between the load and the click the name comes to lead to a device
    // (/dev/zero's numbers: it would read as endless zeros).
    const auto deviceInPlace = [&] {
        // The rename must come first: mknod fails where the name exists, and the image is needed
        // again for the next round.
        return ::rename(image.c_str(), aside.c_str()) == 0
               && ::mknod(image.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
    };
    // The unlink fails if nothing is at the name any more, so this also shows that the device node
    // was still there after the click.
    const auto fileBack = [&] { return ::unlink(image.c_str()) == 0 && ::rename(aside.c_str(), image.c_str()) == 0; };
    const struct {
        const char* button;
        const char* says;
    } uses[] = {
        {"writeHeaderButton", "Access denied."}, // Change
        {"convertButton", "Cant Open File !"},   // Convert, with the cause below
        {"searchButton", "Access denied."},      // Search
    };
    ModalCatcher boxes;
    for (const auto& use : uses) {
        // Every round loads the regular file afresh; the device takes its name only afterwards.
        Select(dir, QStringLiteral("GAME.V64"));
        Field("moduleNameEdit")->setText(QStringLiteral("CHANGED"));
        QVERIFY(deviceInPlace());
        // Taken with the device already in place, so the swap itself does not count as a
        // difference.
        const FileSnapshot before(root);
        // Started after the snapshot and read before the next comparison, so that the opens it
        // reports are those around the click.
        OpenWatch watch(root);
        QVERIFY(watch.Works());
        boxes.Clear();
        Click(use.button);
        QCOMPARE(boxes.Count(), 1);
        QVERIFY2(FirstBoxText(boxes).startsWith(QString::fromLatin1(use.says)), qPrintable(FirstBoxText(boxes)));
        // Convert gives the cause in the details, the other two in the text; joining both lets one
        // check serve all three.
        const QString said = FirstBoxText(boxes) + QLatin1Char('\n') + boxes.Boxes().first().details;
        QVERIFY2(said.contains(QStringLiteral("Access denied.")), qPrintable(said));
        QCOMPARE(watch.Opened().count("GAME.V64"), 0u);
        QCOMPARE(before.DifferencesNow(), QString());
        QVERIFY(fileBack());
        Main().showHeaderEditor();
    }
}

int main(int argc, char* argv[])
{
    return faulttest::FaultProgramMain<AccessFaults>(argc, argv, faulttest::SecondProgram);
}

#include "access_faults.moc"
