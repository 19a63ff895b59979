// The About window, driven through the real AboutWindow and the main window's
// menu handler. Credits ticks are driven directly by the tests.

#include "support/ModalCatcher.h"
#include "support/Controls.h"
#include "support/LayoutChecks.h"
#include "support/UiTestApp.h"

#include "core/credits/Credits.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/MainWindow.h"

#include <QAbstractButton>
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

core::CreditsBox settings(const CreditsScroller* box)
{
    return {box->height(), box->compSpace(), box->scrollStep(), box->paused()};
}

// The layout StartCredits must give the box's children as they stand now.
std::vector<core::CreditsChild> FreshLayout(CreditsScroller* box)
{
    auto expected = Mirror(box->credits());
    core::StartCredits(expected, settings(box));
    return expected;
}

void CompareWithCredits(CreditsScroller* box, const std::vector<core::CreditsChild>& expected)
{
    const QList<QWidget*> credits = box->credits();
    QCOMPARE(credits.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const QWidget* child = credits[static_cast<qsizetype>(k)];
        QCOMPARE(child->y(), expected[k].top);
        QCOMPARE(child->property("Tag").toInt(), expected[k].tag);
    }
}

// An About window whose credits find no timer, as on a system out of them.
class AboutBoxWithoutTimers : public AboutWindow {
public:
    bool timersAvailable = true;

protected:
    void startScrollingCredits() override
    {
        if (!timersAvailable)
            throw TimerUnavailable();
        AboutWindow::startScrollingCredits();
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
    uitest::Main().showAbout();
    const auto shown = Mirror(aboutwindow::credits()->credits());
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
    void controlsFitAndShowTheirTexts_data() { uitest::FontRows(); }
    void controlsFitAndShowTheirTexts();
    void creditsAreTheTenChildrenInScrollingOrder();
    void creditsStayReadableOnADarkPalette();
    void picturesHaveTheirSizesAndColours();
    void firstShowingIsNarrowBesideTheMainWindowAndStartsTheCredits();
    void aboutHimWidensOnceAndKeepsTheLeftEdge();
    void aboutWhileShownChangesNothing();
    void okHidesTheCreditsGoOnAndAboutComesBackNarrowWhereItWas();
    void ticksMoveTheRealChildrenAsTheCoreSays();
    void timerFailureIsReportedAndTheWindowShowsAtItsPreviousWidth();
    void timerFailureAtTheFirstShowingKeepsTheDesignedWidth();
};

void AboutTest::initTestCase() { QVERIFY(uitest::StartProgramShown()); }

void AboutTest::cleanupTestCase() { uitest::StopProgram(); }

void AboutTest::createdHiddenAsAToolWindowWithoutCloseBox()
{
    QVERIFY(!uitest::About().isVisible());
    QCOMPARE(uitest::About().windowTitle(), QStringLiteral("About"));
    const Qt::WindowFlags flags = uitest::About().windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint})
        QVERIFY(!flags.testFlag(button));
    QCOMPARE(uitest::About().size(), QSize(377, 267));
    QCOMPARE(uitest::About().minimumSize(), uitest::About().maximumSize());

    // Assistive tools see a window named "About" with two named buttons.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&uitest::About());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("About"));
    for (ExplorerButton* button : {aboutwindow::membersButton(), aboutwindow::okButton()}) {
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(item->role(), QAccessible::Button);
        QCOMPARE(item->text(QAccessible::Name), button->text());
    }
    QVERIFY(!aboutwindow::credits()->timerRunning());
}

