#pragma once

#include "core/cartridge/CartridgeImage.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/cartridge/CheckCode.h"
#include "core/cartridge/ImageSnapshot.h"

#include <array>

namespace core {

// The eight bytes of a pair as a file read in the given order stores them
// at CheckCodeStart.
using StoredCheckBytes = std::array<unsigned char, CheckCodeLength>;
StoredCheckBytes CheckBytesAsStored(CheckPair pair, ByteOrder order);

enum class WriteMode {
    Write,
    // Everything but the write: the same opening, lock and checks, so that
    // what a dry run says it would write is what a real one writes.
    DryRun,
};

// Fix Checksum: writes the pair that the image's chip computes into
// CheckCodeStart.. in the image's own order, in place, under the program's file rules (the lock, the read-only
// refusal, only a regular file, no planted link), once it is sure the name
// still leads to the file read and the file still holds the bytes read:
// otherwise it throws ChangedSinceLoad and writes nothing. Returns the bytes
// as the file now stores them (or would, in a dry run), for the header
// editor's snapshot. An image packed inside an archive is refused first
// (InsideArchive: see RefuseInPlaceChange). Only a fixable image (a known chip, a wrong stored
// pair) is ever written: nothing is written on a guess, and asking for
// anything else is a fault of the caller (std::logic_error). A short image
// gets the pair counted over zeros where it ends, in its own eight bytes:
// the file keeps its length.
OwnWrite WriteCheckCode(const CartridgeImage& loaded, WriteMode mode = WriteMode::Write);

} // namespace core
