#include "ui/qt/AppLook.h"

#include "cartwerk_version.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

QFont DesignedFont()
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void ApplyCartwerkLook(QApplication& application)
{
    application.setApplicationName(QStringLiteral("Cartwerk"));
    application.setApplicationVersion(QStringLiteral(CARTWERK_VERSION));
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setFont(DesignedFont());
    // A platform theme (qt6ct, for one) sets the desktop's font from a call
    // it queued at start-up, which would otherwise run at the first turn of
    // the event loop, after the main window was placed and shown at the
    // designed size. Taken now, the windows are made, sized and placed for
    // the font they will have.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}
