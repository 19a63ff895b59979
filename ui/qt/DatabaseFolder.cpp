#include "ui/qt/DatabaseFolder.h"

#include "core/database/DatabaseFiles.h"
#include "texts/DatabaseTexts.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/TextCodec.h"

#include <QDesktopServices>
#include <QUrl>

void ShowDatabaseFolder(QWidget* window)
{
    RunGuarded(window, [window] {
        const QString folder = PathToQt(core::MakeUserDatabaseFolder());
        // The databases see the folder come and watch it from then on.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            ShowModalMessage(window, MessageKind::Error, ApplicationTitle(), texts::NoFileManager(folder));
    });
}
