// The About window, driven through the real TAboutBox and the main window's
// menu handler. Credits ticks are driven directly by the tests.

#include "support/ModalCatcher.h"
#include "support/Controls.h"
#include "support/UiTestApp.h"

#include "core/Credits.h"
#include "ui/About.h"
#include "ui/Main.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <algorithm>

#include <vector>

namespace {

std::vector<core::CreditsChild> Mirror(const QList<QWidget*>& credits)
{
    std::vector<core::CreditsChild> rectangles;
    for (const QWidget* child : credits)
        rectangles.push_back({child->y(), child->height(), child->property("Tag").toInt()});
    return rectangles;
}

std::vector<int> Tops(const std::vector<core::CreditsChild>& children)
{
    std::vector<int> tops;
    for (const core::CreditsChild& c : children)
        tops.push_back(c.top);
    return tops;
}

std::vector<int> Tags(const std::vector<core::CreditsChild>& children)
{
    std::vector<int> tags;
    for (const core::CreditsChild& c : children)
        tags.push_back(c.tag);
    return tags;
}

core::CreditsBox Settings(const TScrollingCreditsBox* box)
{
    return {box->height(), box->CompSpace(), box->ScrollStep(), box->Paused()};
}

// The layout StartCredits must give the box's children as they stand now.
std::vector<core::CreditsChild> FreshLayout(TScrollingCreditsBox* box)
{
    auto expected = Mirror(box->Credits());
    core::StartCredits(expected, Settings(box));
    return expected;
}

void CompareWithCredits(TScrollingCreditsBox* box, const std::vector<core::CreditsChild>& expected)
{
    const QList<QWidget*> credits = box->Credits();
    QCOMPARE(credits.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const QWidget* child = credits[static_cast<qsizetype>(k)];
        QCOMPARE(child->y(), expected[k].top);
        QCOMPARE(child->property("Tag").toInt(), expected[k].tag);
    }
}

// An About window whose credits find no timer, as on a system out of them.
class AboutBoxWithoutTimers : public TAboutBox {
public:
    bool timersAvailable = true;

protected:
    void StartScrollingCredits() override
    {
        if (!timersAvailable)
            throw TimerUnavailable();
        TAboutBox::StartScrollingCredits();
    }
};

QPoint CentredFor(QSize outer)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.x() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.y() + std::max(0, (screen.height() - outer.height()) / 2)};
}

// "&About..." and the credits as the showing left them, before any tick.
std::vector<core::CreditsChild> ClickAbout()
{
    uitest::Main().About1Click();
    const auto shown = Mirror(aboutbox::ScrollingCreditsBox1()->Credits());
    if (!QTest::qWaitForWindowExposed(&uitest::About()))
        qWarning("the About window was not exposed");
    return shown;
}

} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // In this order: the first showing must come first.
    void createdHiddenAsAToolWindowWithoutCloseBox();
    void controlsStandWhereTheyBelong_data();
    void controlsStandWhereTheyBelong();
    void creditsAreTheTenChildrenInScrollingOrder();
    void picturesHaveTheirSizesAndColours();
    void firstShowingIsNarrowCentredAndStartsTheCredits();
    void aboutHimWidensOnceAndKeepsTheLeftEdge();
    void aboutWhileShownChangesNothing();
    void okHidesTheCreditsGoOnAndAboutComesBackNarrowWhereItWas();
    void ticksMoveTheRealChildrenAsTheCoreSays();
    void timerFailureIsReportedAndTheWindowShowsAtItsPreviousWidth();
    void timerFailureAtTheFirstShowingKeepsTheDesignedWidth();
};

void AboutTest::initTestCase()
{
    QVERIFY(uitest::StartProgramShown());
}

void AboutTest::cleanupTestCase()
{
    uitest::StopProgram();
}

void AboutTest::createdHiddenAsAToolWindowWithoutCloseBox()
{
    QVERIFY(!uitest::About().isVisible());
    QCOMPARE(uitest::About().windowTitle(), QStringLiteral("About"));
    const Qt::WindowFlags flags = uitest::About().windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        QVERIFY(!flags.testFlag(button));
    QCOMPARE(uitest::About().size(), QSize(377, 267));
    QCOMPARE(uitest::About().minimumSize(), uitest::About().maximumSize());

    // Assistive tools see a window named "About" with two named buttons.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&uitest::About());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("About"));
    for (TExplorerButton* button : {aboutbox::ExplorerButton1(), aboutbox::ExplorerButton2()}) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(item->role(), QAccessible::Button);
        QCOMPARE(item->text(QAccessible::Name), button->text());
    }
    QVERIFY(!aboutbox::ScrollingCreditsBox1()->TimerRunning());
}

