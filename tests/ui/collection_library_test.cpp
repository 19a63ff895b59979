// The Collection window as a collector keeps it, on Qt's offscreen
// platform: a library of two folders (a zipped set among them) in one
// table with its Folder column, remembered; the same dump under two names
// marked and shown together; the columns chosen, ordered and remembered
// from the titles' menu; the filter from the keyboard; Have / Miss against
// a DAT of present, missing and bad entries, its counts, filter and both
// exports (the fixdat well-formed for xmllint and read back by our own
// reader); nothing clipped at any desktop font.

#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/ModalCatcher.h"
#include "support/UiTestApp.h"
#include "../common/CollectionFixture.h"

#include "core/database/DatabaseFiles.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/FileBytes.h"
#include "testkit/HandMadeArchives.h"
#include "testkit/ProgramRun.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/qt/EmulatorLaunch.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui/widgets/CollectionModel.h"
#include "ui/windows/CollectionWindow.h"
#include "ui/windows/HaveMissWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/PreferencesDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QSignalSpy>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

using texts::Column;

// Tests share this one window, so the folders, filter text, column order and sort that one test
// leaves are what the next one starts from. A test that changes any of them puts them back before
// it ends, or else ShowLibrary() has to bring the window to the state expected.
CollectionWindow& Window() { return uitest::Collection(); }

QTableView* Table() { return testkit::FindControl<QTableView>(Window(), "Table"); }

// Reads through the view's model, so the list has the rows as the table shows them: in the current
// sort order and without those a filter hides. A position in the list is therefore a row number
// for model()->index(), until the next filter, sort or scan.
QStringList ColumnShown(QTableView* table, int column)
{
    QStringList cells;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        cells << table->model()->index(row, column).data().toString();
    return cells;
}

QStringList ColumnShown(Column column) { return ColumnShown(Table(), static_cast<int>(column)); }

// Finds the row by its text in the File column and returns the other column's text from that row.
// A file not listed gives "(no row ...)", so that a failing QCOMPARE names the file instead of
// showing an empty cell. An image in a zip is asked for as "set.zip » name", which tells it from a
// loose file of the same name.
QString Cell(const QString& file, Column column)
{
    const int row = static_cast<int>(ColumnShown(Column::File).indexOf(file));
    return row < 0 ? QStringLiteral("(no row %1)").arg(file)
                   : Table()->model()->index(row, static_cast<int>(column)).data().toString();
}

bool WaitUntilScanned()
{
    // qWaitFor keeps the event loop running, which the scan needs to deliver its rows. It returns
    // at once when no scan is under way, so call it after the step that starts one. After 20
    // seconds it gives false, which the callers turn into a failure.
    return QTest::qWaitFor([] { return !Window().Scanning(); }, 20000);
}

// Chooses the entry of the popup menu that opens next whose text (less its
// '&') is one of path, a submenu after another.
void ChooseInMenu(const QStringList& path, QString* seen = nullptr)
{
    // Queued before the menu exists: the caller opens the menu right afterwards, and the timer
    // fires in the menu's own event loop. Called after the menu had opened, it would come too
    // late, since the opening call holds the caller up. The path is copied into the lambda, but
    // seen is kept as a bare pointer, so its string must outlive the menu.
    QTimer::singleShot(0, [path, seen] {
        for (const QString& step : path) {
            // Asked anew for each step, because opening a submenu makes that submenu the active
            // popup.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                qWarning("no menu open for %s", qPrintable(step));
                return;
            }
            for (QAction* action : menu->actions()) {
                // Notes the entries passed on the way, one a line, up to and including the chosen
                // one; those below it are not read. A disabled entry gets " (off)", as in "Show
                // Same Dumps (off)".
                if (seen)
                    *seen += action->text().remove(QLatin1Char('&'))
                             + (action->isEnabled() ? QString() : QStringLiteral(" (off)")) + QLatin1Char('\n');
                if (action->text().remove(QLatin1Char('&')) != step)
                    continue;
                if (action->menu()) {
                    // The Right key opens the submenu of the active entry, so the entry must be
                    // made active first. The next step then finds the submenu on top.
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Right);
                } else {
                    // trigger() runs the action but leaves the menus open, unlike a click. They
                    // are closed one by one, the submenu before its parent, so that the call that
                    // opened the first one can return to the test.
                    action->trigger();
                    while (QApplication::activePopupWidget())
                        QApplication::activePopupWidget()->close();
                }
                break;
            }
        }
    });
}

// The titles' menu, over the column's title.
void TitleMenu(int column)
{
    // Emits the header's signal itself in place of a right click, at a point four pixels inside
    // the title and halfway down. Callers queue ChooseInMenu() first and check the result straight
    // after this call, so the choice has to be made before the signal returns.
    QHeaderView* header = Table()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + 4, header->height() / 2);
    Q_EMIT header->customContextMenuRequested(at);
}

