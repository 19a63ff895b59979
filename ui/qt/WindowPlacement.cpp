#include "ui/qt/WindowPlacement.h"

#include "ui/qt/BesidePlacement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace {

QScreen* ScreenOf(const QWidget* window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// The program's other windows on screen, which a new one had better not cover.
QList<QRect> OtherWindows(const QWidget* window, const QWidget* companion)
{
    QList<QRect> frames;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other != window && other != companion && other->isVisible()
            && (type == Qt::Window || type == Qt::Tool || type == Qt::Dialog))
            frames << other->frameGeometry();
    }
    return frames;
}

QMargins FrameOf(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// A resizable window no larger than the screen's free area, frame included.
void FitIntoArea(QWidget* window, const QRect& area, const QMargins& frame)
{
    LayOutNow(window);
    const QSize room = area.size().shrunkBy(frame).expandedTo(window->minimumSize());
    if (window->width() > room.width() || window->height() > room.height()) {
        window->resize(window->size().boundedTo(room));
        LayOutNow(window);
    }
}

} // namespace

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = ScreenOf(window);
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    const int left = std::max(0, (area.width() - outer.width()) / 2);
    const int top = std::max(0, (area.height() - outer.height()) / 2);
    window->move(area.left() + left, area.top() + top);
}

void LayOutNow(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!layout)
        return;
    // A layout keeps each control's size until the control tells it of a
    // change, and a font set for one kind of control (labels) makes none
    // of them tell: every control's size is asked afresh.
    for (QWidget* control : window->findChildren<QWidget*>())
        control->updateGeometry();
    // A layout asks only the layouts inside it afresh; a pane that has one
    // of its own (one that scrolls) is asked here.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (QLayout* own = control->layout()) {
            own->invalidate();
            own->activate();
        }
    }
    layout->invalidate();
    layout->activate();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->hasHeightForWidth())
            control->updateGeometry();
    }
    layout->invalidate();
    layout->activate();
}

void KeepOnScreen(QWidget* window)
{
    QScreen* screen = ScreenOf(window);
    if (!screen || !window->isVisible())
        return;
    const QRect outer = window->frameGeometry();
    const QPoint inside = InsideArea(outer.topLeft(), outer.size(), screen->availableGeometry());
    if (inside != outer.topLeft())
        window->move(inside);
}

QMargins FirstShowPlacement::Frame(const QWidget* window) const
{
    const QMargins own = FrameOf(window);
    return FrameKnown(own) || !companion_ ? own : FrameOf(companion_);
}

void FirstShowPlacement::Place(QWidget* window)
{
    QScreen* screen = ScreenOf(companion_ ? companion_.data() : window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = Frame(window);
    const QMargins room = FrameRoom(window, frame);
    FitIntoArea(window, area, room);
    if (!companion_ || !companion_->isVisible()) {
        CentreOnScreen(window);
        return;
    }
    // A window of fixed size is its own least size; a resizable one the
    // least its layout allows.
    const QSize wanted = window->size().grownBy(room);
    QSize least = window->minimumSize().expandedTo(window->minimumSizeHint()).boundedTo(window->size()).grownBy(room);
    if (keepWidth_)
        least = QSize(wanted.width(), wanted.height() / 2);
    const BesidePlace place =
        PlaceBeside(wanted, least, companion_->frameGeometry(), area, OtherWindows(window, companion_));
    if (place.main != companion_->frameGeometry().topLeft())
        companion_->move(place.main); // it makes room
    if (place.window.size() != wanted) {
        const QSize size = place.window.size().shrunkBy(room);
        if (keepWidth_)
            Q_EMIT Lowering(size.height());
        window->resize(size);
    }
    // Until the window manager framed it, a move places the window itself,
    // not its frame, which comes round it.
    const QPoint outer = place.window.topLeft();
    window->move(FrameKnown(FrameOf(window)) ? outer : outer + QPoint(frame.left(), frame.top()));
}

QMargins FrameRoom(const QWidget* window, const QMargins& frame)
{
    return window->devicePixelRatioF() > 1 ? frame + QMargins(1, 1, 1, 1) : frame;
}

bool FrameKnown(const QMargins& frame) { return frame.left() > 0 || frame.top() > 0; }

void FirstShowPlacement::Shown(QWidget* window)
{
    if (placed_)
        return;
    placed_ = true;
    window_ = window;
    pending_ = !FrameKnown(FrameOf(window));
    if (pending_) {
        window->installEventFilter(this);
        if (QWindow* native = window->windowHandle())
            native->installEventFilter(this);
    }
    Place(window);
}

bool FirstShowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // No event of its own says that the frame became known; the window
    // manager's first move of the window, or its showing on the screen,
    // comes with it.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Expose) && pending_ && window_ && window_->isVisible()
        && FrameKnown(FrameOf(window_))) {
        pending_ = false;
        Q_EMIT Framed();
        Place(window_);
    }
    return QObject::eventFilter(watched, event);
}

namespace {

std::set<std::string>& WindowClasses()
{
    static std::set<std::string> classes;
    return classes;
}

QAccessibleInterface* AccessibleAsWindow(const QString& className, QObject* object)
{
    if (object && object->isWidgetType() && WindowClasses().count(className.toStdString()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void ReportAsWindowToAssistiveTools(const char* className)
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(AccessibleAsWindow); });
    WindowClasses().insert(className);
}
