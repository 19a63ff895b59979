#pragma once

#include "core/patch/PatchError.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace core {

// A patch's bytes read from the front, every read checked against the end:
// a patch that ends early is Truncated, a number that needs more than 64 bits
// VarintOverflow, and each failure names the patch and the offset.
class PatchBytes {
public:
    PatchBytes(std::span<const unsigned char> bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    std::size_t Offset() const noexcept { return at_; }
    std::size_t Left() const noexcept { return bytes_.size() - at_; }
    bool AtEnd() const noexcept { return at_ == bytes_.size(); }
    const std::string& Name() const noexcept { return name_; }

    unsigned char Byte();
    // The next count bytes, which stay in the patch's buffer.
    std::span<const unsigned char> Take(std::size_t count);
    void Skip(std::size_t count) { Take(count); }
    // Fixed-width numbers, most significant byte first or last.
    std::uint64_t BigEndian(unsigned width);
    std::uint64_t LittleEndian(unsigned width);
    // The numbers of UPS and BPS: seven bits a byte, least significant first,
    // the high bit ending the number, each continuation adding one more.
    std::uint64_t BeatNumber();
    // The numbers of VCDIFF (RFC 3284): seven bits a byte, most significant
    // first, the high bit set on every byte but the last.
    std::uint64_t VcdiffNumber();

    // A failure at the offset now (or at the offset given).
    [[noreturn]] void Fail(PatchCause cause) const;
    [[noreturn]] void FailAt(PatchCause cause, std::size_t offset) const;

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
    const std::string& name_;
};

} // namespace core
