// The Cartridge window's Database group and Tool, Databases...: the group
// answers once the hashes are there and says "computing…" meanwhile, it
// follows the selection and every load of the databases, its rows fit at
// every font; the menu entry shows the user's folder, made where missing,
// and says why when it cannot.

#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/ModalCatcher.h"
#include "support/UiTestApp.h"
#include "support/UrlRecorder.h"
#include "../common/TestBytes.h"
#include "../common/TestDatabases.h"

#include "core/database/DatabaseFiles.h"
#include "texts/CartridgeLines.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/MainWindow.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

using namespace testdatabases;

namespace {

// Any bytes behind a big-endian first word do: a database knows a file by
// the hashes of its big-endian form alone, which these are as they stand.
std::string Bytes(unsigned seed) { return "\x80\x37\x12\x40" + testbytes::RandomBytes(300000, seed); }

// Until the window has read the databases as they are in the folder now.
void AwaitEntries(std::size_t entries)
{
    QTRY_VERIFY_WITH_TIMEOUT(
        uitest::Databases().Current() && uitest::Databases().Current()->index.EntryCount() == entries, 5000);
}

} // namespace

class DatabaseGroupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void theAnswerComesWithTheHashes();
    void followsTheSelectionAndEveryLoadOfTheDatabases();
    void theRowsFitAtEveryFont_data() { uitest::FontRows(); }
    void theRowsFitAtEveryFont();
    void databasesShowsTheFolderMadeWhereMissing();
    void databasesSaysWhyTheFolderCannotBeMade();

private:
    QTemporaryDir dir_;
    std::size_t systemEntries_ = 0; // the system's ini, where it is installed
};

void DatabaseGroupTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
    QTRY_VERIFY_WITH_TIMEOUT(uitest::Databases().Current(), 30000);
    systemEntries_ = uitest::Databases().Current()->index.EntryCount();
}

void DatabaseGroupTest::cleanupTestCase() { uitest::StopProgram(); }

void DatabaseGroupTest::init()
{
    Clear();
    AwaitEntries(systemEntries_);
}

void DatabaseGroupTest::theAnswerComesWithTheHashes()
{
    testkit::WriteFile(dir_, QStringLiteral("known.bin"), Bytes(1));
    QVERIFY(Put(QStringLiteral("mine.ini"), IniEntry(Bytes(1), "Known Demo (U) [!]", "Players=3\nMempak=Yes")));
    AwaitEntries(systemEntries_ + 1);

    // Hidden, the window hashes nothing, and so knows nothing.
    uitest::Cartridge().hide();
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("known.bin"));
    QTest::qWait(100);
    QCOMPARE(cartridgewindow::dumpStatus()->text(), texts::NotApplicable());
    QCOMPARE(cartridgewindow::dumpName()->text(), texts::NotApplicable());
    QVERIFY(!cartridgewindow::renameToDatabaseNameButton()->isEnabled());

    // Shown, it says so until the hashes are there, then answers.
    uitest::Cartridge().showWindow();
    QCOMPARE(cartridgewindow::dumpStatus()->text(), QStringLiteral("computing\u2026"));
    QCOMPARE(cartridgewindow::crc32()->text(), QStringLiteral("computing\u2026"));
    QTRY_COMPARE(cartridgewindow::dumpStatus()->text(), QStringLiteral("verified good dump"));
    QCOMPARE(cartridgewindow::dumpName()->text(), QStringLiteral("Known Demo (U) [!]"));
    QCOMPARE(cartridgewindow::dumpPlayers()->text(), QStringLiteral("3"));
    QCOMPARE(cartridgewindow::dumpAccessories()->text(), QStringLiteral("controller pak"));
    QCOMPARE(cartridgewindow::dumpSaveType()->text(), texts::NotApplicable());
    QCOMPARE(cartridgewindow::dumpSource()->text(), QStringLiteral("mine.ini, section [")
                                                        + QString::fromLatin1(Md5(Bytes(1)).toUpper())
                                                        + QStringLiteral("], by the big-endian form's MD5"));
    QCOMPARE(cartridgewindow::renameReason()->text(),
             QStringLiteral("Renames the file to \"Known Demo (U) [!].z64\" in its folder."));
    QVERIFY(cartridgewindow::renameToDatabaseNameButton()->isEnabled());
    QCOMPARE(cartridgewindow::crc32()->text().size(), 8);
    uitest::Cartridge().hide();
}

