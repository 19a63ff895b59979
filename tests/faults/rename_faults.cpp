// The fault suite's cases for Rename to Database Name, in the Cartridge
// window and through cartwerk-cli rename: the rename itself, and every
// reason it is refused (a taken name, a name that can be no file name, a
// lock of another program, a file changed or replaced since it was read, a
// read-only file or medium). Each case checks that no file lost or changed
// a byte and that nothing but the renamed name moved. As root (CI) every
// case runs; a case that cannot run says why (SKIP).

#include "FileSnapshot.h"
#include "ReadOnlyMedium.h"
#include "ui/support/Controls.h"
#include "ui/support/ModalCatcher.h"
#include "ui/support/UiTestApp.h"
#include "../cli/CliRun.h"
#include "../common/LockHolder.h"
#include "../common/TestDatabases.h"

#include "texts/CartridgeLines.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/MainWindow.h"

#include <QListWidget>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using clitest::Image;
using testkit::ReadFile;
using clitest::RunCli;
using testkit::WriteFile;
using core::ByteOrder;

namespace {

std::string Bytes(const QString& path) { return path.toStdString(); }

// An image of its own for every case: no two cases' entries know the same file.
std::string CaseImage(ByteOrder order, char seed)
{
    std::string image = Image(order, true, 2u << 20);
    image.back() = seed; // past the header and the boot code
    return image;
}

// Puts a database in the folder under a name of its own; returns once the
// window has read it.
void PutDatabase(const QString& kind, const QByteArray& text)
{
    static int count = 0;
    const std::size_t before = uitest::Databases().Current() ? uitest::Databases().Current()->index.EntryCount() : 0;
    QVERIFY(testdatabases::Put(QStringLiteral("case%1.").arg(++count) + kind, text));
    QTRY_VERIFY_WITH_TIMEOUT(
        uitest::Databases().Current() && uitest::Databases().Current()->index.EntryCount() > before, 5000);
}

// A database of one entry for the image: an ini's, or a DAT's, whose name
// is written as XML (a character reference stands for its character).
void Know(const std::string& bigEndian, const QByteArray& name)
{
    PutDatabase(QStringLiteral("ini"), testdatabases::IniEntry(bigEndian, name));
}

void KnowInDat(const std::string& bigEndian, const QByteArray& name)
{
    PutDatabase(QStringLiteral("dat"),
                testdatabases::Dat("Cases", testdatabases::DatGame(name, testdatabases::RomOf(bigEndian))));
}

// Selects the file in the main window and waits for the Database group's answer.
void SelectAndIdentify(const QString& directory, const QString& name)
{
    uitest::SelectWithMouse(directory, name);
    QTRY_VERIFY(cartridgewindow::dumpStatus()->text() != texts::Computing());
}

void ClickRename()
{
    QVERIFY2(cartridgewindow::renameToDatabaseNameButton()->isEnabled(),
             qPrintable(cartridgewindow::renameReason()->text()));
    QTest::mouseClick(cartridgewindow::renameToDatabaseNameButton(), Qt::LeftButton);
}

// The command refuses the rename with the cause, and says nothing on
// standard output.
void CommandRefuses(const QString& path, const QString& cause)
{
    const clitest::Run run = RunCli({QStringLiteral("rename"), path});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.ErrLines(), QStringList{QStringLiteral("cartwerk-cli: ") + path + QStringLiteral(": ") + cause});
}

} // namespace

class RenameFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void rename01_theFileTakesItsDatabaseNameAndTheBrowserFollows();
    void rename02_aTakenNameIsNeverOverwritten();
    void rename03_aNameThatCanBeNoFileNameIsRefused();
    void rename04_aLockHolderKeepsTheRenameOut();
    void rename05_aFileReplacedSinceItsReadIsNotRenamed();
    void rename06_readOnlyFilesAndMediaAreRefused();
};

void RenameFaults::initTestCase()
{
    QVERIFY(uitest::StartProgramShown());
    // The hashes, and so the group's answer, come only while it is shown.
    uitest::Cartridge().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Cartridge()));
    QTRY_VERIFY_WITH_TIMEOUT(uitest::Databases().Current(), 30000);
}

void RenameFaults::cleanupTestCase() { uitest::StopProgram(); }

