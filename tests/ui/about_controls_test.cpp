// The About window's two controls on their own: the scrolling credits box
// and the flat picture button.

#include "ui/widgets/ExplorerButton.h"
#include "ui/widgets/CreditsScroller.h"
#include "ui/qt/AppLook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVariant>

#include <memory>

namespace {

// Records the paint events a widget receives.
class PaintLog : public QObject {
public:
    // Qt drops the filter by itself when the log is destroyed, so a log on the stack may end
    // before the widget it watches.
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;
    int count = 0;
    void Clear()
    {
        painted = QRegion();
        count = 0;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++count;
        }
        // Returning false hands the event on, so the widget still paints; true would swallow the
        // paint event and spoil the pictures grabbed later.
        return false;
    }
};

// A credits box whose timer can be made to fail, as on a system that has no
// timer left.
class CreditsBoxWithoutTimer : public CreditsScroller {
public:
    using CreditsScroller::CreditsScroller;
    bool timerAvailable = true;

protected:
    bool startTickTimer() override { return timerAvailable && CreditsScroller::startTickTimer(); }
};

// A box as the About window has it: 140 x 57, a one-line border, white, three
// labels of differing heights placed in it the way a .ui file places them.
struct CreditsFixture {
    // The window owns the box, so the box needs no deletion of its own. This member has to stay
    // declared before the box, whose initialiser takes window.get().
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    CreditsBoxWithoutTimer* box = new CreditsBoxWithoutTimer(window.get());
    QList<QLabel*> labels;

    CreditsFixture()
    {
        window->resize(200, 100);
        box->setGeometry(8, 8, 140, 57);
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        box->setColor(Qt::white);
        box->setCompSpace(5);
        for (int k = 0; k < 3; ++k) {
            auto* label = new QLabel(QStringLiteral("Line %1").arg(k), box);
            label->setGeometry(8 + k, 500 + k, 80 + k, 12 + k);
            labels << label;
        }
    }
};

// Lays the credits out as StartCredits does but leaves the timer off, so
// that only the test's own ticks move anything while events are processed.
void StartWithoutTimer(CreditsBoxWithoutTimer* box)
{
    box->timerAvailable = false;
    try {
        box->startCredits();
    } catch (const TimerUnavailable&) {
    }
    box->timerAvailable = true;
}

bool IsGrey(QRgb pixel) { return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel); }

// A picture with a magenta background (its top-left pixel) and a red and a
// green square.
QPixmap TestPicture()
{
    // RGB32 carries no transparency, so a transparent pixel found later was made by the button
    // from the background colour.
    QImage image(18, 18, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    for (int y = 4; y < 10; ++y)
        for (int x = 2; x < 8; ++x) {
            // Red fills x 2 to 7 and y 4 to 9, green the same square moved by 8 and 4. Pixel (3,
            // 5), which the tests sample, is therefore red.
            image.setPixel(x, y, qRgb(255, 0, 0));
            image.setPixel(x + 8, y + 4, qRgb(0, 160, 0));
        }
    return QPixmap::fromImage(image);
}

// An "Ok" button of the About window's size with the test picture, in a
// window that is being shown.
ExplorerButton* ShowOkButton(QWidget& window)
{
    window.resize(200, 60);
    auto* button = new ExplorerButton(&window);
    button->setGeometry(10, 10, 154, 25);
    button->setText(QStringLiteral("Ok"));
    button->setBitmap(TestPicture());
    window.show();
    return button;
}

} // namespace

class AboutControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void boxStartsWithItsDefaults();
    void settersRepaintOnlyOnChange();
    void childrenMoveIntoTheClientAreaInOrder();
    void startShowsEveryChildAndLaysThemOutBelow();
    void aTickShiftsThePixelsAndRepaintsOnlyTheUncoveredStrip();
    void ticksMoveTheChildrenWhileHidden();
    void aStepAsLargeAsTheBoxMovesEveryChild();
    void theTimerTicksAtMostOnceEvery15Milliseconds();

    void pictureIsGreyUntilThePointerComesOver();
    void pictureAndCaptionAreCentredTogether();
    void pressedContentMovesOnePixelRightAndDown();
    void clickFiresOnReleaseOverTheButtonOnly();
    void theKeyboardReachesItByTabOnly();
};

void AboutControlsTest::initTestCase() { ApplyCartwerkLook(*qApp); }

// A box as code makes it, before a window's description sets it up: its
// timer stands still and it holds no credits. (What it starts with beyond
// that no one sees: the About window's description sets every property,
// and about_test checks what the window's box holds and how it ticks.)
void AboutControlsTest::boxStartsWithItsDefaults()
{
    CreditsScroller box;
    QVERIFY(!box.timerRunning());
    QVERIFY(box.credits().isEmpty());
    // Each published property takes what a .ui file sets, whatever the box
    // started with.
    const struct {
        const char* name;
        QVariant value;
    } published[] = {
        {"compSpace", box.compSpace() + 2},
        {"scrollStep", box.scrollStep() + 1},
        {"paused", !box.paused()},
        {"color", box.color() == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white)},
    };
    for (const auto& property : published) {
        QVERIFY2(box.setProperty(property.name, property.value), property.name);
        QCOMPARE(box.property(property.name), property.value);
    }
    // Without children StartCredits only starts the timer; ticks do nothing.
    box.startCredits();
    QVERIFY(box.timerRunning());
    box.tick();
}