// The CRC-32 as a DAT lists it, zlib's.
QByteArray Crc32(const std::string& bytes)
{
    // number() drops leading zeros, so the text is filled up to eight digits: 0xab12cd becomes
    // "00ab12cd".
    const auto crc = testarchive::handmade::Crc(testbytes::Bytes(bytes.begin(), bytes.end()));
    return QByteArray::number(crc, 16).rightJustified(8, '0');
}

} // namespace

// Qt Test runs the slots in the order they are declared, and that order matters here:
// twoFoldersAreOneTableAndAreRemembered() expects a library that still follows the main window, so
// it comes before the other tests that call ShowLibrary(). The test ahead of it works on a model
// of its own and leaves the window alone.
class CollectionLibraryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void aZipsImageIsNamedByItsCrcUntilItsHashesConfirmIt();
    void twoFoldersAreOneTableAndAreRemembered();
    void theSameDumpIsMarkedAndShownTogether();
    void columnsAreChosenOrderedAndRememberedFromTheTitles();
    void theFilterAndTheSortFromTheKeyboard();
    void haveMissCountsFiltersAndExports();
    void ctrlEnterOpensAPrivateCopyInTheEmulator();
    void aMissingEmulatorIsSaidInOneSentence();
    void withoutACommandTheDesktopsApplicationOpensIt();
    // Qt Test calls the _data slot first and then runs nothingIsClipped() once for each row it
    // adds.
    void nothingIsClipped_data() { uitest::FontRows(); }
    void nothingIsClipped();

private:
    QString One() const { return dir_.filePath(QStringLiteral("one")); }
    QString Two() const { return dir_.filePath(QStringLiteral("two")); }
    void ShowLibrary();

    // Holds the two folders of images and also the exports, reports and temporary folders of the
    // tests; all of it is removed when the object is destroyed.
    QTemporaryDir dir_;
    // The images stay in memory as well as on disk, so that expected hashes are computed from the
    // same bytes and need not be written out here.
    std::string alpha_, bad_, gamma_, missing_;
};

void CollectionLibraryTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
    using core::ByteOrder;
    // The four calls differ in the last argument alone, which gives four different dumps. The sole
    // duplicate in the library is then the one made on purpose, alpha_ stored twice.
    alpha_ = collectiontest::Image(ByteOrder::BigEndian, true, 60);
    bad_ = collectiontest::Image(ByteOrder::BigEndian, true, 61);
    gamma_ = collectiontest::Image(ByteOrder::BigEndian, true, 62);
    missing_ = collectiontest::Image(ByteOrder::BigEndian, true, 63);
    // Nothing else here creates the folders one and two, so writing the files has to make them.
    constexpr auto made = testkit::Folders::Made;
    QVERIFY(testkit::TryWriteFile(One() + QStringLiteral("/Alpha (USA).z64"), alpha_, made));
    QVERIFY(testkit::TryWriteFile(One() + QStringLiteral("/Bad (Europe).z64"), bad_, made));
    // Alpha goes in a second time under the same name as the loose file, and Gamma exists nowhere
    // but in the zip. Two loose files and two packed ones make the four rows the tests count.
    // missing_ is not written to either folder.
    QVERIFY(testkit::TryWriteFile(Two() + QStringLiteral("/set.zip"),
                                  testarchive::Packed(testarchive::Packing::ZipDeflate,
                                                      {{"Alpha (USA).z64", alpha_}, {"Gamma (Japan).z64", gamma_}}),
                                  made));
    using testdatabases::DatGame;
    using testdatabases::RomOf;
    // Four entries for three dumps on disk: Bad is flagged as a bad dump, and Missing has no file.
    // Gamma's entry is given a crc because the zip test names it by CRC-32 before its hashes are
    // read. The "&amp;" is there to prove that the name is unescaped on reading and escaped again
    // in the fixdat.
    QVERIFY(testdatabases::Put(
        QStringLiteral("library.dat"),
        testdatabases::Dat("Library (BigEndian)",
                           DatGame("Alpha (USA)", RomOf(alpha_)) + DatGame("Bad (Europe)", RomOf(bad_, "baddump"))
                               + DatGame("Gamma (Japan)", RomOf(gamma_) + " crc=\"" + Crc32(gamma_) + "\"")
                               + DatGame("Missing &amp; Gone (Europe)", RomOf(missing_)))));
    uitest::Databases().Reload();
    // The reload finishes later, so the set-up waits until the current databases include one
    // loaded from the test's folder. Without the wait the first test could look up its images in a
    // set that lacks library.dat.
    QVERIFY(QTest::qWaitFor(
        [] { return collectiontest::LoadedFrom(uitest::Databases().Current().get(), testdatabases::Folder()) == 1; },
        10000));
}

