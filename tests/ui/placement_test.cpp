// Where a tool window opens beside the main window, for screens and windows
// of every shape (the real windows open so in the window tests).

#include "ui/qt/ScreenMeasures.h"
#include "ui/qt/WindowPlacement.h"

#include <QTest>

// Checks two functions on plain numbers, without opening a window: PlaceBeside, which picks the
// top-left point for a window of a given size, and FrameKnown, which judges a window's frame
// margins. The data function fills a table of screen areas, main windows, sizes and other windows,
// and QTest runs the placement test once for each row of it.
class PlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensBesideTheMainWindow_data();
    void opensBesideTheMainWindow();
    void aFrameIsKnownOnlyOnceItStandsRoundTheWindow();
};

void PlacementTest::opensBesideTheMainWindow_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QList<QRect>>("others");
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 1280, 1024);
    const QRect centred(399, 342, 483, 360); // the main window, as it opens
    const int gap = WindowGap;
    QTest::newRow("room on the right: there, level with its top")
        << screen << centred << QSize(292, 294) << QList<QRect>{} << QPoint(882 + gap, 342);
    QTest::newRow("the right too narrow: the left")
        << screen << QRect(800, 342, 483, 360) << QSize(292, 294) << QList<QRect>{} << QPoint(800 - gap - 292, 342);
    QTest::newRow("another window on the right: the left")
        << screen << centred << QSize(181, 288) << QList<QRect>{QRect(890, 342, 292, 294)}
        << QPoint(399 - gap - 181, 342);
    // The strip from 0 to 391 blocks the whole left side, so the right is used lower down: 342 +
    // 294 = 636 is the other window's bottom edge, and the gap follows it.
    QTest::newRow("both sides taken, the right free below the other")
        << screen << centred << QSize(181, 288)
        << QList<QRect>{QRect(890, 342, 292, 294), QRect(0, 0, 391, 1024)} << QPoint(882 + gap, 342 + 294 + gap);
    // The main window leaves 1280 - 882 = 398 pixels on its right and 399 on its left, both less
    // than 762.
    QTest::newRow("neither side wide enough: below, level with its left")
        << screen << centred << QSize(762, 300) << QList<QRect>{} << QPoint(399, 702 + gap);
    QTest::newRow("only above has room")
        << screen << QRect(259, 600, 762, 360) << QSize(762, 300) << QList<QRect>{} << QPoint(259, 600 - gap - 300);
    // Only 130 rows are free above and below, so some overlap is unavoidable. Kept inside the
    // screen, the window starts at 600 - 300 = 300 and covers 170 rows of the main window; at the
    // top it would cover 170 as well, and the lower place wins.
    QTest::newRow("no side has room: where it covers least of the main window, inside the screen")
        << QRect(0, 0, 800, 600) << QRect(0, 130, 483, 340) << QSize(762, 300) << QList<QRect>{} << QPoint(0, 300);
    QTest::newRow("a screen lower than the main window's top and the window: shifted up")
        << QRect(0, 0, 1280, 600) << QRect(100, 400, 483, 180) << QSize(292, 294) << QList<QRect>{}
        << QPoint(583 + gap, 600 - 294);
    QTest::newRow("larger than the screen: at its top-left corner")
        << QRect(0, 24, 640, 488) << QRect(79, 86, 483, 340) << QSize(900, 700) << QList<QRect>{} << QPoint(0, 24);
}

void PlacementTest::opensBesideTheMainWindow()
{
    QFETCH(QRect, area);
    QFETCH(QRect, main);
    QFETCH(QSize, outer);
    QFETCH(QList<QRect>, others);
    QFETCH(QPoint, expected);
    QCOMPARE(PlaceBeside(outer, main, area, others), expected);
}

void PlacementTest::aFrameIsKnownOnlyOnceItStandsRoundTheWindow()
{
    QVERIFY(FrameKnown(QMargins(1, 20, 1, 5)));  // openbox's, round the window
    QVERIFY(FrameKnown(QMargins(0, 24, 0, 0)));  // a title bar alone
    // Right and bottom are set while left and top are still 0, so a check for any non-zero margin
    // would not be enough.
    QVERIFY(!FrameKnown(QMargins(0, 0, 2, 25))); // its size told, its place not yet (seen under openbox)
    QVERIFY(!FrameKnown(QMargins()));            // none yet, or a manager that frames nothing
}

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
