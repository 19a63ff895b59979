#pragma once

// Archives written byte by byte, for what libarchive's writer cannot make:
// zips whose entries overlap (the zip bomb that unpacks one deflate stream
// for many entries), zips with names of any bytes, zips of bzip2 entries,
// and rar archives (4 and 5) of stored files. Nothing here is anyone's dump.

#include "testkit/ArchiveBytes.h"

#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace testarchive {

namespace handmade {

inline void Put(Bytes& out, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

inline std::uint32_t Crc(const Bytes& bytes)
{
    return static_cast<std::uint32_t>(::crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

} // namespace handmade

// An entry of a zip written by hand: its packed bytes as they stand.
struct ZipEntry {
    std::string name;         // the bytes of its name
    std::uint16_t method = 0; // 0 stored, 8 deflate, 12 bzip2
    Bytes data;               // packed
    std::uint32_t crc = 0;    // of the unpacked bytes
    std::uint64_t size = 0;   // unpacked
    std::uint16_t flags = 0;  // 0x0800: the name is UTF-8
};

inline ZipEntry StoredEntry(std::string name, const Bytes& bytes, std::uint16_t flags = 0)
{
    return {std::move(name), 0, bytes, handmade::Crc(bytes), bytes.size(), flags};
}

inline Bytes LocalHeader(const ZipEntry& entry)
{
    using handmade::Put;
    Bytes header;
    Put(header, 0x04034b50, 4);
    Put(header, 20, 2);
    Put(header, entry.flags, 2);
    Put(header, entry.method, 2);
    Put(header, 0, 4); // time and date
    Put(header, entry.crc, 4);
    Put(header, entry.data.size(), 4);
    Put(header, entry.size, 4);
    Put(header, entry.name.size(), 2);
    Put(header, 0, 2);
    header.insert(header.end(), entry.name.begin(), entry.name.end());
    return header;
}

inline Bytes CentralEntry(const ZipEntry& entry, std::uint64_t localOffset, std::uint64_t packedSize)
{
    using handmade::Put;
    Bytes central;
    Put(central, 0x02014b50, 4);
    Put(central, 0x0314, 2); // made on Unix
    Put(central, 20, 2);
    Put(central, entry.flags, 2);
    Put(central, entry.method, 2);
    Put(central, 0, 4);
    Put(central, entry.crc, 4);
    Put(central, packedSize, 4);
    Put(central, entry.size, 4);
    Put(central, entry.name.size(), 2);
    Put(central, 0, 2 + 2 + 2 + 2); // extra, comment, disk, internal attributes
    Put(central, 0100644u << 16, 4);
    Put(central, localOffset, 4);
    central.insert(central.end(), entry.name.begin(), entry.name.end());
    return central;
}

inline Bytes EndRecord(std::size_t entries, std::size_t directoryBytes, std::size_t directoryAt)
{
    using handmade::Put;
    Bytes end;
    Put(end, 0x06054b50, 4);
    Put(end, 0, 4);
    Put(end, entries, 2);
    Put(end, entries, 2);
    Put(end, directoryBytes, 4);
    Put(end, directoryAt, 4);
    Put(end, 0, 2);
    return end;
}

// Each entry's local header followed by its data, then the directory.
inline Bytes ZipByHand(const std::vector<ZipEntry>& entries)
{
    Bytes zip;
    Bytes directory;
    for (const ZipEntry& entry : entries) {
        const std::size_t at = zip.size();
        handmade::Append(zip, LocalHeader(entry));
        handmade::Append(zip, entry.data);
        handmade::Append(directory, CentralEntry(entry, at, entry.data.size()));
    }
    const std::size_t directoryAt = zip.size();
    handmade::Append(zip, directory);
    handmade::Append(zip, EndRecord(entries.size(), directory.size(), directoryAt));
    return zip;
}

// Raw deflate (no zlib frame) of the bytes, ending in a final block.
inline Bytes Deflated(const Bytes& bytes)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 16);
    z.next_in = const_cast<unsigned char*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The zip bomb of overlapping entries: every entry's deflate data begins
// with a stored block that "quotes" the next entry's local header, so that
// it runs on into that entry's data, and all of them end in one deflate
// stream of zeros (the kernel). Each entry passes every bound of its own;
// together they unpack the kernel once per entry. Entry i (of n) unpacks
// to the local headers after it and the kernel's zeros.
inline Bytes OverlappingZip(std::size_t entries, std::size_t kernelZeros)
{
    const Bytes zeros(kernelZeros, 0);
    const Bytes kernel = Deflated(zeros);
    const auto name = [](std::size_t i) {
        char text[32];
        std::snprintf(text, sizeof text, "%05zu.z64", i);
        return std::string(text);
    };
    // From the last entry back: each one's sizes and sum take in the headers after it.
    std::vector<Bytes> headers(entries);
    std::vector<ZipEntry> described(entries);
    std::uint32_t crc = handmade::Crc(zeros);
    std::uint64_t unpacked = kernelZeros;
    std::uint64_t packed = kernel.size();
    for (std::size_t i = entries; i-- > 0;) {
        ZipEntry& entry = described[i];
        entry.name = name(i);
        entry.method = 8;
        entry.crc = crc;
        entry.size = unpacked;
        entry.data.resize(static_cast<std::size_t>(packed)); // for the header's sizes; its bytes are laid below
        headers[i] = LocalHeader(entry);
        // What the entry before unpacks to: this header, then what this one does.
        const Bytes& header = headers[i];
        crc = static_cast<std::uint32_t>(::crc32_combine(handmade::Crc(header), crc, static_cast<z_off_t>(unpacked)));
        unpacked += header.size();
        packed += 5 + header.size();
    }
    Bytes zip;
    Bytes directory;
    for (std::size_t i = 0; i < entries; ++i) {
        handmade::Append(directory, CentralEntry(described[i], zip.size(), described[i].data.size()));
        handmade::Append(zip, headers[i]);
        if (i + 1 < entries) {
            // A stored block, not the last, of the next header's length.
            const std::size_t length = headers[i + 1].size();
            zip.push_back(0x00);
            handmade::Put(zip, length, 2);
            handmade::Put(zip, ~length & 0xFFFF, 2);
        }
    }
    handmade::Append(zip, kernel);
    const std::size_t directoryAt = zip.size();
    handmade::Append(zip, directory);
    handmade::Append(zip, EndRecord(entries, directory.size(), directoryAt));
    return zip;
}

// A stored zip of the image whose directory lists the one local header
// twice, under a second name.
inline Bytes SharedHeaderZip(const Bytes& image)
{
    ZipEntry entry = StoredEntry("game.z64", image);
    Bytes zip = LocalHeader(entry);
    handmade::Append(zip, entry.data);
    Bytes directory = CentralEntry(entry, 0, entry.data.size());
    entry.name = "again.z64";
    handmade::Append(directory, CentralEntry(entry, 0, entry.data.size()));
    const std::size_t directoryAt = zip.size();
    handmade::Append(zip, directory);
    handmade::Append(zip, EndRecord(2, directory.size(), directoryAt));
    return zip;
}

// A bzip2 stream of the bytes, as libarchive's writer packs it.
inline Bytes Bzip2Stream(const Bytes& bytes) { return Pack(Packing::Bzip2, {{"x", bytes}}); }

// A zip of many entries, each a bzip2 stream of 1 MiB of zeros (some 40
// bytes): each one within the 1 MiB that any file may unpack to whatever
// its ratio, all of them together far past 1,000 times the archive.
inline Bytes ManySmallBombs(std::size_t entries)
{
    const Bytes zeros(std::size_t{1} << 20, 0);
    const Bytes packed = Bzip2Stream(zeros);
    std::vector<ZipEntry> all;
    for (std::size_t i = 0; i < entries; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%04zu.bin", i);
        all.push_back({name, 12, packed, handmade::Crc(zeros), zeros.size(), 0});
    }
    return ZipByHand(all);
}

// --- rar ---------------------------------------------------------------------

// RAR 5: the signature, a main header, a file header for each file (its
// data stored), an end header. Each header is its CRC-32, its size and its
// fields as variable-length integers (seven bits a byte, low first).
inline Bytes Rar5Stored(const std::vector<Member>& members)
{
    using handmade::Append;
    const auto vint = [](Bytes& out, std::uint64_t value) {
        do {
            unsigned char byte = value & 0x7F;
            value >>= 7;
            if (value)
                byte |= 0x80;
            out.push_back(byte);
        } while (value);
    };
    const auto header = [&](Bytes& out, const Bytes& fields) {
        Bytes sized;
        vint(sized, fields.size());
        Append(sized, fields);
        handmade::Put(out, handmade::Crc(sized), 4);
        Append(out, sized);
    };
    Bytes rar = {'R', 'a', 'r', '!', 0x1A, 0x07, 0x01, 0x00};
    Bytes main;
    vint(main, 1); // main archive header
    vint(main, 0); // header flags
    vint(main, 0); // archive flags: one volume, not solid
    header(rar, main);
    for (const Member& member : members) {
        Bytes file;
        vint(file, 2);      // file header
        vint(file, 0x0002); // a data area follows
        vint(file, member.bytes.size());
        vint(file, 0x0004); // the data's CRC-32 is given
        vint(file, member.bytes.size());
        vint(file, 0100644); // attributes: a Unix file's mode
        handmade::Put(file, handmade::Crc(member.bytes), 4);
        vint(file, 0); // version 0, stored
        vint(file, 1); // made on Unix
        vint(file, member.path.size());
        file.insert(file.end(), member.path.begin(), member.path.end());
        header(rar, file);
        Append(rar, member.bytes);
    }
    Bytes end;
    vint(end, 5); // end of archive
    vint(end, 0);
    vint(end, 0);
    header(rar, end);
    return rar;
}

// RAR 1.5 to 4: a marker, an archive header, a file header for each file
// (method 0x30, stored) and an end block; each header's sum is the low half
// of the CRC-32 of its bytes after the sum.
inline Bytes Rar4Stored(const std::vector<Member>& members)
{
    using handmade::Put;
    const auto block = [](Bytes& out, const Bytes& afterSum) {
        Put(out, handmade::Crc(afterSum) & 0xFFFF, 2);
        handmade::Append(out, afterSum);
    };
    Bytes rar = {'R', 'a', 'r', '!', 0x1A, 0x07, 0x00};
    Bytes archive;
    archive.push_back(0x73);
    Put(archive, 0, 2);  // flags
    Put(archive, 13, 2); // header size
    Put(archive, 0, 6);  // reserved
    block(rar, archive);
    for (const Member& member : members) {
        Bytes file;
        file.push_back(0x74);
        Put(file, 0x8000, 2); // a data area follows
        Put(file, 32 + member.path.size(), 2);
        Put(file, member.bytes.size(), 4); // packed
        Put(file, member.bytes.size(), 4); // unpacked
        file.push_back(3);                 // made on Unix
        Put(file, handmade::Crc(member.bytes), 4);
        Put(file, 0x21, 4);   // DOS time: 1980-01-01
        file.push_back(20);   // version needed
        file.push_back(0x30); // stored
        Put(file, member.path.size(), 2);
        Put(file, 0100644, 4);
        file.insert(file.end(), member.path.begin(), member.path.end());
        block(rar, file);
        handmade::Append(rar, member.bytes);
    }
    Bytes end;
    end.push_back(0x7B);
    Put(end, 0x4000, 2);
    Put(end, 7, 2);
    block(rar, end);
    return rar;
}

} // namespace testarchive
