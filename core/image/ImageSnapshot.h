#pragma once

#include "core/image/HeaderCodec.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {

class CheckedFile;

// What a header load showed of a file: its path, its size and, for an
// image, its first 64 bytes. Change writes only on this basis.
struct ImageSnapshot {
    std::string path;
    std::uint64_t size = 0;
    std::optional<HeaderImage> header; // only for a file that passed the size gate
};

// Before Change writes into the open file: throws NotAnImage when it fails
// the size gate, and ChangedSinceLoad when its size or its header bytes are
// no longer those the load showed (another program, or another window of
// this one, changed it meanwhile).
void CheckStillAsLoaded(const ImageSnapshot& loaded, CheckedFile& file);

} // namespace core
