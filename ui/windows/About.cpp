#include "ui/windows/About.h"

#include "ui/qt/ErrorReport.h"
#include "ui/qt/ScreenMeasures.h"
#include "cartwerk_version.h"
#include "ui_About.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QShowEvent>

#include <algorithm>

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
    tighter.setLetterSpacing(QFont::AbsoluteSpacing, (room - width) / static_cast<qreal>(rule->text().size()) - 0.01);
    rule->setFont(tighter);
    rule->resize(rule->sizeHint().width(), rule->height());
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
    , ui_(std::make_unique<Ui::TAboutBox>())
{
    LoadAboutPictures();
    ReportAsWindowToAssistiveTools("TAboutBox");
    ui_->setupUi(this);
    ui_->Label3->setText(QStringLiteral("Version " CARTWERK_VERSION));
    setFixedSize(DesignedClientWidth, DesignedClientHeight);
    // Text labels size themselves to their text, at least one line high, so
    // the credits keep their designed spacing; the pictures keep their frames.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->pixmap().isNull()) {
            label->adjustSize();
            label->resize(label->width(), std::max(label->height(), LineHeight));
        }
    }
    FitRuleIntoPanel(ui_->Label6);
    connect(ui_->ExplorerButton1, &TExplorerButton::clicked, this, &TAboutBox::ExplorerButton1Click);
    connect(ui_->ExplorerButton2, &TExplorerButton::clicked, this, &TAboutBox::ExplorerButton2Click);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::FormShow()
{
    RunGuarded(this, [this] {
        StartScrollingCredits();
        SetOuterWidth(NarrowWidth);
    });
}

void TAboutBox::StartScrollingCredits()
{
    ui_->ScrollingCreditsBox1->StartCredits();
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
    centring_.Shown(this);
}

void TAboutBox::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        centring_.Hidden();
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
        if (isVisible()) {
            MeetOuterWidth();
            centring_.FrameMayBeKnown(this);
        }
        break;
    default:
        break;
    }
    return handled;
}
