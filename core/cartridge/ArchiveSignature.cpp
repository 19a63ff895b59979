#include "core/cartridge/ArchiveSignature.h"

#include <cstring>
#include <string_view>

namespace core {

namespace {

struct Signature {
    ArchiveKind kind;
    std::string_view bytes;
};

using namespace std::string_view_literals;

constexpr Signature Signatures[] = {
    {ArchiveKind::Zip, "PK\x03\x04"sv},
    {ArchiveKind::Zip, "PK\x05\x06"sv}, // an empty archive: nothing but its directory's end
    {ArchiveKind::Zip, "PK\x07\x08"sv}, // the first part of a split archive
    {ArchiveKind::SevenZip, "7z\xBC\xAF\x27\x1C"sv},
    {ArchiveKind::Gzip, "\x1F\x8B\x08"sv}, // deflate, the only method gzip has
    {ArchiveKind::Rar, "Rar!\x1A\x07\x00"sv},
    {ArchiveKind::Rar, "Rar!\x1A\x07\x01\x00"sv}, // RAR 5
};

} // namespace

std::optional<ArchiveKind> ArchiveBySignature(const unsigned char* firstBytes, std::size_t count)
{
    for (const Signature& signature : Signatures) {
        if (count >= signature.bytes.size() && std::memcmp(firstBytes, signature.bytes.data(), signature.bytes.size()) == 0)
            return signature.kind;
    }
    return std::nullopt;
}

} // namespace core
