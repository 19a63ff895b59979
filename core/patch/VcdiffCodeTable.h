#pragma once

#include <array>
#include <cstdint>

namespace core {

// The instructions of VCDIFF (RFC 3284) and its default code table, which
// xdelta3 writes with: each of the 256 codes stands for one or two
// instructions, each of a type, a size (0: the size follows in the
// instruction section) and, for a COPY, an address mode.
enum class VcdiffType : std::uint8_t { Noop = 0, Add = 1, Run = 2, Copy = 3 };

struct VcdiffInstruction {
    VcdiffType type = VcdiffType::Noop;
    std::uint8_t size = 0;
    std::uint8_t mode = 0;
};

struct VcdiffCode {
    VcdiffInstruction first;
    VcdiffInstruction second;
};

using VcdiffCodeTable = std::array<VcdiffCode, 256>;

const VcdiffCodeTable& DefaultCodeTable();

// The address cache's sizes of the default table: four near slots, three
// times 256 same slots; modes 0 (self), 1 (here), 2..5 near, 6..8 same.
inline constexpr unsigned VcdiffNearSlots = 4;
inline constexpr unsigned VcdiffSameSlots = 3;
inline constexpr unsigned VcdiffModes = 2 + VcdiffNearSlots + VcdiffSameSlots;

} // namespace core
