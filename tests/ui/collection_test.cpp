// The Collection window on Qt's offscreen platform: the columns of each
// kind of file, the filter and its count, the sort, Cancel and Rescan, the
// bar of a scan cut short, Export (awkward names, a
// failure, the dialog), a double-click that selects the file in the main
// window, following the main window's directory and the databases, a hash
// cache that survives a restart or was damaged, and nothing clipped at any
// desktop font.

#include "support/Controls.h"
#include "core/files/FileError.h"
#include "support/LayoutChecks.h"
#include "support/ModalCatcher.h"
#include "support/UiTestApp.h"
#include "../common/CollectionFixture.h"
#include "../common/OtherUser.h"

#include "core/files/PathRules.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/qt/TextCodec.h"
#include "ui/widgets/CollectionModel.h"
#include "ui/windows/CollectionWindow.h"
#include "ui/windows/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLayout>
#include <QProgressBar>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using texts::Column;

// The window is asked for on each call and not kept, because the cache test stops and starts the
// program between its scans.
CollectionWindow& Window() { return uitest::Collection(); }

// The controls are found by type and object name, so renaming one in the window breaks these tests
// at run time, not when they are built.
QTableView* Table() { return testkit::FindControl<QTableView>(Window(), "Table"); }

QString Summary() { return testkit::FindControl<QLabel>(Window(), "Summary")->text(); }

// The shown rows' cells of one column, top to bottom.
QStringList ColumnShown(Column column)
{
    // The cells come from the model the view itself uses, so a row the filter hides is missing
    // here and the rest stand in their sorted order.
    QStringList cells;
    const QAbstractItemModel* model = Table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->index(row, static_cast<int>(column)).data().toString();
    return cells;
}

// The shown row of the file of that name, or -1.
int ShownRow(const QString& name) { return static_cast<int>(ColumnShown(Column::File).indexOf(name)); }

// A name that is not shown gives row -1, not a failure of its own, so compare with a text that is
// not empty, or check ShownRow() first.
QString Cell(const QString& name, Column column)
{
    return Table()->model()->index(ShownRow(name), static_cast<int>(column)).data().toString();
}

// Waiting runs the event loop, which lets the window take in what the scan brings. With no scan
// under way it returns true at once, so whatever starts the scan must come before the call. After
// 20 seconds it gives up with false.
bool WaitUntilScanned()
{
    return QTest::qWaitFor([] { return !Window().Scanning(); }, 20000);
}

// Shows the directory in the main window and the Collection window beside
// it, and waits for the scan to end.
bool ShowScanned(const QString& directory, bool subdirectories = false)
{
    // The directory and the check box are set before the window is shown. A hidden window reads
    // nothing, so its first scan then finds both in place; one already open is asked to follow
    // them and the wait below covers that scan.
    uitest::Main().browseDirectory(PathFromQt(directory));
    testkit::FindControl<QCheckBox>(Window(), "Subdirectories")->setChecked(subdirectories);
    uitest::Main().showCollection();
    return QTest::qWaitForWindowExposed(&Window()) && WaitUntilScanned();
}

// Sends a real mouse click, so the header's own handling of clicks is tested and not only the sort
// behind it. The click goes to the header's viewport, in the middle of the section and clear of
// the edges, where a press would resize the column. The position takes account of sideways
// scrolling.
void ClickColumnTitle(Column column)
{
    QHeaderView* header = Table()->horizontalHeader();
    const int section = static_cast<int>(column);
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Reloads the databases and waits up to 10 seconds until the current set holds that many from the
// test folder. The count tells the new set from the old one only if it changes, so tests put in
// one file and wait for 4, then remove it and wait for 3.
bool DatabasesLoadedWith(int fromFolder)
{
    uitest::Databases().Reload();
    return QTest::qWaitFor(
        [&] {
            return collectiontest::LoadedFrom(uitest::Databases().Current().get(), testdatabases::Folder())
                   == fromFolder;
        },
        10000);
}

} // namespace

// Qt Test runs the slots in the order they are declared, all against one running program. What one
// test leaves behind, such as the main window's directory, the check box or an extra database, is
// there for the next, so each test puts back what init() and ShowScanned() do not set.
class CollectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void ctrlF5OpensIt();
    void theColumnsOfEachKindOfFile();
    void aRowThatCouldNotBeReadOrWasLeftSaysSo();
    void theFoldersItSkipsAreNamedWithTheirCause();
    void theFilterMatchesAnyColumnInAnyCase();
    void aClickOnATitleSortsByItsColumn();
    void cancelStopsTheScanAndLeavesTheRest();
    void theFilterSaysHowManyRowsItShows();
    void rescanReadsTheFolderAgainAfterCancel();
    void exportWritesTheTableAsShown();
    void exportAsksForANameAndReportsAFailure();
    void aDoubleClickSelectsTheFileInTheMainWindow();
    void itFollowsTheMainWindowOnlyWhileShown();
    void newDatabasesRefreshTheDatabaseColumns();
    void databasesLoadedDuringAScanServeItsRowsToo();
    void theCacheSurvivesARestartAndADamagedOneIsRebuilt();
    // Gives nothingIsClipped() its data rows; Qt Test pairs the two by the _data suffix and runs
    // the test once for each row.
    void nothingIsClipped_data() { uitest::FontRows(); }
    void nothingIsClipped();