void AboutTest::controlsStandWhereTheyBelong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place"); // width or height -1: sized to the text
    QTest::addColumn<QString>("text");

    auto row = [](const char* name, const char* parent, QRect place, const QString& text = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << place << text;
    };
    row("Panel1", "TAboutBox", {8, 8, 156, 193});
    row("Panel2", "Panel1", {8, 8, 140, 59});
    row("Image1", "Panel2", {2, 2, 136, 55});
    row("Label1", "Panel1", {23, 75, -1, -1}, QStringLiteral("Cartwerk"));
    row("Label3", "Panel1", {48, 91, -1, -1}, QStringLiteral("Version 0.2"));
    row("Label2", "Panel1", {19, 107, -1, -1}, QStringLiteral("by Quorbel and the crew"));
    row("ScrollingCreditsBox1", "Panel1", {8, 128, 140, 57});
    row("Panel3", "TAboutBox", {176, 8, 193, 249});
    row("Panel4", "TAboutBox", {8, 207, 156, 51});
    row("ExplorerButton1", "Panel4", {1, 1, 154, 25}, QStringLiteral("About Him >>"));
    row("ExplorerButton2", "Panel4", {1, 25, 154, 25}, QStringLiteral("Ok"));
    row("Label4", "Panel3", {8, 8, -1, -1}, QStringLiteral("Member: "));
    row("Label5", "Panel3", {80, 8, -1, -1}, QStringLiteral("Job:"));
    row("Label6", "Panel3", {8, 18, -1, -1}, QString(59, QLatin1Char('-')));
    const char* names[] = {"Label7", "Label8", "Label9", "Label11", "Label12", "Label13", "Label14", "Label15"};
    const char* roles[] = {"Label16", "Label17", "Label18", "Label19", "Label20", "Label21", "Label22", "Label23"};
    for (int k = 0; k < 8; ++k) {
        row(names[k], "Panel3", {8, 32 + 16 * k, -1, -1});
        row(roles[k], "Panel3", {80, 32 + 16 * k, -1, -1});
    }
    row("Label24", "Panel3", {8, 168, -1, -1}, QStringLiteral("Homepage:"));
    row("Label25", "Panel3", {8, 184, -1, -1}, QStringLiteral("https://cartwerk.example.org/"));
    row("Label26", "Panel3", {8, 208, -1, -1}, QStringLiteral("eMail:"));
    row("Label27", "Panel3", {8, 224, -1, -1}, QStringLiteral("crew@cartwerk.example.org"));
}

void AboutTest::controlsStandWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    auto* control = uitest::About().findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->pos(), place.topLeft());
    if (place.width() >= 0) {
        QCOMPARE(control->size(), place.size());
    } else {
        // Sized to its text, one 13-pixel line at least, and whole inside
        // its panel's bevel.
        QCOMPARE(control->width(), control->sizeHint().width());
        QCOMPARE(control->height(), std::max(13, control->sizeHint().height()));
        QVERIFY2(control->parentWidget()->contentsRect().contains(control->geometry()), qPrintable(name));
        QVERIFY(!static_cast<QLabel*>(control)->text().isEmpty());
    }
    if (!text.isEmpty()) {
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(static_cast<QAbstractButton*>(control)->text(), text);
    }

    // Bevels: lowered for the column and the button panel, raised twice round
    // the logo, raised inside lowered round the member panel, one line round
    // the credits.
    struct Bevel { const char* name; QFrame::Shape shape; QFrame::Shadow shadow; int width; };
    const Bevel bevels[] = {
        {"Panel1", QFrame::Panel, QFrame::Sunken, 1}, {"Panel4", QFrame::Panel, QFrame::Sunken, 1},
        {"Panel2", QFrame::Panel, QFrame::Raised, 2}, {"Panel3", QFrame::Box, QFrame::Sunken, 2},
        {"ScrollingCreditsBox1", QFrame::Box, QFrame::Plain, 1},
    };
    for (const Bevel& bevel : bevels) {
        if (name != QLatin1String(bevel.name))
            continue;
        auto* frame = static_cast<QFrame*>(control);
        QCOMPARE(frame->frameShape(), bevel.shape);
        QCOMPARE(frame->frameShadow(), bevel.shadow);
        QCOMPARE(frame->frameWidth(), bevel.width);
    }
    const QStringList bold = {QStringLiteral("Label1"), QStringLiteral("Label4"), QStringLiteral("Label5"),
                              QStringLiteral("Label24"), QStringLiteral("Label26")};
    if (qobject_cast<QLabel*>(control))
        QCOMPARE(control->font().bold(), bold.contains(name));
}

