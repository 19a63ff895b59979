#pragma once

#include <cstdint>

namespace core {

// What kind of text a character is, as far as telling text from other
// bytes needs it. Random bytes (packed data, code) read as Shift-JIS give
// ASCII with half-width katakana and kanji sprinkled in; text is longer
// stretches of one kind. These classes carry that difference.
enum class CharacterClass : std::uint8_t {
    None,     // no text: a control character, an unassigned code, a private one
    Space,    // space, tab, the ideographic space
    Digit,    // 0-9
    Mark,     // ! ? . , - : the signs that go with half-width katakana too
    Sign,     // the rest of ASCII's punctuation
    Letter,   // A-Z, a-z
    Accented, // the accented letters of Latin-1 and Latin Extended-A
    // Signs beyond ASCII that go with any text (Latin-1's, typographic
    // dashes and quotes, the ellipsis), but make none of it text of their
    // own: JIS X 0208 holds several, and random bytes read them among ASCII.
    Punctuation,
    HalfKana, // half-width katakana, their signs and marks
    Kana,     // hiragana and katakana
    WideSign, // Japanese punctuation, the ideographic marks, full-width forms
    Kanji,
    OtherWide, // the other signs of JIS X 0208 (Greek, Cyrillic, arrows, boxes, ...), Hangul
};

// The class of a Unicode code point: what the text of every character set
// is classed by.
CharacterClass ClassOf(char32_t point);

constexpr std::uint32_t ClassBit(CharacterClass c) { return std::uint32_t{1} << static_cast<unsigned>(c); }

// Where one run of text has to end and the next begin: between half-width
// katakana and anything but themselves, spaces, digits and marks, a mix
// that text does not have and random bytes have all the time.
constexpr bool BreaksBetween(CharacterClass before, CharacterClass after)
{
    const auto joinsHalfKana = [](CharacterClass c) {
        return c == CharacterClass::HalfKana || c == CharacterClass::Space || c == CharacterClass::Digit
               || c == CharacterClass::Mark;
    };
    return (before == CharacterClass::HalfKana && !joinsHalfKana(after))
           || (after == CharacterClass::HalfKana && !joinsHalfKana(before));
}

// Whether a half-width katakana (its JIS X 0201 code, 0xA1-0xDF) may
// follow the one before it (0 where the character before is none): the
// voicing marks only after the kana that take them, the long-vowel mark and
// the small kana only after a kana. Random bytes break these rules at every
// few characters.
constexpr bool HalfKanaFollows(unsigned before, unsigned code)
{
    const auto between = [](unsigned c, unsigned low, unsigned high) { return c >= low && c <= high; };
    if (code == 0xDE) // the voicing mark
        return before == 0xB3 || between(before, 0xB6, 0xC4) || between(before, 0xCA, 0xCE);
    if (code == 0xDF) // the half-voicing mark
        return between(before, 0xCA, 0xCE);
    if (code == 0xB0 || between(code, 0xA7, 0xAF)) // the long-vowel mark, the small kana
        return between(before, 0xA6, 0xDF);
    return true;
}

// What a run is made of, as far as telling text from random bytes needs it.
struct RunMakeup {
    std::uint32_t classes = 0; // ClassBit of each class it holds
    std::uint32_t kana = 0;
    unsigned lastHalfKana = 0;
    bool halfKanaOutOfOrder = false;

    // halfKana is the JIS X 0201 code of a half-width katakana, else 0.
    void Add(CharacterClass c, unsigned halfKana = 0)
    {
        classes |= ClassBit(c);
        kana += c == CharacterClass::Kana;
        if (halfKana != 0 && !HalfKanaFollows(lastHalfKana, halfKana))
            halfKanaOutOfOrder = true;
        lastHalfKana = halfKana;
    }
};

// Whether a run reads as text of a multi-byte character set. Pure ASCII
// (and punctuation with it) does where beyondAscii is false (in UTF-16; in
// the others it is ASCII's own). Beyond ASCII: half-width katakana in their order, with nothing but
// spaces, digits and marks beside them; text with kana, two of them where it
// has ASCII letters too; kanji and wide signs with spaces, digits and marks,
// but no ASCII letters (random bytes mix the two, text keeps kana among
// them); ASCII with accented letters, as European text has them.
bool PlausibleRun(const RunMakeup& makeup, bool beyondAscii);

// How much a character counts for the reading that holds it, where two
// character sets read the same bytes: kana most, as text has so many of
// them and random bytes so few.
constexpr unsigned Weight(CharacterClass c)
{
    switch (c) {
    case CharacterClass::Kana: return 3;
    case CharacterClass::Kanji:
    case CharacterClass::WideSign: return 2;
    case CharacterClass::None: return 0;
    default: break;
    }
    return 1;
}

} // namespace core
