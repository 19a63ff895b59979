// Any bytes after "BPS1" as a patch (see PatchFuzz.h).

#include "PatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return patchfuzz::Fuzz("BPS1", data, size, patchfuzz::PatchCrc::Appended);
}
