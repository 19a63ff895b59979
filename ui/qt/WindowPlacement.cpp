#include "ui/qt/WindowPlacement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    const int left = std::max(0, (area.width() - outer.width()) / 2);
    const int top = std::max(0, (area.height() - outer.height()) / 2);
    window->move(area.left() + left, area.top() + top);
}

void FirstShowCentring::Shown(QWidget* window)
{
    if (placed_)
        return;
    placed_ = true;
    CentreOnScreen(window);
    pending_ = window->frameGeometry().size() == window->size();
}

void FirstShowCentring::FrameMayBeKnown(QWidget* window)
{
    // No event of its own says that the frame became known; the first event
    // after it does.
    if (pending_ && window->isVisible() && window->frameGeometry().size() != window->size()) {
        pending_ = false;
        CentreOnScreen(window);
    }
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
