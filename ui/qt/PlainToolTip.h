#pragma once

#include <QString>

// A tool tip that shows the text as it stands, on one line: a file name
// such as "<b>x</b>.z64" would otherwise be taken for rich text.
QString PlainToolTip(const QString& text);