private:
    // The scanned folder lies one level below the temporary directory, so the exports written
    // beside it never turn up as rows in the table.
    QString Folder() const { return dir_.filePath(QStringLiteral("collection")); }

    // Lives as long as the test object, so the files outlast the program's restart in the cache
    // test.
    QTemporaryDir dir_;
};

// Makes the state every test starts from: a running program, a folder of six files and three
// databases from the test folder. A failure here keeps the tests from running at all.
void CollectionTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
    QVERIFY(collectiontest::MakeFixture(Folder()));
    // Beyond any number the table could sort as text: "10,000,000" < "13".
    QFile padding(Folder() + QStringLiteral("/padding.bin"));
    // Only the length is set, so the file reads as zeros and has no image header. It is the second
    // file, after notes.txt, that counts as a file but not as an image.
    QVERIFY(padding.open(QIODevice::WriteOnly) && padding.resize(10'000'000));
    // Three is the base count: tests that add a database wait for 4 and must come back to 3 before
    // they end.
    QVERIFY(DatabasesLoadedWith(3));
}

void CollectionTest::cleanupTestCase() { uitest::StopProgram(); }

// Runs before each test and undoes a filter or sort the last one left. Column -1 means no sort,
// which brings back the model's own order. The Subdirectories box is not touched here, as
// ShowScanned() sets it each time.
void CollectionTest::init()
{
    testkit::FindControl<QLineEdit>(Window(), "Filter")->clear();
    Table()->sortByColumn(-1, Qt::AscendingOrder);
}

