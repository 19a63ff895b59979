// The databases the windows share: loaded on a worker at start, again when
// a database file, the system's ini or the user's folder changes, and only
// then; a damaged file left out and named in one box that blocks nothing.

#include "ui/qt/DumpDatabases.h"
#include "testkit/FileBytes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>

namespace {

// An ini of one entry per MD5 given, each named after it.
QByteArray Ini(std::initializer_list<const char*> md5s)
{
    // Each MD5 becomes one section, so the number of arguments is the number of entries the file
    // adds: Ini({A, B}) counts as two in the checks below.
    QByteArray text;
    for (const char* md5 : md5s)
        text += QByteArray("[") + md5 + "]\nGoodName=Game " + md5 + " (U) [!]\nPlayers=2\n\n";
    return text;
}

// Three different values of 32 characters, the length of an MD5 in hex digits. No test puts one of
// them in two files at once, so the entries of the files simply add up.
const char* const A = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
const char* const B = "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB";
const char* const C = "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC";

// One game with one ROM, which adds exactly one entry to whatever the ini files hold.
const QByteArray Dat = "<?xml version=\"1.0\"?>\n<datafile>\n\t<header><name>Test - Set (BigEndian)</name></header>\n"
                       "\t<game name=\"Dat Game (Europe)\"><rom name=\"x.z64\" size=\"8\" crc=\"01234567\"/></game>\n"
                       "</datafile>\n";

constexpr auto Made = testkit::Folders::Made; // a database's folders too

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The box that names the files left out, over the window; null while none
// is shown.
QMessageBox* Report(const QWidget& window)
{
    auto* box = window.findChild<QMessageBox*>(QStringLiteral("DatabaseReport"));
    return box && box->isVisible() ? box : nullptr;
}

std::size_t Entries(const DumpDatabases& databases)
{
    const auto current = databases.Current();
    return current ? current->index.EntryCount() : 0;
}

} // namespace

class DumpDatabasesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void loadsOnAWorkerAtStart();
    void loadsAgainWhenTheFilesChange_data();
    void loadsAgainWhenTheFilesChange();
    void aChangeThatTouchesNoDatabaseReadsNothing();
    void aDamagedFileIsNamedInOneBoxThatBlocksNothing();
    void goesWhileItsFirstLoadRuns();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString systemIni_;
    QString folder_;
};

void DumpDatabasesTest::init()
{
    // Qt Test calls this before each test and each data row. The assignment destroys the previous
    // QTemporaryDir, which removes its files, so no row sees the databases of another.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Only the paths are set here. Neither the ini nor the folder exists until a test writes to
    // it, and some tests depend on their absence.
    systemIni_ = dir_->filePath(QStringLiteral("system/mupen64plus.ini"));
    folder_ = dir_->filePath(QStringLiteral("data/cartwerk/databases"));
}

void DumpDatabasesTest::loadsOnAWorkerAtStart()
{
    QVERIFY(testkit::TryWriteFile(systemIni_, Ini({A, B}), Made));
    QVERIFY(testkit::TryWriteFile(folder_ + QStringLiteral("/mine.dat"), Dat, Made));
    DumpDatabases databases(Local(systemIni_), Local(folder_));
    // Nothing is known before the load tells its end on this thread.
    QVERIFY(!databases.Current());
    QSignalSpy loaded(&databases, &DumpDatabases::Loaded);
    QVERIFY(loaded.wait(5000));
    QCOMPARE(loaded.count(), 1);
    const auto current = databases.Current();
    QVERIFY(current);
    QCOMPARE(current->index.DatabaseCount(), std::size_t(2));
    QCOMPARE(current->index.EntryCount(), std::size_t(3));
    QVERIFY(current->failures.empty());
}

void DumpDatabasesTest::loadsAgainWhenTheFilesChange_data()
{
    // What is done once the first load ended, and the entries then known.
    QTest::addColumn<std::function<void(const QString&, const QString&)>>("change");
    QTest::addColumn<int>("entries");
    using Change = std::function<void(const QString&, const QString&)>;
    QTest::newRow("a file added") << Change([](const QString&, const QString& folder) {
        QVERIFY(testkit::TryWriteFile(folder + QStringLiteral("/more.ini"), Ini({C}), Made));
    }) << 3;
    QTest::newRow("a file written over in place") << Change([](const QString&, const QString& folder) {
        QVERIFY(testkit::TryWriteFile(folder + QStringLiteral("/mine.INI"), Ini({B, C}), Made));
    }) << 3;
    QTest::newRow("a file replaced by a rename") << Change([](const QString&, const QString& folder) {
        QVERIFY(testkit::TryWriteFile(folder + QStringLiteral("/.new"), Ini({A, B, C}), Made));
        QVERIFY(QFile::remove(folder + QStringLiteral("/mine.INI")));
        QVERIFY(QFile::rename(folder + QStringLiteral("/.new"), folder + QStringLiteral("/mine.INI")));
    }) << 4;
    QTest::newRow("a file removed") << Change([](const QString&, const QString& folder) {
        QVERIFY(QFile::remove(folder + QStringLiteral("/mine.INI")));
    }) << 1;
    QTest::newRow("the system's ini installed") << Change([](const QString& systemIni, const QString&) {
        QVERIFY(testkit::TryWriteFile(systemIni, Ini({C}), Made));
    }) << 3;
}

