#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace testkit {

// Points the program's configuration, data and cache directories at a
// scratch directory of the running test or benchmark, removed when it ends:
// nothing a test does may read or change what the user's own program keeps
// (the directory it remembers, the windows' places). Made before the
// program's windows.
class ScratchSettings {
public:
    ScratchSettings()
    {
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const QByteArray path = QFile::encodeName(dir_.path()) + '/' + QByteArray(variable).toLower();
            qputenv(variable, path);
        }
    }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

private:
    QTemporaryDir dir_;
};

} // namespace testkit
