/*
 * Reads numbers and byte runs from a patch through one cursor, at_. Byte and Take check the end
 * before they move it, and every number is built on them, so the cursor never passes the end.
 */
#include "core/patch/PatchBytes.h"

namespace core {

void PatchBytes::FailAt(PatchCause cause, std::size_t offset) const
{
    PatchError error(cause, name_);
    error.offset = offset;
    throw error;
}

void PatchBytes::Fail(PatchCause cause) const { FailAt(cause, at_); }

unsigned char PatchBytes::Byte()
{
    if (at_ >= bytes_.size())
        Fail(PatchCause::Truncated);
    return bytes_[at_++];
}

std::span<const unsigned char> PatchBytes::Take(std::size_t count)
{
    // Compared with what is left, since at_ + count could wrap for a huge count.
    if (count > Left())
        Fail(PatchCause::Truncated);
    const std::span<const unsigned char> taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
}

std::uint64_t PatchBytes::BigEndian(unsigned width)
{
    std::uint64_t value = 0;
    for (const unsigned char byte : Take(width))
        value = value << 8 | byte;
    return value;
}

std::uint64_t PatchBytes::LittleEndian(unsigned width)
{
    std::uint64_t value = 0;
    unsigned shift = 0;
    for (const unsigned char byte : Take(width)) {
        value |= std::uint64_t{byte} << shift;
        shift += 8;
    }
    return value;
}

// The added shift makes each length start where the shorter one ends: FF is 127, 00 80 is 128 and
// 7F 80 is 127 + 128 = 255. Overflow is reported at the number's first byte.
std::uint64_t PatchBytes::BeatNumber()
{
    const std::size_t start = at_;
    std::uint64_t value = 0;
    std::uint64_t shift = 1;
    for (;;) {
        const unsigned char byte = Byte();
        const std::uint64_t part = byte & 0x7Fu;
        // part * shift and the sum must stay within 64 bits.
        if (shift > (std::uint64_t{1} << 56) || part > (UINT64_MAX - value) / shift)
            FailAt(PatchCause::VarintOverflow, start);
        value += part * shift;
        if (byte & 0x80u)
            return value;
        // Nine bytes are the most a number may have, as shift is 2^56 at the ninth.
        if (shift == (std::uint64_t{1} << 56) || value > UINT64_MAX - (shift << 7))
            FailAt(PatchCause::VarintOverflow, start);
        shift <<= 7;
        value += shift;
    }
}

std::uint64_t PatchBytes::VcdiffNumber()
{
    const std::size_t start = at_;
    std::uint64_t value = 0;
    for (;;) {
        const unsigned char byte = Byte();
        // Tested before the shift, which would otherwise drop high bits; 81 00 gives 1, then 1 <<
        // 7 = 128.
        if (value > (UINT64_MAX >> 7))
            FailAt(PatchCause::VarintOverflow, start);
        value = value << 7 | (byte & 0x7Fu);
        if (!(byte & 0x80u))
            return value;
    }
}

} // namespace core