// Narrow and wide, the whole window at every font, the font coming while it
// is shown: nothing sticks out, overlaps or is clipped, and the credits fit
// their box. At the designed font the window and the three panels a user
// sees have their designed places; with a larger one the window grows, and
// the widths follow the font and the switch. The texts are the program's
// own; the bevels and bold captions are as made.
void AboutTest::controlsFitAndShowTheirTexts()
{
    AboutWindow about; // the program's own window keeps its first showing for later
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const uitest::RowFont font;
    const int narrow = about.frameGeometry().width();
    about.showMemberPanel();
    const int wide = about.frameGeometry().width();
    // The rule of hyphens runs through the lower part of the headings' line,
    // and the two buttons share their one-pixel border.
    const uitest::DesignedOverlaps designed = {
        {QStringLiteral("memberHeading"), QStringLiteral("memberRule")},
        {QStringLiteral("jobHeading"), QStringLiteral("memberRule")},
        {QStringLiteral("membersButton"), QStringLiteral("okButton")},
    };
    QCOMPARE(uitest::LayoutFaults(about, designed).join(QLatin1Char('\n')), QString());
    const auto* panel1 = testkit::FindControl<QFrame>(about, "leftPanel");
    const auto* panel3 = testkit::FindControl<QFrame>(about, "memberPanel");
    const auto* panel4 = testkit::FindControl<QFrame>(about, "buttonPanel");
    QVERIFY(panel3->geometry().right() < about.width()); // wide shows the member panel
    QVERIFY(panel1->geometry().right() < narrow);        // narrow shows the left column
    auto* box = testkit::FindControl<CreditsScroller>(about, "credits");
    for (const QWidget* credit : box->credits())
        QVERIFY2(credit->x() + credit->width() <= box->clientArea()->width(), qPrintable(credit->objectName()));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    if (font.Designed()) {
        QCOMPARE(narrow, 179);
        QCOMPARE(wide, 383);
        QCOMPARE(about.height(), 267);
        QCOMPARE(panel1->geometry(), QRect(8, 8, 156, 193));   // the left column
        QCOMPARE(panel3->geometry(), QRect(176, 8, 193, 249)); // the member panel
        QCOMPARE(panel4->geometry(), QRect(8, 207, 156, 51));  // the two buttons
    } else {
        QVERIFY2(narrow > 179 && wide > 383 && about.height() > 267,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(narrow).arg(wide).arg(about.height())));
    }

    const struct {
        QWidget* control;
        QString text;
    } texts[] = {
        {aboutwindow::programName(), QStringLiteral("Cartwerk")},
        {aboutwindow::versionLabel(), QStringLiteral("Version 0.2")},
        {aboutwindow::crewLabel(), QStringLiteral("by Quorbel and the crew")},
        {aboutwindow::membersButton(), QStringLiteral("About Him >>")},
        {aboutwindow::okButton(), QStringLiteral("Ok")},
        {aboutwindow::memberHeading(), QStringLiteral("Member: ")},
        {aboutwindow::jobHeading(), QStringLiteral("Job:")},
        {aboutwindow::memberRule(), QString(59, QLatin1Char('-'))},
        {aboutwindow::homepageHeading(), QStringLiteral("Homepage:")},
        {aboutwindow::homepageLink(), QStringLiteral("https://cartwerk.example.org/")},
        {aboutwindow::emailHeading(), QStringLiteral("eMail:")},
        {aboutwindow::emailLink(), QStringLiteral("crew@cartwerk.example.org")},
    };
    for (const auto& row : texts) {
        const auto* label = qobject_cast<const QLabel*>(row.control);
        QCOMPARE(label ? label->text() : static_cast<const QAbstractButton*>(row.control)->text(), row.text);
    }
    // The eight crew lines: a name and a job side by side, 16 pixels apart.
    const QList<QLabel*> names = {aboutwindow::codeMember(),          aboutwindow::headerMember(),
                                  aboutwindow::graphicsMember(),      aboutwindow::swappingMember(),
                                  aboutwindow::parserMember(),        aboutwindow::testingMember(),
                                  aboutwindow::documentationMember(), aboutwindow::supportMember()};
    const QList<QLabel*> jobs = {aboutwindow::codeJob(),          aboutwindow::headerJob(), aboutwindow::graphicsJob(),
                                 aboutwindow::swappingJob(),      aboutwindow::parserJob(), aboutwindow::testingJob(),
                                 aboutwindow::documentationJob(), aboutwindow::supportJob()};
    for (qsizetype k = 0; k < names.size(); ++k) {
        QVERIFY(!names[k]->text().isEmpty() && !jobs[k]->text().isEmpty());
        QCOMPARE(jobs[k]->y(), names[k]->y());
        // 16 pixels apart at the designed font, evenly (to the pixel) at another.
        const int step = k > 0 ? names[k]->y() - names[k - 1]->y() : 0;
        if (k > 0 && font.Designed())
            QCOMPARE(step, 16);
        else if (k > 0)
            QVERIFY(qAbs(step - (names[1]->y() - names[0]->y())) <= 1);
    }

    // Bevels: lowered for the column and the button panel, raised twice round
    // the logo, raised inside lowered round the member panel, one line round
    // the credits.
    const struct {
        QFrame* frame;
        QFrame::Shape shape;
        QFrame::Shadow shadow;
        int width;
    } bevels[] = {
        {aboutwindow::leftPanel(), QFrame::Panel, QFrame::Sunken, 1},
        {aboutwindow::buttonPanel(), QFrame::Panel, QFrame::Sunken, 1},
        {aboutwindow::logoFrame(), QFrame::Panel, QFrame::Raised, 2},
        {aboutwindow::memberPanel(), QFrame::Box, QFrame::Sunken, 2},
        {aboutwindow::credits(), QFrame::Box, QFrame::Plain, 1},
    };
    for (const auto& bevel : bevels) {
        QCOMPARE(bevel.frame->frameShape(), bevel.shape);
        QCOMPARE(bevel.frame->frameShadow(), bevel.shadow);
        QCOMPARE(bevel.frame->frameWidth(), bevel.width);
    }
    const QList<QLabel*> bold = {aboutwindow::programName(), aboutwindow::memberHeading(), aboutwindow::jobHeading(),
                                 aboutwindow::homepageHeading(), aboutwindow::emailHeading()};
    for (QLabel* label : uitest::About().findChildren<QLabel*>())
        QCOMPARE(label->font().bold(), bold.contains(label));
}

