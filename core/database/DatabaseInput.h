#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace core {

// No dump database comes near this (a DAT of every console's every dump
// would); a larger file is refused before it is read, which bounds what
// reading a damaged or hostile one can cost.
inline constexpr std::uint64_t MaxDatabaseBytes = std::uint64_t{256} << 20;

// What a file may hold, whatever its size: no database lists near this many
// dumps (the console's No-Intro set lists about a thousand, mupen64plus.ini
// some 3,200), and no dump's name is near this long (a file name may hold
// 255 bytes). A file beyond either is refused whole (TooManyEntries,
// NameTooLong), so that what a database takes stays bounded however its
// bytes are arranged.
inline constexpr std::size_t MaxDatabaseEntries = 1'000'000;
inline constexpr std::size_t MaxEntryNameBytes = 1024;

// Those limits, as a reader applies them.
struct DatabaseLimits {
    std::size_t entries = MaxDatabaseEntries;
    std::size_t nameBytes = MaxEntryNameBytes;
};

// The whole text of a database file. Throws FileError for the file's own
// failures and DatabaseError (TooLarge) beyond MaxDatabaseBytes.
std::string ReadDatabaseText(const std::string& path);

// The same in blocks of up to blockSize bytes, handed to take one by one
// as they are read, until take returns false or the file ends.
void ReadDatabaseBlocks(const std::string& path, std::size_t blockSize,
                        const std::function<bool(std::string_view block)>& take);

} // namespace core
