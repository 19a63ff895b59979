/*
 * Shows an exception's text, read in the system's 8-bit encoding, as a modal error.
 */
#include "ui/ErrorReport.h"

#include "ui/MessageBoxes.h"

#include <QString>

void ShowErrorReport(const std::exception& failure)
{
    ShowModalMessage(MessageKind::Error, ApplicationTitle(), QString::fromLocal8Bit(failure.what()));
}
