#include "ui/windows/AboutWindow.h"

#include "ui/qt/DesignedLayout.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/ScreenMeasures.h"
#include "ui/qt/WindowKeys.h"
#include "cartwerk_version.h"
#include "ui_AboutWindow.h"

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
static void LoadAboutPictures() { Q_INIT_RESOURCE(about); }

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::AboutWindow>())
{
    LoadAboutPictures();
    ReportAsWindowToAssistiveTools("AboutWindow");
    ui_->setupUi(this);
    CloseOnEscape(this);
    ui_->versionLabel->setText(tr("Version %1").arg(QStringLiteral(CARTWERK_VERSION)));
    layout_ = new DesignedLayout(*this);
    layout_->LeaveInside(ui_->credits);   // the credits scroll; FitToLayout sets their lefts
    layout_->Unmeasured(ui_->memberRule); // drawn to the width of its panel
    connect(layout_, &DesignedLayout::Fitted, this, &AboutWindow::fitToLayout);
    layout_->Fit();
    connect(&placement_, &FirstShowPlacement::Framed, this, &AboutWindow::meetOuterWidth);
    connect(ui_->membersButton, &ExplorerButton::clicked, this, &AboutWindow::showMemberPanel);
    connect(ui_->okButton, &ExplorerButton::clicked, this, &AboutWindow::dismiss);
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::fitToLayout()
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
    for (QWidget* credit : ui_->credits->credits())
        credit->move(layout_->Place(credit).left(), credit->y());
    FitRuleIntoPanel(ui_->memberRule);
    if (outerWidth_ == 0)
        setFixedSize(layout_->Size({DesignedClientWidth, DesignedClientHeight})); // not yet shown
    else
        setOuterWidth(outerWidth_);
}

void AboutWindow::restartNarrow()
{
    RunGuarded(this, [this] {
        startScrollingCredits();
        setOuterWidth(NarrowWidth);
    });
}

void AboutWindow::startScrollingCredits() { ui_->credits->startCredits(); }

void AboutWindow::showMemberPanel()
{
    setOuterWidth(WideWidth);
    KeepOnScreen(this); // the left edge stays, unless the wide window would leave the screen
}

void AboutWindow::dismiss() { hide(); }

void AboutWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    restartNarrow();
    placement_.Shown(this);
}

void AboutWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        placement_.Hidden();
}

int AboutWindow::frameWidthEstimate()
{
    const int now = frameGeometry().width() - geometry().width();
    if (now > 0)
        knownFrameWidth_ = now;
    if (knownFrameWidth_ > 0)
        return knownFrameWidth_;
    const QMargins guess = placement_.Frame(this); // the main window's, until the own is known
    return guess.left() + guess.right();
}

void AboutWindow::setOuterWidth(int designedWidth)
{
    outerWidth_ = designedWidth;
    frameWidthUsed_ = frameWidthEstimate();
    setFixedSize(layout_->X(designedWidth) - frameWidthUsed_, layout_->Y(DesignedClientHeight));
}

void AboutWindow::meetOuterWidth()
{
    if (outerWidth_ != 0 && frameWidthEstimate() != frameWidthUsed_)
        setOuterWidth(outerWidth_);
}
