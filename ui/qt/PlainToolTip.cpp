/*
 * Wraps escaped text in an unwrapped paragraph; empty stays empty.
 */
#include "ui/qt/PlainToolTip.h"

QString PlainToolTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}
