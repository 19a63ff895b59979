#include "ui/qt/ProgramSettings.h"

#include <QSettings>
#include <QString>

namespace settings {

namespace {

QSettings Store()
{
    return QSettings(QStringLiteral("cartwerk"), QStringLiteral("cartwerk"));
}

const QString DirectoryKey = QStringLiteral("browser/directory");
const QString GeometryKey = QStringLiteral("cartridge/geometry");

} // namespace

std::string RememberedDirectory()
{
    // Kept as the file system's own bytes, so that any name comes back.
    return Store().value(DirectoryKey).toByteArray().toStdString();
}

void RememberDirectory(const std::string& directory)
{
    Store().setValue(DirectoryKey, QByteArray::fromStdString(directory));
}

QByteArray CartridgeWindowGeometry()
{
    return Store().value(GeometryKey).toByteArray();
}

void RememberCartridgeWindowGeometry(const QByteArray& geometry)
{
    Store().setValue(GeometryKey, geometry);
}

} // namespace settings
