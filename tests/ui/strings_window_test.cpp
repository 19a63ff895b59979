// The Strings window: its frame and list, where it appears, what closing it
// does. The first test is the program's first search.

#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/UiTestApp.h"

#include "ui/qt/AppLook.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/StringsWindow.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

// Drives the running program as a user would: Search() writes a file to a temporary folder,
// selects it and clicks the button, and the tests then read the Strings window and its list.
// QtTest runs the slots in the order declared here, and the program's windows live on from one
// test to the next. So the test for the first search has to stay first, as it expects the window
// to be hidden still, and a position or set of lines left by one test is what the next one meets.
class StringBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void hiddenUntilTheFirstSearchWhichOpensItBesideTheMainWindow();
    void laterSearchesKeepItsPosition();
    void closingOnlyHidesItWithItsLines();
    // QtTest runs this before frameAndList() because of the _data ending. It adds five rows, so
    // frameAndList() runs five times, and RowFont there fetches the row's number.
    void frameAndList_data() { uitest::FontRows(); }
    void frameAndList();
    void rowsAreThirteenPixelsAndOneIsSelected();
    void keysMoveThroughTheListAndScrollIt();
    void assistiveToolsSeeAWindowWithAList();

private:
    void Search(const std::string& bytes);

    QTemporaryDir dir_;
};

void StringBoxTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    QVERIFY(uitest::StartProgramShown());
    uitest::Main().showStringParser();
    mainwindow::byteFlipCheck()->setChecked(false);
}

void StringBoxTest::cleanupTestCase() { uitest::StopProgram(); }

// Callers read the list straight after this returns, without waiting, so they rely on the search
// being over when the click is.
void StringBoxTest::Search(const std::string& bytes)
{
    testkit::WriteFile(dir_, QStringLiteral("IMAGE.BIN"), bytes);
    uitest::SelectWithMouse(dir_.path(), QStringLiteral("IMAGE.BIN"));
    QTest::mouseClick(mainwindow::searchButton(), Qt::LeftButton);
}

void StringBoxTest::hiddenUntilTheFirstSearchWhichOpensItBesideTheMainWindow()
{
    QVERIFY(uitest::Strings().isHidden());
    // Room on the right of the main window: the window opens there, level
    // with its top, and covers none of it.
    const QRect area = uitest::Main().screen()->availableGeometry();
    uitest::Main().move(area.topLeft());
    // The window system may carry out a move later, so this waits; a search before that could
    // place the Strings window by the old position.
    QTRY_COMPARE(uitest::Main().frameGeometry().topLeft(), area.topLeft());
    // The length is given because a plain C string would end at the zero byte in front: 1 + 12 + 1
    // = 14.
    Search(std::string("\0FIRST SEARCH\0", 14));
    QVERIFY(uitest::Strings().isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Strings()));
    const QRect main = uitest::Main().frameGeometry();
    const QRect strings = uitest::Strings().frameGeometry();
    QVERIFY2(!strings.intersects(main), qPrintable(QStringLiteral("%1,%2").arg(strings.x()).arg(strings.y())));
    QCOMPARE(strings.top(), main.top());
    // right() is the last column inside a rectangle: a main window 600 wide at x 0 gives 599, so
    // the other may start at 600.
    QVERIFY(strings.left() > main.right());
    QVERIFY(area.contains(strings));
    QCOMPARE(stringswindow::linesView()->model()->rowCount(), 1);
}

void StringBoxTest::laterSearchesKeepItsPosition()
{
    const QPoint moved(23, 41);
    uitest::Strings().move(moved);
    QTRY_COMPARE(uitest::Strings().pos(), moved);
    uitest::Strings().close();
    QVERIFY(uitest::Strings().isHidden());
    Search(std::string("\0SECOND SEARCH\0", 15));
    QVERIFY(uitest::Strings().isVisible());
    QCOMPARE(uitest::Strings().pos(), moved);
    QTest::qWait(50); // let the window system settle; the window stays put
    QCOMPARE(uitest::Strings().pos(), moved);
}

void StringBoxTest::closingOnlyHidesItWithItsLines()
{
    Search(std::string("\0ONE LINE\0OTHER LINE\0", 21));
    QCOMPARE(stringswindow::linesView()->model()->rowCount(), 2);
    QVERIFY(uitest::Strings().close());
    QVERIFY(uitest::Strings().isHidden());
    QVERIFY(uitest::Main().isVisible()); // and the program goes on
    QCOMPARE(stringswindow::linesView()->model()->rowCount(), 2);
    // The number is the offset in the file: a zero byte, eight characters and another zero byte
    // come before, so OTHER LINE starts at 10.
    QCOMPARE(stringswindow::linesView()->model()->index(1, 0).data().toString(), QStringLiteral("10 : OTHER LINE"));
}

