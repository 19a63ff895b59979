#include "LayoutChecks.h"

#include "controls/cbox.h"
#include "ui/widgets/FileNameLabel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace uitest {

namespace {

bool IsOwnControl(const QWidget* widget)
{
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && widget->isVisible();
}

bool InsideCredits(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const TScrollingCreditsBox*>(up))
            return true;
    }
    return false;
}

QString Caption(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The room a caption needs beside what the control draws around it.
QString CaptionFault(const QWidget* widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || qobject_cast<const TFileNameLabel*>(label))
            return {}; // the file-name label shortens what does not fit
        if (label->wordWrap()) {
            // Its lines must all fit below one another.
            const int need = label->heightForWidth(label->width());
            return need <= label->height() ? QString()
                                           : QStringLiteral("needs %1 px of height, has %2").arg(need).arg(label->height());
        }
        // With a buddy, '&' marks the shortcut letter and is not drawn.
        const int need = metrics.horizontalAdvance(label->buddy() ? Caption(label->text()) : label->text());
        return need <= label->contentsRect().width() ? QString()
                                                     : QStringLiteral("needs %1 px, has %2").arg(need).arg(label->contentsRect().width());
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box)
            + box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
        const int need = indicator + metrics.horizontalAdvance(Caption(box->text()));
        return need <= box->width() ? QString() : QStringLiteral("needs %1 px, has %2").arg(need).arg(box->width());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int need = metrics.horizontalAdvance(Caption(button->text())) + 2 * margin;
        return need <= button->width() ? QString() : QStringLiteral("needs %1 px, has %2").arg(need).arg(button->width());
    }
    return {};
}

} // namespace

QStringList LayoutFaults(const QWidget& window, const DesignedOverlaps& designed)
{
    QStringList faults;
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    for (const QWidget* widget : all) {
        if (!IsOwnControl(widget) || InsideCredits(widget))
            continue;
        const QWidget* parent = widget->parentWidget();
        if (parent != &window && !QRect(QPoint(0, 0), parent->size()).contains(widget->geometry()))
            faults << widget->objectName() + QStringLiteral(" sticks out of ") + parent->objectName();
        if (const QString fault = CaptionFault(widget); !fault.isEmpty())
            faults << widget->objectName() + QStringLiteral(": caption clipped, ") + fault;
        for (const QWidget* sibling : all) {
            if (sibling <= widget || sibling->parentWidget() != parent || !IsOwnControl(sibling))
                continue;
            const bool meant = designed.count({widget->objectName(), sibling->objectName()})
                || designed.count({sibling->objectName(), widget->objectName()});
            if (!meant && widget->geometry().intersects(sibling->geometry()))
                faults << widget->objectName() + QStringLiteral(" overlaps ") + sibling->objectName();
        }
    }
    return faults;
}

} // namespace uitest
