#pragma once

// Patches written out byte by byte as each format's description has them,
// apart from the program's own writers, for the readers' tests and the
// fuzz targets' seeds.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>
#include <zlib.h>

namespace patchbytes {

using Bytes = std::vector<unsigned char>;

inline void Append(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

inline void Append(Bytes& bytes, std::initializer_list<unsigned> values)
{
    for (const unsigned value : values)
        bytes.push_back(static_cast<unsigned char>(value));
}

inline void Append(Bytes& bytes, const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

// The number of UPS and BPS: seven bits a byte, the last one marked, each
// continuation counting one more.
inline void BeatNumber(Bytes& bytes, std::uint64_t value)
{
    for (;;) {
        const auto low = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            bytes.push_back(low | 0x80);
            return;
        }
        bytes.push_back(low);
        --value;
    }
}

inline void LittleWord(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

inline std::uint32_t Crc(const Bytes& bytes)
{
    return static_cast<std::uint32_t>(::crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// A UPS or BPS patch: signature and sizes (for BPS the metadata after them,
// none or a line of XML), the body as given, and the three CRC-32s (the
// patch's over all before it).
inline Bytes Beat(const std::string& signature, const Bytes& source, const Bytes& target, const Bytes& body,
                  bool metadata = false)
{
    Bytes patch;
    Append(patch, signature);
    BeatNumber(patch, source.size());
    BeatNumber(patch, target.size());
    if (signature == "BPS1") {
        const std::string text = metadata ? "<note>made by hand</note>" : "";
        BeatNumber(patch, text.size());
        Append(patch, text);
    }
    Append(patch, body);
    LittleWord(patch, Crc(source));
    LittleWord(patch, Crc(target));
    LittleWord(patch, Crc(patch));
    return patch;
}

// A BPS action: its length (from 1) and kind in one number.
enum Action { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };
inline void BpsAction(Bytes& body, Action action, std::uint64_t length)
{
    BeatNumber(body, (length - 1) << 2 | static_cast<unsigned>(action));
}
// A copy's offset, relative to where the last of its kind ended.
inline void BpsOffset(Bytes& body, std::int64_t delta)
{
    BeatNumber(body, delta < 0 ? static_cast<std::uint64_t>(-delta) << 1 | 1 : static_cast<std::uint64_t>(delta) << 1);
}

// An IPS record of new bytes, and one of a run.
inline void IpsRecord(Bytes& patch, std::uint32_t offset, const Bytes& data)
{
    Append(patch, {offset >> 16 & 0xFF, offset >> 8 & 0xFF, offset & 0xFF, static_cast<unsigned>(data.size() >> 8),
                   static_cast<unsigned>(data.size() & 0xFF)});
    Append(patch, data);
}
inline void IpsRun(Bytes& patch, std::uint32_t offset, unsigned count, unsigned byte)
{
    Append(patch, {offset >> 16 & 0xFF, offset >> 8 & 0xFF, offset & 0xFF, 0, 0, count >> 8, count & 0xFF, byte});
}

// The N64 APS header: the original's format (0 .v64, 1 .z64), its cartridge
// ID, country and check code, and the size of what it makes.
inline Bytes ApsHeader(unsigned format, const std::string& cartridgeId, unsigned country, const Bytes& checkCode,
                       std::uint32_t size)
{
    Bytes patch;
    Append(patch, "APS10");
    Append(patch, {1, 0});
    Append(patch, std::string("made by hand") + std::string(38, ' '));
    Append(patch, {format});
    Append(patch, cartridgeId);
    Append(patch, {country});
    Append(patch, checkCode);
    Append(patch, {0, 0, 0, 0, 0});
    LittleWord(patch, size);
    return patch;
}
inline void ApsRecord(Bytes& patch, std::uint32_t offset, const Bytes& data)
{
    LittleWord(patch, offset);
    patch.push_back(static_cast<unsigned char>(data.size()));
    Append(patch, data);
}
inline void ApsRun(Bytes& patch, std::uint32_t offset, unsigned byte, unsigned count)
{
    LittleWord(patch, offset);
    Append(patch, {0, byte, count});
}

// The number of VCDIFF: seven bits a byte, most significant first.
inline void VcdiffNumber(Bytes& bytes, std::uint64_t value)
{
    unsigned char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 1)
        bytes.push_back(digits[--n] | 0x80);
    bytes.push_back(digits[0]);
}

// One VCDIFF window's three sections, written through the default code
// table's single instructions with their sizes in the instruction section:
// code 1 ADD, code 0 RUN, codes 19 + 16 x mode COPY.
struct VcdiffSections {
    Bytes data;
    Bytes instructions;
    Bytes addresses;

    void Add(const Bytes& bytes)
    {
        instructions.push_back(1);
        VcdiffNumber(instructions, bytes.size());
        Append(data, bytes);
    }
    void Run(unsigned char byte, std::uint64_t count)
    {
        instructions.push_back(0);
        VcdiffNumber(instructions, count);
        data.push_back(byte);
    }
    // A copy in mode 0 (the address itself) or 1 (back from here).
    void Copy(std::uint64_t size, unsigned mode, std::uint64_t address)
    {
        instructions.push_back(static_cast<unsigned char>(19 + 16 * mode));
        VcdiffNumber(instructions, size);
        VcdiffNumber(addresses, address);
    }
};

// A window: from the source (indicator 1), from the target so far (2) or
// from nothing (0), with xdelta3's adler32 of what it makes (4) where a
// checksum is given.
inline void VcdiffWindow(Bytes& patch, unsigned indicator, std::uint64_t segmentLength, std::uint64_t segmentPosition,
                         std::uint64_t targetLength, const VcdiffSections& sections, const std::uint32_t* checksum)
{
    Bytes delta;
    VcdiffNumber(delta, targetLength);
    delta.push_back(0); // nothing packed
    VcdiffNumber(delta, sections.data.size());
    VcdiffNumber(delta, sections.instructions.size());
    VcdiffNumber(delta, sections.addresses.size());
    if (checksum)
        Append(delta, {*checksum >> 24, *checksum >> 16 & 0xFF, *checksum >> 8 & 0xFF, *checksum & 0xFF});
    Append(delta, sections.data);
    Append(delta, sections.instructions);
    Append(delta, sections.addresses);
    patch.push_back(static_cast<unsigned char>(indicator | (checksum ? 4 : 0)));
    if (indicator & 3) {
        VcdiffNumber(patch, segmentLength);
        VcdiffNumber(patch, segmentPosition);
    }
    VcdiffNumber(patch, delta.size());
    Append(patch, delta);
}

inline Bytes VcdiffHeader(unsigned indicator = 0, std::initializer_list<unsigned> more = {})
{
    Bytes patch = {0xD6, 0xC3, 0xC4, 0x00, static_cast<unsigned char>(indicator)};
    Append(patch, more);
    return patch;
}

inline std::uint32_t Adler(const Bytes& bytes)
{
    return static_cast<std::uint32_t>(
        ::adler32(::adler32(0, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

} // namespace patchbytes
