#include "ui/About.h"

#include <algorithm>

#include "ui/ErrorReport.h"
#include "ui/WindowPlacement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QLabel>
#include <QShowEvent>

TAboutBox* AboutBox = nullptr;

namespace {

// The member panel's rule is a run of hyphens meant to span the panel. In a
// font whose hyphen is wider than the layout was made for, the run is drawn a
// little tighter, so that it ends inside the panel's bevel.
void FitRuleIntoPanel(QLabel* rule)
{
    const QWidget* panel = rule->parentWidget();
    const int room = panel->contentsRect().right() + 1 - rule->x();
    const qreal width = QFontMetricsF(rule->font()).horizontalAdvance(rule->text());
    if (width <= room || rule->text().isEmpty())
        return;
    QFont tighter = rule->font();
    tighter.setLetterSpacing(QFont::AbsoluteSpacing, (room - width) / rule->text().size() - 0.01);
    rule->setFont(tighter);
    rule->resize(rule->sizeHint().width(), rule->height());
}

// Assistive tools see the About window as a window of its own, like the
// main window, rather than as a plain area.
QAccessibleInterface* AboutBoxAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TAboutBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

// The pictures are compiled into the static ui library; this keeps the
// linker from dropping them.
static void LoadAboutPictures()
{
    Q_INIT_RESOURCE(about);
}

TAboutBox::TAboutBox(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    LoadAboutPictures();
    static const bool accessibleAsWindow = (QAccessible::installFactory(AboutBoxAccessible), true);
    Q_UNUSED(accessibleAsWindow);
    setupUi(this);
    setFixedSize(DesignedClientWidth, DesignedClientHeight);
    // Text labels size themselves to their text, at least one 13-pixel line
    // high, so the credits keep their designed spacing; the pictures keep
    // their frames.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->pixmap().isNull()) {
            label->adjustSize();
            label->resize(label->width(), std::max(label->height(), 13));
        }
    }
    FitRuleIntoPanel(Label6);
    connect(ExplorerButton1, &TExplorerButton::clicked, this, &TAboutBox::ExplorerButton1Click);
    connect(ExplorerButton2, &TExplorerButton::clicked, this, &TAboutBox::ExplorerButton2Click);
}

void TAboutBox::FormShow()
{
    RunGuarded([this] {
        ScrollingCreditsBox1->StartCredits();
        SetOuterWidth(NarrowWidth);
    });
}

void TAboutBox::ExplorerButton1Click()
{
    SetOuterWidth(WideWidth);
}

void TAboutBox::ExplorerButton2Click()
{
    hide();
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    if (!shownBefore_) {
        shownBefore_ = true;
        CentreOnScreen(this);
        centrePending_ = FrameWidthEstimate() == 0;
    }
}

void TAboutBox::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        centrePending_ = false;
}

int TAboutBox::FrameWidthEstimate()
{
    const int now = frameGeometry().width() - geometry().width();
    if (now > 0)
        knownFrameWidth_ = now;
    return knownFrameWidth_;
}

void TAboutBox::SetOuterWidth(int width)
{
    outerWidth_ = width;
    frameWidthUsed_ = FrameWidthEstimate();
    setFixedSize(width - frameWidthUsed_, DesignedClientHeight);
}

void TAboutBox::MeetOuterWidth()
{
    const int frame = FrameWidthEstimate();
    if (frame == frameWidthUsed_)
        return;
    frameWidthUsed_ = frame;
    if (outerWidth_ != 0)
        setFixedSize(outerWidth_ - frame, DesignedClientHeight);
    if (centrePending_) {
        centrePending_ = false;
        CentreOnScreen(this);
    }
}

bool TAboutBox::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (isVisible())
            MeetOuterWidth();
        break;
    default:
        break;
    }
    return handled;
}
