/*
 * Shows a caught exception's message, decoded from the local 8-bit encoding, in a modal error box.
 */
#include "ui/qt/ErrorReport.h"

#include "ui/qt/MessageBoxes.h"

#include <QString>

void ShowErrorReport(QWidget* window, const std::exception& failure)
{
    ShowModalMessage(window, MessageKind::Error, ApplicationTitle(), QString::fromLocal8Bit(failure.what()));
}
