#include "LayoutChecks.h"

#include "ui/widgets/CreditsScroller.h"
#include "ui/qt/AppLook.h"
#include "ui/widgets/FileNameLabel.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <iterator>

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
        if (qobject_cast<const CreditsScroller*>(up))
            return true;
    }
    return false;
}

QString Caption(QString text) { return text.remove(QLatin1Char('&')); }

QString Fault(int need, int have, const char* what = "px")
{
    return need <= have ? QString()
                        : QStringLiteral("needs %1 %3, has %2").arg(need).arg(have).arg(QLatin1String(what));
}

// The room a caption needs across beside what the control draws around it.
QString CaptionFault(const QWidget* widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || qobject_cast<const FileNameLabel*>(label))
            return {}; // the file-name label shortens what does not fit
        if (label->wordWrap()) {
            // Its lines must all fit below one another.
            const int need = label->heightForWidth(label->width());
            return need <= label->height()
                       ? QString()
                       : QStringLiteral("needs %1 px of height, has %2").arg(need).arg(label->height());
        }
        // With a buddy, '&' marks the shortcut letter and is not drawn.
        const int need = metrics.horizontalAdvance(label->buddy() ? Caption(label->text()) : label->text());
        return Fault(need, label->contentsRect().width());
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box)
                              + box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
        return Fault(indicator + metrics.horizontalAdvance(Caption(box->text())), box->width());
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        // The caption is drawn inside the button's bevel.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return Fault(metrics.horizontalAdvance(Caption(button->text())), inside.width());
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return Fault(metrics.horizontalAdvance(Caption(group->title())), group->width());
    if (const auto* pages = qobject_cast<const QTabWidget*>(widget)) {
        // Tabs given less than they ask for are squeezed, their titles cut.
        const QTabBar* tabs = pages->tabBar();
        return Fault(tabs->sizeHint().width(), std::min(tabs->width(), pages->width() - tabs->x()), "px for its tabs");
    }
    return {};
}

// The room a control's text needs down: its lines, or what an input needs
// round one line.
QString HeightFault(const QWidget* widget)
{
    const int lines = widget->fontMetrics().height();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        if (label->wordWrap())
            return Fault(label->heightForWidth(label->width()), label->height(), "px down");
        return Fault(lines, label->contentsRect().height(), "px down");
    }
    if (qobject_cast<const QAbstractButton*>(widget))
        return Fault(lines, widget->height(), "px down");
    // An input draws a frame round its line.
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget))
        return Fault(lines + 2 * widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget),
                     widget->height(), "px down");
    return {};
}

} // namespace

QStringList LayoutFaults(const QWidget& window, const DesignedOverlaps& designed)
{
    QStringList faults;
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    for (const QWidget* widget : all) {
        // A window the window owns (a tool window of its own) is no control of it.
        if (!IsOwnControl(widget) || InsideCredits(widget) || widget->window() != &window)
            continue;
        const QWidget* parent = widget->parentWidget();
        if (parent != &window && !QRect(QPoint(0, 0), parent->size()).contains(widget->geometry()))
            faults << widget->objectName() + QStringLiteral(" sticks out of ") + parent->objectName();
        if (const QString fault = CaptionFault(widget); !fault.isEmpty())
            faults << widget->objectName() + QStringLiteral(": caption clipped, ") + fault;
        if (const QString fault = HeightFault(widget); !fault.isEmpty())
            faults << widget->objectName() + QStringLiteral(": text cut, ") + fault;
        for (const QWidget* sibling : all) {
            if (sibling <= widget || sibling->parentWidget() != parent || !IsOwnControl(sibling) || sibling->isWindow())
                continue;
            const bool meant = designed.count({widget->objectName(), sibling->objectName()})
                               || designed.count({sibling->objectName(), widget->objectName()});
            if (!meant && widget->geometry().intersects(sibling->geometry()))
                faults << widget->objectName() + QStringLiteral(" overlaps ") + sibling->objectName();
        }
    }
    return faults;
}

namespace {

// A desktop font set once the windows exist, for every control (as a
// platform theme sets the application's font) or for one class; 0 points
// is the designed font.
struct FontRow {
    const char* name;
    int points;
    const char* forClass;
};

constexpr FontRow Rows[] = {
    {"designed font", 0, nullptr},       {"10 pt desktop font", 10, nullptr}, {"12 pt desktop font", 12, nullptr},
    {"12 pt labels only", 12, "QLabel"}, {"designed font again", 0, nullptr},
};

QFont RowsFont(const FontRow& row)
{
    if (row.points == 0)
        return DesignedFont();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(row.points);
    return font;
}

void Settle()
{
    // The windows fit themselves once the change has reached every control.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace

void FontRows()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < static_cast<int>(std::size(Rows)); ++row)
        QTest::newRow(Rows[row].name) << row;
}

RowFont::RowFont()
{
    QFETCH(int, row);
    designed_ = Rows[row].points == 0;
    forClass_ = Rows[row].forClass;
    QApplication::setFont(RowsFont(Rows[row]), forClass_);
    Settle();
}

RowFont::~RowFont()
{
    // The application's font alone drops the fonts set per class but tells
    // no control of that class, so the class is given the designed one first.
    if (forClass_)
        QApplication::setFont(DesignedFont(), forClass_);
    QApplication::setFont(DesignedFont());
    Settle();
}

} // namespace uitest
