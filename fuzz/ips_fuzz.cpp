// Any bytes after "PATCH" as a patch (see PatchFuzz.h).

#include "PatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return patchfuzz::Fuzz("PATCH", data, size, patchfuzz::PatchCrc::AsGiven);
}
