#include "ui/qt/CancelKey.h"

#include <QApplication>
#include <QKeyEvent>

CancelKey::~CancelKey() { Disarm(); }

void CancelKey::Arm()
{
    if (armed_)
        return;
    armed_ = true;
    qApp->installEventFilter(this);
}

void CancelKey::Disarm()
{
    if (!armed_)
        return;
    armed_ = false;
    qApp->removeEventFilter(this);
}

bool CancelKey::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // An open menu, list or dialog (the chooser between a listing and its
    // reading) answers Esc itself.
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType()
        || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // Claimed, so that no shortcut of a window takes it; the key press follows.
        event->accept();
        return true;
    }
    Q_EMIT Pressed();
    return true;
}