void CollectionTest::ctrlF5OpensIt()
{
    auto* entry = testkit::FindControl<QAction>(uitest::Main(), "collectionAction");
    // The ampersand only marks the menu's access key, so it is taken out and the key may move
    // without breaking the comparison.
    QCOMPARE(entry->text().remove(QLatin1Char('&')), QStringLiteral("Collection"));
    QCOMPARE(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+F5")));
    QVERIFY(mainwindow::toolMenu()->actions().contains(entry));
    // The directory is chosen before the key is pressed, so the last check can show that the
    // window took it from the main window on opening.
    uitest::Main().browseDirectory(PathFromQt(Folder()));
    uitest::Main().activateWindow();
    // A shortcut fires only in the active window, so the key press has to wait until the main
    // window is active.
    QVERIFY(QTest::qWaitForWindowActive(&uitest::Main()));
    QTest::keyClick(&uitest::Main(), Qt::Key_F5, Qt::ControlModifier);
    QTRY_VERIFY(Window().isVisible());
    QCOMPARE(Window().windowTitle(), QStringLiteral("Collection"));
    QVERIFY(WaitUntilScanned());
    QCOMPARE(Window().Directory(), PathFromQt(Folder()));
}

void CollectionTest::theColumnsOfEachKindOfFile()
{
    QVERIFY(ShowScanned(Folder()));
    for (int c = 0; c < texts::ColumnCount; ++c)
        QCOMPARE(Table()->model()->headerData(c, Qt::Horizontal).toString(),
                 texts::ColumnTitle(static_cast<Column>(c)));
    // With no sort set, the files stand in order of name.
    QCOMPARE(ColumnShown(Column::File),
             (QStringList{QStringLiteral("hack.v64"), QStringLiteral("notes.txt"), collectiontest::AwkwardName,
                          QStringLiteral("padding.bin"), QStringLiteral("right.z64"), QStringLiteral("wrong.v64")}));
    // The dash stands for a fact the file does not have, such as the title of a text file.
    const QString none = QStringLiteral("\u2014");
    struct Row {
        QString file;
        QStringList cells; // Title .. Status
    };
    // The four images share title, code and size and differ in byte order, checksum and database
    // entry. In hack.v64 the bytes are big-endian although the name says .v64, so the format
    // column must go by the content and mention the name. The size is 2 MiB: 2 x 1024 x 1024 =
    // 2,097,152.
    const Row rows[] = {
        {QStringLiteral("right.z64"),
         {QStringLiteral("CARTWERK DEMO"), QStringLiteral("NCWE"), QStringLiteral("North America (NTSC)"),
          QStringLiteral("0"), QStringLiteral("2,097,152"), QStringLiteral("big-endian (.z64)"), QStringLiteral("6102"),
          QStringLiteral("ok"), QStringLiteral("Cartwerk Demo (USA)"), QStringLiteral("verified good dump")}},
        {QStringLiteral("wrong.v64"),
         {QStringLiteral("CARTWERK DEMO"), QStringLiteral("NCWE"), QStringLiteral("North America (NTSC)"),
          QStringLiteral("0"), QStringLiteral("2,097,152"), QStringLiteral("byte-swapped (.v64)"),
          QStringLiteral("6102"), QStringLiteral("wrong"), QStringLiteral("Cartwerk Demo (USA) (Beta)"),
          QStringLiteral("bad dump")}},
        {QStringLiteral("hack.v64"),
         {QStringLiteral("CARTWERK DEMO"), QStringLiteral("NCWE"), QStringLiteral("North America (NTSC)"),
          QStringLiteral("0"), QStringLiteral("2,097,152"), QStringLiteral("big-endian (.z64); the name says .v64"),
          QStringLiteral("6102"), QStringLiteral("ok"), QStringLiteral("Cartwerk Demo (U) [h1C]"),
          QStringLiteral("hack")}},
        {collectiontest::AwkwardName,
         {QStringLiteral("CARTWERK DEMO"), QStringLiteral("NCWE"), QStringLiteral("North America (NTSC)"),
          QStringLiteral("0"), QStringLiteral("2,097,152"), QStringLiteral("little-endian (.n64); the name says .z64"),
          QStringLiteral("6102"), QStringLiteral("ok"), none, QStringLiteral("not in any database")}},
        {QStringLiteral("notes.txt"),
         {none, none, none, none, QStringLiteral("13"), QStringLiteral("not an image"), none, none, none, none}},
    };
    for (const Row& row : rows) {
        QStringList shown;
        // Walks the columns by number, so Title to Status must stay next to each other and in the
        // order of the ten cells listed above. A column added between them needs a cell in each
        // row.
        for (int c = static_cast<int>(Column::Title); c <= static_cast<int>(Column::Status); ++c)
            shown << Cell(row.file, static_cast<Column>(c));
        QCOMPARE(shown, row.cells);
        // The hashes of an image, none of anything else.
        QCOMPARE(Cell(row.file, Column::Md5).size(), row.file == QStringLiteral("notes.txt") ? 0 : 32);
        QCOMPARE(Cell(row.file, Column::Sha1).size(), row.file == QStringLiteral("notes.txt") ? 0 : 40);
    }
    const std::string right = collectiontest::Image(core::ByteOrder::BigEndian, true, 1);
    // The expected hash is worked out afresh from the image's bytes, so the arguments here must
    // match those the fixture used for right.z64.
    QCOMPARE(Cell(QStringLiteral("right.z64"), Column::Md5), collectiontest::Md5Hex(right));
    // The four images are right.z64, wrong.v64, hack.v64 and the awkward name; notes.txt and
    // padding.bin count as files only.
    QVERIFY2(Summary().startsWith(QStringLiteral("6 files, 4 images")), qPrintable(Summary()));
    QProgressBar* progress = testkit::FindControl<QProgressBar>(Window(), "Progress");
    // A scan that ran to its end leaves the bar full and nothing to cancel.
    QCOMPARE(progress->value(), progress->maximum());
    QVERIFY(!testkit::FindControl<QPushButton>(Window(), "CancelScan")->isEnabled());
}

// Feeds the model by hand, with no window and no files, to reach states that are hard to produce
// or pass quickly in a real scan.
void CollectionTest::aRowThatCouldNotBeReadOrWasLeftSaysSo()
{
    // Rows as a scan hands them on; a root test cannot make a file it may not read.
    CollectionModel model;
    // Each row travels with its place in the table, so the model can put it where it belongs
    // whatever order rows arrive in.
    std::vector<std::pair<std::size_t, core::CollectionRow>> rows(4);
    // The error travels as an exception pointer, and the status cell must turn its cause into
    // words.
    rows[0] = {0, core::CollectionRow{
                      "locked.z64",
                      core::RowStage::Done,
                      {},
                      std::make_exception_ptr(core::FileError(core::FileCause::AccessDenied, "locked.z64", EACCES)),
                      {},
                      false,
                      {}}};
    // Both this row and the next were left by a scan that stopped. What tells them apart is the
    // facts: without them the header was never read, so it is "not read"; with them only the
    // hashes are missing, so it is "not hashed".
    rows[1] = {1, core::CollectionRow{"unread.z64", core::RowStage::Left, {}, {}, {}, false, {}}};
    core::CartridgeFacts image;
    rows[2] = {2, core::CollectionRow{"unhashed.z64", core::RowStage::Left, image, {}, {}, false, {}}};
    // The header is read and the scan still goes on, so the status is an ellipsis and not yet a
    // result.
    rows[3] = {3, core::CollectionRow{"waiting.z64", core::RowStage::HeaderRead, image, {}, {}, false, {}}};
    model.Take(std::move(rows));
    const auto status = [&](int row) { return model.index(row, static_cast<int>(Column::Status)).data().toString(); };
    QCOMPARE(status(0), QStringLiteral("Access denied."));
    // The file that failed has an empty title, while the waiting one below, whose facts hold no
    // title, shows the dash.
    QCOMPARE(model.index(0, static_cast<int>(Column::Title)).data().toString(), QString());
    QCOMPARE(status(1), QStringLiteral("not read"));
    QCOMPARE(status(2), QStringLiteral("not hashed"));
    QCOMPARE(status(3), QStringLiteral("\u2026"));
    QCOMPARE(model.index(3, static_cast<int>(Column::Title)).data().toString(), QStringLiteral("\u2014"));
}

// "Include sub-directories" names every folder whose files it could not
// list, and why, in the status line (the first few) and its tooltip (all).
// The scan runs without root's power to open any folder.
void CollectionTest::theFoldersItSkipsAreNamedWithTheirCause()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("skips"));
    // A name of 203 characters with no space in it, so the status line has no natural place to
    // break; it still fits in one path component on common file systems.
    const QString longName = QStringLiteral("m") + QString(200, QLatin1Char('o')) + QStringLiteral("re");
    // One locked folder lies inside an open one, so the scan must go on into "open", list b.z64
    // and skip only what is below "open/shut".
    const QStringList locked = {QStringLiteral("locked"), longName, QStringLiteral("open/shut")};
    for (const QString& name :
         QStringList{QStringLiteral("a.z64"), QStringLiteral("open/b.z64"), QStringLiteral("locked/c.z64"),
                     longName + QStringLiteral("/e.z64"), QStringLiteral("open/shut/d.z64")})
        QVERIFY(testkit::TryWriteFile(folder + QLatin1Char('/') + name, "not an image\n", testkit::Folders::Made));
    // The permissions go only after the files are written, since nothing could be created in a
    // folder without them.
    for (const QString& name : locked)
        QVERIFY(QFile::setPermissions(folder + QLatin1Char('/') + name, {}));
    {
        // These two capabilities let root pass over file permissions. While they are set aside
        // root is refused like any other user, and the inner block keeps that to the scans.
        const testusers::PowersSetAside unprivileged({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});
        // Only for root must the setting aside have worked; an ordinary user is refused by the
        // permissions anyway.
        QVERIFY(::geteuid() != 0 || unprivileged.Set());
        QVERIFY(ShowScanned(folder, true));
        QCOMPARE(ColumnShown(Column::File), (QStringList{QStringLiteral("a.z64"), QStringLiteral("open/b.z64")}));
        // The folders are named by their path below the scanned one, in order of name, each with
        // its own cause.
        QVERIFY2(Summary().endsWith(QStringLiteral("; 3 folders skipped: locked (Access denied.), %1 (Access denied.), "
                                                   "open/shut (Access denied.)")
                                        .arg(longName)),
                 qPrintable(Summary()));
        // The tooltip holds one folder to a line, with the same names and causes as the status
        // line.
        QCOMPARE(testkit::FindControl<QLabel>(Window(), "Summary")->toolTip(),
                 QStringLiteral("locked: Access denied.\n%1: Access denied.\nopen/shut: Access denied.").arg(longName));
        // However long the names, the line breaks within the window, which
        // stays within the screen.
        QVERIFY(Window().layout()->minimumSize().width() < Window().screen()->availableGeometry().width());
        // Without sub-directories there is none to skip.
        testkit::FindControl<QCheckBox>(Window(), "Subdirectories")->setChecked(false);
        // Clearing the box makes the open window scan again by itself, so the test only waits.
        QVERIFY(WaitUntilScanned());
        QVERIFY2(!Summary().contains(QStringLiteral("skipped")), qPrintable(Summary()));
    }
    // Without these rights the temporary directory could not list and delete what the folders hold
    // when it goes.
    for (const QString& name : locked)
        QFile::setPermissions(folder + QLatin1Char('/') + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The temporary folder is about to go, and a hidden window reads nothing until the next test
    // shows it.
    Window().hide();
}