void AboutTest::creditsAreTheTenChildrenInScrollingOrder()
{
    CreditsScroller* box = aboutwindow::credits();
    QCOMPARE(box->compSpace(), 5);
    QCOMPARE(box->scrollStep(), 1);
    QCOMPARE(box->paused(), false);
    QCOMPARE(box->color(), QColor(Qt::white));

    const QList<QWidget*> credits = box->credits();
    QStringList names;
    for (const QWidget* child : credits) {
        names << child->objectName();
        QCOMPARE(child->x(), 8);
    }
    QCOMPARE(names.join(QLatin1Char(' ')),
             QStringLiteral("useLine riskLine upperRule compiledLine lowerRule greetsLine "
                            "tinkerersLine deserveLine endLine creditsPicture"));
    const QString hyphens(35, QLatin1Char('-'));
    const QStringList texts = {QStringLiteral("This program is for use"),
                               QStringLiteral("at Ur own risk !"),
                               hyphens,
                               QStringLiteral("Compiled: 02.03.1997"),
                               hyphens,
                               QStringLiteral("Greets fly out to :"),
                               QStringLiteral("all cartridge tinkerers"),
                               QStringLiteral("and to all who deserve"),
                               QStringLiteral("it !")};
    for (int k = 0; k < 9; ++k) {
        QCOMPARE(static_cast<QLabel*>(credits[k])->text(), texts[k]);
        QVERIFY2(credits[k]->x() + credits[k]->width() <= box->clientArea()->width(), qPrintable(texts[k]));
    }
    QCOMPARE(credits[9]->size(), QSize(121, 145));
    QCOMPARE(aboutwindow::creditsPicture()->pixmap().size(), QSize(120, 140));
}

