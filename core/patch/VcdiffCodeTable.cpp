/*
 * Builds the table that tells a VCDIFF decoder which one or two instructions a code byte stands
 * for. Build fills it in ascending code order through small helpers, and DefaultCodeTable hands
 * out one shared copy.
 */
#include "core/patch/VcdiffCodeTable.h"

namespace core {

namespace {

// The order of the loops is the numbering, so none may be moved: 0 is RUN, 1 to 18 ADD, 19 to 162
// COPY, 163 to 246 ADD then COPY, 247 to 255 COPY then ADD.
VcdiffCodeTable Build()
{
    VcdiffCodeTable table{};
    std::size_t code = 0;
    // The second instruction keeps its default, Noop, which the decoder skips.
    const auto one = [&](VcdiffType type, unsigned size, unsigned mode) {
        table[code++].first = {type, static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(mode)};
    };
    const auto two = [&](VcdiffInstruction first, VcdiffInstruction second) { table[code++] = {first, second}; };
    const auto add = [](unsigned size) {
        return VcdiffInstruction{VcdiffType::Add, static_cast<std::uint8_t>(size), 0};
    };
    const auto copy = [](unsigned size, unsigned mode) {
        return VcdiffInstruction{VcdiffType::Copy, static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(mode)};
    };
    one(VcdiffType::Run, 0, 0);
    for (unsigned size = 0; size <= 17; ++size)
        one(VcdiffType::Add, size, 0);
    for (unsigned mode = 0; mode < VcdiffModes; ++mode) {
        one(VcdiffType::Copy, 0, mode);
        for (unsigned size = 4; size <= 18; ++size)
            one(VcdiffType::Copy, size, mode);
    }
    for (unsigned mode = 0; mode < 6; ++mode)
        for (unsigned addSize = 1; addSize <= 4; ++addSize)
            for (unsigned copySize = 4; copySize <= 6; ++copySize)
                two(add(addSize), copy(copySize, mode));
    for (unsigned mode = 6; mode < VcdiffModes; ++mode)
        for (unsigned addSize = 1; addSize <= 4; ++addSize)
            two(add(addSize), copy(4, mode));
    for (unsigned mode = 0; mode < VcdiffModes; ++mode)
        two(copy(4, mode), add(1));
    return table;
}

} // namespace

const VcdiffCodeTable& DefaultCodeTable()
{
    // Built at the first call; the language lets just one thread initialise it while others wait.
    static const VcdiffCodeTable table = Build();
    return table;
}

} // namespace core
