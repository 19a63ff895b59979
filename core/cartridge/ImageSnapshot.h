#pragma once

#include "core/cartridge/HeaderCodec.h"
#include "core/files/CheckedFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

// What a header load showed of a file: its path, its size, which file the
// path led to and, for an image, its first 64 bytes. Change writes only on
// this basis.
struct ImageSnapshot {
    std::string path;
    std::uint64_t size = 0;
    std::optional<HeaderImage> header; // only for a file that passed the size gate
    FileIdentity identity;
};

// Before Change writes into the open file: throws NotAnImage when it fails
// the size gate, and ChangedSinceLoad when its size or its header bytes are
// no longer those the load showed (another program, or another window of
// this one, changed it meanwhile), or when the path now leads to another
// file: a program that saves by writing a new file and renaming it over the
// old one may leave the same size and header on quite other bytes.
void CheckStillAsLoaded(const ImageSnapshot& loaded, CheckedFile& file);

// Bytes that this program itself wrote into a file, in place, as the file
// now stores them from offset on.
struct OwnWrite {
    std::string path;
    FileIdentity identity;
    std::uint64_t offset = 0;
    std::vector<unsigned char> stored;
};

// A write of our own is no change by someone else: where it went into the
// very file a load showed, the snapshot takes its bytes, so that Change goes
// on without a reload. A write into any other file leaves the snapshot as
// it is (and Change then finds that file changed, if it is the one shown).
void TakeOwnWrite(ImageSnapshot& loaded, const OwnWrite& write);

} // namespace core
