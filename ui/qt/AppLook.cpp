#include "ui/qt/AppLook.h"

#include "cartwerk_version.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

void ApplyCartwerkLook(QApplication& application)
{
    application.setApplicationName(QStringLiteral("Cartwerk"));
    application.setApplicationVersion(QStringLiteral(CARTWERK_VERSION));
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    font.setStyleHint(QFont::SansSerif);
    application.setFont(font);
}
