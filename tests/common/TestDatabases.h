#pragma once

#include "testkit/FileBytes.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>

#include <string>

// Dump databases made by the tests, in the user's folder the program reads
// ($XDG_DATA_HOME/cartwerk/databases, a scratch one in every test): an ini
// section per entry, keyed by the MD5 of the big-endian image, and Logiqx
// DATs of either set.
namespace testdatabases {

inline QByteArray Hex(const std::string& bytes, QCryptographicHash::Algorithm algorithm)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), algorithm).toHex();
}
inline QByteArray Md5(const std::string& bytes) { return Hex(bytes, QCryptographicHash::Md5); }
inline QByteArray Sha1(const std::string& bytes) { return Hex(bytes, QCryptographicHash::Sha1); }

inline QString Folder() { return QFile::decodeName(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/cartwerk/databases"); }

// An ini section for the big-endian image, with what else it lists.
inline QByteArray IniEntry(const std::string& bigEndian, const QByteArray& goodName, const QByteArray& more = {})
{
    return "[" + Md5(bigEndian).toUpper() + "]\nGoodName=" + goodName + "\n" + more + "\n";
}

// A DAT game whose one rom lists the attributes given (size="..." sha1="...").
inline QByteArray DatGame(const QByteArray& name, const QByteArray& romAttributes)
{
    return "\t<game name=\"" + name + "\">\n\t\t<description>" + name + "</description>\n\t\t<rom name=\"" + name
           + ".rom\" " + romAttributes + "/>\n\t</game>\n";
}

// The attributes that know a form: its size and SHA-1 (and a status, if given).
inline QByteArray RomOf(const std::string& form, const QByteArray& status = {})
{
    QByteArray attributes = "size=\"" + QByteArray::number(qulonglong(form.size())) + "\" sha1=\"" + Sha1(form) + "\"";
    if (!status.isEmpty())
        attributes += " status=\"" + status + "\"";
    return attributes;
}

inline QByteArray Dat(const QByteArray& setName, const QByteArray& games)
{
    return "<?xml version=\"1.0\"?>\n<datafile>\n\t<header>\n\t\t<name>" + setName
           + "</name>\n\t\t<version>20240101</version>\n\t</header>\n" + games + "</datafile>\n";
}

// Puts the text in the folder under the name; false when it cannot.
inline bool Put(const QString& name, const QByteArray& text)
{
    return testkit::TryWriteFile(Folder() + QLatin1Char('/') + name, text, testkit::Folders::Made);
}

// Takes every database out of the folder.
inline void Clear() { QDir(Folder()).removeRecursively(); }

} // namespace testdatabases
