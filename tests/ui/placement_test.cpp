// Where a tool window opens beside the main window, for screens and windows
// of every shape (the real windows open so in the window tests).

#include "ui/qt/BesidePlacement.h"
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
    QTest::addColumn<QSize>("least");
    QTest::addColumn<QList<QRect>>("others");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<QPoint>("mainAfter");

    const QRect screen(0, 0, 1280, 1024);
    const QRect centred(399, 342, 483, 360); // the main window, as it opens
    const int gap = WindowGap;
    const auto fixed = [](QSize size) { return size; };
    QTest::newRow("room on the right: there, level with its top")
        << screen << centred << QSize(292, 294) << fixed(QSize(292, 294)) << QList<QRect>{}
        << QRect(882 + gap, 342, 292, 294) << centred.topLeft();
    QTest::newRow("the right too narrow: the left")
        << screen << QRect(800, 342, 483, 360) << QSize(292, 294) << fixed(QSize(292, 294)) << QList<QRect>{}
        << QRect(800 - gap - 292, 342, 292, 294) << QPoint(800, 342);
    QTest::newRow("another window on the right: the left")
        << screen << centred << QSize(181, 288) << fixed(QSize(181, 288)) << QList<QRect>{QRect(890, 342, 292, 294)}
        << QRect(399 - gap - 181, 342, 181, 288) << centred.topLeft();
    QTest::newRow("both sides taken, the right free below the other")
        << screen << centred << QSize(181, 288) << fixed(QSize(181, 288))
        << QList<QRect>{QRect(890, 342, 292, 294), QRect(0, 0, 391, 1024)}
        << QRect(882 + gap, 342 + 294 + gap, 181, 288) << centred.topLeft();
    QTest::newRow("neither side wide enough: below, level with its left")
        << screen << centred << QSize(762, 300) << fixed(QSize(762, 300)) << QList<QRect>{}
        << QRect(399, 702 + gap, 762, 300) << centred.topLeft();
    QTest::newRow("only above has room") << screen << QRect(259, 600, 762, 360) << QSize(762, 300)
                                         << fixed(QSize(762, 300)) << QList<QRect>{}
                                         << QRect(259, 600 - gap - 300, 762, 300) << QPoint(259, 600);
    QTest::newRow("a screen lower than the main window's top and the window: shifted up")
        << QRect(0, 0, 1280, 600) << QRect(100, 400, 483, 180) << QSize(292, 294) << fixed(QSize(292, 294))
        << QList<QRect>{} << QRect(583 + gap, 600 - 294, 292, 294) << QPoint(100, 400);

    // A larger desktop font: the main window and the Strings window (of
    // fixed size) side by side fit the screen only once the main window
    // leaves its centre, by as little as it must; the right comes first.
    const QRect centredLarge(452, 340, 1016, 520);
    QTest::newRow("no side has room: the main window makes room")
        << QRect(0, 0, 1920, 1200) << centredLarge << QSize(612, 560) << fixed(QSize(612, 560)) << QList<QRect>{}
        << QRect(1920 - 612, 340, 612, 560) << QPoint(1920 - 612 - gap - 1016, 340);
    // The Collection window at the program's font: a few pixels too tall for
    // the room above; the main window goes down those pixels, the shortest way.
    QTest::newRow("the main window moves the shortest way")
        << QRect(0, 0, 1920, 1200) << QRect(718, 450, 484, 380) << QSize(1292, 464) << QSize(500, 200) << QList<QRect>{}
        << QRect(1920 - 1292, 0, 1292, 464) << QPoint(718, 464 + gap);
    // Too large for the screen beside the main window wherever that stands:
    // a resizable window takes the largest room on one side, the main window
    // moved off as far as it goes.
    QTest::newRow("no room even so: a resizable window takes the largest room")
        << QRect(0, 0, 1920, 1200) << centredLarge << QSize(1728, 722) << QSize(500, 200) << QList<QRect>{}
        << QRect(1920 - 1728, 520 + gap, 1728, 1200 - 520 - gap) << QPoint(452, 0);
    QTest::newRow("the largest room covers another window: the next largest")
        << QRect(0, 0, 1920, 1200) << centredLarge << QSize(1728, 722) << QSize(500, 200)
        << QList<QRect>{QRect(0, 900, 300, 300)} << QRect(1920 - 1728, 0, 1728, 1200 - 520 - gap)
        << QPoint(452, 1200 - 520);
    QTest::newRow("no room even so, and smaller than it can be: where it covers least of the main window")
        << QRect(0, 0, 1920, 1200) << centredLarge << QSize(1728, 722) << QSize(1000, 700) << QList<QRect>{}
        << QRect(1920 - 1728, 1200 - 722, 1728, 722) << centredLarge.topLeft();
    QTest::newRow("no side has room and the main window cannot make it: where it covers least of the main window")
        << QRect(0, 0, 800, 600) << QRect(0, 130, 483, 340) << QSize(762, 300) << fixed(QSize(762, 300))
        << QList<QRect>{} << QRect(0, 300, 762, 300) << QPoint(0, 130);
    QTest::newRow("larger than the screen: at its top-left corner")
        << QRect(0, 24, 640, 488) << QRect(79, 86, 483, 340) << QSize(900, 700) << fixed(QSize(900, 700))
        << QList<QRect>{} << QRect(0, 24, 900, 700) << QPoint(79, 86);
}

void PlacementTest::opensBesideTheMainWindow()
{
    QFETCH(QRect, area);
    QFETCH(QRect, main);
    QFETCH(QSize, outer);
    QFETCH(QSize, least);
    QFETCH(QList<QRect>, others);
    QFETCH(QRect, expected);
    QFETCH(QPoint, mainAfter);
    const BesidePlace place = PlaceBeside(outer, least, main, area, others);
    QCOMPARE(place.window, expected);
    QCOMPARE(place.main, mainAfter);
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