void CollectionLibraryTest::cleanupTestCase() { uitest::StopProgram(); }

void CollectionLibraryTest::ShowLibrary()
{
    // Does nothing to a library that already has its own two folders. Otherwise it leaves follow
    // mode and adds both; a folder already listed is not added twice, so a library with just one
    // of them is completed as well.
    if (Window().Library().followMainWindow || Window().Library().folders.size() != 2) {
        Window().followMainWindow(false);
        Window().addFolderPath(One());
        Window().addFolderPath(Two());
    }
    uitest::Main().showCollection();
    // Active, not merely exposed: several tests send keys and check the focus, which an inactive
    // window would not have.
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    QVERIFY(WaitUntilScanned());
}

// The table's rows of a zip as the scan hands them on: first named by the
// CRC-32 the zip states, then by their own hashes, which the workers read.
void CollectionLibraryTest::aZipsImageIsNamedByItsCrcUntilItsHashesConfirmIt()
{
    // Held to the end of the test, because the calls below take the address of its index.
    const auto loaded = uitest::Databases().Current();
    QVERIFY(loaded);
    core::CollectionRow archive;
    archive.folder = PathFromQt(Two());
    archive.name = "set.zip";
    core::CartridgeImage buffers;
    // The zip's own row is filled in first, and the rows of the images inside it are then read
    // from it.
    core::ReadRowHeader(archive, core::RowPath(archive), buffers);
    std::vector<core::CollectionRow> rows = core::ReadArchiveRows(archive, nullptr, &loaded->index, buffers, {});
    QCOMPARE(rows.size(), std::size_t{2});
    CollectionModel model;
    // Copies, since rows is used again by HashArchiveRows() below. The number in each pair is the
    // row's place in the model: 0 for Alpha, 1 for Gamma, as they were packed.
    std::vector<std::pair<std::size_t, core::CollectionRow>> listed{{0, rows[0]}, {1, rows[1]}};
    model.Take(listed);
    const int status = static_cast<int>(Column::Status);
    const int name = static_cast<int>(Column::DatabaseName);
    QCOMPARE(model.Cell(1, 0), QStringLiteral("set.zip \u00bb Gamma (Japan).z64"));
    QCOMPARE(model.Cell(1, status), QStringLiteral("identified by the zip's CRC-32, not yet hashed"));
    QCOMPARE(model.Cell(1, name), QStringLiteral("Gamma (Japan)"));
    // Empty at this stage: the name came from the CRC-32 alone, and no SHA-1 has been computed
    // yet.
    QCOMPARE(model.Cell(1, static_cast<int>(Column::Sha1)), QString());
    std::vector<std::pair<std::size_t, core::CollectionRow>> hashed;
    // Each hashed row comes back with its index. Taken with that same index, it replaces the row
    // already in the model, so row 1 is still Gamma, now with its own hashes.
    core::HashArchiveRows(rows, nullptr, &loaded->index, {}, [&](std::size_t index, core::CollectionRow row) {
        hashed.emplace_back(index, std::move(row));
    });
    model.Take(std::move(hashed));
    QCOMPARE(model.Cell(1, status), QStringLiteral("verified good dump"));
    QCOMPARE(model.Cell(1, static_cast<int>(Column::Sha1)), QString::fromLatin1(testdatabases::Sha1(gamma_)));
}

