/*
 * Drives liblzma's raw decoder, for streams that have no container around them to state their
 * filter or size. A constructor sets up the filter and leaves ready_ false if liblzma refuses it,
 * so Ready() has to be asked before the first Code. UnpackRawLzma reads a packed stream whole and
 * calls Code until the output is full.
 */
#include "core/archive/RawLzma.h"

#include <lzma.h>

#include <algorithm>
#include <cstdlib>

namespace core {

namespace {

// A match cannot reach back further than the bytes already unpacked, so a dictionary as large as
// the output is enough. A stated 64 MiB for 1 MiB of output becomes 1 MiB, and for 100 bytes it
// becomes LZMA_DICT_SIZE_MIN. The result never exceeds stated, so it fits 32 bits.
std::uint32_t DictionaryFor(std::uint32_t stated, std::uint64_t outputBytes)
{
    const std::uint64_t needed = std::max<std::uint64_t>(outputBytes, LZMA_DICT_SIZE_MIN);
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(stated, needed));
}

} // namespace

struct RawLzmaDecoder::Stream {
    // The initial value lets lzma_end run even when a constructor returned before a decoder was
    // set up.
    lzma_stream lzma = LZMA_STREAM_INIT;
    ~Stream() { lzma_end(&lzma); }
};

RawLzmaDecoder::RawLzmaDecoder(RawLzmaKind kind, const std::vector<unsigned char>& properties,
                               std::uint64_t outputBytes)
    : stream_(std::make_unique<Stream>())
{
    lzma_filter filter = {kind == RawLzmaKind::Lzma ? LZMA_FILTER_LZMA1 : LZMA_FILTER_LZMA2, nullptr};
    if (lzma_properties_decode(&filter, nullptr, properties.data(), properties.size()) != LZMA_OK)
        return;
    auto* options = static_cast<lzma_options_lzma*>(filter.options);
    options->dict_size = DictionaryFor(options->dict_size, outputBytes);
    // liblzma finds the end of the chain by the LZMA_VLI_UNKNOWN entry.
    const lzma_filter filters[2] = {filter, {LZMA_VLI_UNKNOWN, nullptr}};
    ready_ = lzma_raw_decoder(&stream_->lzma, filters) == LZMA_OK;
    // With no allocator given the options came from malloc, and the decoder does not need them
    // after its setup.
    std::free(options);
}

RawLzmaDecoder::RawLzmaDecoder(std::uint32_t lzma2Dictionary, std::uint64_t outputBytes)
    : stream_(std::make_unique<Stream>())
{
    lzma_options_lzma options{};
    // Fills the fields with valid values and returns true on failure; only the dictionary size is
    // then replaced, as LZMA2 chunks carry the other settings.
    if (lzma_lzma_preset(&options, 0))
        return;
    options.dict_size = DictionaryFor(lzma2Dictionary, outputBytes);
    const lzma_filter filters[2] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    ready_ = lzma_raw_decoder(&stream_->lzma, filters) == LZMA_OK;
}

RawLzmaDecoder::~RawLzmaDecoder() = default;

RawLzmaDecoder::Step RawLzmaDecoder::Code(const unsigned char*& in, std::size_t& inLeft, unsigned char*& out,
                                          std::size_t& outLeft)
{
    lzma_stream& lzma = stream_->lzma;
    lzma.next_in = in;
    lzma.avail_in = inLeft;
    lzma.next_out = out;
    lzma.avail_out = outLeft;
    const lzma_ret result = lzma_code(&lzma, LZMA_RUN);
    in = lzma.next_in;
    inLeft = lzma.avail_in;
    out = lzma.next_out;
    outLeft = lzma.avail_out;
    if (result == LZMA_STREAM_END)
        return Step::End;
    // LZMA_BUF_ERROR only says that no progress was possible, for want of input or room, so it is
    // left to the caller to tell whether more can come.
    return result == LZMA_OK || result == LZMA_BUF_ERROR ? Step::More : Step::Damaged;
}

std::optional<std::vector<unsigned char>> UnpackRawLzma(const ArchiveFile& file, std::uint64_t offset,
                                                        std::uint64_t packSize, std::uint64_t unpackSize,
                                                        RawLzmaKind kind, const std::vector<unsigned char>& properties)
{
    std::vector<unsigned char> packed(static_cast<std::size_t>(packSize));
    if (file.ReadAt(packed.data(), packed.size(), offset) != packed.size())
        return std::nullopt;
    RawLzmaDecoder decoder(kind, properties, unpackSize);
    if (!decoder.Ready())
        return std::nullopt;
    std::vector<unsigned char> unpacked(static_cast<std::size_t>(unpackSize));
    const unsigned char* in = packed.data();
    std::size_t inLeft = packed.size();
    unsigned char* out = unpacked.data();
    std::size_t outLeft = unpacked.size();
    // An LZMA stream in a 7z need not end with a mark: it ends with its
    // last byte.
    while (outLeft > 0) {
        // Code answers More even when the input has run out, so a round that neither takes nor
        // gives a byte is what ends the loop on a truncated stream.
        const std::size_t before = inLeft + outLeft;
        const RawLzmaDecoder::Step step = decoder.Code(in, inLeft, out, outLeft);
        if (step == RawLzmaDecoder::Step::Damaged || (step == RawLzmaDecoder::Step::End && outLeft > 0)
            || inLeft + outLeft == before)
            return std::nullopt;
    }
    // Input left over is not looked at, and an unpackSize of 0 gives an empty vector without a
    // call to Code.
    return unpacked;
}

} // namespace core
