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

// The whole text of a database file. Throws FileError for the file's own
// failures and DatabaseError (TooLarge) beyond MaxDatabaseBytes.
std::string ReadDatabaseText(const std::string& path);

// The same in blocks of up to blockSize bytes, handed to take one by one
// as they are read, until take returns false or the file ends.
void ReadDatabaseBlocks(const std::string& path, std::size_t blockSize,
                        const std::function<bool(std::string_view block)>& take);

} // namespace core
