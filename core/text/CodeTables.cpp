/*
 * Builds the lookup tables that class bytes, byte pairs and code units, so that iconv runs only
 * while a table is made. For the two byte sets, ASCII is entered first, then the pairs as iconv
 * decodes them, and last the bytes that end every reading. The UTF-16 table is derived from the
 * finished Shift-JIS one, while the table for the whole plane comes from ClassOf alone. Each
 * public function makes its table at the first call and returns the same one after that.
 */
#include "core/text/CodeTables.h"

#include "core/plaintext/Utf8Text.h"
#include "core/text/Converter.h"

#include <string>

namespace core {

namespace {

// The code point of the one UTF-8 character that is the text; 0 where it is
// not one character.
char32_t OnlyCodePoint(const std::string& text)
{
    const Utf8Sequence one =
        text.empty() ? Utf8Sequence{} : DecodeUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // The first character must take up the whole text. A pair that decodes to a letter and a
    // combining mark gives a shorter length, and so 0.
    return one.length == text.size() ? one.point : 0;
}

void AddAscii(ByteCodeTable& table)
{
    // ClassOf gives None to the control characters other than tab, which lets FindBreaks pick them
    // up later.
    for (int byte = 0; byte < 0x80; ++byte)
        table.single[static_cast<std::size_t>(byte)] = ClassOf(static_cast<char32_t>(byte));
}

// Classes each pair of a lead byte and a trail byte by what iconv decodes it to.
void AddPairs(ByteCodeTable& table, const char* charset, bool (*isLead)(int), bool (*isTrail)(int))
{
    Converter decode(charset, "UTF-8");
    // Sets every pair to None first, so pairs that are never tried need no entry of their own. It
    // also wipes earlier entries, so changes to single pairs must come after this call.
    table.pair.assign(std::size_t{1} << 16, CharacterClass::None);
    for (int lead = 0; lead < 256; ++lead) {
        if (!isLead(lead))
            continue;
        table.lead[static_cast<std::size_t>(lead)] = true;
        for (int trail = 0; trail < 256; ++trail) {
            if (!isTrail(trail))
                continue;
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::optional<std::string> text = decode.Convert(std::string_view(bytes, 2));
            const char32_t point = text ? OnlyCodePoint(*text) : 0;
            // The lead byte is the high half of the index: 0x82 and 0xA0 go to 0x82A0, which
            // decodes to U+3042 and is classed as Kana. A pair that iconv refuses stays None.
            table.pair[static_cast<std::size_t>(lead << 8 | trail)] = point ? ClassOf(point) : CharacterClass::None;
        }
    }
}

// Reads single and lead, so it must run after both are filled.
void FindBreaks(ByteCodeTable& table, bool (*isTrail)(int))
{
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::size_t>(byte);
        // A byte that could be a trail is no break even if it starts nothing, since it may end a
        // pair. In Shift-JIS 0x85 is such a trail, while 0x7F is neither lead nor trail and
        // breaks.
        table.breaks[b] = table.single[b] == CharacterClass::None && !table.lead[b] && !isTrail(byte);
    }
}

ByteCodeTable MakeShiftJis()
{
    ByteCodeTable table;
    AddAscii(table);
    for (int byte = 0xA1; byte <= 0xDF; ++byte) {
        table.single[static_cast<std::size_t>(byte)] = CharacterClass::HalfKana;
        // Runs from 1 for 0xA1 to 0x3F for 0xDF, which leaves 0 free for bytes that are no
        // half-width katakana.
        table.halfKana[static_cast<std::size_t>(byte)] = static_cast<unsigned>(byte - 0xA0);
    }
    const auto isLead = [](int b) {
        return (b >= 0x81 && b <= 0x84) || (b >= 0x88 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA);
    };
    // Trail bytes overlap ASCII and the half-width katakana: 0x41 is a letter alone and may also
    // end a pair. The lead bytes overlap neither.
    const auto isTrail = [](int b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); };
    AddPairs(table, IconvName(TextEncoding::ShiftJis), isLead, isTrail);
    FindBreaks(table, isTrail);
    return table;
}

ByteCodeTable MakeEucJp()
{
    ByteCodeTable table;
    AddAscii(table);
    const auto isLead = [](int b) { return b == 0x8E || (b >= 0xA1 && b <= 0xA8) || (b >= 0xB0 && b <= 0xF4); };
    const auto isTrail = [](int b) { return b >= 0xA1 && b <= 0xFE; };
    AddPairs(table, IconvName(TextEncoding::EucJp), isLead, isTrail);
    table.halfKanaAfter[0x8E] = 0x3F;
    // After 0x8E only the half-width katakana.
    for (int trail = 0xE0; trail <= 0xFE; ++trail)
        table.pair[static_cast<std::size_t>(0x8E << 8 | trail)] = CharacterClass::None;
    FindBreaks(table, isTrail);
    return table;
}

// Keeps only the kanji that Shift-JIS pairs reach, where ClassOf would take whole Unicode blocks.
// Units that none of the three steps sets stay None, the surrogates among them.
std::vector<CharacterClass> MakeUtf16Units()
{
    std::vector<CharacterClass> units(std::size_t{1} << 16, CharacterClass::None);
    for (char32_t point = 0; point < 0x100; ++point)
        units[point] = ClassOf(point);
    for (char32_t point = 0xFF61; point <= 0xFF9F; ++point)
        units[point] = CharacterClass::HalfKana;
    // The code points of JIS X 0208, as Shift-JIS's pairs decode them.
    const ByteCodeTable& jis = ShiftJisCodes();
    // UTF-32BE gives four bytes for each code point and no byte order mark, so a result of four
    // bytes is exactly one character.
    Converter decode(IconvName(TextEncoding::ShiftJis), "UTF-32BE");
    for (std::size_t code = 0; code < jis.pair.size(); ++code) {
        if (jis.pair[code] == CharacterClass::None)
            continue;
        const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        const std::optional<std::string> point = decode.Convert(std::string_view(bytes, 2));
        if (!point || point->size() != 4)
            continue;
        const auto* p = reinterpret_cast<const unsigned char*>(point->data());
        const char32_t value = char32_t{p[0]} << 24 | char32_t{p[1]} << 16 | char32_t{p[2]} << 8 | p[3];
        // The class is copied, not worked out again, so a character has the same class in both
        // tables.
        if (value < units.size())
            units[value] = jis.pair[code];
    }
    return units;
}

} // namespace

// The static is built once, even if several threads make the first call together, and lives until
// the program ends. MakeUtf16Units can therefore ask for it at any time.
const ByteCodeTable& ShiftJisCodes()
{
    static const ByteCodeTable table = MakeShiftJis();
    return table;
}

const ByteCodeTable& EucJpCodes()
{
    static const ByteCodeTable table = MakeEucJp();
    return table;
}

const std::vector<CharacterClass>& Utf16Units()
{
    static const std::vector<CharacterClass> units = MakeUtf16Units();
    return units;
}

// Wider than Utf16Units: U+3400, which JIS X 0208 does not have, is Kanji here and None there.
const std::vector<CharacterClass>& PlaneClasses()
{
    static const std::vector<CharacterClass> classes = [] {
        std::vector<CharacterClass> made(std::size_t{1} << 16);
        // The counter must be wider than 16 bits, as it has to reach 0x10000 for the loop to end.
        for (char32_t point = 0; point < made.size(); ++point)
            made[point] = point >= 0xD800 && point <= 0xDFFF ? CharacterClass::None : ClassOf(point);
        return made;
    }();
    return classes;
}

} // namespace core
