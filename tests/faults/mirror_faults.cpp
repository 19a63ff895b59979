// The fault suite's case for an output that is the input seen through
// another view (a FUSE or bind mirror, a network export): it is refused
// before anything is written.

#include "MainWindowCases.h"
#include "ChildProgram.h"

#include "../common/ScopedMount.h"
#include "testkit/FileBytes.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"

#include <QTest>

using namespace faulttest;

class MirrorFaults : public MainWindowCases {
    Q_OBJECT

private Q_SLOTS:
    // 20: the input seen through a mirror as the output.
    void fault20_anOutputThatMirrorsTheInputIsRefused();
};

void MirrorFaults::fault20_anOutputThatMirrorsTheInputIsRefused()
{
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string mirror = root + "/mirror";
    std::string whyNot;
    const auto mount = ScopedMount::Tmpfs(mirror, 32u << 20, whyNot);
    if (!mount)
        QSKIP(qPrintable(QStringLiteral("a second view of the image: ") + QString::fromStdString(whyNot)));
    // The image seen through another view: its own device and inode, the
    // same bytes and times (what a FUSE or bind mirror shows).
    const std::string image = WriteImageFile(dir, "GAME.V64", "MIRRORED", "MI");
    QVERIFY(testkit::TryWriteFile(mirror + "/GAME.V64", testkit::ReadFile(image)));
    QVERIFY(CopyTimes(image, mirror + "/GAME.V64"));
    const FileSnapshot before(root);

    ModalCatcher boxes;
    Select(dir, QStringLiteral("GAME.V64"));
    Field("outputPathEdit")->setText(QString::fromStdString(mirror + "/GAME.V64"));
    Click("convertButton");
    SearchWithExport(QStringLiteral("mirror/GAME.V64"));
    QCOMPARE(boxes.Count(), 2);
    for (const auto& box : boxes.Boxes())
        QVERIFY2(box.text.startsWith(QStringLiteral("The output is the image itself; choose another name.")),
                 qPrintable(box.text));
    QCOMPARE(before.DifferencesNow(), QString());
}

int main(int argc, char* argv[])
{
    return faulttest::FaultProgramMain<MirrorFaults>(argc, argv, faulttest::SecondProgram);
}

#include "mirror_faults.moc"
