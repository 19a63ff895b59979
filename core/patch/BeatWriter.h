#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace core {

// Writes a UPS or BPS patch: the signature, the numbers, the bytes, and at
// the end the three CRC-32s (the patch's own over everything before it).
class BeatWriter {
public:
    explicit BeatWriter(std::string_view signature) { bytes_.assign(signature.begin(), signature.end()); }

    void Number(std::uint64_t value)
    {
        for (;;) {
            const auto low = static_cast<unsigned char>(value & 0x7F);
            value >>= 7;
            if (value == 0) {
                bytes_.push_back(low | 0x80);
                return;
            }
            bytes_.push_back(low);
            --value;
        }
    }
    void Byte(unsigned char byte) { bytes_.push_back(byte); }
    void Bytes(std::span<const unsigned char> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    // Ends the patch with the CRC-32s and hands it over.
    std::vector<unsigned char> Finish(std::uint32_t sourceCrc, std::uint32_t targetCrc);

private:
    std::vector<unsigned char> bytes_;
};

} // namespace core
