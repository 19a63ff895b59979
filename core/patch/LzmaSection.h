#pragma once

#include "core/patch/PatchBytes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace core {

// The LZMA sections of one kind (data, instructions or addresses) of an
// xdelta patch, as xdelta3 packs them with its secondary compressor: one
// .xz stream that runs on from window to window, flushed where each
// window's section ends (no end of the stream is ever written). Each
// section holds the size it unpacks to (a VCDIFF number), then the stream's
// next bytes, which liblzma unpacks in memory. A size above the limit, a
// stream that gives less, or one liblzma refuses (damaged, or needing more
// memory than any xdelta setting asks) is CompressionDamaged; memory grows
// only with what the stream really gives.
class LzmaSections {
public:
    explicit LzmaSections(const std::string& patchName);
    ~LzmaSections();
    LzmaSections(const LzmaSections&) = delete;
    LzmaSections& operator=(const LzmaSections&) = delete;

    // The next window's section, unpacked.
    std::vector<unsigned char> Unpack(std::span<const unsigned char> section, std::uint64_t limit);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
    const std::string& patchName_;
};

} // namespace core
