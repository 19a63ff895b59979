// The fault suite's cases for who may use a replaced output: it keeps the
// earlier file's owner, group, ACL, mode and attributes, and where its mode
// cannot be set it is refused and the earlier file stays.

#include "MainWindowCases.h"
#include "ChildProgram.h"

#include "../common/AclBytes.h"
#include "../common/OtherUser.h"
#include "../common/TestBytes.h"
#include "testkit/FileBytes.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"

#include "ui/windows/StringsWindow.h"

#include <QTest>

#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace faulttest;

class OwnershipFaults : public MainWindowCases {
    Q_OBJECT

private Q_SLOTS:
    // 15: who may use a replaced output.
    void fault15_aReplacedOutputLetsInNoOneNew();
    void fault15_anOutputWhoseModeCannotBeSetIsRefused();
};

void OwnershipFaults::fault15_aReplacedOutputLetsInNoOneNew()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to give the earlier outputs to other users");
    QTemporaryDir dir;
    const std::string image = WriteImageFile(dir, "GAME.V64", "SHARED BY ACL", "SA");
    // The earlier copy and export belong to one user and are shared with a
    // second one by an ACL; the file's group may only read.
    using namespace testacl;
    const std::string acl =
        Value({{UserObj, 6}, {User, 6, testusers::SomeoneElse}, {GroupObj, 4}, {Mask, 6}, {Other, 0}});
    std::map<std::string, std::string> access;
    for (const char* name : {"GAME.i64", "strings.txt"}) {
        const std::string path = Bytes(Path(dir, name));
        QVERIFY(testkit::TryWriteFile(path, "an earlier output"));
        QCOMPARE(::chown(path.c_str(), testusers::Someone, testusers::SomeonesGroup), 0);
        QCOMPARE(::chmod(path.c_str(), 0640), 0);
        QVERIFY(SetAttribute(path, "system.posix_acl_access", acl));
        QVERIFY(SetAttribute(path, "user.origin", "the dumper's note"));
        access[name] = FileSnapshot::AccessOf(path);
    }
    const FileSnapshot before(Bytes(dir.path()));

    ModalCatcher boxes;
    Select(dir, QStringLiteral("GAME.V64"));
    Click("convertButton");
    SearchWithExport(QStringLiteral("strings.txt"));
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(testkit::ReadFile(Bytes(Path(dir, "GAME.i64"))) == testbytes::Swapped(testkit::ReadFile(image)));
    QVERIFY(uitest::Strings().lines().Count() > 0);
    QCOMPARE(testkit::ReadFile(Bytes(Path(dir, "strings.txt"))), ExportOfTheList());
    for (const auto& [name, was] : access)
        QCOMPARE(QString::fromStdString(FileSnapshot::AccessOf(Bytes(Path(dir, name.c_str())))),
                 QString::fromStdString(was));
    QCOMPARE(before.DifferencesNow({"GAME.i64", "strings.txt"}), QString());
}

void OwnershipFaults::fault15_anOutputWhoseModeCannotBeSetIsRefused()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to run the program without CAP_FOWNER");
    QTemporaryDir dir;
    const std::string image = WriteImageFile(dir, "GAME.V64", "MODE KEPT", "MK");
    const std::string output = Bytes(Path(dir, "GAME.i64"));
    QVERIFY(testkit::TryWriteFile(output, "an earlier copy"));
    QCOMPARE(::chown(output.c_str(), testusers::Someone, testusers::SomeonesGroup), 0);
    QCOMPARE(::chmod(output.c_str(), 0640), 0);
    const FileSnapshot before(Bytes(dir.path()));

    // The program may give the copy to the old owner (CAP_CHOWN) but then not
    // set its mode: it says so and keeps the earlier copy.
    const int result =
        RunSecondProgram({QStringLiteral("convert"), QString::fromStdString(image), QString::fromStdString(output)},
                         [] { return testusers::DropCapability(CAP_FOWNER); });
    QVERIFY2(result == 5,
             qPrintable(QStringLiteral("the child ended with %1 (0: replaced, 4: another box)").arg(result)));
    QCOMPARE(before.DifferencesNow(), QString());
}

int main(int argc, char* argv[])
{
    return faulttest::FaultProgramMain<OwnershipFaults>(argc, argv, faulttest::SecondProgram);
}

#include "ownership_faults.moc"