void RenameFaults::rename01_theFileTakesItsDatabaseNameAndTheBrowserFollows()
{
    QTemporaryDir dir;
    const std::string image = CaseImage(ByteOrder::ByteSwapped, 1);
    const QString path = WriteFile(dir, QStringLiteral("game 1.bin"), image);
    Know(testbytes::BigEndianOf(image, ByteOrder::ByteSwapped), "Rename Demo (U) [!]");
    SelectAndIdentify(dir.path(), QStringLiteral("game 1.bin"));
    QCOMPARE(cartridgewindow::dumpName()->text(), QStringLiteral("Rename Demo (U) [!]"));
    QCOMPARE(cartridgewindow::renameReason()->text(),
             QStringLiteral("Renames the file to \"Rename Demo (U) [!].v64\" in its folder."));

    ModalCatcher boxes;
    ClickRename();
    QCOMPARE(boxes.Count(), 0);
    const QString renamed = dir.filePath(QStringLiteral("Rename Demo (U) [!].v64"));
    QVERIFY(!QFile::exists(path));
    QVERIFY(ReadFile(renamed) == image);
    // The browser selects it under its new name, and both windows show it.
    QCOMPARE(mainwindow::fileList()->currentItem()->text(), QStringLiteral("Rename Demo (U) [!].v64"));
    QCOMPARE(uitest::Main().selectedImage(), Bytes(renamed));
    QCOMPARE(mainwindow::fileNameLabel()->text(), QStringLiteral("Rename Demo (U) [!].v64"));
    QCOMPARE(cartridgewindow::status()->text(), QStringLiteral("Rename Demo (U) [!].v64"));
    QTRY_COMPARE(cartridgewindow::renameReason()->text(), QStringLiteral("The file has its database name."));
    QVERIFY(!cartridgewindow::renameToDatabaseNameButton()->isEnabled());

    // The command: the same, and it says what the file became; a second run
    // finds it named so.
    const std::string other = CaseImage(ByteOrder::LittleEndian, 2);
    const QString otherPath = WriteFile(dir, QStringLiteral("other"), other);
    Know(testbytes::BigEndianOf(other, ByteOrder::LittleEndian), "Other Demo (E)");
    const QString otherRenamed = dir.filePath(QStringLiteral("Other Demo (E).n64"));
    const clitest::Run run = RunCli({QStringLiteral("rename"), otherPath});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.ErrLines(), QStringList());
    QCOMPARE(run.OutLines(),
             QStringList{otherPath + QStringLiteral(": renamed to \"") + otherRenamed + QStringLiteral("\"")});
    QVERIFY(ReadFile(otherRenamed) == other);
    const clitest::Run again = RunCli({QStringLiteral("rename"), otherRenamed});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.OutLines(), QStringList{otherRenamed + QStringLiteral(": The file has its database name.")});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // nothing else made or left
}

void RenameFaults::rename02_aTakenNameIsNeverOverwritten()
{
    QTemporaryDir dir;
    const std::string image = CaseImage(ByteOrder::BigEndian, 3);
    const QString path = WriteFile(dir, QStringLiteral("mine.z64"), image);
    Know(image, "Taken Demo (J)");
    // Another file holds the name already; and a link that leads nowhere
    // holds a name just as well.
    WriteFile(dir, QStringLiteral("Taken Demo (J).z64"), "someone else's bytes");
    SelectAndIdentify(dir.path(), QStringLiteral("mine.z64"));
    const FileSnapshot before(Bytes(dir.path()));

    ModalCatcher boxes;
    ClickRename();
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.FirstText().startsWith(
                 QStringLiteral("A file named \"Taken Demo (J).z64\" is in the folder already; nothing was renamed.")),
             qPrintable(boxes.FirstText()));
    QVERIFY(boxes.FirstText().endsWith(QStringLiteral("File: ") + path));
    QCOMPARE(before.DifferencesNow(), QString());
    CommandRefuses(
        path, QStringLiteral("A file named \"Taken Demo (J).z64\" is in the folder already; nothing was renamed."));

    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("Taken Demo (J).z64"))));
    QCOMPARE(::symlink("nowhere", Bytes(dir.filePath(QStringLiteral("Taken Demo (J).z64"))).c_str()), 0);
    const FileSnapshot withLink(Bytes(dir.path()));
    CommandRefuses(
        path, QStringLiteral("A file named \"Taken Demo (J).z64\" is in the folder already; nothing was renamed."));
    QCOMPARE(withLink.DifferencesNow(), QString());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Taken Demo (J).z64"))).isSymLink());
}