void DatabaseGroupTest::followsTheSelectionAndEveryLoadOfTheDatabases()
{
    testkit::WriteFile(dir_, QStringLiteral("a.bin"), Bytes(2));
    testkit::WriteFile(dir_, QStringLiteral("b.bin"), Bytes(3));
    QVERIFY(Put(QStringLiteral("a.ini"), IniEntry(Bytes(2), "Alpha Demo (U) [b1]")));
    AwaitEntries(systemEntries_ + 1);
    uitest::Cartridge().showWindow();
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("a.bin"));
    QTRY_COMPARE(cartridgewindow::dumpStatus()->text(), QStringLiteral("bad dump"));
    uitest::ClickEntry(QStringLiteral("b.bin"));
    QTRY_COMPARE(cartridgewindow::dumpStatus()->text(), QStringLiteral("not in any database"));
    QCOMPARE(cartridgewindow::dumpName()->text(), texts::NotApplicable());
    QCOMPARE(cartridgewindow::renameReason()->text(),
             QStringLiteral("Not in any database: there is no name to give it."));
    QVERIFY(!cartridgewindow::renameToDatabaseNameButton()->isEnabled());

    // A DAT that comes into the folder knows it, with no new selection; a
    // DAT's entry lists no save type, players or accessories.
    QVERIFY(Put(QStringLiteral("b.dat"), Dat("Test - Set", DatGame("Beta Demo (Europe) (Proto)", RomOf(Bytes(3))))));
    QTRY_COMPARE_WITH_TIMEOUT(cartridgewindow::dumpName()->text(), QStringLiteral("Beta Demo (Europe) (Proto)"), 30000);
    QCOMPARE(cartridgewindow::dumpStatus()->text(), QStringLiteral("verified good dump"));
    QCOMPARE(cartridgewindow::dumpAccessories()->text(), texts::NotApplicable());
    QCOMPARE(cartridgewindow::dumpSource()->text(),
             QStringLiteral("b.dat (Test - Set), game \"Beta Demo (Europe) (Proto)\", by the big-endian form's SHA-1"));
    // Taken away again, it knows it no more.
    QVERIFY(QFile::remove(Folder() + QStringLiteral("/b.dat")));
    QTRY_COMPARE_WITH_TIMEOUT(cartridgewindow::dumpStatus()->text(), QStringLiteral("not in any database"), 30000);
    uitest::ClickEntry(QStringLiteral("a.bin"));
    QTRY_COMPARE(cartridgewindow::dumpName()->text(), QStringLiteral("Alpha Demo (U) [b1]"));
    uitest::Cartridge().hide();
}

// With a name as long as dump names come, every caption and every value but
// the source shows whole at the size a new window takes, at every font.
void DatabaseGroupTest::theRowsFitAtEveryFont()
{
    const std::string bytes = Bytes(4);
    const QString path = testkit::WriteFile(dir_, QStringLiteral("long.bin"), bytes);
    QVERIFY(Put(QStringLiteral("long.ini"),
                IniEntry(bytes, "Legend of the Cartwerk Demo, The - Ocarina of Test (USA) (Rev 2) [!]",
                         "SaveType=Controller Pack\nPlayers=4\nRumble=Yes\nMempak=Yes\nTransferpak=Yes")));
    AwaitEntries(systemEntries_ + 1);
    settings::RememberCartridgeWindowGeometry({}); // a new window's own size and place
    CartridgeWindow window(uitest::Databases());
    window.openBeside(&uitest::Main());
    const uitest::RowFont font; // the font comes after the window was made, and before it is shown
    window.showFile(PathFromQt(path));
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* status = testkit::FindControl<QLineEdit>(window, "dumpStatus");
    QTRY_COMPARE(status->text(), QStringLiteral("verified good dump"));
    QTest::qWait(20); // the wrapped reason asks for its lines at its width
    QCoreApplication::sendPostedEvents();
    QCOMPARE(uitest::LayoutFaults(window).join(QLatin1Char('\n')), QString());
    // No taller than its layout asks for: a reason wrapped at a width it
    // never had leaves no gap above the group.
    const int needs = std::max(window.sizeHint().height(), window.minimumSizeHint().height());
    QVERIFY2(window.height() <= needs, qPrintable(QStringLiteral("%1 high, needs %2").arg(window.height()).arg(needs)));
    if (window.frameGeometry().width()
        < window.screen()->availableGeometry().width()) { // not made narrower for the screen
        for (const char* name : {"dumpName", "dumpStatus", "dumpSaveType", "dumpPlayers", "dumpAccessories"}) {
            const auto* field = testkit::FindControl<QLineEdit>(window, name);
            const int need = field->fontMetrics().horizontalAdvance(field->text());
            QVERIFY2(
                need <= field->contentsRect().width() - 8,
                qPrintable(field->objectName()
                           + QStringLiteral(" needs %1 px, has %2").arg(need).arg(field->contentsRect().width() - 8)));
        }
    }
    window.hide();
    settings::RememberCartridgeWindowGeometry({});
}

void DatabaseGroupTest::databasesShowsTheFolderMadeWhereMissing()
{
    UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    const QString folder = Folder();
    QDir(QFileInfo(folder).path()).removeRecursively(); // not even $XDG_DATA_HOME/cartwerk
    QVERIFY(mainwindow::toolMenu()->actions().contains(mainwindow::databasesAction()));
    QCOMPARE(mainwindow::databasesAction()->text(), QStringLiteral("&Databases..."));
    ModalCatcher boxes;
    mainwindow::databasesAction()->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_mode & 0777, 0700u); // the user's alone
    // The databases watch it from now on.
    QVERIFY(Put(QStringLiteral("new.ini"), IniEntry(Bytes(5), "New Demo")));
    AwaitEntries(systemEntries_ + 1);
}

void DatabaseGroupTest::databasesSaysWhyTheFolderCannotBeMade()
{
    // A file stands where a folder on the way should be.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const QString blocked = dir_.filePath(QStringLiteral("blocked"));
    testkit::WriteFile(dir_, QStringLiteral("blocked"), "a file, not a folder");
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked));
    UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    ModalCatcher boxes;
    mainwindow::databasesAction()->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    qputenv("XDG_DATA_HOME", dataHome);
    QTRY_COMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.FirstText().startsWith(QStringLiteral("Path not found.")), qPrintable(boxes.FirstText()));
    QVERIFY2(boxes.FirstText().contains(blocked), qPrintable(boxes.FirstText()));
    QVERIFY(desktop.opened.isEmpty());
    QCOMPARE(testkit::ReadFile(blocked), std::string("a file, not a folder"));
}

QTEST_MAIN(DatabaseGroupTest)
#include "database_group_test.moc"
