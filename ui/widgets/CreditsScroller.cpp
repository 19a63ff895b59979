#include "ui/widgets/CreditsScroller.h"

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

CreditsScroller::CreditsScroller(QWidget* parent) : QFrame(parent), client_(this)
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
    fitClientArea();

    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(std::max(IntervalMs, MinTickPeriodMs));
    connect(&timer_, &QTimer::timeout, this, &CreditsScroller::tick);
}

CreditsScroller::~CreditsScroller() { timer_.stop(); }

QColor CreditsScroller::color() const { return palette().color(QPalette::Window); }

void CreditsScroller::setCompSpace(int space)
{
    if (space == compSpace_)
        return;
    compSpace_ = space;
    update();
}

void CreditsScroller::setScrollStep(int step)
{
    if (step == scrollStep_)
        return;
    scrollStep_ = step;
    update();
}

void CreditsScroller::setPaused(bool paused)
{
    if (paused == paused_)
        return;
    paused_ = paused;
    update();
}

void CreditsScroller::setColor(const QColor& color)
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

const QList<QWidget*>& CreditsScroller::credits()
{
    if (adoptionQueued_)
        adoptChildren();
    if (listStale_)
        takeCreditList();
    return credits_;
}

void CreditsScroller::takeCreditList()
{
    listStale_ = false;
    credits_ = client_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    rectangles_.resize(static_cast<std::size_t>(credits_.size()));
}

core::CreditsBox CreditsScroller::settings() const { return {height(), compSpace_, scrollStep_, paused_}; }

void CreditsScroller::readPlaces()
{
    for (qsizetype k = 0; k < credits_.size(); ++k) {
        const QWidget* child = credits_[k];
        rectangles_[static_cast<std::size_t>(k)] = {child->y(), child->height(), child->property(TagProperty).toInt()};
    }
}

void CreditsScroller::applyPlaces()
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

bool CreditsScroller::startTickTimer()
{
    if (!timer_.isActive())
        timer_.start();
    return timer_.isActive();
}

void CreditsScroller::startCredits()
{
    for (QWidget* child : credits())
        child->setVisible(true);
    readPlaces();
    core::StartCredits(rectangles_, settings());
    applyPlaces();
    if (!startTickTimer()) {
        timer_.stop();
        throw TimerUnavailable();
    }
}

void CreditsScroller::tick()
{
    credits(); // the list as it stands; taken again only after a child came or went
    readPlaces();
    if (!core::CreditsTick(rectangles_, settings()))
        return;

    // One scroll moves the drawn pixels and every child together. Qt skips
    // it for a hidden box, and a step as large as the client area uncovers
    // all of it anyway; ApplyPlaces then moves the children one by one.
    const int height = client_.height();
    if (scrollStep_ != 0 && scrollStep_ > -height && scrollStep_ < height)
        client_.scroll(0, -scrollStep_);
    applyPlaces();
}

void CreditsScroller::adoptChildren()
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

void CreditsScroller::fitClientArea() { client_.setGeometry(contentsRect()); }

bool CreditsScroller::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (adoptionQueued_)
            adoptChildren();
        break;
    case QEvent::ContentsRectChange: fitClientArea(); break;
    default: break;
    }
    return QFrame::event(event);
}

bool CreditsScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &client_ && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
        listStale_ = true;
    return QFrame::eventFilter(watched, event);
}

void CreditsScroller::childEvent(QChildEvent* event)
{
    // A child is announced while it is still being constructed; it moves into
    // the client area once it is complete, on the next turn of the event loop
    // at the latest.
    if (event->added() && event->child()->isWidgetType() && event->child() != &client_ && !adoptionQueued_) {
        adoptionQueued_ = true;
        QMetaObject::invokeMethod(this, &CreditsScroller::adoptChildren, Qt::QueuedConnection);
    }
    QFrame::childEvent(event);
}

void CreditsScroller::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitClientArea();
}