void AboutTest::creditsAreTheTenChildrenInScrollingOrder()
{
    TScrollingCreditsBox* box = aboutbox::ScrollingCreditsBox1();
    QCOMPARE(box->CompSpace(), 5);
    QCOMPARE(box->ScrollStep(), 1);
    QCOMPARE(box->Paused(), false);
    QCOMPARE(box->Color(), QColor(Qt::white));

    const QList<QWidget*> credits = box->Credits();
    QStringList names;
    for (const QWidget* child : credits) {
        names << child->objectName();
        QCOMPARE(child->x(), 8);
    }
    QCOMPARE(names.join(QLatin1Char(' ')),
             QStringLiteral("ScrollText1 ScrollText2 ScrollText3 ScrollText4 ScrollText5 ScrollText6 "
                            "Label10 Label28 Label29 Image2"));
    const QString hyphens(35, QLatin1Char('-'));
    const QStringList texts = {QStringLiteral("This program is for use"), QStringLiteral("at Ur own risk !"), hyphens,
                               QStringLiteral("Compiled: 02.03.1997"), hyphens, QStringLiteral("Greets fly out to :"),
                               QStringLiteral("all cartridge tinkerers"), QStringLiteral("and to all who deserve"),
                               QStringLiteral("it !")};
    for (int k = 0; k < 9; ++k) {
        QCOMPARE(static_cast<QLabel*>(credits[k])->text(), texts[k]);
        QVERIFY2(credits[k]->x() + credits[k]->width() <= box->ClientArea()->width(), qPrintable(texts[k]));
    }
    QCOMPARE(credits[9]->size(), QSize(121, 145));
    QCOMPARE(aboutbox::Image2()->pixmap().size(), QSize(120, 140));
}

void AboutTest::picturesHaveTheirSizesAndColours()
{
    const QImage logo(QStringLiteral(":/about/images/logo.png"));
    QCOMPARE(logo.size(), QSize(136, 55));
    QCOMPARE(logo.format(), QImage::Format_Indexed8);
    QCOMPARE(logo.colorCount(), 256);
    QCOMPARE(aboutbox::Image1()->pixmap().size(), QSize(136, 55));

    const QImage credits(QStringLiteral(":/about/images/credits.png"));
    QCOMPARE(credits.size(), QSize(120, 140));
    QVERIFY(credits.colorCount() == 0 && !credits.hasAlphaChannel()); // true colour

    for (const char* name : {":/about/images/book.png", ":/about/images/check.png"}) {
        const QImage small(QString::fromLatin1(name));
        QCOMPARE(small.size(), QSize(18, 18));
        QCOMPARE(small.format(), QImage::Format_Indexed8); // read from 4 bits a pixel
        QVERIFY(small.colorCount() <= 16);
    }
    for (TExplorerButton* button : {aboutbox::ExplorerButton1(), aboutbox::ExplorerButton2()}) {
        QCOMPARE(button->Bitmap().size(), QSize(18, 18));
        QCOMPARE(qAlpha(button->ColourPicture().toImage().pixel(0, 0)), 0);
        QVERIFY(button->focusPolicy() == Qt::NoFocus);
        QVERIFY(button->shortcut().isEmpty());
    }
}

void AboutTest::firstShowingIsNarrowCentredAndStartsTheCredits()
{
    TScrollingCreditsBox* box = aboutbox::ScrollingCreditsBox1();
    const auto expected = FreshLayout(box);
    const auto shown = ClickAbout();
    QVERIFY(uitest::About().isVisible());
    QCOMPARE(uitest::About().frameGeometry().width(), 179);
    QCOMPARE(uitest::About().frameGeometry().topLeft(), CentredFor(uitest::About().frameGeometry().size()));
    QCOMPARE(Tops(shown), Tops(expected));
    QCOMPARE(Tags(shown), Tags(expected));
    QCOMPARE(shown.front().top, box->height()); // just below the visible area
    QVERIFY(box->TimerRunning());
    QCOMPARE(box->Interval(), 1);
    QCOMPARE(box->TickPeriod(), 15);
}

void AboutTest::aboutHimWidensOnceAndKeepsTheLeftEdge()
{
    const int left = uitest::About().frameGeometry().left();
    QTest::mouseClick(aboutbox::ExplorerButton1(), Qt::LeftButton);
    QCOMPARE(uitest::About().frameGeometry().width(), 383);
    QTest::mouseClick(aboutbox::ExplorerButton1(), Qt::LeftButton);
    QCOMPARE(uitest::About().frameGeometry().width(), 383);
    QCOMPARE(uitest::About().frameGeometry().left(), left);
    QVERIFY(uitest::About().isVisible());
    QVERIFY(aboutbox::Panel3()->geometry().right() < uitest::About().width());
}

