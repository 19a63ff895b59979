// Any bytes after "APS10" as a patch (see PatchFuzz.h).

#include "PatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return patchfuzz::Fuzz("APS10", data, size, patchfuzz::PatchCrc::AsGiven);
}
