#pragma once

#include "TestDatabases.h"
#include "core/database/DatabaseFiles.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/FileBytes.h"

#include <QByteArray>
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

inline QString Md5Hex(const std::string& bytes) { return QString::fromLatin1(testdatabases::Md5(bytes)); }

// The awkward name: a comma, double quotes and a line break.
inline const QString AwkwardName = QStringLiteral("odd, \"quoted\"\nname.z64");

// Writes the files into folder and the databases into the user's database
// folder.
inline bool MakeFixture(const QString& folder)
{
    using core::ByteOrder;
    const std::string right = Image(ByteOrder::BigEndian, true, 1);
    const std::string wrong = Image(ByteOrder::ByteSwapped, false, 2); // its stored form is the byte-swapped one
    const std::string hack = Image(ByteOrder::BigEndian, true, 3);
    const QString dir = folder + QLatin1Char('/');
    using testkit::TryWriteFile;
    constexpr auto made = testkit::Folders::Made;
    bool written = TryWriteFile(dir + QStringLiteral("right.z64"), right, made)
                   && TryWriteFile(dir + QStringLiteral("wrong.v64"), wrong, made)
                   && TryWriteFile(dir + QStringLiteral("hack.v64"), hack, made) // big-endian bytes under a .v64 name
                   && TryWriteFile(dir + AwkwardName, Image(ByteOrder::LittleEndian, true, 4), made)
                   && TryWriteFile(dir + QStringLiteral("notes.txt"), "not an image\n", made)
                   && TryWriteFile(dir + QStringLiteral("sub/deep.z64"), Image(ByteOrder::BigEndian, true, 5), made);

    using testdatabases::Dat;
    using testdatabases::DatGame;
    using testdatabases::Md5;
    const QByteArray size = "size=\"" + QByteArray::number(qulonglong(right.size())) + "\"";
    // The hack's entry lists only its name; the rest it takes from its RefMD5.
    const QByteArray reference(32, 'A');
    return written
           && testdatabases::Put(QStringLiteral("Nintendo 64 (BigEndian).dat"),
                                 Dat("Nintendo - Nintendo 64 (BigEndian)",
                                     DatGame("Cartwerk Demo (USA)", size + " md5=\"" + Md5(right) + "\"")))
           && testdatabases::Put(
               QStringLiteral("Nintendo 64 (ByteSwapped).dat"),
               Dat("Nintendo - Nintendo 64 (ByteSwapped)",
                   DatGame("Cartwerk Demo (USA) (Beta)", size + " md5=\"" + Md5(wrong) + "\" status=\"baddump\"")))
           && testdatabases::Put(QStringLiteral("hacks.ini"),
                                 testdatabases::IniEntry(hack, "Cartwerk Demo (U) [h1C]", "RefMD5=" + reference) + "["
                                     + reference + "]\nGoodName=Cartwerk Demo (U)\nPlayers=2\n");
}

// How many of the loaded databases come from the folder.
inline int LoadedFrom(const core::LoadedDatabases* loaded, const QString& folder)
{
    int count = 0;
    for (std::size_t i = 0; loaded && i < loaded->index.DatabaseCount(); ++i)
        count += QFile::decodeName(QByteArray::fromStdString(loaded->index.Database(i).path)).startsWith(folder);
    return count;
}

// A small image, "a small.z64", and "huge.z64" of 1 GiB, held sparse:
// hashing it takes long enough to stop a scan on the way.
inline bool MakeSlowFolder(const QString& folder)
{
    const QString big = folder + QStringLiteral("/huge.z64");
    constexpr auto made = testkit::Folders::Made;
    return testkit::TryWriteFile(folder + QStringLiteral("/a small.z64"), Image(core::ByteOrder::BigEndian, true, 9),
                                 made)
           && testkit::TryWriteFile(big, Image(core::ByteOrder::BigEndian, true, 10), made)
           && QFile(big).resize(qint64{1} << 30);
}

} // namespace collectiontest
