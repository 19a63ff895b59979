// The fault suite's cases for links another user planted: in a shared
// (sticky) directory, in the folder part of a name and in a chain of links,
// none redirects a write of the window or the command line, nor the hash
// cache or the settings; the user's own links lead where they point.

#include "MainWindowCases.h"
#include "ChildProgram.h"

#include "../cli/CliRun.h"
#include "../common/AclBytes.h"
#include "../common/OtherUser.h"
#include "../common/TestBytes.h"
#include "../common/TestDatabases.h"
#include "testkit/FileBytes.h"
#include "ui/support/Controls.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"

#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/CollectionWindow.h"
#include "ui/windows/MainWindow.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace faulttest;

class LinkFaults : public MainWindowCases {
    Q_OBJECT

private Q_SLOTS:
    // 14: a link another user planted in a shared directory.
    void fault14_aLinkPlantedInASharedDirectoryRedirectsNothing();
    // 23: a link another user planted in the folder part of a name.
    void fault23_aLinkPlantedInTheFolderPartRedirectsNothing();
};

void LinkFaults::fault14_aLinkPlantedInASharedDirectoryRedirectsNothing()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to plant links as another user");
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string shared = root + "/tmp"; // as /tmp: sticky, and anyone may write
    const std::string home = root + "/home";  // where the victim keeps files
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(home);
    QCOMPARE(::chmod(shared.c_str(), 01777), 0);
    QVERIFY(testkit::TryWriteFile(home + "/saved.i64", testbytes::RandomBytes(70000, 21)));
    QVERIFY(testkit::TryWriteFile(home + "/notes.txt", "the victim's notes"));
    QVERIFY(testkit::TryWriteFile(
        shared + "/GAME.V64", Image(CanonicalHeader("STRINGS TO EXPORT", "SE", 'E', 0), core::ByteOrder::ByteSwapped)));
    // Another user's links, waiting for the names the program will write.
    const auto plant = [](const std::string& to, const std::string& link) {
        return ::symlink(to.c_str(), link.c_str()) == 0
               && ::lchown(link.c_str(), testusers::Someone, testusers::Someone) == 0;
    };
    QVERIFY(plant(home + "/saved.i64", shared + "/GAME.i64"));
    QVERIFY(plant(home + "/notes.txt", shared + "/strings.txt"));
    QVERIFY(plant(home + "/new.i64", shared + "/new.i64")); // leads nowhere yet
    const FileSnapshot before(root);

    ModalCatcher boxes;
    uitest::SelectWithMouse(QString::fromStdString(shared), QStringLiteral("GAME.V64"));
    for (const char* output : {"GAME.i64", "new.i64"}) {
        Field("outputPathEdit")->setText(QString::fromStdString(shared + "/" + output));
        Click("convertButton");
    }
    SearchWithExport(QStringLiteral("strings.txt"));
    QCOMPARE(boxes.Count(), 3);
    for (const auto& box : boxes.Boxes())
        QVERIFY2(box.text.startsWith(QStringLiteral("Access denied.")), qPrintable(box.text));
    QCOMPARE(before.DifferencesNow(), QString());
    QVERIFY(!std::filesystem::exists(home + "/new.i64"));

    // A link of the user's own there leads where it points, as ever.
    QCOMPARE(::symlink((home + "/mine.i64").c_str(), (shared + "/mine.i64").c_str()), 0);
    Field("outputPathEdit")->setText(QString::fromStdString(shared + "/mine.i64"));
    Click("convertButton");
    QCOMPARE(boxes.Count(), 3);
    QVERIFY(testkit::ReadFile(home + "/mine.i64") == testbytes::Swapped(testkit::ReadFile(shared + "/GAME.V64")));
    QCOMPARE(before.DifferencesNow({"home/mine.i64", "tmp/mine.i64"}), QString());
}