// The credits box stays white on a dark desktop palette, and its lines
// dark on it; the rest of the window takes the desktop's colours.
void AboutTest::creditsStayReadableOnADarkPalette()
{
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    QApplication::setPalette(dark);
    AboutWindow about; // made under the desktop's palette, as a platform theme sets it at start-up
    CreditsScroller* box = testkit::FindControl<CreditsScroller>(about, "credits");
    const QColor background = box->color();
    QStringList unreadable;
    for (QWidget* credit : box->credits()) {
        const QColor text = credit->palette().color(credit->foregroundRole());
        if (qAbs(text.lightness() - background.lightness()) < 128)
            unreadable << credit->objectName() + QStringLiteral(" ") + text.name();
    }
    const QColor label = testkit::FindControl<QLabel>(about, "crewLabel")->palette().color(QPalette::WindowText);
    QApplication::setPalette(before);
    QCOMPARE(background, QColor(Qt::white));
    QCOMPARE(unreadable.join(QLatin1Char(',')), QString());
    QCOMPARE(label, QColor(0xee, 0xee, 0xee));
}

void AboutTest::picturesHaveTheirSizesAndColours()
{
    const QImage logo(QStringLiteral(":/about/images/logo.png"));
    QCOMPARE(logo.size(), QSize(136, 55));
    QCOMPARE(logo.format(), QImage::Format_Indexed8);
    QCOMPARE(logo.colorCount(), 256);
    QCOMPARE(aboutwindow::logo()->pixmap().size(), QSize(136, 55));

    const QImage credits(QStringLiteral(":/about/images/credits.png"));
    QCOMPARE(credits.size(), QSize(120, 140));
    QVERIFY(credits.colorCount() == 0 && !credits.hasAlphaChannel()); // true colour

    for (const char* name : {":/about/images/book.png", ":/about/images/check.png"}) {
        const QImage small(QString::fromLatin1(name));
        QCOMPARE(small.size(), QSize(18, 18));
        QCOMPARE(small.format(), QImage::Format_Indexed8); // read from 4 bits a pixel
        QVERIFY(small.colorCount() <= 16);
    }
    for (ExplorerButton* button : {aboutwindow::membersButton(), aboutwindow::okButton()}) {
        QCOMPARE(button->bitmap().size(), QSize(18, 18));
        QCOMPARE(qAlpha(button->colourPicture().toImage().pixel(0, 0)), 0);
        QVERIFY(button->focusPolicy() == Qt::TabFocus); // reached by Tab, never by a click
        QVERIFY(button->shortcut().isEmpty());
    }
}

void AboutTest::firstShowingIsNarrowBesideTheMainWindowAndStartsTheCredits()
{
    CreditsScroller* box = aboutwindow::credits();
    const auto expected = FreshLayout(box);
    const auto shown = ClickAbout();
    QVERIFY(uitest::About().isVisible());
    QCOMPARE(uitest::About().frameGeometry().width(), 179);
    // The screen has room on the right of the main window.
    const QRect main = uitest::Main().frameGeometry();
    const QRect about = uitest::About().frameGeometry();
    QVERIFY(!about.intersects(main));
    QCOMPARE(about.top(), main.top());
    QVERIFY(uitest::About().screen()->availableGeometry().contains(about));
    QCOMPARE(Tops(shown), Tops(expected));
    QCOMPARE(Tags(shown), Tags(expected));
    QCOMPARE(shown.front().top, box->height()); // just below the visible area
    QVERIFY(box->timerRunning());
    QCOMPARE(box->interval(), 1);
    QCOMPARE(box->tickPeriod(), 15);
}

