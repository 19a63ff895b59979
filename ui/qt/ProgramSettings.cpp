#include "ui/qt/ProgramSettings.h"

#include "core/files/FileError.h"
#include "core/files/LinkResolution.h"
#include "core/files/PathRules.h"
#include "core/places/XdgPlaces.h"
#include "ui/qt/TextCodec.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace settings {

namespace {

enum class Use { Read, Write };

// The file where Qt keeps an application's settings, reached under the
// rule for planted links (core/files/LinkResolution.h) and handed to Qt
// without any link left in its name, so that Qt's own writes (a new file
// renamed over the old, a lock file beside it) cannot be led elsewhere. A
// folder that is missing is made first for a write, as the walk goes. Where
// a link another user planted is on the way, there are no settings: nothing
// is read from there, nothing kept.
std::unique_ptr<QSettings> Store(Use use)
{
    const std::string file = PathFromQt(QSettings(QStringLiteral("cartwerk"), QStringLiteral("cartwerk")).fileName());
    try {
        if (use == Use::Write)
            core::MakeDirectories(core::DirectoryPart(file));
        return std::make_unique<QSettings>(PathToQt(core::PathWithoutLinks(file)), QSettings::IniFormat);
    } catch (const core::FileError&) {
        return nullptr;
    }
}

QByteArray Value(const QString& key)
{
    const auto store = Store(Use::Read);
    return store ? store->value(key).toByteArray() : QByteArray();
}

void Keep(const QString& key, const QByteArray& value)
{
    if (const auto store = Store(Use::Write))
        store->setValue(key, value);
}

const QString DirectoryKey = QStringLiteral("browser/directory");
const QString GeometryKey = QStringLiteral("cartridge/geometry");

} // namespace

std::string RememberedDirectory()
{
    // Kept as the file system's own bytes, so that any name comes back.
    return Value(DirectoryKey).toStdString();
}

void RememberDirectory(const std::string& directory)
{
    Keep(DirectoryKey, QByteArray::fromStdString(directory));
}

QByteArray CartridgeWindowGeometry()
{
    return Value(GeometryKey);
}

void RememberCartridgeWindowGeometry(const QByteArray& geometry)
{
    Keep(GeometryKey, geometry);
}

} // namespace settings
