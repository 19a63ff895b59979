#pragma once

#include <QStringList>

#include <set>
#include <utility>

class QWidget;

// What goes wrong in a fixed layout, whatever the coordinates: a control
// that sticks out of its parent, two sibling controls on top of each other,
// a caption that does not fit at the window's font. Only the window's own
// visible controls count (those with an object name from its form), and
// nothing inside a scrolling credits box, whose lines leave it by design.
// Each fault is one line naming the controls; none is an empty list.
namespace uitest {

// Pairs of sibling controls (by object name) that a form places one on the
// other on purpose.
using DesignedOverlaps = std::set<std::pair<QString, QString>>;

QStringList LayoutFaults(const QWidget& window, const DesignedOverlaps& designed = {});

} // namespace uitest
