#include "ui/qt/DesignedLayout.h"

#include "ui/qt/AppLook.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A run of ordinary text: the inputs and lists, whose texts are the user's,
// show as many characters of it as at the designed font.
const QString PlainText = QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789.");

bool IsPicture(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && !label->pixmap().isNull();
}

QString WithoutAccessMarks(QString caption) { return caption.remove(QLatin1Char('&')); }

// The texts a control draws that its design gave it, and the font it draws
// them in.
QStringList Captions(const QWidget* control, QFont& font)
{
    font = control->font();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return {label->buddy() ? WithoutAccessMarks(label->text()) : label->text()};
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return {WithoutAccessMarks(button->text())};
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return {WithoutAccessMarks(group->title())};
    if (const auto* pages = qobject_cast<const QTabWidget*>(control)) {
        font = pages->tabBar()->font();
        QStringList titles;
        for (int i = 0; i < pages->count(); ++i)
            titles << WithoutAccessMarks(pages->tabText(i));
        return titles;
    }
    return {};
}

// The program's font with the weight and slant that the form gave a control.
QFont AsDesigned(const QFont& font, const QWidget* control)
{
    QFont designed = DesignedFont();
    designed.setWeight(font.weight());
    designed.setItalic(font.italic());
    return QFont(designed, control); // measured for the same screen
}

} // namespace

DesignedLayout::DesignedLayout(QWidget& window) : QObject(&window), window_(window)
{
    Watch(&window);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        Watch(widget);
        if (PlacedByForm(widget)) {
            controls_ << widget;
            designed_.insert(widget, widget->geometry());
        }
    }
}

bool DesignedLayout::PlacedByForm(const QWidget* control) const
{
    // Qt's own parts are named "qt_..." or not at all; tab pages and the
    // main window's parts are placed by the layout of their parent.
    const QString name = control->objectName();
    const QWidget* parent = control->parentWidget();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && parent && !parent->layout();
}

void DesignedLayout::Watch(QWidget* widget) { widget->installEventFilter(this); }

void DesignedLayout::LeaveInside(const QWidget* container) { leftInside_.insert(container); }

void DesignedLayout::Unmeasured(const QWidget* control) { unmeasured_.insert(control); }

int DesignedLayout::X(int designed) const { return static_cast<int>(std::lround(designed * scaleX_)); }

int DesignedLayout::Y(int designed) const { return static_cast<int>(std::lround(designed * scaleY_)); }

bool DesignedLayout::KeepsItsSize(const QWidget* control) const
{
    if (IsPicture(control))
        return true;
    const QList<QWidget*> inside = control->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return !inside.isEmpty() && std::all_of(inside.begin(), inside.end(), IsPicture);
}

QRect DesignedLayout::Place(const QWidget* control) const
{
    const QRect designed = designed_.value(control);
    const QWidget* parent = control->parentWidget();
    if (parent && parent != &window_ && KeepsItsSize(parent))
        return designed; // inside a frame that keeps its size, as designed
    if (KeepsItsSize(control)) {
        const QPointF centre = QRectF(designed).center();
        const QPointF moved(centre.x() * scaleX_, centre.y() * scaleY_);
        return QRect(QPoint(static_cast<int>(std::lround(moved.x() - designed.width() / 2.0)),
                            static_cast<int>(std::lround(moved.y() - designed.height() / 2.0))),
                     designed.size());
    }
    // Both edges scaled, so that controls side by side stay side by side.
    const int left = X(designed.left());
    const int top = Y(designed.top());
    return QRect(left, top, X(designed.left() + designed.width()) - left, Y(designed.top() + designed.height()) - top);
}

void DesignedLayout::MeasureGrowth()
{
    double across = 1.0;
    double down = 1.0;
    QList<const QWidget*> measured = {&window_};
    for (const QWidget* control : controls_)
        measured << control;
    for (const QWidget* control : measured) {
        if (unmeasured_.contains(control) || IsPicture(control))
            continue;
        QFont font;
        QStringList texts = Captions(control, font);
        texts << PlainText;
        const QFontMetricsF now(font);
        const QFontMetricsF then(AsDesigned(font, control));
        down = std::max(down, now.height() / then.height());
        for (const QString& text : texts) {
            if (!text.isEmpty())
                across = std::max(across, now.horizontalAdvance(text) / then.horizontalAdvance(text));
        }
    }
    scaleX_ = across;
    scaleY_ = down;
}

void DesignedLayout::Fit()
{
    fitting_ = true;
    due_ = false;
    MeasureGrowth();
    for (QWidget* control : controls_) {
        bool left = false;
        for (const QWidget* up = control->parentWidget(); up && up != &window_ && !left; up = up->parentWidget())
            left = leftInside_.contains(up);
        if (!left)
            control->setGeometry(Place(control));
    }
    Q_EMIT Fitted();
    fitting_ = false;
}

void DesignedLayout::FitIfDue()
{
    if (due_)
        Fit();
}

bool DesignedLayout::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // The change reaches the controls one by one; fit once they all have it.
        if (!fitting_ && !due_) {
            due_ = true;
            QMetaObject::invokeMethod(this, &DesignedLayout::FitIfDue, Qt::QueuedConnection);
        }
        break;
    case QEvent::Show:
        if (watched == &window_)
            FitIfDue(); // before the window manager sees its size
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