void AboutTest::aboutWhileShownChangesNothing()
{
    TScrollingCreditsBox* box = aboutbox::ScrollingCreditsBox1();
    for (int n = 0; n < 50; ++n)
        box->CreditsTick();
    const auto before = Mirror(box->Credits());
    const QRect frame = uitest::About().frameGeometry();
    uitest::Main().About1Click();
    QCOMPARE(uitest::About().frameGeometry(), frame);
    QVERIFY(uitest::About().isVisible());
    CompareWithCredits(box, before);
    QVERIFY(box->TimerRunning());
}

void AboutTest::okHidesTheCreditsGoOnAndAboutComesBackNarrowWhereItWas()
{
    TScrollingCreditsBox* box = aboutbox::ScrollingCreditsBox1();
    uitest::About().move(40, 30);
    QTest::mouseClick(aboutbox::ExplorerButton2(), Qt::LeftButton);
    QVERIFY(!uitest::About().isVisible());

    // The real timer keeps ticking while the window is hidden.
    const int top = box->Credits().first()->y();
    QTRY_VERIFY(box->Credits().first()->y() != top);
    QVERIFY(box->TimerRunning());

    const auto expected = FreshLayout(box);
    const auto shown = ClickAbout();
    QCOMPARE(uitest::About().frameGeometry().width(), 179);
    QCOMPARE(uitest::About().frameGeometry().topLeft(), QPoint(40, 30));
    QCOMPARE(Tops(shown), Tops(expected));
    std::vector<int> onlyLast(shown.size(), 0);
    onlyLast.back() = 1;
    QCOMPARE(Tags(shown), onlyLast);
}

void AboutTest::ticksMoveTheRealChildrenAsTheCoreSays()
{
    TScrollingCreditsBox* box = aboutbox::ScrollingCreditsBox1();
    box->StartCredits();
    const QList<QWidget*> credits = box->Credits();
    std::vector<QRect> places;
    for (const QWidget* child : credits)
        places.push_back(child->geometry());
    auto expected = Mirror(credits);

    // More than one period, so that every child wraps at least once.
    int period = box->height() + box->CompSpace() * (static_cast<int>(credits.size()) - 1);
    for (const QWidget* child : credits)
        period += child->height();
    for (int n = 0; n < period + 100; ++n) {
        box->CreditsTick();
        core::CreditsTick(expected, Settings(box));
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const QWidget* child = credits[static_cast<qsizetype>(k)];
            QCOMPARE(child->y(), expected[k].top);
            QCOMPARE(child->property("Tag").toInt(), expected[k].tag);
            QCOMPARE(child->x(), places[k].x());
            QCOMPARE(child->size(), places[k].size());
        }
    }

    box->SetPaused(true);
    const auto paused = Mirror(credits);
    for (int n = 0; n < 20; ++n)
        box->CreditsTick();
    CompareWithCredits(box, paused);
    box->SetPaused(false);
}

void AboutTest::timerFailureIsReportedAndTheWindowShowsAtItsPreviousWidth()
{
    AboutBoxWithoutTimers about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    about.ExplorerButton1Click();
    about.ExplorerButton2Click();
    about.timersAvailable = false;
    ModalCatcher boxes;
    about.show();
    about.timersAvailable = true;
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Boxes().first().objectName, QStringLiteral("ErrorReport"));
    QCOMPARE(boxes.Boxes().first().title, QStringLiteral("Cartwerk"));
    QCOMPARE(boxes.Boxes().first().text, QStringLiteral("Not enough timers available"));
    QCOMPARE(boxes.Boxes().first().icon, static_cast<int>(QMessageBox::Critical));
    QVERIFY(about.isVisible());
    QCOMPARE(about.frameGeometry().width(), 383);

    // The next showing starts the credits again.
    about.ExplorerButton2Click();
    about.show();
    QVERIFY(testkit::FindControl<TScrollingCreditsBox>(about, "ScrollingCreditsBox1")->TimerRunning());
    QCOMPARE(about.frameGeometry().width(), 179);
}

void AboutTest::timerFailureAtTheFirstShowingKeepsTheDesignedWidth()
{
    AboutBoxWithoutTimers fresh;
    fresh.timersAvailable = false;
    ModalCatcher boxes;
    fresh.show();
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(fresh.isVisible());
    QCOMPARE(fresh.size(), QSize(377, 267)); // the designed client area
    QCOMPARE(fresh.frameGeometry().topLeft(), CentredFor(fresh.frameGeometry().size()));
    QVERIFY(!testkit::FindControl<TScrollingCreditsBox>(fresh, "ScrollingCreditsBox1")->TimerRunning());
}

QTEST_MAIN(AboutTest)
#include "about_test.moc"
