#pragma once

#include "core/archive/ArchiveFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace core {

// The two coders of 7z that liblzma unpacks without a container: LZMA (five
// bytes of properties: lc/lp/pb and the dictionary size) and LZMA2 (one
// byte, its dictionary size; each chunk carries the rest).
enum class RawLzmaKind { Lzma, Lzma2 };

// A raw liblzma decoder whose dictionary is no larger than the bytes it is
// to unpack need: a stream's properties may ask for 4 GiB, and several of
// these run at once.
class RawLzmaDecoder {
public:
    RawLzmaDecoder(RawLzmaKind kind, const std::vector<unsigned char>& properties, std::uint64_t outputBytes);
    RawLzmaDecoder(std::uint32_t lzma2Dictionary, std::uint64_t outputBytes);
    ~RawLzmaDecoder();
    RawLzmaDecoder(const RawLzmaDecoder&) = delete;
    RawLzmaDecoder& operator=(const RawLzmaDecoder&) = delete;

    // Whether liblzma took the properties.
    [[nodiscard]] bool Ready() const noexcept { return ready_; }

    enum class Step { More, End, Damaged };
    // Unpacks what it can of in into out; both advance past what was used.
    Step Code(const unsigned char*& in, std::size_t& inLeft, unsigned char*& out, std::size_t& outLeft);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
    bool ready_ = false;
};

// A packed stream of the file unpacked whole in memory: exactly unpackSize
// bytes from at most packSize, or nothing where it is damaged.
std::optional<std::vector<unsigned char>> UnpackRawLzma(const ArchiveFile& file, std::uint64_t offset,
                                                        std::uint64_t packSize, std::uint64_t unpackSize,
                                                        RawLzmaKind kind, const std::vector<unsigned char>& properties);

} // namespace core
