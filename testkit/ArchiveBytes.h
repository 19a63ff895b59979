#pragma once

// Archives made in memory with libarchive's own writer, for the tests, the
// fuzz target and the benchmark: a zip (deflate, stored, encrypted), a 7z
// (LZMA or stored), a tar (plain, or in a gzip, xz, bzip2 or zstd stream),
// or a gzip, xz, bzip2 or zstd stream of one file around the given files.
// Nothing packed here is anyone's dump.

#include "core/files/FileError.h"
#include "testkit/CartridgeBytes.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testarchive {

using Bytes = std::vector<unsigned char>;

struct Member {
    std::string path; // ending in '/' for a folder
    Bytes bytes;
};

enum class Packing {
    ZipDeflate,
    ZipStored,
    ZipEncrypted,
    SevenZip,
    SevenZipStored,
    Gzip,
    Tar,
    TarGzip,
    TarXz,
    TarBzip2,
    TarZstd,
    Xz,
    Bzip2,
    Zstd
};

// Whether the packing holds one file alone, a compressed stream of it.
inline bool HoldsOneFile(Packing packing)
{
    return packing == Packing::Gzip || packing == Packing::Xz || packing == Packing::Bzip2 || packing == Packing::Zstd;
}

namespace detail {

inline la_ssize_t Append(struct archive*, void* data, const void* buffer, size_t length)
{
    auto* out = static_cast<Bytes*>(data);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    out->insert(out->end(), bytes, bytes + length);
    return static_cast<la_ssize_t>(length);
}

[[noreturn]] inline void Fail(struct archive* writing, const char* step)
{
    std::fprintf(stderr, "packing a test archive failed at %s: %s\n", step, archive_error_string(writing));
    std::abort();
}

} // namespace detail

// The archive's bytes. A stream of one file (HoldsOneFile) packs the first
// member alone. The encrypted zip's passphrase is "secret".
inline Bytes Pack(Packing packing, const std::vector<Member>& members)
{
    struct archive* writing = archive_write_new();
    int status = ARCHIVE_OK;
    switch (packing) {
    case Packing::ZipDeflate: status = archive_write_set_format_zip(writing); break;
    case Packing::ZipStored:
        status = archive_write_set_format_zip(writing);
        if (status == ARCHIVE_OK)
            status = archive_write_set_options(writing, "zip:compression=store");
        break;
    case Packing::ZipEncrypted:
        status = archive_write_set_format_zip(writing);
        if (status == ARCHIVE_OK)
            status = archive_write_set_options(writing, "zip:encryption=zipcrypt");
        if (status == ARCHIVE_OK)
            status = archive_write_set_passphrase(writing, "secret");
        break;
    case Packing::SevenZip: status = archive_write_set_format_7zip(writing); break;
    case Packing::SevenZipStored:
        status = archive_write_set_format_7zip(writing);
        if (status == ARCHIVE_OK)
            status = archive_write_set_options(writing, "7zip:compression=store");
        break;
    case Packing::Gzip:
    case Packing::Xz:
    case Packing::Bzip2:
    case Packing::Zstd:
    case Packing::Tar:
    case Packing::TarGzip:
    case Packing::TarXz:
    case Packing::TarBzip2:
    case Packing::TarZstd:
        if (packing == Packing::Gzip || packing == Packing::TarGzip)
            status = archive_write_add_filter_gzip(writing);
        else if (packing == Packing::Xz || packing == Packing::TarXz)
            status = archive_write_add_filter_xz(writing);
        else if (packing == Packing::Bzip2 || packing == Packing::TarBzip2)
            status = archive_write_add_filter_bzip2(writing);
        else if (packing == Packing::Zstd || packing == Packing::TarZstd)
            status = archive_write_add_filter_zstd(writing);
        if (status == ARCHIVE_OK)
            status = HoldsOneFile(packing) ? archive_write_set_format_raw(writing)
                                           : archive_write_set_format_pax_restricted(writing);
        break;
    }
    if (status != ARCHIVE_OK)
        detail::Fail(writing, "the format");
    Bytes out;
    // Whole blocks only where the format asks for them: no padding after the end.
    archive_write_set_bytes_in_last_block(writing, 1);
    if (archive_write_open(writing, &out, nullptr, detail::Append, nullptr) != ARCHIVE_OK)
        detail::Fail(writing, "open");
    for (const Member& member : members) {
        struct archive_entry* entry = archive_entry_new();
        const bool folder = !member.path.empty() && member.path.back() == '/';
        archive_entry_set_pathname(entry, member.path.c_str());
        archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, folder ? 0755 : 0644);
        archive_entry_set_size(entry, folder ? 0 : static_cast<la_int64_t>(member.bytes.size()));
        if (archive_write_header(writing, entry) != ARCHIVE_OK)
            detail::Fail(writing, "a header");
        if (!folder && !member.bytes.empty()
            && archive_write_data(writing, member.bytes.data(), member.bytes.size())
                   != static_cast<la_ssize_t>(member.bytes.size()))
            detail::Fail(writing, "the data");
        archive_entry_free(entry);
        if (HoldsOneFile(packing))
            break;
    }
    if (archive_write_close(writing) != ARCHIVE_OK)
        detail::Fail(writing, "close");
    archive_write_free(writing);
    return out;
}

// The same around files given as text, for tests that keep their bytes so.
inline std::string Packed(Packing packing, const std::vector<std::pair<std::string, std::string>>& files)
{
    std::vector<Member> members;
    for (const auto& [path, bytes] : files)
        members.push_back({path, Bytes(bytes.begin(), bytes.end())});
    const Bytes packed = Pack(packing, members);
    return std::string(packed.begin(), packed.end());
}