void CollectionLibraryTest::twoFoldersAreOneTableAndAreRemembered()
{
    // A first run follows the main window.
    QVERIFY(Window().Library().followMainWindow);
    auto* choice = testkit::FindControl<QComboBox>(Window(), "folderChoice");
    QCOMPARE(choice->currentText(), QStringLiteral("Follow the main window"));
    // Folder one alone, shown by following the main window: its two loose files, without the zip
    // of folder two.
    uitest::Main().browseDirectory(PathFromQt(One()));
    uitest::Main().showCollection();
    QVERIFY(QTest::qWaitForWindowExposed(&Window()) && WaitUntilScanned());
    QCOMPARE(ColumnShown(Column::File).size(), 2);
    QVERIFY(!testkit::FindControl<QWidget>(Window(), "folderPanel")->isVisible());

    ShowLibrary();
    QCOMPARE(choice->currentText(), QStringLiteral("These folders"));
    QVERIFY(testkit::FindControl<QWidget>(Window(), "folderPanel")->isVisible());
    // Each image inside the zip a row of its own, its folder beside it, shown.
    QStringList files = ColumnShown(Column::File);
    // Sorted here so that the comparison does not depend on the order the table happens to show.
    files.sort();
    QCOMPARE(files, (QStringList{QStringLiteral("Alpha (USA).z64"), QStringLiteral("Bad (Europe).z64"),
                                 QStringLiteral("set.zip \u00bb Alpha (USA).z64"),
                                 QStringLiteral("set.zip \u00bb Gamma (Japan).z64")}));
    QVERIFY(!Table()->horizontalHeader()->isSectionHidden(static_cast<int>(Column::Folder)));
    QCOMPARE(Cell(QStringLiteral("Bad (Europe).z64"), Column::Folder), One());
    QCOMPARE(Cell(QStringLiteral("set.zip \u00bb Gamma (Japan).z64"), Column::Folder), Two());
    QCOMPARE(Cell(QStringLiteral("set.zip \u00bb Gamma (Japan).z64"), Column::Archive), QStringLiteral("set.zip"));
    QCOMPARE(Cell(QStringLiteral("Bad (Europe).z64"), Column::Archive), QStringLiteral("\u2014"));
    QCOMPARE(Cell(QStringLiteral("set.zip \u00bb Gamma (Japan).z64"), Column::Status),
             QStringLiteral("verified good dump"));
    QCOMPARE(Cell(QStringLiteral("Bad (Europe).z64"), Column::Status), QStringLiteral("bad dump"));

    // Exported as ls --csv has several folders: each row's first.
    const QString exported = dir_.filePath(QStringLiteral("library.csv"));
    QVERIFY(Window().ExportTo(PathFromQt(exported)));
    const QStringList lines =
        QString::fromStdString(testkit::ReadFile(exported)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The line of titles and four rows. The empty piece after the last line end is dropped by
    // SkipEmptyParts.
    QCOMPARE(lines.size(), 5);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Folder,File,Title,")), qPrintable(lines[0]));
    // value(0) gives an empty string when no line matches, so a missing row fails the check
    // instead of reading past the end of the list.
    QVERIFY2(lines.filter(QStringLiteral("set.zip \u00bb Gamma (Japan).z64"))
                 .value(0)
                 .startsWith(Two() + QStringLiteral(",set.zip")),
             qPrintable(lines.join(QLatin1Char('\n'))));

    // Kept as chosen, for the next run.
    settings::CollectionLibrary kept = settings::RememberedCollectionLibrary();
    QCOMPARE(kept, Window().Library());
    QVERIFY(!kept.followMainWindow);
    QCOMPARE(kept.folders.size(), std::size_t{2});
    QCOMPARE(kept.folders[1].path, PathFromQt(Two()));
    // A folder's sub-directories, from its row's box.
    auto* list = testkit::FindControl<QTreeWidget>(Window(), "folderList");
    QCOMPARE(list->topLevelItemCount(), 2);
    // The box in the folder list is saved as soon as it changes, without closing the window. It is
    // unchecked again so that the remembered library is as before.
    list->topLevelItem(0)->setCheckState(1, Qt::Checked);
    QVERIFY(settings::RememberedCollectionLibrary().folders[0].subdirectories);
    list->topLevelItem(0)->setCheckState(1, Qt::Unchecked);
    // The same folder twice is one.
    Window().addFolderPath(One());
    QCOMPARE(Window().Library().folders.size(), std::size_t{2});

    // Remove: the folder and its rows go.
    list->setCurrentItem(list->topLevelItem(0));
    // The button removes the list's current folder, which is one. The two rows left are the images
    // in the zip of folder two.
    QTest::mouseClick(testkit::FindControl<QPushButton>(Window(), "removeFolderButton"), Qt::LeftButton);
    QVERIFY(WaitUntilScanned());
    QCOMPARE(ColumnShown(Column::File).size(), 2);
    QCOMPARE(settings::RememberedCollectionLibrary().folders.size(), std::size_t{1});
    // Added again, one now stands after two in the list. haveMissCountsFiltersAndExports() counts
    // on one being the folder added last.
    Window().addFolderPath(One());
    QVERIFY(WaitUntilScanned());
    QCOMPARE(ColumnShown(Column::File).size(), 4);
}

void CollectionLibraryTest::theSameDumpIsMarkedAndShownTogether()
{
    ShowLibrary();
    QCOMPARE(Cell(QStringLiteral("Alpha (USA).z64"), Column::Status),
             QStringLiteral("verified good dump; same dump as 1 other file"));
    QCOMPARE(Cell(QStringLiteral("set.zip \u00bb Alpha (USA).z64"), Column::Status),
             QStringLiteral("verified good dump; same dump as 1 other file"));
    QCOMPARE(Cell(QStringLiteral("Bad (Europe).z64"), Column::Status), QStringLiteral("bad dump"));
    const int row = static_cast<int>(ColumnShown(Column::File).indexOf(QStringLiteral("Alpha (USA).z64")));
    // The key press below goes to the table and the menu acts on its current row, so both are set
    // first.
    Table()->setFocus(Qt::OtherFocusReason);
    Table()->setCurrentIndex(Table()->model()->index(row, 0));
    // From the table's menu, as a mouse or the menu key opens it.
    ChooseInMenu({QStringLiteral("Show Same Dumps")});
    QTest::keyClick(Table(), Qt::Key_F10, Qt::ShiftModifier);
    QStringList files = ColumnShown(Column::File);
    files.sort();
    QCOMPARE(files, (QStringList{QStringLiteral("Alpha (USA).z64"), QStringLiteral("set.zip \u00bb Alpha (USA).z64")}));
    // The entry works through the ordinary filter: it puts the dump's SHA-1 there, which both
    // copies match whatever they are called.
    QCOMPARE(testkit::FindControl<QLineEdit>(Window(), "Filter")->text(),
             QString::fromLatin1(testdatabases::Sha1(alpha_)));
    // The filter must be emptied before Bad is looked for, as its row is hidden while Alpha's
    // SHA-1 is the filter.
    testkit::FindControl<QLineEdit>(Window(), "Filter")->clear();
    // A row of a dump of its own offers nothing to show.
    const int alone = static_cast<int>(ColumnShown(Column::File).indexOf(QStringLiteral("Bad (Europe).z64")));
    Table()->setFocus(Qt::OtherFocusReason);
    Table()->setCurrentIndex(Table()->model()->index(alone, 0));
    QString seen;
    ChooseInMenu({QStringLiteral("Show Same Dumps")}, &seen);
    const QPoint centre = Table()->viewport()->rect().center();
    // The menu key's event, built by hand and sent to the viewport: the same point is given in the
    // viewport's coordinates and in the screen's.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, centre, Table()->viewport()->mapToGlobal(centre));
    QApplication::sendEvent(Table()->viewport(), &menuKey);
    QVERIFY2(seen.contains(QStringLiteral("Show Same Dumps (off)\n")), qPrintable(seen));
    // Still four rows, so choosing the disabled entry has set no filter.
    QCOMPARE(ColumnShown(Column::File).size(), 4);
}

void CollectionLibraryTest::columnsAreChosenOrderedAndRememberedFromTheTitles()
{
    ShowLibrary();
    QHeaderView* header = Table()->horizontalHeader();
    const int players = static_cast<int>(Column::Players);
    const int stored = static_cast<int>(Column::StoredCheckCode);
    const int modified = static_cast<int>(Column::Modified);
    QVERIFY(header->isSectionHidden(players));
    QString seen;
    ChooseInMenu({QStringLiteral("Columns"), QStringLiteral("Stored check code")}, &seen);
    TitleMenu(0);
    // Shows that the menu was opened for the title asked for: column 0 is File, and the menu names
    // it.
    QVERIFY2(seen.contains(QStringLiteral("Sort by File\n")), qPrintable(seen));
    QVERIFY(!header->isSectionHidden(stored));
    QCOMPARE(Cell(QStringLiteral("Bad (Europe).z64"), Column::StoredCheckCode), QStringLiteral("31E282B9 BA271CE1"));
    ChooseInMenu({QStringLiteral("Columns"), QStringLiteral("Modified")});
    TitleMenu(0);
    QVERIFY(!header->isSectionHidden(modified));
    QVERIFY(QDateTime::fromString(Cell(QStringLiteral("set.zip \u00bb Gamma (Japan).z64"), Column::Modified),
                                  QStringLiteral("yyyy-MM-dd HH:mm"))
                .isValid());
    // A column shown can be hidden again, and moved: File one to the right.
    ChooseInMenu({QStringLiteral("Columns"), QStringLiteral("Modified")});
    // The same entry switches the column on and off, so choosing Modified a second time hides it.
    TitleMenu(0);
    QVERIFY(header->isSectionHidden(modified));
    ChooseInMenu({QStringLiteral("Columns"), QStringLiteral("Move \u201cFile\u201d Right")});
    TitleMenu(0);
    // A library's rows lead with their folder.
    QCOMPARE(header->logicalIndex(0), static_cast<int>(Column::Folder));
    QCOMPARE(header->logicalIndex(1), static_cast<int>(Column::Title));
    QCOMPARE(header->visualIndex(0), 2);
    Table()->sortByColumn(static_cast<int>(Column::Size), Qt::DescendingOrder);
    header->resizeSection(static_cast<int>(Column::Title), 333);

    // Closed and made anew (the next run): as it was left.
    Window().close();
    // The new window is handed nothing but the databases, so the columns, width, sort and folders
    // it shows can have come from the remembered settings alone.
    CollectionWindow again(uitest::Databases());
    QHeaderView* restored = testkit::FindControl<QTableView>(again, "Table")->horizontalHeader();
    QVERIFY(!restored->isSectionHidden(stored));
    QVERIFY(restored->isSectionHidden(modified));
    QVERIFY(restored->isSectionHidden(players));
    QCOMPARE(restored->visualIndex(0), 2);
    QCOMPARE(restored->sectionSize(static_cast<int>(Column::Title)), 333);
    QCOMPARE(restored->sortIndicatorSection(), static_cast<int>(Column::Size));
    QCOMPARE(restored->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(again.Library(), Window().Library());
    // Back as the other tests expect it.
    header->moveSection(2, 1);
    header->setSectionHidden(stored, true);
    Table()->sortByColumn(-1, Qt::AscendingOrder);
}

void CollectionLibraryTest::theFilterAndTheSortFromTheKeyboard()
{
    ShowLibrary();
    Table()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Table(), Qt::Key_F, Qt::ControlModifier);
    auto* filter = testkit::FindControl<QLineEdit>(Window(), "Filter");
    QTRY_VERIFY(filter->hasFocus());
    // Typed in capitals while the file is called "Gamma", so the match has to ignore case.
    QTest::keyClicks(filter, QStringLiteral("GAMMA"));
    QCOMPARE(ColumnShown(Column::File), QStringList{QStringLiteral("set.zip \u00bb Gamma (Japan).z64")});
    // Later tests look rows up by name among all four, so no filter may be left behind.
    filter->clear();
}

void CollectionLibraryTest::haveMissCountsFiltersAndExports()
{
    ShowLibrary();
    QTest::mouseClick(testkit::FindControl<QPushButton>(Window(), "haveMissButton"), Qt::LeftButton);
    HaveMissWindow& haveMiss = Window().HaveMiss();
    QVERIFY(QTest::qWaitForWindowExposed(&haveMiss));
    auto* database = testkit::FindControl<QComboBox>(haveMiss, "databaseChoice");
    QVERIFY(database->currentText().contains(QStringLiteral("library.dat")));
    // The bad dump counts as present too: Alpha, Bad and Gamma make 3 of 4, and Bad is then
    // counted again as the 1 bad dump.
    QCOMPARE(testkit::FindControl<QLabel>(haveMiss, "countsLabel")->text(),
             QStringLiteral("3 of 4 present, 1 bad dump, 0 in the wrong order only"));
    auto* table = testkit::FindControl<QTableView>(haveMiss, "entryTable");
    QCOMPARE(ColumnShown(table, 0),
             (QStringList{QStringLiteral("Alpha (USA)"), QStringLiteral("Bad (Europe)"),
                          QStringLiteral("Gamma (Japan)"), QStringLiteral("Missing & Gone (Europe)")}));
    QCOMPARE(ColumnShown(table, 1)[1], QStringLiteral("bad dump"));
    QCOMPARE(ColumnShown(table, 2)[2], Two() + QStringLiteral("/set.zip \u00bb Gamma (Japan).z64"));
    QCOMPARE(ColumnShown(table, 2)[3], QStringLiteral("missing"));
    // Filtered by a text, or to the missing only.
    QTest::keyClicks(testkit::FindControl<QLineEdit>(haveMiss, "filterEdit"), QStringLiteral("europe"));
    // Bad (Europe) and Missing & Gone (Europe). The box ticked next works together with the text
    // and leaves just the second.
    QCOMPARE(ColumnShown(table, 0).size(), 2);
    testkit::FindControl<QCheckBox>(haveMiss, "missingOnlyBox")->setChecked(true);
    QCOMPARE(ColumnShown(table, 0), QStringList{QStringLiteral("Missing & Gone (Europe)")});
    testkit::FindControl<QLineEdit>(haveMiss, "filterEdit")->clear();
    testkit::FindControl<QCheckBox>(haveMiss, "missingOnlyBox")->setChecked(false);

    // The missing as CSV: its cells as the command prints them.
    const QString csv = dir_.filePath(QStringLiteral("missing.csv"));
    QVERIFY(haveMiss.exportMissingTo(PathFromQt(csv)));
    const QStringList lines =
        QString::fromStdString(testkit::ReadFile(csv)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The titles and one row: the bad dump is present, so it is not exported as missing.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Name,Size,CRC-32,MD5,SHA-1")), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Missing & Gone (Europe),2097152,")), qPrintable(lines[1]));
    QVERIFY(lines[1].contains(QString::fromLatin1(testdatabases::Sha1(missing_))));

    // The fixdat: well-formed, and a DAT of the one missing entry for our own reader.
    const std::string fixdat = PathFromQt(dir_.filePath(QStringLiteral("missing.dat")));
    QVERIFY(haveMiss.exportFixdatTo(fixdat));
    // With --noout xmllint prints nothing for a well-formed file, so both its status and its error
    // output are checked. It has to be installed for this test to pass.
    const testkit::ProgramRun xmllint = testkit::RunProgram({"xmllint", "--noout", fixdat});
    QVERIFY2(xmllint.status == 0 && xmllint.err.empty(), xmllint.err.c_str());
    const core::DumpDatabase back = core::ReadDatabaseFile(fixdat);
    QCOMPARE(back.entries.size(), std::size_t{1});
    // The plain "&" shows that the export escaped the name and that the reader turned it back.
    QCOMPARE(back.entries[0].name.str(), std::string("Missing & Gone (Europe)"));
    QCOMPARE(back.info.setName, std::string("Library (BigEndian) (missing)"));

    // A folder taken away is told: Gamma goes missing.
    Window().removeFolder(); // the current folder: the last one added, one
    QVERIFY(WaitUntilScanned());
    // Without folder one, Bad has no file left, which takes away both a present entry and the bad
    // dump: 3 becomes 2 and 1 becomes 0. Alpha stays present through its copy in the zip. The
    // label may follow a little after the scan, hence the retry.
    QTRY_COMPARE(testkit::FindControl<QLabel>(haveMiss, "countsLabel")->text(),
                 QStringLiteral("2 of 4 present, 0 bad dumps, 0 in the wrong order only"));
    Window().addFolderPath(One());
    QVERIFY(WaitUntilScanned());
    haveMiss.close();
}