void CollectionTest::theFilterMatchesAnyColumnInAnyCase()
{
    QVERIFY(ShowScanned(Folder()));
    QLineEdit* filter = testkit::FindControl<QLineEdit>(Window(), "Filter");
    // Each case matches through a different column. "cartwerk demo (usa)" also finds wrong.v64,
    // whose database name goes on with "(Beta)", but not hack.v64, which has "(U)". Brackets and
    // quotes must be taken as plain characters, not as a pattern.
    const QList<std::pair<QString, QStringList>> cases = {
        {QStringLiteral("BAD DUMP"), {QStringLiteral("wrong.v64")}},                        // the status
        {QStringLiteral("v64"), {QStringLiteral("hack.v64"), QStringLiteral("wrong.v64")}}, // names and orders
        {QStringLiteral("cartwerk demo (usa)"), {QStringLiteral("right.z64"), QStringLiteral("wrong.v64")}},
        {QStringLiteral("\"quoted\""), {collectiontest::AwkwardName}},
        {QStringLiteral("not an image"), {QStringLiteral("notes.txt"), QStringLiteral("padding.bin")}},
        {collectiontest::Md5Hex(collectiontest::Image(core::ByteOrder::BigEndian, true, 1)).toUpper(),
         {QStringLiteral("right.z64")}},
        {QStringLiteral("nothing holds this"), {}},
    };
    for (const auto& [text, files] : cases) {
        // Typing adds to what the field holds, so it is emptied before each case. The keys arrive
        // one at a time, and the table has to follow each change.
        filter->clear();
        QTest::keyClicks(filter, text);
        QCOMPARE(ColumnShown(Column::File), files);
    }
    filter->clear();
    QCOMPARE(ColumnShown(Column::File).size(), 6);
}

void CollectionTest::aClickOnATitleSortsByItsColumn()
{
    QVERIFY(ShowScanned(Folder()));
    // init() has taken the sort away, so the first click sorts upwards and the second, on the same
    // title, turns it round.
    ClickColumnTitle(Column::Size);
    // By the number, not its text.
    QCOMPARE(ColumnShown(Column::Size).first(), QStringLiteral("13"));
    QCOMPARE(ColumnShown(Column::Size).last(), QStringLiteral("10,000,000"));
    ClickColumnTitle(Column::Size);
    QCOMPARE(ColumnShown(Column::Size).first(), QStringLiteral("10,000,000"));
    ClickColumnTitle(Column::Status);
    // The two files that are not images have a dash for status and come after all the words.
    QCOMPARE(ColumnShown(Column::Status),
             (QStringList{QStringLiteral("bad dump"), QStringLiteral("hack"), QStringLiteral("not in any database"),
                          QStringLiteral("verified good dump"), QStringLiteral("\u2014"), QStringLiteral("\u2014")}));
    // A filter keeps the order; what it lets through again takes its place.
    QTest::keyClicks(testkit::FindControl<QLineEdit>(Window(), "Filter"), QStringLiteral("cartwerk"));
    // "cartwerk" is in the title of the four images, so notes.txt and padding.bin drop out. When
    // the filter is cleared they must come back at the end, not wherever they stood before the
    // sort.
    QCOMPARE(ColumnShown(Column::Status).size(), 4);
    QCOMPARE(ColumnShown(Column::Status).first(), QStringLiteral("bad dump"));
    testkit::FindControl<QLineEdit>(Window(), "Filter")->clear();
    QCOMPARE(ColumnShown(Column::Status).last(), QStringLiteral("\u2014"));
}

