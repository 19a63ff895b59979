// Any bytes after "UPS1" as a patch (see PatchFuzz.h).

#include "PatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return patchfuzz::Fuzz("UPS1", data, size, patchfuzz::PatchCrc::Appended);
}
