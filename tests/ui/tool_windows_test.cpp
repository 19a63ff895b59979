// The tool windows on a 1920 x 1200 screen whose window manager frames
// them, at the program's font and at a 12 pt and a 14 pt desktop font:
// where each opens beside the main window, alone and after another, the
// title of a short message box, and the room round the Cartridge window's
// button captions.

#include "support/Controls.h"
#include "support/OffscreenScreen.h"
#include "support/UiTestApp.h"

#include "ui/qt/AppLook.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"
#include "ui/qt/WindowPlacement.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/CollectionWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/StringsWindow.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// 0 points is the program's own font.
QFont FontOf(int points)
{
    if (points == 0)
        return DesignedFont();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(points);
    return font;
}

// The desktop's font, as a platform theme sets it once the windows exist.
void UseFont(int points)
{
    QApplication::setFont(FontOf(points));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

enum class Tool { Strings, Collection, Cartridge, About };

QWidget& WindowOf(Tool tool)
{
    switch (tool) {
    case Tool::Strings: return uitest::Strings();
    case Tool::Collection: return uitest::Collection();
    case Tool::Cartridge: return uitest::Cartridge();
    case Tool::About: return uitest::About();
    }
    return uitest::About();
}

// As the user opens it: a search, Tool > Collection, Cartridge Info, About.
void Open(Tool tool)
{
    switch (tool) {
    case Tool::Strings: uitest::Strings().showEmpty(); break;
    case Tool::Collection: uitest::Main().showCollection(); break;
    case Tool::Cartridge: uitest::Main().showCartridgeInfo(); break;
    case Tool::About: uitest::Main().showAbout(); break;
    }
}

QString Where(const QWidget& window)
{
    const QRect r = window.frameGeometry();
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(window.windowTitle())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

} // namespace

class ToolWindowsTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { uitest::UseOffscreenScreen(1920, 1200); }

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void noneCoversTheMainWindow_data();
    void noneCoversTheMainWindow();
    void aShortMessageShowsItsWholeTitle_data();
    void aShortMessageShowsItsWholeTitle();
    void theCartridgeButtonsKeepTheirRoomAtALargerFont();

private:
    // A fresh program at that font, its main window centred and shown, as
    // at a start; nothing remembered from a window of an earlier one.
    void Start(int points);

    QTemporaryDir dir_;
};

void ToolWindowsTest::initTestCase() { QVERIFY(dir_.isValid()); }

void ToolWindowsTest::cleanup()
{
    uitest::StopProgram();
    UseFont(0);
}

void ToolWindowsTest::Start(int points)
{
    settings::RememberCartridgeWindowGeometry({});
    uitest::StartProgram();
    UseFont(points);
    uitest::Main().browseDirectory(PathFromQt(dir_.path())); // an empty folder for the Collection
    CentreOnScreen(&uitest::Main());
    uitest::Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Main()));
}

void ToolWindowsTest::noneCoversTheMainWindow_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QList<int>>("tools");
    const struct {
        const char* name;
        QList<int> tools;
    } orders[] = {
        {"the Strings window", {int(Tool::Strings)}},
        {"the Collection window", {int(Tool::Collection)}},
        {"the Cartridge window", {int(Tool::Cartridge)}},
        {"the About window", {int(Tool::About)}},
        {"the Strings window, then the Collection window", {int(Tool::Strings), int(Tool::Collection)}},
        {"the Collection window, then the Strings window", {int(Tool::Collection), int(Tool::Strings)}},
    };
    for (const int points : {0, 12, 14}) {
        for (const auto& order : orders) {
            const QString font = points == 0 ? QStringLiteral("program's font") : QStringLiteral("%1 pt").arg(points);
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(font, QString::fromLatin1(order.name))))
                << points << order.tools;
        }
    }
}