// The Preferences' command, run on a private copy of the image inside the
// zip: what it found (the modes, the bytes as unzip unpacks them, its name
// one word) is written down by the command itself, and the copy is gone
// once it has ended.
void CollectionLibraryTest::ctrlEnterOpensAPrivateCopyInTheEmulator()
{
    ShowLibrary();
    // The space is deliberate: the report's path has to survive the command's quoting as one word.
    const QString report = dir_.filePath(QStringLiteral("emulator report"));
    const QString temporary = dir_.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temporary));
    // Sends the temporary copy to a folder of the test's own, where its removal can be checked by
    // finding the folder empty. The report is written outside it.
    qputenv("TMPDIR", QFile::encodeName(temporary));
    PreferencesDialog preferences(&Window());
    testkit::FindControl<QLineEdit>(preferences, "emulatorCommandEdit")
        ->setText(
            QStringLiteral(
                "sh -c 'stat -c %a \"$0\" \"${0%/*}\" > \"$1\"; md5sum < \"$0\" >> \"$1\"; echo \"$#\" >> \"$1\"' %f '")
            + report + QStringLiteral("'"));
    preferences.accept();
    // Compares the tail of the saved command, the report's path and its closing quote, to show
    // that the dialog kept the text to its end.
    QCOMPARE(QString::fromStdString(settings::EmulatorCommand()).right(report.size() + 1),
             report + QStringLiteral("'"));

    const int row = static_cast<int>(ColumnShown(Column::File).indexOf(QStringLiteral("set.zip » Gamma (Japan).z64")));
    Table()->setFocus(Qt::OtherFocusReason);
    Table()->setCurrentIndex(Table()->model()->index(row, 0));
    QSignalSpy ended(&Window().Launch(), &EmulatorLaunch::ended);
    QTest::keyClick(Table(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(ended.wait(20000));
    // unzip unpacks the same image on its own, as a second opinion on the bytes. Both sums are
    // read from standard input, so md5sum prints "-" for the name in each and the lines can be
    // compared whole.
    const testkit::ProgramRun unzip = testkit::RunProgram(
        {"sh", "-c", "unzip -p \"$0\" 'Gamma (Japan).z64' | md5sum", PathFromQt(Two() + QStringLiteral("/set.zip"))});
    // 600 for the copy and 700 for its folder: readable and writable by the owner alone.
    QCOMPARE(QString::fromStdString(testkit::ReadFile(report)),
             QString::fromStdString("600\n700\n" + unzip.out + "1\n"));
    QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    qunsetenv("TMPDIR");
}

void CollectionLibraryTest::aMissingEmulatorIsSaidInOneSentence()
{
    ShowLibrary();
    const QString temporary = dir_.filePath(QStringLiteral("tmp2"));
    QVERIFY(QDir().mkpath(temporary));
    qputenv("TMPDIR", QFile::encodeName(temporary));
    settings::RememberEmulatorCommand("/no/such/emulator --fullscreen %f");
    const int row = static_cast<int>(ColumnShown(Column::File).indexOf(QStringLiteral("set.zip » Gamma (Japan).z64")));
    Table()->setCurrentIndex(Table()->model()->index(row, 0));
    ModalCatcher boxes;
    QSignalSpy ended(&Window().Launch(), &EmulatorLaunch::ended);
    Window().openInEmulator();
    // ended() is sent also when the program could not be started, so it serves as the signal to
    // wait for here too.
    QVERIFY(ended.wait(20000));
    QCOMPARE(boxes.Count(), 1);
    const QString text = boxes.Boxes().first().text;
    // The reason after the colon is left open. What is checked is the opening, the full stop at
    // the end and that no ". " comes before it, which would mean a second sentence.
    QVERIFY2(text.startsWith(QStringLiteral("The emulator /no/such/emulator could not be started: "))
                 && text.endsWith(QLatin1Char('.')) && text.count(QStringLiteral(". ")) == 0,
             qPrintable(text));
    QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    settings::RememberEmulatorCommand("emu 'not closed %f");
    Window().openInEmulator();
    // The same catcher goes on counting, so the second message makes 2. A command that cannot be
    // read must leave no copy behind either.
    QTRY_COMPARE(boxes.Count(), 2);
    QCOMPARE(boxes.Boxes().last().text,
             QStringLiteral("The emulator command of the Preferences cannot be read: a quote is not closed."));
    QTRY_COMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    settings::RememberEmulatorCommand({});
    qunsetenv("TMPDIR");
}

// No command of the Preferences: the desktop's default application for
// the image's type (as xdg-mime, of xdg-utils, which scripts/install-deps.sh
// installs, names it) runs on it; with neither that nor mupen64plus on the
// way, one sentence says so.
void CollectionLibraryTest::withoutACommandTheDesktopsApplicationOpensIt()
{
    ShowLibrary();
    settings::RememberEmulatorCommand({});
    const QString report = dir_.filePath(QStringLiteral("desktop report"));
    const QString data = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    const QString config = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    // With either variable empty, the paths below would start at the root of the file system, as
    // "/applications/...", so the test stops before writing anything.
    QVERIFY(!data.isEmpty() && !config.isEmpty());
    // A desktop entry that acts as the emulator: it writes the MD5 of the image it is given, %f,
    // to the report. mimeapps.list then makes it the default for the image's type; both files are
    // needed for it to be chosen.
    QVERIFY(testkit::TryWriteFile(data + QStringLiteral("/applications/fake-emulator.desktop"),
                                  "[Desktop Entry]\nType=Application\nName=Fake\nMimeType=application/x-n64-rom;\n"
                                  "Exec=sh -c 'md5sum < \"$0\" > \"$1\"' %f '"
                                      + PathFromQt(report) + "'\n",
                                  testkit::Folders::Made));
    QVERIFY(testkit::TryWriteFile(config + QStringLiteral("/mimeapps.list"),
                                  std::string("[Default Applications]\napplication/x-n64-rom=fake-emulator.desktop\n"),
                                  testkit::Folders::Made));
    const int row = static_cast<int>(ColumnShown(Column::File).indexOf(QStringLiteral("Bad (Europe).z64")));
    Table()->setCurrentIndex(Table()->model()->index(row, 0));
    QSignalSpy ended(&Window().Launch(), &EmulatorLaunch::ended);
    ModalCatcher boxes;
    Window().openInEmulator();
    QVERIFY(ended.wait(20000));
    // Checked after the program has ended: the launch through the desktop's application gave no
    // message.
    QCOMPARE(boxes.Count(), 0);
    const testkit::ProgramRun md5sum =
        testkit::RunProgram({"sh", "-c", "md5sum < \"$0\"", PathFromQt(One() + QStringLiteral("/Bad (Europe).z64"))});
    QCOMPARE(testkit::ReadFile(report), md5sum.out);

    // Nothing to run it with: no desktop tool, no mupen64plus on the PATH.
    const QByteArray path = qgetenv("PATH");
    // A folder that is never made, so no program can be found by name. The old PATH is put back
    // only once the message has come, because the search must still run without it.
    qputenv("PATH", QFile::encodeName(dir_.filePath(QStringLiteral("no programs"))));
    Window().openInEmulator();
    QTRY_COMPARE(boxes.Count(), 1);
    qputenv("PATH", path);
    QCOMPARE(boxes.Boxes().first().text,
             QStringLiteral("No emulator is set for this image: name one in Preferences, or install mupen64plus."));
    // Without this the fake emulator would remain the default for later launches.
    QFile::remove(config + QStringLiteral("/mimeapps.list"));
}

void CollectionLibraryTest::nothingIsClipped()
{
    ShowLibrary();
    Window().showHaveMiss();
    // Not mentioned again, but it has to be a named object: it lives until the function returns,
    // and so through the checks of both windows.
    const uitest::RowFont font;
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    // The casts give the list one element type, as the two windows are of different classes. The
    // faults found in a window are reported together, one a line.
    for (QWidget* window : {static_cast<QWidget*>(&Window()), static_cast<QWidget*>(&Window().HaveMiss())}) {
        const QStringList faults = uitest::LayoutFaults(*window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
    Window().HaveMiss().close();
}

// Makes the main() that creates the QApplication and runs the slots. The .moc file below it is
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CollectionLibraryTest)

#include "collection_library_test.moc"
