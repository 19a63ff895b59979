/*
 * Unpacks the sections of one continuous compressed stream, a section at a time. The decoder state
 * lives in Stream and carries over between calls of Unpack, so sections must come in the order
 * they were packed. Each call points the decoder at new input and draws exactly the size the
 * section claims.
 */
#include "core/patch/LzmaSection.h"

#include <algorithm>
#include <lzma.h>

namespace core {

namespace {

// xdelta3 packs with presets up to 9, whose dictionary of 64 MiB needs about
// 65 MiB to unpack; nothing it writes asks for more.
constexpr std::uint64_t DecoderMemory = std::uint64_t{128} << 20;
constexpr std::size_t Step = std::size_t{1} << 20;

} // namespace

struct LzmaSections::Stream {
    lzma_stream lzma = LZMA_STREAM_INIT;
    ~Stream() { lzma_end(&lzma); }
};

// The name is kept by reference, so the caller's string must outlive this object.
LzmaSections::LzmaSections(const std::string& patchName) : stream_(std::make_unique<Stream>()), patchName_(patchName)
{
    if (lzma_stream_decoder(&stream_->lzma, DecoderMemory, 0) != LZMA_OK)
        FailPatch(PatchCause::CompressionDamaged, patchName_);
}

// Defined here because unique_ptr needs the complete Stream to delete it.
LzmaSections::~LzmaSections() = default;

std::vector<unsigned char> LzmaSections::Unpack(std::span<const unsigned char> section, std::uint64_t limit)
{
    PatchBytes in(section, patchName_);
    const std::uint64_t size = in.VcdiffNumber();
    if (size > limit)
        FailPatch(PatchCause::CompressionDamaged, patchName_);
    lzma_stream& stream = stream_->lzma;
    stream.next_in = section.data() + in.Offset();
    stream.avail_in = in.Left();
    std::vector<unsigned char> unpacked;
    while (unpacked.size() < size) {
        const std::size_t have = unpacked.size();
        // A section of 2.5 MiB grows by 1, 1 and 0.5 MiB; a false size fails before its full
        // memory is taken. Size 0 skips the loop and gives an empty vector.
        const std::size_t grow = static_cast<std::size_t>(std::min<std::uint64_t>(Step, size - have));
        unpacked.resize(have + grow);
        stream.next_out = unpacked.data() + have;
        stream.avail_out = grow;
        const lzma_ret result = lzma_code(&stream, LZMA_RUN);
        // Drops the part of the step the decoder left unfilled, so size() counts real output only.
        unpacked.resize(have + grow - stream.avail_out);
        if ((result != LZMA_OK && result != LZMA_STREAM_END) || (result == LZMA_STREAM_END && unpacked.size() < size))
            FailPatch(PatchCause::CompressionDamaged, patchName_);
        // Nothing more came of the whole section: it ends short.
        if (unpacked.size() == have && stream.avail_in == 0)
            FailPatch(PatchCause::CompressionDamaged, patchName_);
    }
    return unpacked;
}

} // namespace core
