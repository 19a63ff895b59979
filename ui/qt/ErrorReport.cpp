/*
 * Picks the sentence that fits a caught exception's type and shows it in a blocking error box.
 */
#include "ui/qt/ErrorReport.h"

#include "texts/FailureTexts.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/WindowRefusal.h"

#include <QString>

namespace {

QString ReportText(const std::exception& failure)
{
    // Only this type carries a refusal and a file name to join; other failures take the general
    // text.
    if (const auto* refusal = dynamic_cast<const WindowRefusalError*>(&failure))
        return texts::WithFileLine(WindowRefusalText(refusal->refusal()), refusal->fileName());
    return texts::FailureMessage(failure);
}

} // namespace

void ShowErrorReport(QWidget* window, const std::exception& failure)
{
    ShowModalMessage(window, MessageKind::Error, ApplicationTitle(), ReportText(failure));
}