// Where the screen has room for both, a tool window opens beside the main
// window and covers none of it, nor a tool window opened before; the main
// window moves aside for it where it must, and every window stays whole on
// the screen.
void ToolWindowsTest::noneCoversTheMainWindow()
{
    QFETCH(int, points);
    QFETCH(QList<int>, tools);
    Start(points);
    const QRect area = uitest::Main().screen()->availableGeometry();
    QList<QWidget*> opened;
    for (const int tool : tools) {
        Open(static_cast<Tool>(tool));
        QWidget& window = WindowOf(static_cast<Tool>(tool));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        opened << &window;
    }
    const QRect main = uitest::Main().frameGeometry();
    QVERIFY2(area.contains(main), qPrintable(Where(uitest::Main())));
    for (const QWidget* window : opened) {
        QVERIFY2(area.contains(window->frameGeometry()), qPrintable(Where(*window)));
        QVERIFY2(!window->frameGeometry().intersects(main),
                 qPrintable(Where(*window) + QStringLiteral(", main ") + Where(uitest::Main())));
        for (const QWidget* other : opened) {
            if (other != window)
                QVERIFY2(!window->frameGeometry().intersects(other->frameGeometry()),
                         qPrintable(Where(*window) + QStringLiteral(" and ") + Where(*other)));
        }
    }
    // The Cartridge window keeps its width for its values; where it is
    // lower than its facts, they scroll.
    if (opened.contains(&uitest::Cartridge())) {
        auto* facts = uitest::Cartridge().findChild<QScrollArea*>();
        QVERIFY(facts);
        QCOMPARE(facts->horizontalScrollBar()->maximum(), 0);
        for (const QLineEdit* field : uitest::Cartridge().findChildren<QLineEdit*>())
            QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) <= field->contentsRect().width() - 8,
                     qPrintable(field->objectName()));
    }
}

void ToolWindowsTest::aShortMessageShowsItsWholeTitle_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("text");
    QTest::newRow("program's font") << 0 << QStringLiteral("No file is selected.");
    QTest::newRow("14 pt") << 14 << QStringLiteral("No file is selected.");
    QTest::newRow("a long text, wider than its title")
        << 0 << QStringLiteral("/a/rather/long/path/to/a/file/somewhere/GAME.z64: Access denied.");
}

// The window manager draws the title in a bold font of its own, with the
// window's icon and up to three buttons beside it, each about as wide as
// the bar is high: a short message's box leaves room for all of that (it
// showed "Ca...erk"); a long one keeps the width its text takes.
void ToolWindowsTest::aShortMessageShowsItsWholeTitle()
{
    QFETCH(int, points);
    QFETCH(QString, text);
    Start(points);
    int width = 0;
    int textWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        width = box->frameGeometry().width();
        textWidth = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->sizeHint().width();
        box->accept();
    });
    ShowModalMessage(&uitest::Main(), MessageKind::Error, ApplicationTitle(), text);
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const QFontMetrics metrics(title);
    const int needed = metrics.horizontalAdvance(ApplicationTitle()) + 4 * (metrics.height() + 8);
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("box %1, title needs %2").arg(width).arg(needed)));
    QVERIFY2(width >= textWidth, qPrintable(QStringLiteral("box %1, text %2").arg(width).arg(textWidth)));
}

// A style pads a caption by a few fixed pixels and gives a short one a
// least width: at a 12 or 14 pt font the captions filled their buttons to
// the edges. The room beside each caption grows with the font, at least as
// the font's height does, and the layout gives each button the width it
// asks for.
void ToolWindowsTest::theCartridgeButtonsKeepTheirRoomAtALargerFont()
{
    Start(0);
    QTemporaryDir dir;
    const QString image = uitest::WriteImage(dir, QStringLiteral("GAME.z64"), 1u << 20);
    uitest::Cartridge().showFile(PathFromQt(image));
    uitest::Cartridge().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&uitest::Cartridge()));
    const QList<QPushButton*> buttons = {cartridgewindow::copyAllButton(), cartridgewindow::fixCheckCodeButton(),
                                         cartridgewindow::renameToDatabaseNameButton()};
    const auto beside = [](const QPushButton* button) {
        const int caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        return (button->width() - caption) / 2.0;
    };
    QList<double> designed;
    for (const QPushButton* button : buttons)
        designed << beside(button);
    const int designedHeight = QFontMetrics(DesignedFont()).height();
    for (const int points : {12, 14}) {
        UseFont(points);
        QCoreApplication::processEvents();
        const double grown =
            static_cast<double>(cartridgewindow::copyAllButton()->fontMetrics().height()) / designedHeight;
        for (int i = 0; i < buttons.size(); ++i) {
            const QPushButton* button = buttons[i];
            QVERIFY2(beside(button) >= designed[i] * grown - 1,
                     qPrintable(QStringLiteral("%1 at %2 pt: %3 px beside the caption, %4 at the program's font")
                                    .arg(button->objectName())
                                    .arg(points)
                                    .arg(beside(button))
                                    .arg(designed[i])));
            QVERIFY2(button->width() >= button->sizeHint().width() && button->width() >= button->minimumWidth(),
                     qPrintable(button->objectName()));
        }
    }
}

QTEST_MAIN(ToolWindowsTest)
#include "tool_windows_test.moc"
