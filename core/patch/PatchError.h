#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace core {

// Why a patch cannot be applied, or a patch cannot be made, beyond the
// files' own failures (FileError). Every cause names the patch; the
// sentences the front ends show are composed in texts/PatchTexts.
enum class PatchCause {
    NotAPatch,          // no signature of a format read here
    UnreadableKind,     // a known signature of a variant that is not read (the GBA's APS, another APS type)
    TooLarge,           // the patch file is larger than any patch of an image could be
    Truncated,          // it ends before its own end
    Damaged,            // a record, an action or an instruction that cannot be (see offset)
    OffsetPastEnd,      // a record or a copy reaches past the end of the image or of what it makes
    VarintOverflow,     // a number of more than 64 bits
    TargetTooLarge,     // it claims to make more than 1 GiB, more than any cartridge holds
    PatchChecksum,      // the patch's own CRC-32 does not match its bytes
    UnknownCompressor,  // an xdelta secondary compressor that is not read (DJW, FGK: see detail)
    CodeTable,          // an xdelta patch with a code table of its own
    CompressionDamaged, // an xdelta section whose LZMA stream fails
    SourceMismatch,     // UPS, BPS: the image matches the patch's source CRC-32 and size in no byte order
    ApsMismatch,        // APS: the image's cartridge ID, country or check code is not the patch's
    WindowChecksum,     // xdelta: a window's adler32 does not match what it made (see window)
    TargetChecksum,     // UPS, BPS: what the patch made does not match its target CRC-32
    UnknownOrder,       // a byte order was asked of an image whose first word shows none
    ImageTooLarge,      // the image is larger than 1 GiB, more than any cartridge holds
    // Making a patch:
    IpsTooLarge, // IPS says offsets below 16 MiB only; one of the images is larger
};

// What a source check expected, and what the image is.
struct SourceFacts {
    std::optional<std::uint64_t> size;
    std::optional<std::uint32_t> crc32; // of the big-endian form for the image
    // APS: the cartridge ID, country and check code of the header.
    std::optional<std::string> cartridgeId;
    std::optional<unsigned char> country;
    std::optional<std::uint64_t> checkCode;
};

// A patch that cannot be read, applied or made, with the values its
// sentence names.
class PatchError : public std::runtime_error {
public:
    PatchError(PatchCause cause, std::string patchName);

    PatchCause cause() const noexcept { return cause_; }
    const std::string& patchName() const noexcept { return patchName_; }

    // Where in the patch it went wrong (a byte offset), for damage.
    std::optional<std::uint64_t> offset;
    // The compressor's name (DJW, FGK) or the variant's.
    std::string detail;
    // The xdelta window, counted from 1.
    std::optional<std::uint64_t> window;
    // A source check: what the patch wants, what the image is, and the dump
    // database's name of the image, where one knows it.
    SourceFacts wanted;
    SourceFacts image;
    std::optional<std::string> imageName;
    // The patch's place in a row of patches, counted from 1.
    std::size_t step = 1;

private:
    PatchCause cause_;
    std::string patchName_;
};

// Throws the failure that names only its cause and the patch (or image).
[[noreturn]] void FailPatch(PatchCause cause, const std::string& name);

// The cause's own name, for logs and for what(): "SourceMismatch".
const char* CauseName(PatchCause cause);

} // namespace core
