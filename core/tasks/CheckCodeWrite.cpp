#include "core/tasks/CheckCodeWrite.h"

#include "core/archive/ImageLocation.h"

#include <stdexcept>

namespace core {

StoredCheckBytes CheckBytesAsStored(CheckPair pair, ByteOrder order)
{
    // The pair in big-endian order, then each byte where the file keeps it:
    // the two words are whole words of the file, which the order keeps
    // among themselves.
    const unsigned char bigEndian[CheckCodeLength] = {
        static_cast<unsigned char>(pair.first >> 24),  static_cast<unsigned char>(pair.first >> 16),
        static_cast<unsigned char>(pair.first >> 8),   static_cast<unsigned char>(pair.first),
        static_cast<unsigned char>(pair.second >> 24), static_cast<unsigned char>(pair.second >> 16),
        static_cast<unsigned char>(pair.second >> 8),  static_cast<unsigned char>(pair.second),
    };
    StoredCheckBytes stored{};
    for (std::size_t i = 0; i < CheckCodeLength; ++i)
        stored[StoredOffset(order, i, CheckCodeLength)] = bigEndian[i];
    return stored;
}

OwnWrite WriteCheckCode(const CartridgeImage& loaded, WriteMode mode)
{
    RefuseInPlaceChange(loaded.path, loaded.member);
    const CartridgeFacts facts = DescribeCartridge(loaded);
    if (!facts.fixable || !facts.computed)
        throw std::logic_error("no check code can be written into " + loaded.path);
    CheckedFile file = CheckedFile::OpenExisting(loaded.path);
    CheckStillAsRead(loaded, file);
    // In the order the window read the file in, which for a file whose first
    // word tells none is the order the header editor writes it in too.
    const StoredCheckBytes stored = CheckBytesAsStored(*facts.computed, loaded.order);
    if (mode == WriteMode::Write) {
        file.Seek(CheckCodeStart);
        file.WriteExact(stored.data(), stored.size());
    }
    const FileIdentity identity = file.Identity();
    file.Close();
    return {loaded.path, identity, CheckCodeStart, {stored.begin(), stored.end()}};
}

} // namespace core
