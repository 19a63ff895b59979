#pragma once

// Images that hold texts of a game in every encoding the Text Finder reads,
// at known places: made here, byte by byte, from the characters' own codes
// (none of it is anyone's game). The tests, the benchmark and the
// screenshots share them.

#include "core/image/ByteOrder.h"
#include "testkit/CartridgeBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testtext {

using Bytes = std::vector<unsigned char>;

// One text of the fixture: where it begins in the big-endian image, the
// encoding the finder names, the bytes stored and the text they read as.
struct PlacedText {
    std::uint64_t offset;
    std::string encoding;
    std::string bytes;
    std::string text; // UTF-8
};

// The texts, each with a zero byte or two on either side. Their bytes are
// written out here, not converted, so that a converter that went wrong
// would not make the fixture agree with it.
inline const std::vector<PlacedText>& Texts()
{
    static const std::vector<PlacedText> texts{
        // Kanji, hiragana, katakana and the ideographic space, at an odd offset.
        {0x1001, "shift-jis",
         "\x83\x5B\x83\x8B\x83\x5F\x82\xCC\x96\x60\x8C\xAF\x81\x40\x90\xAF\x82\xCC\x83\x49\x83\x8B\x83\x53\x81\x5B\x83"
         "\x8B",
         "ゼルダの冒険　星のオルゴール"},
        // Half-width katakana with their voicing marks and a space.
        {0x1102, "shift-jis", "\xBE\xDE\xD9\xC0\xDE\x20\xC9\x20\xCE\xDE\xB3\xB9\xDD", "ｾﾞﾙﾀﾞ ﾉ ﾎﾞｳｹﾝ"},
        // ASCII mixed in.
        {0x1203, "shift-jis", "A\x83\x7B\x83\x5E\x83\x93\x82\xC5\x8C\x88\x92\xE8", "Aボタンで決定"},
        {0x1301, "euc-jp", "\xA5\xBC\xA5\xEB\xA5\xC0\xC9\xB1\xA4\xF2\xBD\xF5\xA4\xB1\xA4\xCB\xB9\xD4\xA4\xAF",
         "ゼルダ姫を助けに行く"},
        {0x1402, "utf-16be",
         std::string("\x30\x88\x30\x46\x30\x53\x30\x5D\x30\xBC\x30\xEB\x30\xC0\x30\x6E\x56\xFD\x30\x78", 20),
         "ようこそゼルダの国へ"},
        {0x1501, "utf-8", "\xE3\x82\xBC\xE3\x83\xAB\xE3\x83\x80\xE3\x81\xAE\xE6\x97\x85\xE8\xB7\xAF", "ゼルダの旅路"},
        {0x1600, "ascii", "PRESS START BUTTON", "PRESS START BUTTON"},
        {0x1702, "utf-16le", std::string("\xBB\x30\xFC\x30\xD6\x30\x57\x30\x7E\x30\x57\x30\x5F\x30", 14),
         "セーブしました"},
    };
    return texts;
}

// The game's own codes, as a table file gives them (UTF-8, CR LF): the
// letters in order from 0x0A and 0x24, as most games keep them, signs,
// two-byte entries that stand for several characters or a kanji word, an
// end and a line break.
inline std::string TableFile()
{
    const auto hex = [](int byte) {
        static constexpr char digits[] = "0123456789ABCDEF";
        return std::string{digits[byte >> 4], digits[byte & 15]};
    };
    std::string table;
    for (int i = 0; i < 26; ++i) {
        table += hex(0x0A + i) + "=" + std::string(1, static_cast<char>('a' + i)) + "\r\n";
        table += hex(0x24 + i) + "=" + std::string(1, static_cast<char>('A' + i)) + "\r\n";
    }
    table += "3E= \r\n3F=.\r\n40=!\r\n41=,\r\n";
    table += "E001=the \r\n8141=Link\r\n8140=勇者\r\n";
    table += "/FF\r\n*FE\r\n";
    return table;
}

// Two strings of the table's codes: "the princess is waiting" (its first
// word one entry, its end marker 0xFF) and "Link!", a line break and
// "勇者".
inline std::string TableScript()
{
    const auto letters = [](const std::string& word) {
        std::string codes;
        for (const char c : word)
            codes += c == ' ' ? '\x3E' : static_cast<char>(0x0A + (c - 'a'));
        return codes;
    };
    return std::string("\xE0\x01", 2) + letters("princess is waiting") + "\xFF" + "\x81\x41\x40\xFE\x81\x40\xFF";
}
inline constexpr std::uint64_t TableScriptOffset = 0x2001;
inline constexpr std::uint64_t PrincessOffset = TableScriptOffset + 2;
inline constexpr std::uint64_t LinkOffset = TableScriptOffset + 2 + 19 + 1;

// A big-endian image of size bytes (a multiple of four): the first word of
// a .z64, zeros (or random bytes, where noise is asked for, kept away from
// the texts), the texts and the table script.
inline Bytes BigEndianImage(std::size_t size = 1u << 20, bool noise = false)
{
    Bytes image(size, 0);
    if (noise) {
        testbytes::PythonRandom random(0x7E47);
        for (unsigned char& byte : image)
            byte = random.Byte();
        for (std::size_t at = 0x0F00; at < 0x2100; ++at)
            image[at] = 0;
    }
    const unsigned char magic[] = {0x80, 0x37, 0x12, 0x40};
    std::copy(std::begin(magic), std::end(magic), image.begin());
    const auto put = [&](std::uint64_t at, const std::string& bytes) {
        std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    };
    for (const PlacedText& text : Texts())
        put(text.offset, text.bytes);
    put(TableScriptOffset, TableScript());
    return image;
}

// The same image as a file in the given order stores it.
inline std::string Stored(const Bytes& bigEndian, core::ByteOrder order)
{
    const Bytes stored = testbytes::InOrder(bigEndian, order);
    return std::string(stored.begin(), stored.end());
}

} // namespace testtext
