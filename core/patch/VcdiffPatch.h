#pragma once

#include "core/patch/Patch.h"

namespace core {

// xdelta: VCDIFF (RFC 3284) as xdelta3 writes it. A header (an optional
// secondary compressor, an application header that names the files), then
// windows, each of which makes the next part of the target from a segment of
// the source (or of the target made so far) and its own earlier bytes, by
// ADD, RUN and COPY instructions through the default code table, with
// xdelta3's adler32 of what the window makes. Sections packed with LZMA are
// unpacked through liblzma; DJW and FGK, xdelta3's other compressors, are
// refused by name, and so is a code table of the patch's own. The format
// carries no check of the source itself: a window whose checksum does not
// match what it made is refused.
std::unique_ptr<Patch> ReadVcdiffPatch(std::vector<unsigned char> bytes, std::string name);

} // namespace core
