#include "texts/DatabaseTexts.h"

#include "texts/CartridgeNames.h"

#include <QCoreApplication>

namespace texts {

QString DatabasesLeftOut(std::size_t count)
{
    if (count == 1)
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "A database file could not be read; it was left out:"));
    return Translated(QT_TRANSLATE_NOOP("Cartridge", "%1 database files could not be read; they were left out:"))
        .arg(count);
}

QString DatabaseFailureLine(const QString& fileName, const std::string& reason)
{
    return QStringLiteral("%1: %2").arg(fileName, QString::fromLocal8Bit(reason));
}

QString NoFileManager(const QString& folder)
{
    return Translated(QT_TRANSLATE_NOOP("Cartridge", "No file manager could be started to show the folder %1; "
                                                     "open it there by hand."))
        .arg(folder);
}

} // namespace texts
