#include "ui/strbox.h"

#include "ui/StringListModel.h"
#include "ui/WindowPlacement.h"

#include <QAccessibleWidget>

TStringBox* StringBox = nullptr;

namespace {

// One display frame: the list repaints at most this often while lines arrive.
constexpr qint64 FrameNanoseconds = 16'000'000;
// ListBox1's item height.
constexpr int ItemHeight = 13;

// Assistive tools see the Strings window as a window (a frame), as they see
// the main window, and not as a pane.
QAccessibleInterface* AccessibleStringBox(const QString& className, QObject* object)
{
    if (className == QLatin1String("TStringBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TStringBox::TStringBox(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    static const bool accessibleInstalled = (QAccessible::installFactory(AccessibleStringBox), true);
    (void)accessibleInstalled;
    setupUi(this);
    setFixedSize(290, 273);
    model_ = new TStringListModel(lines_, this);
    ListBox1->setModel(model_);
    ListBox1->SetRowHeight(ItemHeight);
}

void TStringBox::ShowEmpty()
{
    lines_.Clear();
    model_->Reset();
    ListBox1->doItemsLayout(); // the scroll bar of a former search goes now
    if (!placed_) {
        // Centred once, for the outer size. Some platforms know the frame
        // once the window exists, others once it is shown, and some only
        // when the window manager has framed it, after this search.
        placed_ = true;
        create();
        CentreOnScreen(this);
        show();
        CentreOnScreen(this);
        centrePending_ = frameGeometry().size() == size();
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
    // No event of its own says that the frame became known; the first event
    // after it does.
    if (centrePending_ && isVisible() && frameGeometry().size() != size()) {
        centrePending_ = false;
        CentreOnScreen(this);
    }
    return handled;
}

void TStringBox::CatchUpIfDue()
{
    linesSinceCheck_ = 0;
    if (!sincePaint_.isValid() || sincePaint_.nsecsElapsed() >= FrameNanoseconds)
        CatchUp();
}

void TStringBox::CatchUp()
{
    if (model_->Publish())
        ListBox1->doItemsLayout(); // the scroll bar now, not on a later event
    Paint();
}

void TStringBox::Paint()
{
    ListBox1->repaint();
    linesSinceCheck_ = 0;
    sincePaint_.start();
}