// Bytes that no packer shrinks: a xorshift stream from the seed.
inline Bytes Noise(std::size_t size, std::uint64_t seed = 0x9E3779B97F4A7C15ull)
{
    Bytes bytes(size);
    std::uint64_t x = seed | 1;
    for (std::size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        bytes[i] = static_cast<unsigned char>(x >> 56);
    }
    return bytes;
}

// A bootable 6102 image in big-endian order (see Bootable6102Image), its
// check code zero, filled up to size with bytes that pack as poorly as a
// real dump's: an archive of it is as large as the image.
inline Bytes ImagePackingPoorly(const std::string& title, std::size_t size, std::uint64_t seed = 1)
{
    Bytes image = testbytes::Bootable6102Image(title, "NCWE");
    const Bytes rest = Noise(size - image.size(), seed);
    image.insert(image.end(), rest.begin(), rest.end());
    return image;
}

// The first offset at which needle stands in haystack.
inline std::size_t Offset(const Bytes& haystack, const std::string& needle)
{
    const auto at = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    if (at == haystack.end())
        throw std::runtime_error("no " + needle);
    return static_cast<std::size_t>(at - haystack.begin());
}

inline void PutLittle(Bytes& bytes, std::size_t at, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// A stored zip whose directory and local header claim 2 GiB for its first
// file, beside a file large enough that the claim is no trap by its ratio.
inline Bytes ClaimingTwoGibibytes(const std::string& path, const Bytes& bytes)
{
    Bytes packed = Pack(Packing::ZipStored, {{path, bytes}, {"pad.bin", Noise(3u << 20)}});
    const std::uint64_t claimed = std::uint64_t{2} << 30;
    PutLittle(packed, Offset(packed, "PK\x03\x04") + 22, claimed, 4);
    PutLittle(packed, Offset(packed, "PK\x01\x02") + 24, claimed, 4);
    return packed;
}

// A zip of two images whose first is damaged: at its start, which the
// listing reads (its first deflate block of a type that does not exist), or
// in its middle, which fails its sum only at its end.
struct FirstDamaged {
    const char* what;
    Bytes zip;
    bool listed; // the listing reads all right
};
inline std::vector<FirstDamaged> FirstFileDamaged(const Bytes& first, const Bytes& second)
{
    Bytes start = Pack(Packing::ZipDeflate, {{"a.z64", first}, {"b.z64", second}});
    const std::size_t dataAt =
        30 + (start[26] | std::size_t{start[27]} << 8) + (start[28] | std::size_t{start[29]} << 8);
    start.at(dataAt) |= 0x06; // block type 3
    Bytes middle = Pack(Packing::ZipStored, {{"a.z64", first}, {"b.z64", second}});
    middle.at(first.size() / 2) ^= 0x20;
    return {{"the first file damaged at its start", start, false},
            {"the first file damaged in its middle", middle, true}};
}

// An archive the program must refuse, around one image, named as a user's
// file would be, with the cause of the refusal. Only the damaged ones that
// fail at the end fail after bytes were read: a reader of their image
// (a conversion, a search, the hashes) gets bytes first and the failure at
// its last read.
struct BadArchive {
    const char* what;
    std::string name;   // the archive's file name
    std::string member; // the image inside it
    Bytes bytes;
    core::FileCause cause;
    bool failsAtTheEnd; // the listing and the first bytes are read all right
};

// Each bad archive around the image given (at least 1 MiB, of bytes that
// pack poorly), which must start with a cartridge's first word.
inline std::vector<BadArchive> BadArchives(const Bytes& image)
{
    const auto flippedLate = [](Bytes bytes) {
        bytes.at(bytes.size() * 3 / 4) ^= 0x20;
        return bytes;
    };
    const auto cut = [](Bytes bytes) {
        bytes.resize(bytes.size() / 2);
        return bytes;
    };
    Bytes zeros(16u << 20, 0);
    std::copy_n(image.begin(), 4, zeros.begin());
    return {
        {"a file claimed past 1 GiB", "big.zip", "big.z64", ClaimingTwoGibibytes("big.z64", image),
         core::FileCause::MemberTooLarge, false},
        {"a file packed past 1,000 : 1", "bomb.7z", "bomb.z64", Pack(Packing::SevenZip, {{"bomb.z64", zeros}}),
         core::FileCause::MemberRatio, false},
        {"a name that climbs out", "climb.zip", "../game.z64", Pack(Packing::ZipDeflate, {{"../game.z64", image}}),
         core::FileCause::MemberPath, false},
        {"an encrypted file", "secret.zip", "game.z64", Pack(Packing::ZipEncrypted, {{"game.z64", image}}),
         core::FileCause::MemberEncrypted, false},
        {"a zip damaged late", "late.zip", "game.z64", flippedLate(Pack(Packing::ZipStored, {{"game.z64", image}})),
         core::FileCause::ArchiveDamaged, true},
        {"a 7z damaged late", "late.7z", "game.z64", flippedLate(Pack(Packing::SevenZipStored, {{"game.z64", image}})),
         core::FileCause::ArchiveDamaged, true},
        {"a zip cut short", "cut.zip", "", cut(Pack(Packing::ZipDeflate, {{"game.z64", image}})),
         core::FileCause::ArchiveDamaged, false},
    };
}

} // namespace testarchive