void LinkFaults::fault23_aLinkPlantedInTheFolderPartRedirectsNothing()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to plant links as another user");
    QTemporaryDir dir;
    const std::string root = Bytes(dir.path());
    const std::string shared = root + "/tmp";         // as /tmp: sticky, and anyone may write
    const std::string games = root + "/victim/games"; // the victim's folder
    const std::string mine = root + "/mine";          // the user's own
    for (const std::string& folder : {shared, games, mine + "/outputs"})
        std::filesystem::create_directories(folder);
    QCOMPARE(::chmod(shared.c_str(), 01777), 0);
    // The victim's files, with the names the user's outputs will have, each
    // shared with a friend by an ACL and carrying a note of its own.
    const std::string fixable = clitest::Image(core::ByteOrder::BigEndian, false);
    const std::map<std::string, std::string> theirs = {
        {"saved.i64", testbytes::RandomBytes(70000, 23)},
        {"strings.txt", "the victim's notes"},
        {"table.csv", "the victim's table"},
        {"GAME.V64", Image(CanonicalHeader("THE VICTIMS", "VI", 'E', 0), core::ByteOrder::ByteSwapped)},
        {"FIX.z64", fixable},
        {".saved.i64.cartwerk-abcd1234", "what a killed output of the victim's left"}, // theirs to clear
    };
    using namespace testacl;
    const std::string acl =
        Value({{UserObj, 6}, {User, 6, testusers::SomeoneElse}, {GroupObj, 4}, {Mask, 6}, {Other, 0}});
    for (const auto& [name, bytes] : theirs) {
        const std::string path = games + "/" + name;
        QVERIFY(testkit::TryWriteFile(path, bytes));
        QCOMPARE(::chown(path.c_str(), testusers::Someone, testusers::SomeonesGroup), 0);
        QCOMPARE(::chmod(path.c_str(), 0640), 0);
        QVERIFY(SetAttribute(path, "system.posix_acl_access", acl));
        QVERIFY(SetAttribute(path, "user.origin", "the victim's note"));
    }
    QCOMPARE(::chown(games.c_str(), testusers::Someone, testusers::SomeonesGroup), 0);
    // A third user's links to that folder, and to a folder in it that is not
    // there yet; the user's own link to the planted one makes a chain.
    const auto plant = [](const std::string& to, const std::string& link) {
        return ::symlink(to.c_str(), link.c_str()) == 0
               && ::lchown(link.c_str(), testusers::SomeoneElse, testusers::SomeoneElse) == 0;
    };
    QVERIFY(plant(games, shared + "/d"));
    QVERIFY(plant(games + "/new", shared + "/gone"));
    QCOMPARE(::symlink((shared + "/d").c_str(), (mine + "/out").c_str()), 0);
    QVERIFY(testkit::TryWriteFile(mine + "/GAME.V64",
                                  Image(CanonicalHeader("THE USERS", "US", 'E', 0), core::ByteOrder::ByteSwapped)));
    QVERIFY(testdatabases::Put(QStringLiteral("planted.ini"),
                               testdatabases::IniEntry(fixable, QByteArrayLiteral("Renamed Into Their Folder"))));
    const FileSnapshot before(root);

    // Each refusal says why and names the file.
    ModalCatcher boxes;
    const auto refusedOnly = [&](int count) {
        bool all = boxes.Count() == count;
        for (const auto& box : boxes.Boxes()) {
            if (!box.text.startsWith(QStringLiteral("Access denied.")) || !box.text.contains(PathToQt(root))) {
                qWarning("not refused: %s", qPrintable(box.text));
                all = false;
            }
        }
        boxes.Clear();
        return all;
    };
    // Convert and the String Parser's export, from the user's own image.
    uitest::SelectWithMouse(PathToQt(mine), QStringLiteral("GAME.V64"));
    for (const std::string& output :
         {shared + "/d/saved.i64", shared + "/d/new.i64", shared + "/gone/new.i64", mine + "/out/saved.i64"}) {
        Field("outputPathEdit")->setText(PathToQt(output));
        Click("convertButton");
    }
    SearchWithExport(QStringLiteral("../tmp/d/strings.txt"));
    QVERIFY(refusedOnly(5));
    // The Collection's export.
    Main().browseDirectory(mine);
    Main().showCollection();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Collection()));
    QVERIFY(QTest::qWaitFor([] { return !uitest::Collection().Scanning(); }, 30000));
    QVERIFY(!uitest::Collection().ExportTo(shared + "/d/table.csv"));
    uitest::Collection().hide();
    QVERIFY(refusedOnly(1));
    // Change and Fix Checksum on the victim's images, reached through the link.
    uitest::SelectWithMouse(PathToQt(shared + "/d"), QStringLiteral("GAME.V64"));
    QVERIFY(refusedOnly(1)); // the header editor's load
    Click("writeHeaderButton");
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(FirstBoxText(boxes).contains(QStringLiteral("was not loaded; nothing was written")),
             qPrintable(FirstBoxText(boxes)));
    boxes.Clear();
    uitest::SelectWithMouse(PathToQt(shared + "/d"), QStringLiteral("FIX.z64"));
    boxes.Clear(); // the header editor's own refusal of the load
    QVERIFY(cartridgewindow::fixCheckCodeButton()->isEnabled());
    QTest::mouseClick(cartridgewindow::fixCheckCodeButton(), Qt::LeftButton);
    QTRY_VERIFY(boxes.Count() > 0);
    QVERIFY(refusedOnly(1));

    // The command line: convert, fix and rename.
    const QString planted = PathToQt(shared + "/d");
    const struct {
        QStringList words;
        QString name;
    } commands[] = {
        {{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("swap-pairs"), QStringLiteral("--force"),
          QStringLiteral("-o"), planted + QStringLiteral("/saved.i64"), PathToQt(mine + "/GAME.V64")},
         planted + QStringLiteral("/saved.i64")},
        {{QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("swap-pairs"), QStringLiteral("-o"),
          PathToQt(mine + "/out/new.i64"), PathToQt(mine + "/GAME.V64")},
         PathToQt(mine + "/out/new.i64")},
        {{QStringLiteral("fix"), planted + QStringLiteral("/FIX.z64")}, planted + QStringLiteral("/FIX.z64")},
        {{QStringLiteral("rename"), planted + QStringLiteral("/FIX.z64")}, planted + QStringLiteral("/FIX.z64")},
    };
    for (const auto& command : commands) {
        const clitest::Run run = clitest::RunCli(command.words);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.ErrLines(),
                 QStringList{QStringLiteral("cartwerk-cli: ") + command.name + QStringLiteral(": Access denied.")});
    }
    // The hash cache and the settings, placed through the link, keep nothing there.
    testkit::RunOptions plantedCache;
    plantedCache.environment = {"XDG_CACHE_HOME=" + shared + "/d"};
    const clitest::Run listed = clitest::RunCli({QStringLiteral("ls"), PathToQt(mine)}, plantedCache);
    QVERIFY2(listed.status == 0, listed.err.constData());
    const QString configuration = QSettings(QStringLiteral("cartwerk"), QStringLiteral("cartwerk")).fileName();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, planted);
    settings::RememberDirectory(mine);
    const std::string remembered = settings::RememberedDirectory();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QFileInfo(QFileInfo(configuration).absolutePath()).absolutePath());
    QCOMPARE(remembered, std::string());
    QCOMPARE(before.DifferencesNow(), QString());
    QVERIFY(!std::filesystem::exists(games + "/new"));

    // A link of the user's own there leads where it points, as ever.
    QCOMPARE(::symlink((mine + "/outputs").c_str(), (shared + "/mine").c_str()), 0);
    uitest::SelectWithMouse(PathToQt(mine), QStringLiteral("GAME.V64"));
    Field("outputPathEdit")->setText(PathToQt(shared + "/mine/GAME.i64"));
    Click("convertButton");
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(testkit::ReadFile(mine + "/outputs/GAME.i64") == testbytes::Swapped(testkit::ReadFile(mine + "/GAME.V64")));
    QCOMPARE(before.DifferencesNow({"mine/outputs/GAME.i64"}), QString());
}

int main(int argc, char* argv[])
{
    return faulttest::FaultProgramMain<LinkFaults>(argc, argv, faulttest::SecondProgram);
}

#include "link_faults.moc"
