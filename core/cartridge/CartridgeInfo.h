#pragma once

#include "core/cartridge/ArchiveSignature.h"
#include "core/cartridge/BootChip.h"
#include "core/cartridge/CheckCode.h"
#include "core/cartridge/ReadingOrder.h"
#include "core/image/ByteOrder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The start of a file as the Cartridge window reads it: enough bytes for the
// check code of its boot chip (0x101000, or 0x3FF000 for a 5101 chip that
// starts the game at 0x80000400), as stored and turned into big-endian order.
struct CartridgeImage {
    std::string path;
    std::uint64_t size = 0;
    // The order the file is read in (never Unknown; see ChooseReadingOrder)
    // and what told it. An archive is taken as it is stored, so that its
    // hashes are the file's own.
    ByteOrder order = ByteOrder::BigEndian;
    OrderFrom orderFrom = OrderFrom::FirstWord;
    std::optional<ArchiveKind> archive;
    std::vector<unsigned char> stored;
    std::vector<unsigned char> bigEndian;
};

// Reads the start of any file, without locks and without write access: the
// window only looks. Throws FileError when the file cannot be read. The
// second form reuses the buffers of an image read before, which spares a
// selection the allocation of fresh memory.
CartridgeImage ReadCartridgeImage(const std::string& path);
void ReadCartridgeImage(const std::string& path, CartridgeImage& image);

// The same from bytes already read (the fuzz target and the tests use it).
CartridgeImage CartridgeImageFromBytes(std::string path, std::vector<unsigned char> stored, std::uint64_t size);

// How many bytes from the start a full description of the image needs.
std::size_t BytesToRead(const CartridgeImage& image);

// One line of the window: the object name of its field, its label and what
// it shows; "—" where the field does not apply to the file.
struct CartridgeField {
    std::string_view key;
    std::string_view label;
    std::string value;
};

enum class CheckState { Matches, Wrong, CannotBeChecked };

struct CartridgeFacts {
    BootChip chip;
    std::optional<CheckPair> stored;
    std::optional<CheckPair> computed;
    CheckState check = CheckState::CannotBeChecked;
    // Fix Checksum can write only where the chip is known and the stored
    // pair is wrong; otherwise this says why nothing can be written.
    bool fixable = false;
    std::string whyNotFixable;
    std::vector<CartridgeField> fields;
};

// The longest text the byte order takes, for a field that must show it whole.
std::string WidestByteOrderText();

// Every field of the window, from whatever bytes the file holds.
CartridgeFacts DescribeCartridge(const CartridgeImage& image);

inline constexpr std::string_view NotApplicable = "\u2014";

// The eight bytes of a pair as a file read in the given order stores them
// at 0x10..0x17.
using StoredCheckBytes = std::array<unsigned char, 8>;
StoredCheckBytes CheckBytesAsStored(CheckPair pair, ByteOrder order);

// Writes the computed pair into 0x10..0x17 in the image's own order, in
// place, under the program's file rules (the lock, the read-only refusal),
// once it is sure the file still holds the bytes the window read: otherwise
// it throws ChangedSinceLoad and writes nothing. Returns the eight bytes as
// the file now stores them.
StoredCheckBytes WriteCheckCode(const CartridgeImage& loaded, CheckPair pair);

} // namespace core