void RenameFaults::rename03_aNameThatCanBeNoFileNameIsRefused()
{
    // Names a hostile or a damaged database may give: a slash would move the
    // file elsewhere, "." and ".." would name the folders and a leading dot
    // hide the file from the list, a leading hyphen turns it into an option
    // of the next command, an empty name leaves the extension alone, and
    // control characters, bytes that are no UTF-8, direction controls,
    // invisible characters and separators make a name that misleads
    // whoever lists the folder. An ini line holds any byte but a newline;
    // a DAT gives a newline or a CR through a character reference.
    // (A NUL cannot come through either, whose readers refuse it; the rule
    // refuses it all the same.)
    // clang-format off
    const struct {
        const char* what;
        QByteArray name;
        bool inDat;
        const char* reason;
    } cases[] = {
        {"a slash", "Disk/Tape Demo (U)", false, "it holds a slash."},
        {"..", "..", false, "it begins with a dot, which would hide the file."},
        {".", ".", false, "it begins with a dot, which would hide the file."},
        {"a leading dot", ".hidden", false, "it begins with a dot, which would hide the file."},
        {"a leading hyphen", "-rf Demo", false, "it begins with a hyphen, which commands would take for an option."},
        {"nothing", "", false, "it is empty."},
        {"a newline", "New&#10;Line (U)", true, "it holds a control character."},
        {"a carriage return", "Return&#13;Demo", true, "it holds a control character."},
        {"a tab", "Tab\tDemo", false, "it holds a control character."},
        {"an escape sequence", "\x1B]0;owned\x07" "Demo", false, "it holds a control character."},
        {"a delete", "Delete\x7F" "Demo", false, "it holds a control character."},
        {"Latin-1", "Pok\xE9mon (E)", false, "it is not valid UTF-8."},
        {"a right-to-left override", "Demo\xE2\x80\xAE" "46z.exe", true, "it holds a character that turns the direction of the text."},
        {"an isolate", "Demo\xE2\x81\xA7" "x", false, "it holds a character that turns the direction of the text."},
        {"a zero-width space", "Zero\xE2\x80\x8BWidth", false, "it holds an invisible character."},
        {"a byte order mark", "\xEF\xBB\xBF" "BOM Demo", true, "it holds an invisible character."},
        {"a line separator", "Line\xE2\x80\xA8Separator", true, "it holds a line or paragraph separator."},
    };
    // clang-format on
    char seed = 100; // past the other cases' seeds
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const std::string image = CaseImage(ByteOrder::BigEndian, ++seed);
        const QString path = WriteFile(dir, QStringLiteral("odd.z64"), image);
        if (c.inDat)
            KnowInDat(image, c.name);
        else
            Know(image, c.name);
        SelectAndIdentify(dir.path(), QStringLiteral("odd.z64"));
        const FileSnapshot before(Bytes(dir.path()));
        // The window offers nothing, and says why.
        const QString reason =
            QStringLiteral("The database name cannot be a file name: ") + QString::fromLatin1(c.reason);
        QVERIFY2(!cartridgewindow::renameToDatabaseNameButton()->isEnabled(), c.what);
        QCOMPARE(cartridgewindow::renameReason()->text(), reason);
        CommandRefuses(path, reason);
        QCOMPARE(before.DifferencesNow(), QString());
        QVERIFY(ReadFile(path) == image);
    }
}

void RenameFaults::rename04_aLockHolderKeepsTheRenameOut()
{
    for (const testlocks::LockKind kind : {testlocks::LockKind::Flock, testlocks::LockKind::Record}) {
        QTemporaryDir dir;
        const std::string image = CaseImage(ByteOrder::BigEndian, kind == testlocks::LockKind::Flock ? 20 : 21);
        const QString path = WriteFile(dir, QStringLiteral("HELD.z64"), image);
        Know(image, kind == testlocks::LockKind::Flock ? "Held Demo (U)" : "Held Demo (E)");
        SelectAndIdentify(dir.path(), QStringLiteral("HELD.z64"));
        const FileSnapshot before(Bytes(dir.path()));
        ModalCatcher boxes;
        {
            const testlocks::LockHolder other(Bytes(path), kind);
            QVERIFY2(other.Held(), testlocks::Describe(kind));
            ClickRename();
            QTRY_COMPARE(boxes.Count(), 1);
            QVERIFY2(boxes.FirstText().startsWith(QStringLiteral("Sharing violation")), qPrintable(boxes.FirstText()));
            CommandRefuses(path, QStringLiteral("Sharing violation: the file is in use by this or another program."));
            QCOMPARE(before.DifferencesNow(), QString());
        }
        // Once it lets go.
        ClickRename();
        QCOMPARE(boxes.Count(), 1);
        QVERIFY(!QFile::exists(path));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).first().startsWith(QStringLiteral("Held Demo")));
    }
}