void CollectionTest::cancelStopsTheScanAndLeavesTheRest()
{
    // An image of 1 GiB, held sparse: hashing it takes long enough to cancel.
    QTemporaryDir dir;
    // The name sorts before huge.z64, so the table has a small image as well as the one that is
    // cancelled.
    QVERIFY(testkit::TryWriteFile(dir.filePath(QStringLiteral("a small.z64")),
                                  collectiontest::Image(core::ByteOrder::BigEndian, true, 9), testkit::Folders::Made));
    const QString big = dir.filePath(QStringLiteral("huge.z64"));
    QVERIFY(testkit::TryWriteFile(big, collectiontest::Image(core::ByteOrder::BigEndian, true, 10),
                                  testkit::Folders::Made));
    // Growing the file keeps its start, so the header still reads as an image and only the hashing
    // becomes long. 1 << 30 is 1,073,741,824 bytes.
    QVERIFY(QFile(big).resize(qint64{1} << 30));

    uitest::Main().browseDirectory(PathFromQt(dir.path()));
    uitest::Main().showCollection();
    // Cancelling only makes sense once hashing has begun. By then the headers are read, which is
    // why the huge file can end as "not hashed" and still show its title.
    QTRY_VERIFY_WITH_TIMEOUT(Summary().contains(QStringLiteral("hashing")), 30000);
    QPushButton* cancel = testkit::FindControl<QPushButton>(Window(), "CancelScan");
    QVERIFY(cancel->isEnabled());
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(WaitUntilScanned());
    // The limit of one second means the scan has to stop in the middle of a file; finishing the
    // whole GiB first would not do.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(Summary().endsWith(QStringLiteral(": cancelled")));
    QVERIFY(!cancel->isEnabled());
    QCOMPARE(Cell(QStringLiteral("huge.z64"), Column::Status), QStringLiteral("not hashed"));
    QCOMPARE(Cell(QStringLiteral("huge.z64"), Column::Title), QStringLiteral("CARTWERK DEMO"));
    // Shown again, the window scans again: a table cut short is not kept.
    Window().hide();
    Window().ShowWindow();
    // The new scan may take a moment to begin, so this waits for it before cancelling. A cancel
    // with no scan running would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(Window().Scanning(), 30000);
    Window().CancelClick();
    QVERIFY(WaitUntilScanned());
    // The window is still open and follows the main window, so it is led back to the fixture
    // before the temporary directory is deleted.
    uitest::Main().browseDirectory(PathFromQt(Folder()));
}

void CollectionTest::theFilterSaysHowManyRowsItShows()
{
    QVERIFY(ShowScanned(Folder()));
    const auto count = [] { return testkit::FindControl<QLabel>(Window(), "FilterCount")->text(); };
    QLineEdit* filter = testkit::FindControl<QLineEdit>(Window(), "Filter");
    QCOMPARE(count(), QString()); // nothing filtered, nothing to say
    // The second number is always the whole table, hidden rows included. The last case types
    // nothing after clearing, so the label must go empty again.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("v64"), QStringLiteral("2 of 6 files shown")},
        {QStringLiteral("nothing holds this"), QStringLiteral("0 of 6 files shown")},
        {QStringLiteral("CARTWERK"), QStringLiteral("4 of 6 files shown")},
        {QString(), QString()},
    };
    for (const auto& [text, shown] : cases) {
        filter->clear();
        QTest::keyClicks(filter, text);
        QCOMPARE(count(), shown);
    }
    // It follows the rows a scan brings, and a folder of one file.
    QTemporaryDir one;
    QVERIFY(testkit::TryWriteFile(one.filePath(QStringLiteral("only.z64")),
                                  collectiontest::Image(core::ByteOrder::BigEndian, true, 11), testkit::Folders::Made));
    // The filter is typed while the old folder is still shown, so the count below can come right
    // only if new rows update it as well as typing does.
    QTest::keyClicks(filter, QStringLiteral("only"));
    uitest::Main().browseDirectory(PathFromQt(one.path()));
    QVERIFY(WaitUntilScanned());
    // The total decides between "file" and "files".
    QCOMPARE(count(), QStringLiteral("1 of 1 file shown"));
    filter->clear();
    uitest::Main().browseDirectory(PathFromQt(Folder()));
}