void DumpDatabasesTest::loadsAgainWhenTheFilesChange()
{
    QFETCH(std::function<void(const QString&, const QString&)>, change);
    QFETCH(int, entries);
    // The system's ini is missing, and so is its directory.
    QVERIFY(testkit::TryWriteFile(folder_ + QStringLiteral("/mine.INI"), Ini({A}), Made));
    QVERIFY(testkit::TryWriteFile(folder_ + QStringLiteral("/mine.dat"), Dat, Made));
    DumpDatabases databases(Local(systemIni_), Local(folder_));
    QSignalSpy loaded(&databases, &DumpDatabases::Loaded);
    QVERIFY(loaded.wait(5000));
    QCOMPARE(Entries(databases), std::size_t(2));
    const auto before = databases.Current();

    change(systemIni_, folder_);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 30000);
    QCOMPARE(Entries(databases), std::size_t(entries));
    // Whoever still holds the earlier load keeps it whole.
    QCOMPARE(before->index.EntryCount(), std::size_t(2));
}

void DumpDatabasesTest::aChangeThatTouchesNoDatabaseReadsNothing()
{
    // The user's folder is not there yet: what is above it is watched.
    DumpDatabases databases(Local(systemIni_), Local(folder_));
    QSignalSpy loaded(&databases, &DumpDatabases::Loaded);
    QVERIFY(loaded.wait(5000));
    QCOMPARE(Entries(databases), std::size_t(0));

    QVERIFY(testkit::TryWriteFile(dir_->filePath(QStringLiteral("data/cartwerk/other.txt")), "x", Made));
    QVERIFY(testkit::TryWriteFile(dir_->filePath(QStringLiteral("data/cartwerk/databases/notes.txt")), "not a database",
                                  Made));
    QTest::qWait(DumpDatabases::SettleMilliseconds * 3);
    QCOMPARE(loaded.count(), 1);

    // The folder's making was seen, and so is the database put in it.
    QVERIFY(testkit::TryWriteFile(folder_ + QStringLiteral("/first.ini"), Ini({A}), Made));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 30000);
    QCOMPARE(Entries(databases), std::size_t(1));
}

void DumpDatabasesTest::aDamagedFileIsNamedInOneBoxThatBlocksNothing()
{
    QWidget window;
    window.setObjectName(QStringLiteral("MainWindow"));
    QVERIFY(testkit::TryWriteFile(folder_ + QStringLiteral("/good.ini"), Ini({A}), Made));
    QVERIFY(testkit::TryWriteFile(folder_ + QStringLiteral("/broken.dat"), "<datafile><game name=\"x\">", Made));
    DumpDatabases databases(Local(systemIni_), Local(folder_));
    QSignalSpy loaded(&databases, &DumpDatabases::Loaded);
    QVERIFY(loaded.wait(5000));
    QCOMPARE(Entries(databases), std::size_t(1));
    QCOMPARE(databases.Current()->failures.size(), std::size_t(1));
    // Ended before there was a window to say it over: said once there is.
    QTest::qWait(50);
    QVERIFY(!Report(window));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    databases.ReportFailuresOver(&window);
    QTRY_VERIFY(Report(window));
    QMessageBox* box = Report(window);
    QCOMPARE(box->text(), QStringLiteral("A database file could not be read; it was left out:"));
    QVERIFY2(box->informativeText().startsWith(folder_ + QStringLiteral("/broken.dat: ")),
             qPrintable(box->informativeText()));
    QVERIFY2(box->informativeText().contains(QStringLiteral("XML")), qPrintable(box->informativeText()));
    // It blocks no window and leaves the keyboard where it was.
    QVERIFY(!box->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QTest::qWait(100);
    QCOMPARE(QApplication::activeWindow(), &window);

    // The next load names all that are damaged then, in the same box.
    QVERIFY(testkit::TryWriteFile(folder_ + QStringLiteral("/also.ini"), "GoodName=before any section\n", Made));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 30000);
    QCOMPARE(Report(window), box);
    QCOMPARE(box->text(), QStringLiteral("2 database files could not be read; they were left out:"));
    QCOMPARE(box->informativeText().count(QLatin1Char('\n')), 1);
    QVERIFY(box->informativeText().contains(folder_ + QStringLiteral("/also.ini: ")));
    QVERIFY(box->informativeText().contains(folder_ + QStringLiteral("/broken.dat: ")));
    QCOMPARE(Entries(databases), std::size_t(1));
    QCOMPARE(window.findChildren<QMessageBox*>().size(), 1);

    // Once every file reads, nothing is left out, and the box goes.
    QVERIFY(QFile::remove(folder_ + QStringLiteral("/also.ini")));
    QVERIFY(QFile::remove(folder_ + QStringLiteral("/broken.dat")));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 3, 30000);
    QTRY_VERIFY(!Report(window));
}

void DumpDatabasesTest::goesWhileItsFirstLoadRuns()
{
    QByteArray large;
    for (int i = 0; i < 20000; ++i)
        large += QByteArray("[") + QByteArray::number(i).rightJustified(32, '0') + "]\nGoodName=Game\n";
    QVERIFY(testkit::TryWriteFile(folder_ + QStringLiteral("/large.ini"), large, Made));
    for (int round = 0; round < 5; ++round) {
        const DumpDatabases databases(Local(systemIni_), Local(folder_));
    }
}

QTEST_MAIN(DumpDatabasesTest)
#include "dump_databases_test.moc"
