#include "ui/windows/StringsWindow.h"

#include "ui/qt/DesignedLayout.h"
#include "ui/qt/ScreenMeasures.h"
#include "ui/qt/WindowKeys.h"
#include "ui/widgets/StringListModel.h"
#include "ui_StringsWindow.h"

namespace {

// The client area as designed, at the program's font.
constexpr QSize DesignedClientSize(290, 273);

} // namespace

StringsWindow::StringsWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::StringsWindow>())
{
    ReportAsWindowToAssistiveTools("StringsWindow");
    ui_->setupUi(this);
    CloseOnEscape(this);
    model_ = new StringListModel(lines_, this);
    ui_->linesView->setModel(model_);
    layout_ = new DesignedLayout(*this);
    connect(layout_, &DesignedLayout::Fitted, this, [this] {
        setFixedSize(layout_->Size(DesignedClientSize));
        ui_->linesView->SetRowHeight(layout_->Y(LineHeight));
    });
    layout_->Fit();
}

StringsWindow::~StringsWindow() = default;

void StringsWindow::showEmpty()
{
    lines_.Clear();
    model_->Reset();
    ui_->linesView->doItemsLayout(); // the scroll bar of a former search goes now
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
    paintNow();
}

void StringsWindow::catchUpIfDue()
{
    linesSinceCheck_ = 0;
    if (!sincePaint_.isValid() || sincePaint_.nsecsElapsed() >= std::chrono::nanoseconds(FrameInterval).count())
        catchUp();
}

void StringsWindow::catchUp()
{
    if (model_->Publish())
        ui_->linesView->doItemsLayout(); // the scroll bar now, not on a later event
    paintNow();
}

void StringsWindow::paintNow()
{
    ui_->linesView->repaint();
    linesSinceCheck_ = 0;
    sincePaint_.start();
}
