#pragma once

#include <QStringList>

#include <set>
#include <utility>

class QWidget;

// What goes wrong in a fixed layout, whatever the coordinates: a control
// that sticks out of its parent, two sibling controls on top of each other,
// a caption (a label's text, wrapped or not, a button's, a group's title,
// the tabs of a page control) that does not fit across or down at the
// control's font, an input too low for its text. Only the window's own
// visible controls count (those with an object name from its form), and
// nothing inside a scrolling credits box, whose lines leave it by design.
// Each fault is one line naming the controls; none is an empty list.
namespace uitest {

// Pairs of sibling controls (by object name) that a form places one on the
// other on purpose.
using DesignedOverlaps = std::set<std::pair<QString, QString>>;

QStringList LayoutFaults(const QWidget& window, const DesignedOverlaps& designed = {});

// The fonts the windows are laid out for, as rows of a data-driven test
// (one column, "row"): the designed one, and the desktop fonts a platform
// theme puts in its place once the windows exist (10 pt and 12 pt), for
// every control or only for the labels, as QApplication::setFont does per
// class; last the designed one again, which every window must return to.
void FontRows();
// The row's font as the controls get it, and the designed one again at the
// end of the scope. The windows have fitted themselves to it once the
// scope is made.
class RowFont {
public:
    RowFont();
    ~RowFont();
    RowFont(const RowFont&) = delete;
    RowFont& operator=(const RowFont&) = delete;

    // At the designed font the windows keep their designed geometry.
    bool Designed() const { return designed_; }

private:
    bool designed_;
    const char* forClass_;
};

} // namespace uitest
