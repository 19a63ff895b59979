// The windows without a mouse: Escape closes each tool window (and first
// stops a Collection scan), the About window's buttons by Tab and Space,
// the Collection's table left by Tab and sorted from its menu, its Cancel
// and Rescan by their keys, the names assistive tools read, and Tab through
// the main window's pages in their designed order.

#include "support/Controls.h"
#include "support/UiTestApp.h"
#include "../common/CollectionFixture.h"

#include "core/archive/ArchiveReader.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/CollectionWindow.h"
#include "ui/windows/ImageChooser.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/PatchWindow.h"
#include "ui/windows/StringsWindow.h"
#include "ui/windows/TextFinderWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

CollectionWindow& Collection() { return uitest::Collection(); }

QTableView* Table() { return testkit::FindControl<QTableView>(Collection(), "Table"); }

bool Active(QWidget& window)
{
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Waits until the Collection's scan hashes.
bool ScanRunning()
{
    return QTest::qWaitFor(
        [] {
            return Collection().Scanning()
                   && testkit::FindControl<QLabel>(Collection(), "Summary")->text().contains(QStringLiteral("hashing"));
        },
        10000);
}

// A slow folder shown in the main window and the Collection window beside
// it, which hashes.
bool StartSlowScan(const QTemporaryDir& dir)
{
    if (!collectiontest::MakeSlowFolder(dir.path()))
        return false;
    uitest::Main().browseDirectory(PathFromQt(dir.path()));
    uitest::Main().showCollection();
    return QTest::qWaitForWindowActive(&Collection()) && ScanRunning();
}

// The keys of a menu that pops up, typed once it is there.
void TypeIntoMenu(const QList<Qt::Key>& keys, QString* shown = nullptr)
{
    QTimer::singleShot(0, [keys, shown] {
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu)
            return;
        if (shown) {
            for (const QAction* action : menu->actions())
                *shown += action->text() + (action->isChecked() ? QStringLiteral(" (checked)") : QString())
                          + QLatin1Char('\n');
        }
        for (const Qt::Key key : keys)
            QTest::keyClick(menu, key);
    });
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void escapeClosesEachToolWindow();
    void escapeFirstStopsACollectionScanThenCloses();
    void theAboutWindowByTabSpaceAndEnter();
    void tabLeavesTheCollectionTable();
    void theCollectionSortsFromItsMenu();
    void cancelAndRescanHaveTheirKeys();
    void assistiveToolsNameTheTableTheBarAndTheChoosersList();
    void tabFollowsThePagesDesignedOrder_data();
    void tabFollowsThePagesDesignedOrder();

private:
    QString Folder() const { return dir_.filePath(QStringLiteral("collection")); }

    QTemporaryDir dir_;
};

void KeyboardTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
    QVERIFY(collectiontest::MakeFixture(Folder()));
    uitest::Main().browseDirectory(PathFromQt(Folder()));
}

void KeyboardTest::cleanupTestCase() { uitest::StopProgram(); }

// As a dialog's Cancel: Escape in a tool window closes it; the Strings
// window keeps its lines, the About window hides as its "Ok" does.
void KeyboardTest::escapeClosesEachToolWindow()
{
    const std::function<void()> opens[] = {
        [] { uitest::Main().showCartridgeInfo(); },
        [] {
            uitest::Strings().showEmpty();
            uitest::Strings().activateWindow();
        },
        [] { uitest::Main().showAbout(); },
        [] { uitest::Main().showCollection(); },
        [] { uitest::Main().showPatch(); },
        [] { uitest::Main().showTextFinder(); },
    };
    QWidget* windows[] = {&uitest::Cartridge(), &uitest::Strings(), &uitest::About(),
                          &Collection(),        &uitest::Patch(),   &uitest::TextFinder()};
    for (int i = 0; i < 6; ++i) {
        QWidget& window = *windows[i];
        opens[i]();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (&window == &Collection())
            QVERIFY(QTest::qWaitFor([] { return !Collection().Scanning(); }, 20000));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Escape);
        QVERIFY2(!window.isVisible(), qPrintable(window.windowTitle()));
    }
}

