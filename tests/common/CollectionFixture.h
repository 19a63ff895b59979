#pragma once

#include "../core/DatFixtures.h"
#include "core/database/DatabaseFiles.h"
#include "testkit/CartridgeBytes.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>

#include <string>

// A folder of every kind of file the Collection table tells apart, and
// dump databases made here that know some of them: one by the MD5 of its
// big-endian form in a BigEndian DAT, one by the byte-swapped form's in a
// ByteSwapped DAT (a bad dump), one as a hack in a mupen64plus.ini whose
// entry inherits from another through RefMD5. None of it is anyone's ROM.
namespace collectiontest {

// A bootable 6102 image in the given order, its check code right or zero;
// seed makes its last bytes its own.
inline std::string Image(core::ByteOrder order, bool rightCheckCode, unsigned seed)
{
    testbytes::Bytes image = testbytes::Bootable6102Image("CARTWERK DEMO       ", "NCWE");
    if (rightCheckCode) {
        const unsigned char pair[] = {0x31, 0xE2, 0x82, 0xB9, 0xBA, 0x27, 0x1C, 0xE1};
        std::copy(std::begin(pair), std::end(pair), image.begin() + core::CheckCodeStart);
    }
    image.resize(2u << 20, static_cast<unsigned char>(seed));
    const testbytes::Bytes stored = testbytes::InOrder(image, order);
    return std::string(stored.begin(), stored.end());
}

inline QString Md5Hex(const std::string& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex());
}

inline bool Write(const QString& path, const std::string& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// The awkward name: a comma, double quotes and a line break.
inline const QString AwkwardName = QStringLiteral("odd, \"quoted\"\nname.z64");

struct Fixture {
    QString folder;
    QString databases;
};

// Writes the files into folder and the databases into databases.
inline bool MakeFixture(const Fixture& where)
{
    using core::ByteOrder;
    const std::string right = Image(ByteOrder::BigEndian, true, 1);
    const std::string wrong = Image(ByteOrder::ByteSwapped, false, 2); // its stored form is the byte-swapped one
    const std::string hack = Image(ByteOrder::BigEndian, true, 3);
    const QString dir = where.folder + QLatin1Char('/');
    bool written = Write(dir + QStringLiteral("right.z64"), right) && Write(dir + QStringLiteral("wrong.v64"), wrong)
        && Write(dir + QStringLiteral("hack.v64"), hack) // big-endian bytes under a .v64 name
        && Write(dir + AwkwardName, Image(ByteOrder::LittleEndian, true, 4))
        && Write(dir + QStringLiteral("notes.txt"), "not an image\n")
        && Write(dir + QStringLiteral("sub/deep.z64"), Image(ByteOrder::BigEndian, true, 5));

    const std::string rightMd5 = Md5Hex(right).toStdString();
    const std::string wrongMd5 = Md5Hex(wrong).toStdString();
    const std::string size = "size=\"" + std::to_string(right.size()) + "\"";
    const QString db = where.databases + QLatin1Char('/');
    written = written
        && Write(db + QStringLiteral("Nintendo 64 (BigEndian).dat"),
                 datfixtures::Datafile(datfixtures::Header("Nintendo - Nintendo 64 (BigEndian)")
                                       + datfixtures::Game("Cartwerk Demo (USA)", size + " md5=\"" + rightMd5 + "\"")))
        && Write(db + QStringLiteral("Nintendo 64 (ByteSwapped).dat"),
                 datfixtures::Datafile(datfixtures::Header("Nintendo - Nintendo 64 (ByteSwapped)")
                                       + datfixtures::Game("Cartwerk Demo (USA) (Beta)",
                                                           size + " md5=\"" + wrongMd5 + "\" status=\"baddump\"")));
    // The hack's entry lists only its name; the rest it takes from its RefMD5.
    const QString hackKey = Md5Hex(hack).toUpper();
    const QString ini = QStringLiteral("[%1]\nGoodName=Cartwerk Demo (U) [h1C]\nRefMD5=%2\n\n[%2]\nGoodName=Cartwerk Demo (U)\nPlayers=2\n")
                            .arg(hackKey, QString(32, QLatin1Char('A')));
    return written && Write(db + QStringLiteral("hacks.ini"), ini.toStdString());
}

// How many of the loaded databases come from the folder.
inline int LoadedFrom(const core::LoadedDatabases* loaded, const QString& folder)
{
    int count = 0;
    for (std::size_t i = 0; loaded && i < loaded->index.DatabaseCount(); ++i)
        count += QFile::decodeName(QByteArray::fromStdString(loaded->index.Database(i).path)).startsWith(folder);
    return count;
}

} // namespace collectiontest
