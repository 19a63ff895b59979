#include "controls/cbox.h"

#include <QChildEvent>
#include <QEvent>
#include <QPalette>
#include <QResizeEvent>

#include <algorithm>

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
    FitClientArea();

    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(std::max(interval_, MinTickPeriodMs));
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
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
}

QList<QWidget*> TScrollingCreditsBox::Credits()
{
    AdoptChildren();
    return client_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

core::CreditsBox TScrollingCreditsBox::Settings() const
{
    return {height(), compSpace_, scrollStep_, paused_};
}

std::vector<core::CreditsChild> TScrollingCreditsBox::Rectangles(const QList<QWidget*>& credits)
{
    std::vector<core::CreditsChild> rectangles;
    rectangles.reserve(credits.size());
    for (const QWidget* child : credits)
        rectangles.push_back({child->y(), child->height(), child->property(TagProperty).toInt()});
    return rectangles;
}

void TScrollingCreditsBox::StartCredits()
{
    const QList<QWidget*> credits = Credits();
    for (QWidget* child : credits)
        child->setVisible(true);
    std::vector<core::CreditsChild> rectangles = Rectangles(credits);
    core::StartCredits(rectangles, Settings());
    for (qsizetype k = 0; k < credits.size(); ++k) {
        credits[k]->move(credits[k]->x(), rectangles[k].top);
        credits[k]->setProperty(TagProperty, rectangles[k].tag);
    }

    if (!simulateTimerFailure_ && !timer_.isActive())
        timer_.start();
    if (simulateTimerFailure_ || !timer_.isActive()) {
        timer_.stop();
        throw TimerUnavailable();
    }
}

void TScrollingCreditsBox::CreditsTick()
{
    const QList<QWidget*> credits = Credits();
    std::vector<core::CreditsChild> rectangles = Rectangles(credits);
    if (!core::CreditsTick(rectangles, Settings()))
        return;

    // One scroll moves the drawn pixels and every child together. Qt skips
    // it for a hidden box, and a step as large as the client area uncovers
    // all of it anyway; the loop below then moves the children one by one.
    const int height = client_.height();
    if (scrollStep_ != 0 && scrollStep_ > -height && scrollStep_ < height)
        client_.scroll(0, -scrollStep_);
    for (qsizetype k = 0; k < credits.size(); ++k) {
        QWidget* child = credits[k];
        if (child->y() != rectangles[k].top)
            child->move(child->x(), rectangles[k].top);
        if (child->property(TagProperty).toInt() != rectangles[k].tag)
            child->setProperty(TagProperty, rectangles[k].tag);
    }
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
