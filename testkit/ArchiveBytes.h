#pragma once

// Archives made in memory with libarchive's own writer, for the tests, the
// fuzz target and the benchmark: a zip (deflate, stored, encrypted), a 7z
// (LZMA or stored) or a gzip file around the given files. Nothing packed
// here is anyone's dump.

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace testarchive {

using Bytes = std::vector<unsigned char>;

struct Member {
    std::string path; // ending in '/' for a folder
    Bytes bytes;
};

enum class Packing { ZipDeflate, ZipStored, ZipEncrypted, SevenZip, SevenZipStored, Gzip };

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

// The archive's bytes. A gzip file packs the first member alone. The
// encrypted zip's passphrase is "secret".
inline Bytes Pack(Packing packing, const std::vector<Member>& members)
{
    struct archive* writing = archive_write_new();
    int status = ARCHIVE_OK;
    switch (packing) {
    case Packing::ZipDeflate:
        status = archive_write_set_format_zip(writing);
        break;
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
    case Packing::SevenZip:
        status = archive_write_set_format_7zip(writing);
        break;
    case Packing::SevenZipStored:
        status = archive_write_set_format_7zip(writing);
        if (status == ARCHIVE_OK)
            status = archive_write_set_options(writing, "7zip:compression=store");
        break;
    case Packing::Gzip:
        status = archive_write_add_filter_gzip(writing);
        if (status == ARCHIVE_OK)
            status = archive_write_set_format_raw(writing);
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
        if (packing == Packing::Gzip)
            break;
    }
    if (archive_write_close(writing) != ARCHIVE_OK)
        detail::Fail(writing, "close");
    archive_write_free(writing);
    return out;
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

} // namespace testarchive