void AboutTest::aboutHimWidensOnceAndKeepsTheLeftEdge()
{
    // Opened beside the main window near the screen's right edge: wide, it
    // moves left as far as it must to stay on the screen, and no further.
    const QRect area = uitest::About().screen()->availableGeometry();
    const QRect narrow = uitest::About().frameGeometry();
    QTest::mouseClick(aboutwindow::membersButton(), Qt::LeftButton);
    const QRect wide = uitest::About().frameGeometry();
    QCOMPARE(wide.width(), 383);
    QCOMPARE(wide.top(), narrow.top());
    QCOMPARE(wide.left(), std::min(narrow.left(), area.right() + 1 - 383));

    // Where the screen has room, the left edge stays.
    uitest::About().hide();
    uitest::About().move(40, 30);
    uitest::Main().showAbout();
    QCOMPARE(uitest::About().frameGeometry().width(), 179);
    QTest::mouseClick(aboutwindow::membersButton(), Qt::LeftButton);
    QCOMPARE(uitest::About().frameGeometry().width(), 383);
    QTest::mouseClick(aboutwindow::membersButton(), Qt::LeftButton);
    QCOMPARE(uitest::About().frameGeometry().width(), 383);
    QCOMPARE(uitest::About().frameGeometry().left(), 40);
    QVERIFY(uitest::About().isVisible());
    QVERIFY(aboutwindow::memberPanel()->geometry().right() < uitest::About().width());
}

void AboutTest::aboutWhileShownChangesNothing()
{
    CreditsScroller* box = aboutwindow::credits();
    for (int n = 0; n < 50; ++n)
        box->tick();
    const auto before = Mirror(box->credits());
    const QRect frame = uitest::About().frameGeometry();
    uitest::Main().showAbout();
    QCOMPARE(uitest::About().frameGeometry(), frame);
    QVERIFY(uitest::About().isVisible());
    CompareWithCredits(box, before);
    QVERIFY(box->timerRunning());
}

void AboutTest::okHidesTheCreditsGoOnAndAboutComesBackNarrowWhereItWas()
{
    CreditsScroller* box = aboutwindow::credits();
    uitest::About().move(40, 30);
    QTest::mouseClick(aboutwindow::okButton(), Qt::LeftButton);
    QVERIFY(!uitest::About().isVisible());

    // The real timer keeps ticking while the window is hidden.
    const int top = box->credits().first()->y();
    QTRY_VERIFY(box->credits().first()->y() != top);
    QVERIFY(box->timerRunning());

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
    CreditsScroller* box = aboutwindow::credits();
    box->startCredits();
    const QList<QWidget*> credits = box->credits();
    std::vector<QRect> places;
    for (const QWidget* child : credits)
        places.push_back(child->geometry());
    auto expected = Mirror(credits);

    // More than one period, so that every child wraps at least once.
    int period = box->height() + box->compSpace() * (static_cast<int>(credits.size()) - 1);
    for (const QWidget* child : credits)
        period += child->height();
    for (int n = 0; n < period + 100; ++n) {
        box->tick();
        core::CreditsTick(expected, settings(box));
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const QWidget* child = credits[static_cast<qsizetype>(k)];
            QCOMPARE(child->y(), expected[k].top);
            QCOMPARE(child->property("Tag").toInt(), expected[k].tag);
            QCOMPARE(child->x(), places[k].x());
            QCOMPARE(child->size(), places[k].size());
        }
    }

    box->setPaused(true);
    const auto paused = Mirror(credits);
    for (int n = 0; n < 20; ++n)
        box->tick();
    CompareWithCredits(box, paused);
    box->setPaused(false);
}

void AboutTest::timerFailureIsReportedAndTheWindowShowsAtItsPreviousWidth()
{
    AboutBoxWithoutTimers about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    about.showMemberPanel();
    about.dismiss();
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
    about.dismiss();
    about.show();
    QVERIFY(testkit::FindControl<CreditsScroller>(about, "credits")->timerRunning());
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
    QCOMPARE(fresh.size(), QSize(377, 267)); // the whole client area, as laid out
    QCOMPARE(fresh.frameGeometry().topLeft(), CentredFor(fresh.frameGeometry().size()));
    QVERIFY(!testkit::FindControl<CreditsScroller>(fresh, "credits")->timerRunning());
}

QTEST_MAIN(AboutTest)
#include "about_test.moc"
