#include "ui/qt/ProgramSettings.h"

#include "core/files/FileError.h"
#include "core/files/LinkResolution.h"
#include "core/files/PathRules.h"
#include "core/places/XdgPlaces.h"
#include "ui/qt/TextCodec.h"

#include <QDataStream>
#include <QIODevice>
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
const QString LibraryKey = QStringLiteral("collection/library");
const QString TableKey = QStringLiteral("collection/table");
const QString EmulatorKey = QStringLiteral("emulator/command");
// What a library is kept as, so that a folder's name keeps its own bytes.
constexpr qint32 LibraryFormat = 1;

} // namespace

std::string RememberedDirectory()
{
    // Kept as the file system's own bytes, so that any name comes back.
    return Value(DirectoryKey).toStdString();
}

void RememberDirectory(const std::string& directory) { Keep(DirectoryKey, QByteArray::fromStdString(directory)); }

QByteArray CartridgeWindowGeometry() { return Value(GeometryKey); }

void RememberCartridgeWindowGeometry(const QByteArray& geometry) { Keep(GeometryKey, geometry); }

} // namespace settings

namespace settings {

CollectionLibrary RememberedCollectionLibrary()
{
    CollectionLibrary library;
    QByteArray kept = Value(LibraryKey);
    QDataStream in(&kept, QIODevice::ReadOnly);
    qint32 format = 0;
    bool follow = true;
    quint32 count = 0;
    in >> format >> follow >> count;
    if (in.status() != QDataStream::Ok || format != LibraryFormat)
        return library; // none kept yet, or not of this program: the first choice
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QByteArray path;
        bool subdirectories = false;
        in >> path >> subdirectories;
        if (in.status() == QDataStream::Ok && !path.isEmpty())
            library.folders.push_back({path.toStdString(), subdirectories});
    }
    library.followMainWindow = follow || library.folders.empty();
    return library;
}

void RememberCollectionLibrary(const CollectionLibrary& library)
{
    QByteArray kept;
    QDataStream out(&kept, QIODevice::WriteOnly);
    out << LibraryFormat << library.followMainWindow << static_cast<quint32>(library.folders.size());
    for (const core::CollectionFolder& folder : library.folders)
        out << QByteArray::fromStdString(folder.path) << folder.subdirectories;
    Keep(LibraryKey, kept);
}

QByteArray CollectionTableState() { return Value(TableKey); }

void RememberCollectionTableState(const QByteArray& state) { Keep(TableKey, state); }

std::string EmulatorCommand() { return Value(EmulatorKey).toStdString(); }

void RememberEmulatorCommand(const std::string& command) { Keep(EmulatorKey, QByteArray::fromStdString(command)); }

} // namespace settings