// Escape stops a scan that runs and leaves the window open with what was
// found; the next Escape closes it.
void KeyboardTest::escapeFirstStopsACollectionScanThenCloses()
{
    QTemporaryDir dir;
    QVERIFY(StartSlowScan(dir));
    QTest::keyClick(Table(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([] { return !Collection().Scanning(); }, 2000));
    QVERIFY(Collection().isVisible());
    QVERIFY(testkit::FindControl<QLabel>(Collection(), "Summary")->text().endsWith(QStringLiteral(": cancelled")));
    QTest::keyClick(Table(), Qt::Key_Escape);
    QVERIFY(!Collection().isVisible());
    uitest::Main().browseDirectory(PathFromQt(Folder()));
}

// By design its buttons take no part in the keyboard; now Tab reaches them
// and Space, Enter and Return press them, and Escape hides the window.
void KeyboardTest::theAboutWindowByTabSpaceAndEnter()
{
    uitest::Main().showAbout();
    QVERIFY(QTest::qWaitForWindowActive(&uitest::About()));
    const int narrow = uitest::About().width();
    ExplorerButton* more = aboutwindow::membersButton();
    ExplorerButton* ok = aboutwindow::okButton();
    QWidget* start = QApplication::focusWidget();
    QVERIFY(start == more || start == ok);
    if (start != more)
        QTest::keyClick(start, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(more));
    QTest::keyClick(more, Qt::Key_Return);
    QVERIFY(uitest::About().width() > narrow); // "About Him >>"
    QTest::keyClick(more, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ok));
    QTest::keyClick(ok, Qt::Key_Tab); // round again
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(more));
    QTest::keyClick(more, Qt::Key_Backtab);
    QTest::keyClick(ok, Qt::Key_Space);
    QVERIFY(!uitest::About().isVisible()); // "Ok"

    uitest::Main().showAbout();
    QVERIFY(QTest::qWaitForWindowActive(&uitest::About()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!uitest::About().isVisible());
}

void KeyboardTest::tabLeavesTheCollectionTable()
{
    uitest::Main().showCollection();
    QVERIFY(QTest::qWaitForWindowActive(&Collection()));
    QVERIFY(QTest::qWaitFor([] { return !Collection().Scanning(); }, 20000));
    QTableView* table = Table();
    table->setFocus(Qt::OtherFocusReason);
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY(!table->hasFocus());
    QCOMPARE(table->currentIndex().column(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(table->hasFocus());
    QTest::keyClick(table, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget*>(testkit::FindControl<QLineEdit>(Collection(), "Filter")));
    Collection().close();
}

// The table's menu (the menu key, or Shift+F10) and its titles' sort by
// any column, the column sorted by checked; chosen again, the other way.
void KeyboardTest::theCollectionSortsFromItsMenu()
{
    uitest::Main().showCollection();
    QVERIFY(QTest::qWaitForWindowActive(&Collection()));
    QVERIFY(QTest::qWaitFor([] { return !Collection().Scanning(); }, 20000));
    QTableView* table = Table();
    table->sortByColumn(-1, Qt::AscendingOrder);
    table->setFocus(Qt::OtherFocusReason);
    const int size = static_cast<int>(texts::Column::Size);
    const auto sizes = [table, size] {
        QStringList cells;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            cells << table->model()->index(row, size).data().toString();
        return cells;
    };
    // "Sort by Size" is the sixth entry.
    const QList<Qt::Key> sixth = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,  Qt::Key_Down,
                                  Qt::Key_Down, Qt::Key_Down, Qt::Key_Return};
    QString entries;
    TypeIntoMenu(sixth, &entries);
    QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY2(entries.startsWith(QStringLiteral("Sort by File\nSort by Title\n")), qPrintable(entries));
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), size);
    QCOMPARE(sizes().first(), QStringLiteral("13")); // by the number: notes.txt first
    entries.clear();
    TypeIntoMenu(sixth, &entries);
    const QPoint centre = table->viewport()->rect().center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, centre, table->viewport()->mapToGlobal(centre));
    QApplication::sendEvent(table->viewport(), &menuKey);
    QVERIFY2(entries.contains(QStringLiteral("Sort by Size (checked)")), qPrintable(entries));
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(sizes().last(), QStringLiteral("13"));
    // A menu left with Escape sorts nothing, and leaves the window open.
    TypeIntoMenu({Qt::Key_Escape});
    QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QVERIFY(Collection().isVisible());
    Collection().close();
}

