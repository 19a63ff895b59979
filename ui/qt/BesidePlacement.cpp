#include "ui/qt/BesidePlacement.h"

#include "ui/qt/ScreenMeasures.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace {

enum class Side { Right, Left, Below, Above };
constexpr std::array<Side, 4> Sides = {Side::Right, Side::Left, Side::Below, Side::Above};

qint64 Covered(const QRect& window, const QRect& other)
{
    const QRect both = window.intersected(other);
    return static_cast<qint64>(both.width()) * both.height();
}

qint64 CoveredOf(const QRect& window, const QList<QRect>& others)
{
    qint64 covered = 0;
    for (const QRect& other : others)
        covered += Covered(window, other);
    return covered;
}

// The corner of a window of this size right beside the main window's frame
// on that side: level with its top, or with its left.
QPoint Beside(Side side, const QRect& main, QSize outer)
{
    switch (side) {
    case Side::Right: return {main.right() + 1 + WindowGap, main.top()};
    case Side::Left: return {main.left() - WindowGap - outer.width(), main.top()};
    case Side::Below: return {main.left(), main.bottom() + 1 + WindowGap};
    case Side::Above: return {main.left(), main.top() - WindowGap - outer.height()};
    }
    return main.topLeft();
}

// The part of the area on that side of the main window, past the gap.
QRect RoomOn(Side side, const QRect& main, const QRect& area)
{
    switch (side) {
    case Side::Right: return QRect(QPoint(main.right() + 1 + WindowGap, area.top()), area.bottomRight());
    case Side::Left: return QRect(area.topLeft(), QPoint(main.left() - 1 - WindowGap, area.bottom()));
    case Side::Below: return QRect(QPoint(area.left(), main.bottom() + 1 + WindowGap), area.bottomRight());
    case Side::Above: return QRect(area.topLeft(), QPoint(area.right(), main.top() - 1 - WindowGap));
    }
    return {};
}

// The main window moved along as little as leaves room for a window of this
// size whole on that side, itself whole inside the area; nothing where the
// area is too small for both, or where it need not move.
std::optional<QRect> MadeRoom(Side side, const QRect& main, QSize outer, const QRect& area)
{
    const bool across = side == Side::Right || side == Side::Left;
    const int need = (across ? outer.width() : outer.height()) + WindowGap;
    const int length = across ? main.width() : main.height();
    const int first = across ? area.left() : area.top();
    const int last = across ? area.right() : area.bottom();
    const int now = across ? main.left() : main.top();
    const int moved = side == Side::Right || side == Side::Below ? std::min(now, last + 1 - need - length)
                                                                 : std::max(now, first + need);
    if (moved == now || moved < first || moved + length - 1 > last)
        return std::nullopt;
    return across ? main.translated(moved - now, 0) : main.translated(0, moved - now);
}

// The main window moved inside the area as far from that side as it goes,
// which leaves the most room there.
QRect FarFrom(Side side, const QRect& main, const QRect& area)
{
    switch (side) {
    case Side::Right: return main.translated(std::min(0, area.left() - main.left()), 0);
    case Side::Left: return main.translated(std::max(0, area.right() - main.right()), 0);
    case Side::Below: return main.translated(0, std::min(0, area.top() - main.top()));
    case Side::Above: return main.translated(0, std::max(0, area.bottom() - main.bottom()));
    }
    return main;
}

} // namespace

QPoint InsideArea(QPoint at, QSize outer, const QRect& area)
{
    return {std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
            std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()))};
}

BesidePlace PlaceBeside(QSize wanted, QSize least, const QRect& main, const QRect& area, const QList<QRect>& others)
{
    const auto coversNothing = [&](const QRect& window, const QRect& mainThere) {
        return Covered(window, mainThere) == 0 && CoveredOf(window, others) == 0
               && (mainThere == main || CoveredOf(mainThere, others) == 0);
    };

    // 1. Right and left, level with the main window's top or below another
    // window that stands there already; then below and above.
    QList<QPoint> corners;
    QList<int> tops = {main.top()};
    for (const QRect& other : others)
        tops << other.bottom() + 1 + WindowGap;
    for (int top : tops)
        corners << QPoint(Beside(Side::Right, main, wanted).x(), top)
                << QPoint(Beside(Side::Left, main, wanted).x(), top);
    corners << Beside(Side::Below, main, wanted) << Beside(Side::Above, main, wanted);
    for (const QPoint& corner : corners) {
        const QRect there(InsideArea(corner, wanted, area), wanted);
        if (coversNothing(there, main))
            return {there, main.topLeft()};
    }

    // 2. The main window makes room, moving as little as it can.
    std::optional<BesidePlace> moved;
    int shortest = 0;
    for (const Side side : Sides) {
        const std::optional<QRect> mainThere = MadeRoom(side, main, wanted, area);
        if (!mainThere)
            continue;
        const QRect there(InsideArea(Beside(side, *mainThere, wanted), wanted, area), wanted);
        const int distance = std::abs(mainThere->left() - main.left()) + std::abs(mainThere->top() - main.top());
        if (coversNothing(there, *mainThere) && (!moved || distance < shortest)) {
            moved = BesidePlace{there, mainThere->topLeft()};
            shortest = distance;
        }
    }
    if (moved)
        return *moved;

    // 3. A resizable window takes the room there is on one side, with the
    // main window where it is or moved as far off as it goes.
    std::optional<BesidePlace> smaller;
    qint64 largest = 0;
    for (const Side side : Sides) {
        for (const QRect& mainThere : {main, FarFrom(side, main, area)}) {
            const QRect room = RoomOn(side, mainThere, area);
            const QSize size = wanted.boundedTo(room.size());
            if (room.isEmpty() || size.width() < least.width() || size.height() < least.height() || size == wanted)
                continue;
            const QRect there(InsideArea(Beside(side, mainThere, size), size, room), size);
            const qint64 kept = static_cast<qint64>(size.width()) * size.height();
            if (coversNothing(there, mainThere) && kept > largest) {
                smaller = BesidePlace{there, mainThere.topLeft()};
                largest = kept;
            }
        }
    }
    if (smaller)
        return *smaller;

    // Where it covers least of the main window, then of the others.
    QRect best;
    std::tuple<qint64, qint64> leastCovered{-1, -1};
    for (const QPoint& corner : corners) {
        const QRect there(InsideArea(corner, wanted, area), wanted);
        const std::tuple<qint64, qint64> covers{Covered(there, main), CoveredOf(there, others)};
        if (std::get<0>(leastCovered) < 0 || covers < leastCovered) {
            leastCovered = covers;
            best = there;
        }
    }
    return {best, main.topLeft()};
}