void AboutControlsTest::settersRepaintOnlyOnChange()
{
    CreditsFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    PaintLog paints(f.box);
    auto paintsAfter = [&](auto&& change) {
        QCoreApplication::processEvents();
        paints.Clear();
        change();
        QCoreApplication::processEvents();
        return paints.count;
    };
    QCOMPARE(paintsAfter([&] { f.box->setCompSpace(5); }), 0);
    QCOMPARE(paintsAfter([&] { f.box->setScrollStep(1); }), 0);
    QCOMPARE(paintsAfter([&] { f.box->setPaused(false); }), 0);
    const int before = f.labels[0]->y();
    QVERIFY(paintsAfter([&] { f.box->setCompSpace(9); }) > 0);
    QVERIFY(paintsAfter([&] { f.box->setScrollStep(3); }) > 0);
    QVERIFY(paintsAfter([&] { f.box->setPaused(true); }) > 0);
    QCOMPARE(f.labels[0]->y(), before); // no setter moves a child
}

void AboutControlsTest::childrenMoveIntoTheClientAreaInOrder()
{
    CreditsFixture f;
    QCOMPARE(f.box->credits(), (QList<QWidget*>{f.labels[0], f.labels[1], f.labels[2]}));
    QCOMPARE(f.box->clientArea()->geometry(), QRect(1, 1, 138, 55));
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(f.labels[k]->parentWidget(), f.box->clientArea());
        QCOMPARE(f.labels[k]->geometry(), QRect(8 + k, 500 + k, 80 + k, 12 + k));
    }
    // A child added later joins at the end, on the next turn of the loop.
    auto* late = new QLabel(QStringLiteral("late"), f.box);
    QTRY_COMPARE(late->parentWidget(), f.box->clientArea());
    QCOMPARE(f.box->credits().last(), late);
    // A thicker border leaves a smaller client area.
    f.box->setLineWidth(3);
    QCOMPARE(f.box->clientArea()->geometry(), QRect(3, 3, 134, 51));
}

void AboutControlsTest::startShowsEveryChildAndLaysThemOutBelow()
{
    CreditsFixture f;
    f.labels[1]->hide();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(!f.labels[1]->isVisible());
    f.box->startCredits();
    QCOMPARE(f.labels[0]->y(), 57);
    QCOMPARE(f.labels[1]->y(), 57 + 12 + 5);
    QCOMPARE(f.labels[2]->y(), 57 + 12 + 5 + 13 + 5);
    for (QLabel* label : f.labels)
        QVERIFY(label->isVisible());
    QCOMPARE(f.labels[2]->property("Tag").toInt(), 1);
    QCOMPARE(f.labels[0]->property("Tag").toInt(), 0);
}

