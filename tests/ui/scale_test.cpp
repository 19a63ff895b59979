// The windows at QT_SCALE_FACTOR=2 on a 1920 x 1200 screen whose window
// manager frames them: 960 x 600 of the program's pixels, lower than the
// Cartridge window's facts.

#include "support/Controls.h"
#include "support/OffscreenScreen.h"
#include "support/UiTestApp.h"

#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui/qt/WindowPlacement.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/MainWindow.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class ScaleTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { uitest::UseOffscreenScreen(1920, 1200, "2"); }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void theCartridgeWindowFitsTheScreenAndItsFactsScroll();
};

void ScaleTest::initTestCase()
{
    settings::RememberCartridgeWindowGeometry({});
    uitest::StartProgram();
    CentreOnScreen(&uitest::Main());
    uitest::Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Main()));
    QCOMPARE(uitest::Main().screen()->geometry().size(), QSize(960, 600));
}

void ScaleTest::cleanupTestCase()
{
    uitest::StopProgram();
    settings::RememberCartridgeWindowGeometry({});
}

// It was 1208 screen pixels high, its Copy All below the screen's edge: it
// fits the screen, its status line and Copy All stay in view, and the facts
// above them scroll, by the wheel or as the focus moves through them.
void ScaleTest::theCartridgeWindowFitsTheScreenAndItsFactsScroll()
{
    QTemporaryDir dir;
    const QString image = uitest::WriteImage(dir, QStringLiteral("GAME.z64"), 1u << 20);
    CartridgeWindow& window = uitest::Cartridge();
    window.showFile(PathFromQt(image));
    uitest::Main().showCartridgeInfo();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QRect area = window.screen()->availableGeometry();
    QVERIFY2(area.contains(window.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(window.frameGeometry().x())
                                                                   .arg(window.frameGeometry().y())
                                                                   .arg(window.frameGeometry().width())
                                                                   .arg(window.frameGeometry().height())));
    for (const QWidget* shown :
         {static_cast<QWidget*>(cartridgewindow::copyAllButton()), static_cast<QWidget*>(cartridgewindow::status())}) {
        QVERIFY(shown->isVisible());
        const QRect there(shown->mapTo(&window, QPoint(0, 0)), shown->size());
        QVERIFY2(window.rect().contains(there), qPrintable(shown->objectName()));
    }

    auto* facts = window.findChild<QScrollArea*>();
    QVERIFY(facts);
    QScrollBar* bar = facts->verticalScrollBar();
    QVERIFY(bar->isVisible() && bar->maximum() > 0);
    QCOMPARE(facts->horizontalScrollBar()->maximum(), 0); // never across
    // At the top the last row of the facts is out of view, scrolled to the
    // end it shows; Shift+Tab back to the first field shows that again.
    const auto inView = [facts](const QWidget* control) {
        return facts->viewport()->rect().contains(
            QRect(control->mapTo(facts->viewport(), QPoint(0, 0)), control->size()));
    };
    QCOMPARE(bar->value(), 0);
    QVERIFY(!inView(cartridgewindow::renameToDatabaseNameButton()));
    bar->setValue(bar->maximum());
    QVERIFY(inView(cartridgewindow::renameToDatabaseNameButton()));
    cartridgewindow::title()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(cartridgewindow::title(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cartridgewindow::byteOrder()));
    QVERIFY(inView(cartridgewindow::byteOrder()));
}

QTEST_MAIN(ScaleTest)
#include "scale_test.moc"
