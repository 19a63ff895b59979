#pragma once

#include <Qt>

#include <optional>
#include <string>

class QDropEvent;
class QEvent;
class QWidget;
class QMimeData;

// The file that a drop from a file manager brings, as the file system names
// it: the first of its URLs, when that is a local, ordinary file. A remote
// URL, a directory, or a drop without URLs brings none.
std::optional<std::string> DroppedLocalFile(const QMimeData* data);

// Takes a drag or a drop of a local file as a copy (or, where the source
// offers no copy, a link), whatever action the source proposed: a file
// manager told "moved" would delete its file. False, and the event ignored,
// when the source offers neither or brings no such file.
bool AcceptAsCopy(QDropEvent* event);

// For an edit field, which would take a dropped file's URL as its text: a
// drag or a drop that brings URLs goes to the window instead (its own drag
// and drop handlers). True when it went there.
bool PassUrlDropTo(QWidget* window, QEvent* event);