// Cancel leaves the bar where the scan had got to (it went full), and
// Rescan reads the folder again, whole this time.
void CollectionTest::rescanReadsTheFolderAgainAfterCancel()
{
    QTemporaryDir dir;
    QVERIFY(collectiontest::MakeSlowFolder(dir.path()));
    uitest::Main().browseDirectory(PathFromQt(dir.path()));
    uitest::Main().showCollection();
    // At "1 of 2" the small image is hashed and the huge one is under way, which fixes the numbers
    // checked below.
    QTRY_VERIFY_WITH_TIMEOUT(Summary().contains(QStringLiteral("hashing, 1 of 2")), 30000);
    QTest::mouseClick(testkit::FindControl<QPushButton>(Window(), "CancelScan"), Qt::LeftButton);
    QVERIFY(WaitUntilScanned());
    QVERIFY(Summary().endsWith(QStringLiteral(": cancelled")));
    // Both headers and the small image's hashes: 3 of 4 steps.
    QProgressBar* progress = testkit::FindControl<QProgressBar>(Window(), "Progress");
    // Each of the two images counts twice, once for its header and once for its hashes, so the
    // whole is 2 x 2 = 4.
    QCOMPARE(progress->maximum(), 4);
    QCOMPARE(progress->value(), 3);

    // Once the huge image is small, a rescan goes through to the end; the
    // small one's hashes come from the cache.
    QVERIFY(QFile(dir.filePath(QStringLiteral("huge.z64"))).resize(2 << 20));
    QPushButton* rescan = testkit::FindControl<QPushButton>(Window(), "Rescan");
    QVERIFY(rescan->isEnabled());
    QTest::mouseClick(rescan, Qt::LeftButton);
    // The scan must have begun by the time the click returns. Otherwise the wait on the next line
    // would end at once and the checks would see the cancelled table.
    QVERIFY(Window().Scanning());
    QVERIFY(WaitUntilScanned());
    // The cancelled scan never finished hashing huge.z64, so that one is hashed now; the small one
    // was finished and is found in the cache.
    QVERIFY2(Summary().endsWith(QStringLiteral("; 1 hashed, 1 from the cache")), qPrintable(Summary()));
    QCOMPARE(progress->value(), progress->maximum());
    QCOMPARE(ColumnShown(Column::Status),
             (QStringList{QStringLiteral("not in any database"), QStringLiteral("not in any database")}));
    uitest::Main().browseDirectory(PathFromQt(Folder()));
}

void CollectionTest::exportWritesTheTableAsShown()
{
    QVERIFY(ShowScanned(Folder()));
    // Filter and sort are both set, so the comparison below shows that the export takes the rows
    // and the order of the view, not of the scan.
    QTest::keyClicks(testkit::FindControl<QLineEdit>(Window(), "Filter"), QStringLiteral("o"));
    ClickColumnTitle(Column::Status);
    // A name with a comma, quotes and a line break of its own.
    const QString name = dir_.filePath(QStringLiteral("my, \"table\"\n.csv"));
    // A file already lies under that name, so the export has to replace its text and leave none of
    // it behind.
    QVERIFY(testkit::TryWriteFile(name, "an earlier export", testkit::Folders::Made));
    ModalCatcher boxes;
    QVERIFY(Window().ExportTo(PathFromQt(name)));
    QCOMPARE(boxes.Count(), 0);
    // Records end in CR LF. Splitting there is sound because the line break in the awkward name is
    // written as the four characters \x0A, so no record holds a raw one.
    const QStringList records =
        QString::fromUtf8(QByteArray::fromStdString(testkit::ReadFile(name))).split(QStringLiteral("\r\n"));
    const QStringList shown = ColumnShown(Column::File);
    QCOMPARE(records.size(), 1 + shown.size() + 1); // the titles, the rows shown, the end of the last line
    QVERIFY(records.first().startsWith(QStringLiteral("File,Title,Game code,")));
    QVERIFY(records.last().isEmpty());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QString& file = shown[i];
        const QString status = Cell(file, Column::Status);
        // A field with a comma or quotes is put in quotes and its inner quotes are doubled, so
        // "quoted" inside the name becomes ""quoted"" in the file.
        if (file == collectiontest::AwkwardName) // its line break shown as the text shows it
            QVERIFY2(records[i + 1].startsWith(QStringLiteral("\"odd, \"\"quoted\"\"\\x0Aname.z64\",")),
                     qPrintable(records[i + 1]));
        else
            QVERIFY2(records[i + 1].startsWith(file + QLatin1Char(',')), qPrintable(records[i + 1]));
        // The comma on each side shows that the status is a whole field. It also relies on more
        // columns following Status and on no status here holding a comma.
        QVERIFY2(records[i + 1].contains(QLatin1Char(',') + status + QLatin1Char(',')), qPrintable(records[i + 1]));
    }
}

void CollectionTest::exportAsksForANameAndReportsAFailure()
{
    QVERIFY(ShowScanned(Folder()));
    // A directory that is not there: said over the window, nothing written.
    const QString nowhere = dir_.filePath(QStringLiteral("nowhere/table.csv"));
    ModalCatcher boxes;
    // ExportTo() reports the failure in a message box and also returns false. The catcher takes
    // the box, so the test can read its text and is not held up by it.
    QVERIFY(!Window().ExportTo(PathFromQt(nowhere)));
    QCOMPARE(boxes.Count(), 1);
    QVERIFY2(boxes.Boxes().first().text.contains(QStringLiteral("Path not found.")),
             qPrintable(boxes.Boxes().first().text));
    QVERIFY2(boxes.Boxes().first().text.contains(nowhere), qPrintable(boxes.Boxes().first().text));
    // The missing directory must not be created on the way to the failure either.
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("nowhere"))));

    // Export... proposes a name in the directory and writes where it is told.
    const QString chosen = dir_.filePath(QStringLiteral("chosen.csv"));
    QString proposed;
    // Export runs the dialog in an event loop of its own, so the click below does not return until
    // it is closed. The timer is set beforehand and fires inside that loop, where it can fill in
    // the dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Read before another file is selected, since this is the name the window proposed.
        proposed = dialog->selectedFiles().value(0);
        dialog->selectFile(chosen);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object
        // system.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    testkit::FindControl<QPushButton>(Window(), "Export")->click();
    QCOMPARE(proposed, Folder() + QStringLiteral("/collection.csv"));
    // The line break in front ties the match to the start of a record.
    QVERIFY(testkit::ReadFile(chosen).find("\r\nright.z64,CARTWERK DEMO,") != std::string::npos);
}

