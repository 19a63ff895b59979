#include "ui/windows/strbox.h"

#include "ui/qt/ScreenMeasures.h"
#include "ui/widgets/StringListModel.h"
#include "ui_strbox.h"

TStringBox::TStringBox(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::TStringBox>())
{
    ReportAsWindowToAssistiveTools("TStringBox");
    ui_->setupUi(this);
    setFixedSize(290, 273);
    model_ = new TStringListModel(lines_, this);
    ui_->ListBox1->setModel(model_);
    ui_->ListBox1->SetRowHeight(LineHeight);
}

TStringBox::~TStringBox() = default;

void TStringBox::ShowEmpty()
{
    lines_.Clear();
    model_->Reset();
    ui_->ListBox1->doItemsLayout(); // the scroll bar of a former search goes now
    if (!centring_.Placed()) {
        // Made before it is shown, so that platforms that know the frame
        // once the window exists centre it at once.
        create();
        CentreOnScreen(this);
        show();
        centring_.Shown(this);
    }
    // Brought to the front but not made active, so the keyboard stays with
    // the main window; made active, it would be raised again whenever the
    // window system got to it, over a message box the search shows meanwhile.
    show();
    raise();
    Paint();
}

bool TStringBox::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    centring_.FrameMayBeKnown(this);
    return handled;
}

void TStringBox::CatchUpIfDue()
{
    linesSinceCheck_ = 0;
    if (!sincePaint_.isValid() || sincePaint_.nsecsElapsed() >= std::chrono::nanoseconds(FrameInterval).count())
        CatchUp();
}

void TStringBox::CatchUp()
{
    if (model_->Publish())
        ui_->ListBox1->doItemsLayout(); // the scroll bar now, not on a later event
    Paint();
}

void TStringBox::Paint()
{
    ui_->ListBox1->repaint();
    linesSinceCheck_ = 0;
    sincePaint_.start();
}
