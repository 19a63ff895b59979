// Any bytes as the start of a file, in whatever order their first word
// tells: every field of the Cartridge window comes out, each once, in the
// same order, none empty but the title; the check code is right exactly
// when the stored pair is the computed one; and Fix Checksum is offered
// only where a known chip computed a pair that differs from the stored one.

#include "core/cartridge/CartridgeInfo.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Small inputs stand for the start of a larger file: the rest of the
    // file is as long as the first byte says, in MiB.
    const std::uint64_t fileSize = size + (size > 0 ? std::uint64_t{data[0]} << 20 : 0);
    const core::CartridgeImage image =
        core::CartridgeImageFromBytes("fuzz.z64", std::vector<unsigned char>(data, data + size), fileSize);
    const core::CartridgeFacts facts = core::DescribeCartridge(image);

    static const std::vector<std::string> keys = [] {
        std::vector<std::string> order;
        for (const core::CartridgeField& field :
             core::DescribeCartridge(core::CartridgeImageFromBytes("x", {}, 0)).fields)
            order.emplace_back(field.key);
        return order;
    }();
    if (facts.fields.size() != keys.size())
        std::abort();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (facts.fields[i].key != keys[i] || (facts.fields[i].value.empty() && keys[i] != "Title"))
            std::abort();
    }
    const bool same = facts.stored && facts.computed && *facts.stored == *facts.computed;
    if ((facts.check == core::CheckState::Matches) != same)
        std::abort();
    if (facts.fixable != (facts.check == core::CheckState::Wrong) || (facts.fixable && facts.chip.kind != core::BootChip::Kind::Known))
        std::abort();
    if (!facts.fixable && facts.whyNotFixable.empty())
        std::abort();
    return 0;
}