void CollectionTest::aDoubleClickSelectsTheFileInTheMainWindow()
{
    QVERIFY(ShowScanned(Folder(), true));
    // The six files of the folder and sub/deep.z64, which is named by its path below the folder.
    QCOMPARE(ColumnShown(Column::File).size(), 7);
    const int row = ShownRow(QStringLiteral("sub/deep.z64"));
    QVERIFY(row >= 0);
    QTableView* table = Table();
    // The row is scrolled into view before its rectangle is taken, as the click must land inside
    // the viewport.
    table->scrollTo(table->model()->index(row, 0));
    const QPoint at = table->visualRect(table->model()->index(row, 0)).center();
    // On a real desktop a double-click comes after a first plain click, so both are sent to the
    // same point.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(uitest::Main().selectedImage(), PathFromQt(Folder() + QStringLiteral("/sub/deep.z64")));
    // The main window shows the sub-directory for it; the table stays whole.
    QCOMPARE(uitest::Main().shownDirectory(), PathFromQt(Folder() + QStringLiteral("/sub")));
    // The window follows the main window's directory elsewhere, but not when its own double-click
    // caused the change; otherwise the table would shrink to the sub-directory.
    QCOMPARE(Window().Directory(), PathFromQt(Folder()));
    QVERIFY(!Window().Scanning());
    QCOMPARE(ColumnShown(Column::File).size(), 7);
    // Puts the box back to the state the other tests expect, with the sub-directory left out.
    testkit::FindControl<QCheckBox>(Window(), "Subdirectories")->setChecked(false);
}

void CollectionTest::itFollowsTheMainWindowOnlyWhileShown()
{
    QVERIFY(ShowScanned(Folder()));
    QTemporaryDir other;
    QVERIFY(testkit::TryWriteFile(other.filePath(QStringLiteral("only.z64")),
                                  collectiontest::Image(core::ByteOrder::BigEndian, true, 11), testkit::Folders::Made));
    // The window is open here, so changing the main window's directory is enough to start a scan.
    uitest::Main().browseDirectory(PathFromQt(other.path()));
    QVERIFY(WaitUntilScanned());
    QCOMPARE(ColumnShown(Column::File), QStringList{QStringLiteral("only.z64")});

    // Hidden, it reads nothing; shown, it catches up.
    Window().hide();
    uitest::Main().browseDirectory(PathFromQt(Folder()));
    QVERIFY(!Window().Scanning());
    // The old rows stay in the hidden window, which shows that it did not take up the new
    // directory.
    QCOMPARE(ColumnShown(Column::File), QStringList{QStringLiteral("only.z64")});
    Window().ShowWindow();
    QVERIFY(WaitUntilScanned());
    QCOMPARE(ColumnShown(Column::File).size(), 6);
}

void CollectionTest::newDatabasesRefreshTheDatabaseColumns()
{
    QVERIFY(ShowScanned(Folder()));
    QCOMPARE(Cell(collectiontest::AwkwardName, Column::Status), QStringLiteral("not in any database"));
    // Makes the bytes of the awkwardly named file again; the arguments must be the fixture's own
    // for the entry below to match it.
    const std::string odd = collectiontest::Image(core::ByteOrder::LittleEndian, true, 4);
    // The database entry is made from the bytes in big-endian order while the file on disk is
    // little-endian, so a match shows that the byte order does not matter to the lookup.
    const testbytes::Bytes bigEndianBytes =
        testbytes::InOrder(testbytes::Bytes(odd.begin(), odd.end()), core::ByteOrder::LittleEndian);
    const std::string bigEndian(reinterpret_cast<const char*>(bigEndianBytes.data()), bigEndianBytes.size());
    QVERIFY(testdatabases::Put(
        QStringLiteral("late.dat"),
        testdatabases::Dat("Late (BigEndian)",
                           testdatabases::DatGame("Odd One (Japan)", testdatabases::RomOf(bigEndian)))));
    QVERIFY(DatabasesLoadedWith(4));
    // No scan is asked for: the rows already shown must pick up the new databases, a little after
    // these are loaded.
    QTRY_COMPARE(Cell(collectiontest::AwkwardName, Column::Status), QStringLiteral("verified good dump"));
    QCOMPARE(Cell(collectiontest::AwkwardName, Column::DatabaseName), QStringLiteral("Odd One (Japan)"));
    // Taking the file away again brings the count back to 3, and the row must lose its match too.
    QFile::remove(testdatabases::Folder() + QStringLiteral("/late.dat"));
    QVERIFY(DatabasesLoadedWith(3));
    QTRY_COMPARE(Cell(collectiontest::AwkwardName, Column::Status), QStringLiteral("not in any database"));
}

