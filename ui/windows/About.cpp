#include "ui/windows/About.h"

#include "ui/qt/DesignedLayout.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/ScreenMeasures.h"
#include "ui/qt/WindowKeys.h"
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
    QFont font = rule->font();
    font.setLetterSpacing(QFont::PercentageSpacing, 100); // untightened, to measure
    const QWidget* panel = rule->parentWidget();
    const int room = panel->contentsRect().right() + 1 - rule->x();
    const qreal width = QFontMetricsF(font).horizontalAdvance(rule->text());
    if (width > room && !rule->text().isEmpty())
        font.setLetterSpacing(QFont::AbsoluteSpacing, (room - width) / static_cast<qreal>(rule->text().size()) - 0.01);
    rule->setFont(font);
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
    CloseOnEscape(this);
    ui_->Label3->setText(tr("Version %1").arg(QStringLiteral(CARTWERK_VERSION)));
    layout_ = new TDesignedLayout(*this);
    layout_->LeaveInside(ui_->ScrollingCreditsBox1); // the credits scroll; FitToLayout sets their lefts
    layout_->Unmeasured(ui_->Label6);                // drawn to the width of its panel
    connect(layout_, &TDesignedLayout::Fitted, this, &TAboutBox::FitToLayout);
    layout_->Fit();
    connect(&placement_, &TFirstShowPlacement::Framed, this, &TAboutBox::MeetOuterWidth);
    connect(ui_->ExplorerButton1, &TExplorerButton::clicked, this, &TAboutBox::ExplorerButton1Click);
    connect(ui_->ExplorerButton2, &TExplorerButton::clicked, this, &TAboutBox::ExplorerButton2Click);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::FitToLayout()
{
    // Text labels size themselves to their text, at least one line high, so
    // the credits keep their designed spacing; the pictures keep their frames.
    const int lineHeight = layout_->Y(LineHeight);
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->pixmap().isNull()) {
            label->adjustSize();
            label->resize(label->width(), std::max(label->height(), lineHeight));
        }
    }
    // The scrolling sets the credits' tops; their lefts follow the layout.
    for (QWidget* credit : ui_->ScrollingCreditsBox1->Credits())
        credit->move(layout_->Place(credit).left(), credit->y());
    FitRuleIntoPanel(ui_->Label6);
    if (outerWidth_ == 0)
        setFixedSize(layout_->Size({DesignedClientWidth, DesignedClientHeight})); // not yet shown
    else
        SetOuterWidth(outerWidth_);
}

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
    KeepOnScreen(this); // the left edge stays, unless the wide window would leave the screen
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
    placement_.Shown(this);
}

void TAboutBox::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        placement_.Hidden();
}

int TAboutBox::FrameWidthEstimate()
{
    const int now = frameGeometry().width() - geometry().width();
    if (now > 0)
        knownFrameWidth_ = now;
    if (knownFrameWidth_ > 0)
        return knownFrameWidth_;
    const QMargins guess = placement_.Frame(this); // the main window's, until the own is known
    return guess.left() + guess.right();
}

void TAboutBox::SetOuterWidth(int designedWidth)
{
    outerWidth_ = designedWidth;
    frameWidthUsed_ = FrameWidthEstimate();
    setFixedSize(layout_->X(designedWidth) - frameWidthUsed_, layout_->Y(DesignedClientHeight));
}

void TAboutBox::MeetOuterWidth()
{
    if (outerWidth_ != 0 && FrameWidthEstimate() != frameWidthUsed_)
        SetOuterWidth(outerWidth_);
}