void KeyboardTest::cancelAndRescanHaveTheirKeys()
{
    QTemporaryDir dir;
    QVERIFY(StartSlowScan(dir));
    QTest::keyClick(Table(), Qt::Key_C, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([] { return !Collection().Scanning(); }, 2000));
    QTest::keyClick(Table(), Qt::Key_R, Qt::AltModifier);
    QVERIFY(ScanRunning());
    Collection().CancelClick();
    QVERIFY(QTest::qWaitFor([] { return !Collection().Scanning(); }, 2000));
    QTest::keyClick(Table(), Qt::Key_F5);
    QVERIFY(ScanRunning());
    Collection().close(); // closing stops it too
    QVERIFY(!Collection().Scanning());
    uitest::Main().browseDirectory(PathFromQt(Folder()));
}

void KeyboardTest::assistiveToolsNameTheTableTheBarAndTheChoosersList()
{
    const auto name = [](QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    };
    QCOMPARE(name(Table()), QStringLiteral("Files"));
    QCOMPARE(name(testkit::FindControl<QProgressBar>(Collection(), "Progress")), QStringLiteral("Progress"));
    ImageChooser chooser(QStringLiteral("set.zip"), {core::ArchiveMember{}, core::ArchiveMember{}}, &uitest::Main());
    QCOMPARE(name(testkit::FindControl<QListWidget>(chooser, "imageList")), QStringLiteral("Images"));
}

void KeyboardTest::tabFollowsThePagesDesignedOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Header Editor") << 0
                                   << QStringList{QStringLiteral("writeHeaderButton"), QStringLiteral("moduleNameEdit"),
                                                  QStringLiteral("cartIdEdit"),        QStringLiteral("countryCombo"),
                                                  QStringLiteral("manufacturerCombo"), QStringLiteral("sizeCombo")};
    QTest::newRow("String Parser") << 2
                                   << QStringList{QStringLiteral("minimumLengthSpin"), QStringLiteral("numbersCheck"),
                                                  QStringLiteral("specialCharsCheck"), QStringLiteral("byteFlipCheck"),
                                                  QStringLiteral("exportPathEdit"),    QStringLiteral("searchButton")};
}

// Pressing Tab from a page's first control, the focus goes through the
// page's controls in the designed order, each once, and then leaves the
// page.
void KeyboardTest::tabFollowsThePagesDesignedOrder()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    MainWindow& main = uitest::Main();
    QVERIFY(Active(main));
    QTabWidget* pages = mainwindow::pages();
    pages->setCurrentIndex(page);
    QWidget* first = testkit::FindControl<QWidget>(main, qPrintable(order.first()));
    first->setFocus(Qt::TabFocusReason);
    QStringList visited;
    QWidget* now = QApplication::focusWidget();
    while (now && pages->currentWidget()->isAncestorOf(now) && visited.size() <= order.size()) {
        visited << now->objectName();
        QTest::keyClick(now, Qt::Key_Tab);
        now = QApplication::focusWidget();
    }
    QCOMPARE(visited, order);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