void CollectionTest::databasesLoadedDuringAScanServeItsRowsToo()
{
    QTemporaryDir dir;
    const std::string small = collectiontest::Image(core::ByteOrder::BigEndian, true, 12);
    QVERIFY(testkit::TryWriteFile(dir.filePath(QStringLiteral("a small.z64")), small, testkit::Folders::Made));
    const QString big = dir.filePath(QStringLiteral("huge.z64"));
    QVERIFY(testkit::TryWriteFile(big, collectiontest::Image(core::ByteOrder::BigEndian, true, 13),
                                  testkit::Folders::Made));
    // The long file keeps the scan busy while a database is added and loaded.
    QVERIFY(QFile(big).resize(qint64{1} << 30));
    uitest::Main().browseDirectory(PathFromQt(dir.path()));
    uitest::Main().showCollection();
    // The small image is looked up while the huge one is still read.
    QTRY_COMPARE_WITH_TIMEOUT(Cell(QStringLiteral("a small.z64"), Column::Status),
                              QStringLiteral("not in any database"), 30000);
    // Shows that the small image got its status while the scan was going, so the databases below
    // really arrive in the middle of it.
    QVERIFY(Window().Scanning());
    QVERIFY(
        testdatabases::Put(QStringLiteral("during.dat"),
                           testdatabases::Dat("During (BigEndian)",
                                              testdatabases::DatGame("Small One (USA)", testdatabases::RomOf(small)))));
    QVERIFY(DatabasesLoadedWith(4));
    // The small image's row is all that matters here, so the rest of the huge file is not waited
    // for.
    Window().CancelClick();
    QVERIFY(WaitUntilScanned());
    // This row was looked up in the old databases before the new ones came. It must show the new
    // match even though the scan was cut short.
    QCOMPARE(Cell(QStringLiteral("a small.z64"), Column::DatabaseName), QStringLiteral("Small One (USA)"));
    QCOMPARE(Cell(QStringLiteral("a small.z64"), Column::Status), QStringLiteral("verified good dump"));
    QFile::remove(testdatabases::Folder() + QStringLiteral("/during.dat"));
    QVERIFY(DatabasesLoadedWith(3));
    uitest::Main().browseDirectory(PathFromQt(Folder()));
}

void CollectionTest::theCacheSurvivesARestartAndADamagedOneIsRebuilt()
{
    QVERIFY(ShowScanned(Folder()));
    // Kept to compare with both later tables: hashes read back from the cache and hashes made
    // afresh must be the same as these.
    const QStringList hashes = ColumnShown(Column::Sha1);
    // The cache is found through the environment, so XDG_CACHE_HOME must still be the one the
    // program ran with.
    const QString cache = QFile::decodeName(qgetenv("XDG_CACHE_HOME")) + QStringLiteral("/cartwerk/hashes.sqlite");
    // A new program has to load the databases again before the scan, or the checks could meet a
    // table without them. The temporary folder and the cache on disk stay as they are.
    const auto restart = [&] {
        uitest::StopProgram();
        uitest::StartProgram();
        uitest::Main().show();
        return DatabasesLoadedWith(3) && ShowScanned(Folder());
    };
    QVERIFY(restart());
    // All four images were hashed before the restart and have not changed, so none is read in full
    // again.
    QVERIFY2(Summary().endsWith(QStringLiteral("; 0 hashed, 4 from the cache")), qPrintable(Summary()));
    QCOMPARE(ColumnShown(Column::Sha1), hashes);

    // Damaged while the program was not running: set aside, every image read again.
    uitest::StopProgram();
    {
        QFile file(cache);
        // ReadWrite keeps the rest of the file, so only the first 4096 bytes are overwritten. An
        // SQLite file has its header there and can no longer be opened as a database.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.write(QByteArray(4096, '\x5A')) == 4096);
    }
    // SQLite keeps recent pages in this log and could restore good ones from it over the damage.
    QFile::remove(cache + QStringLiteral("-wal"));
    QVERIFY(restart());
    QVERIFY2(Summary().endsWith(QStringLiteral("; 4 hashed, 0 from the cache")), qPrintable(Summary()));
    QCOMPARE(ColumnShown(Column::Sha1), hashes);
    // The damaged file is kept under a new name and not deleted, while a new cache takes its
    // place.
    QVERIFY(QFile::exists(cache + QStringLiteral(".damaged")));
}

void CollectionTest::nothingIsClipped()
{
    QVERIFY(ShowScanned(Folder()));
    // Comes after the window is shown, so a window already laid out is what has to adapt to the
    // font.
    const uitest::RowFont font;
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    // The faults come as a list of texts, and the failure message prints them all, so one run
    // shows each clipped control.
    const QStringList faults = uitest::LayoutFaults(Window());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QTableView* table = Table();
    // A row holds a line of its font, a title its text and the sort mark.
    QVERIFY(table->rowHeight(0) >= table->fontMetrics().height() + 2);
    QHeaderView* header = table->horizontalHeader();
    for (int c = 0; c < texts::ColumnCount; ++c) {
        const QString title = texts::ColumnTitle(static_cast<Column>(c));
        // The height of the font stands in for the width of the sort mark: a title 60 pixels wide
        // in a font 16 high needs a section of at least 76.
        QVERIFY2(header->sectionSize(c)
                     >= header->fontMetrics().horizontalAdvance(title) + header->fontMetrics().height(),
                 qPrintable(title));
    }
    QVERIFY(header->height() >= header->fontMetrics().height());
}

// Supplies main() with a QApplication. The class is declared in a .cpp file, so its generated
// meta-object code has to be included below.
QTEST_MAIN(CollectionTest)

#include "collection_test.moc"
