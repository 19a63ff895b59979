// Any bytes after VCDIFF's signature and version as an xdelta patch (see
// PatchFuzz.h): its header, windows, instructions, addresses and LZMA
// sections.

#include "PatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return patchfuzz::Fuzz(std::string_view("\xD6\xC3\xC4\x00", 4), data, size, patchfuzz::PatchCrc::AsGiven);
}
