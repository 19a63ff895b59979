#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a tool window opens beside the main window: the rectangles only,
// all of them outer ones (frames included), with no window at hand.
struct BesidePlace {
    QRect window; // the tool window's frame, at its place and size
    QPoint main;  // where the main window's frame is to stand (it moves only to make room)
};

// The place of a tool window that asks for the outer size `wanted` and can
// be no smaller than `least` (the same for a window of fixed size), beside
// the main window's frame, inside the screen's free area, where it covers
// neither the main window nor the program's other windows. The first of
// these that covers nothing:
//  1. beside the main window where it stands, at the size it asks for, on
//     the first side that has room (right, left, below, above; right and
//     left level with the main window's top or below another window there);
//  2. beside the main window moved along as little as makes room for it
//     whole on one side, the main window staying whole inside the area;
//  3. a resizable window made smaller, to the room on one side (the side
//     where it keeps the most of its size);
// and where none covers nothing, where it covers least of the main window
// (then of the others) at the size it asks for. A side too short for it
// shifts it along, and a window larger than the area starts at the area's
// top-left corner.
BesidePlace PlaceBeside(QSize wanted, QSize least, const QRect& main, const QRect& area,
                        const QList<QRect>& others = {});

// Where a window of this outer size, wanted at this corner, stands whole
// inside the area: shifted along as little as it must, and at the area's
// top-left corner when it is larger.
QPoint InsideArea(QPoint at, QSize outer, const QRect& area);
