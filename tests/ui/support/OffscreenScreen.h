#pragma once

// A screen of a given size for a window test, in place of the offscreen
// platform's 800 x 600 one: called from the test class's initMain(),
// before the application exists. Windows get a frame round them (a few
// pixels, as a window manager's), and the scale factor, when given, is the
// one QT_SCALE_FACTOR sets.

#include "testkit/FileBytes.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <cstdlib>

namespace uitest {

inline void UseOffscreenScreen(int width, int height, const char* scaleFactor = nullptr)
{
    // Read while the application is made; the file goes at the exit.
    static const QString config =
        QDir::tempPath() + QStringLiteral("/cartwerk-screen-%1.json").arg(QCoreApplication::applicationPid());
    testkit::WriteFile(
        config,
        QStringLiteral("{\"windowFrameMargins\": true, \"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                       "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
            .arg(width)
            .arg(height)
            .toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    if (scaleFactor)
        qputenv("QT_SCALE_FACTOR", scaleFactor);
    std::atexit([] { QFile::remove(config); });
}

} // namespace uitest
