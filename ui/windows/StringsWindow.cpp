#include "ui/windows/strbox.h"

#include "ui/qt/DesignedLayout.h"
#include "ui/qt/ScreenMeasures.h"
#include "ui/qt/WindowKeys.h"
#include "ui/widgets/StringListModel.h"
#include "ui_strbox.h"

namespace {

// The client area as designed, at the program's font.
constexpr QSize DesignedClientSize(290, 273);

} // namespace

TStringBox::TStringBox(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , ui_(std::make_unique<Ui::TStringBox>())
{
    ReportAsWindowToAssistiveTools("TStringBox");
    ui_->setupUi(this);
    CloseOnEscape(this);
    model_ = new TStringListModel(lines_, this);
    ui_->ListBox1->setModel(model_);
    layout_ = new TDesignedLayout(*this);
    connect(layout_, &TDesignedLayout::Fitted, this, [this] {
        setFixedSize(layout_->Size(DesignedClientSize));
        ui_->ListBox1->SetRowHeight(layout_->Y(LineHeight));
    });
    layout_->Fit();
}

TStringBox::~TStringBox() = default;

void TStringBox::ShowEmpty()
{
    lines_.Clear();
    model_->Reset();
    ui_->ListBox1->doItemsLayout(); // the scroll bar of a former search goes now
    if (!placement_.Placed()) {
        // Made first, so that platforms that know the frame once the window
        // exists place it for its real outer size at once.
        create();
        placement_.Shown(this);
    }
    // Brought to the front but not made active, so the keyboard stays with
    // the main window; made active, it would be raised again whenever the
    // window system got to it, over a message box the search shows meanwhile.
    show();
    raise();
    Paint();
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