void AboutControlsTest::aTickShiftsThePixelsAndRepaintsOnlyTheUncoveredStrip()
{
    CreditsFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    StartWithoutTimer(f.box);
    for (int n = 0; n < 30; ++n) // bring the first line into view
        f.box->tick();
    QCoreApplication::processEvents();
    const QImage before = f.window->grab().toImage();

    PaintLog paints(f.box->clientArea());
    PaintLog border(f.box);
    f.box->tick();
    QCoreApplication::processEvents();
    const QRect client = f.box->clientArea()->rect();
    QCOMPARE(paints.painted, QRegion(0, client.height() - 1, client.width(), 1));
    QCOMPARE(border.count, 0);

    // The picture moved up by one pixel, and the border is whole.
    const QImage after = f.window->grab().toImage();
    const QRect inside = f.box->clientArea()->geometry().translated(f.box->pos());
    for (int y = inside.top(); y < inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            QCOMPARE(after.pixel(x, y), before.pixel(x, y + 1));
    const QRect outer = f.box->geometry();
    for (int x = outer.left(); x <= outer.right(); ++x) {
        QCOMPARE(after.pixel(x, outer.top()), qRgb(0, 0, 0));
        QCOMPARE(after.pixel(x, outer.bottom()), qRgb(0, 0, 0));
    }
}

void AboutControlsTest::ticksMoveTheChildrenWhileHidden()
{
    CreditsFixture f;
    f.box->startCredits();
    QVERIFY(!f.box->isVisible());
    for (int n = 0; n < 10; ++n)
        f.box->tick();
    QCOMPARE(f.labels[0]->y(), 47);
    QCOMPARE(f.labels[2]->y(), 57 + 12 + 5 + 13 + 5 - 10);
}

void AboutControlsTest::aStepAsLargeAsTheBoxMovesEveryChild()
{
    CreditsFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.box->startCredits();
    f.box->setScrollStep(60);
    f.box->tick();
    QCOMPARE(f.labels[0]->y(), -3);
    QCOMPARE(f.labels[1]->y(), 74 - 60);
    f.box->tick(); // all three wrap, each below the one placed before
    QCOMPARE(f.labels[0]->y(), -28 + 14 + 57);
    QCOMPARE(f.labels[1]->y(), 43 + 12 + 5);
    QCOMPARE(f.labels[2]->y(), 60 + 13 + 5);
}

void AboutControlsTest::theTimerTicksAtMostOnceEvery15Milliseconds()
{
    CreditsFixture f;
    f.box->startCredits();
    const int start = f.labels[0]->y();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(300);
    const qint64 elapsed = clock.elapsed();
    const int ticks = start - f.labels[0]->y(); // no wrap this early
    QVERIFY2(ticks <= elapsed / 15 + 1, qPrintable(QString::number(ticks)));
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
}

void AboutControlsTest::pictureIsGreyUntilThePointerComesOver()
{
    QWidget window;
    ExplorerButton* button = ShowOkButton(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The derived pictures: magenta cut out everywhere, grey copies of the rest.
    const QImage colour = button->colourPicture().toImage();
    const QImage grey = button->greyPicture().toImage();
    QCOMPARE(qAlpha(colour.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(colour.pixel(17, 17)), 0);
    QCOMPARE(colour.pixel(3, 5), qRgb(255, 0, 0));
    QCOMPARE(grey.pixel(3, 5), qRgb(qGray(255, 0, 0), qGray(255, 0, 0), qGray(255, 0, 0)));
    QCOMPARE(qAlpha(grey.pixel(0, 0)), 0);

    const QPoint red = button->pictureOffset() + QPoint(3, 5);
    QTest::mouseMove(&window, QPoint(195, 55));
    QVERIFY(!button->showsColour());
    QVERIFY(IsGrey(button->grab().toImage().pixel(red)));
    QCOMPARE(button->grab().toImage().pixel(button->pictureOffset()), button->grab().toImage().pixel(0, 0));

    QTest::mouseMove(button, button->rect().center());
    QTRY_VERIFY(button->showsColour());
    QCOMPARE(button->grab().toImage().pixel(red), qRgb(255, 0, 0));

    QTest::mouseMove(&window, QPoint(195, 55));
    QTRY_VERIFY(!button->showsColour());
    QVERIFY(IsGrey(button->grab().toImage().pixel(red)));
}

void AboutControlsTest::pictureAndCaptionAreCentredTogether()
{
    ExplorerButton button;
    button.resize(154, 25);
    button.setText(QStringLiteral("About Him >>"));
    button.setBitmap(TestPicture());
    const int caption = button.fontMetrics().horizontalAdvance(button.text());
    const int content = 18 + ExplorerButton::Spacing + caption;
    QCOMPARE(button.pictureOffset(), QPoint((154 - content) / 2, (25 - 18) / 2));
}

void AboutControlsTest::pressedContentMovesOnePixelRightAndDown()
{
    QWidget window;
    ExplorerButton* button = ShowOkButton(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(button, button->rect().center());
    QTRY_VERIFY(button->showsColour());
    const QImage up = button->grab().toImage();
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(button->isDown());
    const QImage down = button->grab().toImage();
    QVERIFY(up != down);
    for (int y = 0; y < up.height() - 1; ++y)
        for (int x = 0; x < up.width() - 1; ++x)
            QCOMPARE(down.pixel(x + 1, y + 1), up.pixel(x, y));
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
}

void AboutControlsTest::clickFiresOnReleaseOverTheButtonOnly()
{
    QWidget window;
    window.resize(200, 60);
    auto* button = new ExplorerButton(&window);
    button->setGeometry(10, 10, 154, 25);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 0);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(button, QPoint(170, 40));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(170, 40));
    QCOMPARE(clicks.count(), 1);

    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);
}

// No accelerator and no focus by a click, as the mouse finds it; Tab
// brings the focus, which its frame then shows, and Space (on its release),
// Enter and Return click it.
void AboutControlsTest::theKeyboardReachesItByTabOnly()
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    before->setGeometry(10, 40, 100, 20);
    auto* button = new ExplorerButton(&window);
    button->setGeometry(10, 10, 154, 25);
    button->setText(QStringLiteral("&Ok"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    before->setFocus(Qt::MouseFocusReason);
    const QImage unfocused = button->grab().toImage();

    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!button->hasFocus());

    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(button->hasFocus());
    QVERIFY(button->grab().toImage() != unfocused); // the focus frame
    QTest::keyPress(button, Qt::Key_Space);
    QCOMPARE(clicks.count(), 1);
    QTest::keyRelease(button, Qt::Key_Space);
    QCOMPARE(clicks.count(), 2);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter);
    QCOMPARE(clicks.count(), 4);
    QTest::keyClick(button, Qt::Key_A); // goes past it
    QCOMPARE(clicks.count(), 4);
}

// Supplies main with the QApplication that widgets need. The moc output is included after it
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(AboutControlsTest)
#include "about_controls_test.moc"