void RenameFaults::rename05_aFileReplacedSinceItsReadIsNotRenamed()
{
    QTemporaryDir dir;
    const std::string image = CaseImage(ByteOrder::BigEndian, 30);
    const QString path = WriteFile(dir, QStringLiteral("GAME.z64"), image);
    Know(image, "Replaced Demo (U)");
    SelectAndIdentify(dir.path(), QStringLiteral("GAME.z64"));
    // Another program saves its own version as programs do: a new file
    // renamed over the one the window read, of other bytes than those the
    // databases knew.
    std::string theirs = image;
    theirs[0x2000] ^= 0x01;
    WriteFile(dir, QStringLiteral("GAME.z64.new"), theirs);
    QCOMPARE(std::rename(Bytes(path + QStringLiteral(".new")).c_str(), Bytes(path).c_str()), 0);
    const FileSnapshot before(Bytes(dir.path()));

    ModalCatcher boxes;
    ClickRename();
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.FirstText().contains(QStringLiteral("changed since it was loaded")), qPrintable(boxes.FirstText()));
    QCOMPARE(before.DifferencesNow(), QString());
    // Read again: their file is in no database, and nothing is offered.
    QTRY_COMPARE(cartridgewindow::dumpStatus()->text(), QStringLiteral("not in any database"));
    QVERIFY(!cartridgewindow::renameToDatabaseNameButton()->isEnabled());
    // The command reads the file it renames: theirs, which no entry knows.
    const clitest::Run run = RunCli({QStringLiteral("rename"), path});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.OutLines(), QStringList{path + QStringLiteral(": not in any database; not renamed")});
    QCOMPARE(before.DifferencesNow(), QString());
}

void RenameFaults::rename06_readOnlyFilesAndMediaAreRefused()
{
    QTemporaryDir dir;
    const std::string readOnlyImage = CaseImage(ByteOrder::BigEndian, 40);
    const QString readOnly = WriteFile(dir, QStringLiteral("RO.z64"), readOnlyImage);
    QCOMPARE(::chmod(Bytes(readOnly).c_str(), 0444), 0);
    const std::string cdImage = CaseImage(ByteOrder::BigEndian, 41);
    const ReadOnlyMedium medium = MountReadOnly(dir, QStringLiteral("CD.z64"), cdImage);
    Know(readOnlyImage, "Read Only Demo (U)");
    Know(cdImage, "Compact Disc Demo (U)");
    const FileSnapshot before(Bytes(dir.path()));

    // Rename to Database Name in the window and rename on the command line,
    // each refused.
    ModalCatcher boxes;
    const auto refused = [&](const QString& folder, const QString& name) {
        SelectAndIdentify(folder, name);
        boxes.Clear(); // the header editor's own refusal of the load
        ClickRename();
        QTRY_COMPARE(boxes.Count(), 1);
        QVERIFY2(boxes.FirstText().startsWith(QStringLiteral("Access denied.")), qPrintable(boxes.FirstText()));
        CommandRefuses(folder + QLatin1Char('/') + name, QStringLiteral("Access denied."));
    };
    // The file its owner made read-only, root or not.
    refused(dir.path(), QStringLiteral("RO.z64"));

    if (!medium.mount) {
        QCOMPARE(before.DifferencesNow(), QString());
        QSKIP(qPrintable(QStringLiteral("a read-only medium: ") + QString::fromStdString(medium.whyNot)));
    }
    refused(QString::fromStdString(medium.folder), QStringLiteral("CD.z64"));
    QCOMPARE(before.DifferencesNow(), QString());
}

QTEST_MAIN(RenameFaults)
#include "rename_faults.moc"
