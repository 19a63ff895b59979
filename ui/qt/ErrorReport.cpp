#include "ui/qt/ErrorReport.h"

#include "ui/qt/MessageBoxes.h"

#include <QString>

void ShowErrorReport(const std::exception& failure)
{
    ShowModalMessage(MessageKind::Error, ApplicationTitle(), QString::fromLocal8Bit(failure.what()));
}
