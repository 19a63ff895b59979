#include "controls/cbox.h"

#include <QCoreApplication>

#include <QChildEvent>
#include <QEvent>
#include <QPalette>
#include <QResizeEvent>

#include <algorithm>

TimerUnavailable::TimerUnavailable()
    : std::runtime_error(QCoreApplication::translate("AboutWindow", "Not enough timers available").toStdString())
{
}

namespace {

// The tail mark lives on each child, as the child's "Tag" property.
constexpr char TagProperty[] = "Tag";

} // namespace

TScrollingCreditsBox::TScrollingCreditsBox(QWidget* parent) : QFrame(parent), client_(this)
{
    setFrameStyle(QFrame::NoFrame);
    resize(161, 129);
    setAutoFillBackground(true);
    // The client area is opaque, which lets a scroll shift its pixels instead
    // of repainting it whole.
    client_.setAutoFillBackground(true);
    client_.setObjectName(QStringLiteral("CreditsClientArea"));
    // Children placed straight into the client area count as credits too.
    client_.installEventFilter(this);
    FitClientArea();

    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(std::max(IntervalMs, MinTickPeriodMs));
    connect(&timer_, &QTimer::timeout, this, &TScrollingCreditsBox::CreditsTick);
}

TScrollingCreditsBox::~TScrollingCreditsBox()
{
    timer_.stop();
}

QColor TScrollingCreditsBox::Color() const
{
    return palette().color(QPalette::Window);
}

void TScrollingCreditsBox::SetCompSpace(int space)
{
    if (space == compSpace_)
        return;
    compSpace_ = space;
    update();
}

void TScrollingCreditsBox::SetScrollStep(int step)
{
    if (step == scrollStep_)
        return;
    scrollStep_ = step;
    update();
}

void TScrollingCreditsBox::SetPaused(bool paused)
{
    if (paused == paused_)
        return;
    paused_ = paused;
    update();
}

void TScrollingCreditsBox::SetColor(const QColor& color)
{
    // The credits are drawn in the text colour of the box. That of the
    // desktop is made for its own background, light on a dark palette, so
    // the box sets its own, dark on a light colour and light on a dark one;
    // colours set here stay when the desktop's palette changes.
    const QColor text = color.lightnessF() >= 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Text, text);
    setPalette(colours);
}

const QList<QWidget*>& TScrollingCreditsBox::Credits()
{
    if (adoptionQueued_)
        AdoptChildren();
    if (listStale_)
        TakeCreditList();
    return credits_;
}

void TScrollingCreditsBox::TakeCreditList()
{
    listStale_ = false;
    credits_ = client_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    rectangles_.resize(static_cast<std::size_t>(credits_.size()));
}

core::CreditsBox TScrollingCreditsBox::Settings() const
{
    return {height(), compSpace_, scrollStep_, paused_};
}

void TScrollingCreditsBox::ReadPlaces()
{
    for (qsizetype k = 0; k < credits_.size(); ++k) {
        const QWidget* child = credits_[k];
        rectangles_[static_cast<std::size_t>(k)] = {child->y(), child->height(), child->property(TagProperty).toInt()};
    }
}

void TScrollingCreditsBox::ApplyPlaces()
{
    for (qsizetype k = 0; k < credits_.size(); ++k) {
        QWidget* child = credits_[k];
        const core::CreditsChild& place = rectangles_[static_cast<std::size_t>(k)];
        if (child->y() != place.top)
            child->move(child->x(), place.top);
        if (child->property(TagProperty).toInt() != place.tag)
            child->setProperty(TagProperty, place.tag);
    }
}

bool TScrollingCreditsBox::StartTimer()
{
    if (!timer_.isActive())
        timer_.start();
    return timer_.isActive();
}

void TScrollingCreditsBox::StartCredits()
{
    for (QWidget* child : Credits())
        child->setVisible(true);
    ReadPlaces();
    core::StartCredits(rectangles_, Settings());
    ApplyPlaces();
    if (!StartTimer()) {
        timer_.stop();
        throw TimerUnavailable();
    }
}

void TScrollingCreditsBox::CreditsTick()
{
    Credits(); // the list as it stands; taken again only after a child came or went
    ReadPlaces();
    if (!core::CreditsTick(rectangles_, Settings()))
        return;

    // One scroll moves the drawn pixels and every child together. Qt skips
    // it for a hidden box, and a step as large as the client area uncovers
    // all of it anyway; ApplyPlaces then moves the children one by one.
    const int height = client_.height();
    if (scrollStep_ != 0 && scrollStep_ > -height && scrollStep_ < height)
        client_.scroll(0, -scrollStep_);
    ApplyPlaces();
}

void TScrollingCreditsBox::AdoptChildren()
{
    adoptionQueued_ = false;
    const QObjectList children = this->children();
    for (QObject* object : children) {
        if (!object->isWidgetType() || object == &client_)
            continue;
        auto* child = static_cast<QWidget*>(object);
        const bool explicitlyHidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const QRect place = child->geometry();
        child->setParent(&client_);
        child->setGeometry(place);
        if (!explicitlyHidden)
            child->show();
    }
}

void TScrollingCreditsBox::FitClientArea()
{
    client_.setGeometry(contentsRect());
}

bool TScrollingCreditsBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (adoptionQueued_)
            AdoptChildren();
        break;
    case QEvent::ContentsRectChange:
        FitClientArea();
        break;
    default:
        break;
    }
    return QFrame::event(event);
}

bool TScrollingCreditsBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &client_ && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
        listStale_ = true;
    return QFrame::eventFilter(watched, event);
}

void TScrollingCreditsBox::childEvent(QChildEvent* event)
{
    // A child is announced while it is still being constructed; it moves into
    // the client area once it is complete, on the next turn of the event loop
    // at the latest.
    if (event->added() && event->child()->isWidgetType() && event->child() != &client_
        && !adoptionQueued_) {
        adoptionQueued_ = true;
        QMetaObject::invokeMethod(this, &TScrollingCreditsBox::AdoptChildren, Qt::QueuedConnection);
    }
    QFrame::childEvent(event);
}

void TScrollingCreditsBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    FitClientArea();
}