// At every font: a tool window of fixed size with its one list. At the
// designed font it has the designed size; with a larger one it grows, so
// that a line that shows whole at the designed font shows whole at any
// font, in a row high enough for it.
void StringBoxTest::frameAndList()
{
    // Sets the row's font now and puts the designed one back at the end of the scope, also when a
    // failed check returns early.
    const uitest::RowFont font;
    uitest::Strings().show(); // the list lays its parts out when shown
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Strings()));
    QCOMPARE(uitest::Strings().windowTitle(), QStringLiteral("Strings"));
    const Qt::WindowFlags flags = uitest::Strings().windowFlags();
    // Qt::Tool shares bits with Qt::Popup and Qt::Dialog, so the type is compared whole under the
    // mask rather than tested with &.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));
    QCOMPARE(uitest::Strings().minimumSize(), uitest::Strings().maximumSize()); // fixed size

    StringListView* list = stringswindow::linesView();
    QCOMPARE(list->parentWidget(), &uitest::Strings());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(uitest::Strings().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    // True for the first and the last row, so the last one also proves that the window shrinks
    // back after the larger fonts.
    if (font.Designed()) {
        QCOMPARE(uitest::Strings().size(), QSize(290, 273));
        QCOMPARE(list->geometry(), QRect(8, 8, 273, 257));
        QCOMPARE(list->RowHeight(), 13);
    }
    const QFontMetrics metrics(list->font());
    QVERIFY2(list->RowHeight() >= metrics.height(), qPrintable(QString::number(list->RowHeight())));
    const QString line = QStringLiteral("16777215 : This program is for use at Ur own");
    QVERIFY(QFontMetrics(DesignedFont()).horizontalAdvance(line) <= 273 - 8); // whole at the designed font
    QVERIFY2(metrics.horizontalAdvance(line) <= list->viewport()->width() - 8,
             qPrintable(QStringLiteral("%1 > %2").arg(metrics.horizontalAdvance(line)).arg(list->viewport()->width())));
    // Must run before hide(): LayoutFaults() skips widgets that are not visible and would find
    // nothing. The join puts each fault into the failure message.
    QCOMPARE(uitest::LayoutFaults(uitest::Strings()).join(QLatin1Char('\n')), QString());
    uitest::Strings().hide();
}

void StringBoxTest::rowsAreThirteenPixelsAndOneIsSelected()
{
    std::string bytes;
    // The letters start again at A after 26 lines. The last line has no zero byte after it, yet
    // must count as a row.
    for (int i = 0; i < 40; ++i) {
        bytes += '\0';
        bytes += "LINE NUMBER ";
        bytes += char('A' + i % 26);
    }
    Search(bytes);
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Strings()));
    QListView* list = stringswindow::linesView();
    QCOMPARE(list->model()->rowCount(), 40);
    const QRect first = list->visualRect(list->model()->index(0, 0));
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QCOMPARE(first.height(), 13);
    QCOMPARE(second.top() - first.top(), 13);
    QVERIFY(first.width() >= list->viewport()->width() - 2); // a row spans the list
    // 40 rows do not fit in 257 pixels; Qt shows the bar on its next turn.
    QTRY_VERIFY(list->verticalScrollBar()->isVisible());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    // In an extended selection mode Shift would select both rows; here the first one must be
    // dropped.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, second.center());
    QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(list->selectionModel()->selectedIndexes().first().row(), 1);
}

void StringBoxTest::keysMoveThroughTheListAndScrollIt()
{
    std::string bytes;
    for (int i = 0; i < 100; ++i)
        bytes += std::string(1, '\0') + "LINE " + std::string(1, char('A' + i % 26));
    Search(bytes);
    QListView* list = stringswindow::linesView();
    QCOMPARE(list->model()->rowCount(), 100);
    list->setFocus();
    const auto current = [list] { return list->currentIndex().row(); };
    const auto shown = [list] { return list->viewport()->rect().contains(list->visualRect(list->currentIndex())); };
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(current(), 99);
    QVERIFY(shown());
    QCOMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    // The bar counts pixels, not rows: 100 rows make 1300, less the part in view.
    QCOMPARE(list->verticalScrollBar()->maximum(), 100 * 13 - list->viewport()->height());
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(current(), 0);
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    // Whole rows in view, as the division rounds down: a height of 253 would give 19.
    const int page = list->viewport()->height() / 13;
    QTest::keyClick(list, Qt::Key_PageDown);
    QCOMPARE(current(), page);
    QVERIFY(shown());
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(current(), page + 1);
    QVERIFY(shown());
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(current(), page - 1);
    QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(list->selectionModel()->selectedIndexes().first().row(), page - 1);
    // The row under a point of the scrolled list.
    list->verticalScrollBar()->setValue(13 * 50 + 5);
    // Scrolled by 655, with row 50 starting at 650 and row 51 at 663: y 0 is pixel 655, in row 50;
    // y 9 is pixel 664, in row 51; and the top of row 51 is at 663 - 655 = 8.
    QCOMPARE(list->indexAt(QPoint(3, 0)).row(), 50);
    QCOMPARE(list->indexAt(QPoint(3, 9)).row(), 51);
    QCOMPARE(list->visualRect(list->model()->index(51, 0)).top(), 8);
}

void StringBoxTest::assistiveToolsSeeAWindowWithAList()
{
    Search(std::string("\0FIRST LINE\0SECOND\0", 19));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&uitest::Strings());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Strings"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(stringswindow::linesView());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(1)->role(), QAccessible::ListItem);
    // Ten characters between two zero bytes come before SECOND, hence 12.
    QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("12 : SECOND"));
}

// The class has Q_OBJECT in a .cpp, so its moc output is included below; linking would fail
// without it.
QTEST_MAIN(StringBoxTest)
#include "strings_window_test.moc"
