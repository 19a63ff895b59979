/*
 * Sorts code points into kinds of text and judges from the kinds in a run whether it reads as
 * text. ClassOf gives the class of one character; RunMakeup gathers these as bits with a count of
 * kana, and PlausibleRun tests that sum against the mixes real text has.
 */
#include "core/text/CharacterClass.h"

namespace core {

// The tests run in order and the first match wins, so an exception has to stand before the range
// that holds it: 0x00D7 and 0x00F7 are taken as signs before the accented letters up to 0x017F. A
// code point that no test takes is None.
CharacterClass ClassOf(char32_t point)
{
    using C = CharacterClass;
    if (point < 0x80) {
        if (point == ' ' || point == '\t')
            return C::Space;
        if (point >= '0' && point <= '9')
            return C::Digit;
        if ((point >= 'A' && point <= 'Z') || (point >= 'a' && point <= 'z'))
            return C::Letter;
        if (point == '!' || point == '?' || point == '.' || point == ',' || point == '-' || point == ':')
            return C::Mark;
        return point > 0x20 && point < 0x7F ? C::Sign : C::None;
    }
    if (point == 0x00A0 || point == 0x3000)
        return C::Space;
    if (point < 0x00A0)
        return C::None; // the C1 controls
    if (point <= 0x00BF || point == 0x00D7 || point == 0x00F7)
        return C::Punctuation; // Latin-1's signs
    if (point <= 0x017F)
        return C::Accented; // Latin-1 and Latin Extended-A, the letters of European text
    if ((point >= 0x0370 && point <= 0x03FF) || (point >= 0x0400 && point <= 0x04FF))
        return C::OtherWide; // Greek and Cyrillic, which JIS X 0208 holds among its signs
    if ((point >= 0x2010 && point <= 0x2027) || (point >= 0x2030 && point <= 0x205E))
        return C::Punctuation; // dashes, quotes, the ellipsis, the reference mark
    if ((point >= 0x3041 && point <= 0x3096) || (point >= 0x309D && point <= 0x309F)
        || (point >= 0x30A1 && point <= 0x30FA) || (point >= 0x30FC && point <= 0x30FF))
        return C::Kana;
    // The three single codes lie in gaps of the kana ranges above. As WideSign they do not add to
    // a run's kana count.
    if ((point >= 0x3001 && point <= 0x303F) || point == 0x309B || point == 0x309C || point == 0x30FB
        || (point >= 0xFF01 && point <= 0xFF5E))
        return C::WideSign;
    if (point >= 0xFF61 && point <= 0xFF9F)
        return C::HalfKana;
    if ((point >= 0x4E00 && point <= 0x9FFF) || (point >= 0x3400 && point <= 0x4DBF)
        || (point >= 0xF900 && point <= 0xFAFF))
        return C::Kanji;
    if ((point >= 0x2100 && point <= 0x27BF) || (point >= 0x2E80 && point <= 0x2FDF)
        || (point >= 0x3200 && point <= 0x33FF) || (point >= 0xAC00 && point <= 0xD7A3)
        || (point >= 0xFFE0 && point <= 0xFFEE))
        return C::OtherWide; // letterlike signs, arrows, maths, boxes, shapes; radicals; enclosed; Hangul
    return C::None;
}

// Goes from the narrowest mix to the widest, and each branch relies on the ones before it having
// returned. A run with no characters has no class bits and so counts as ASCII.
bool PlausibleRun(const RunMakeup& makeup, bool beyondAscii)
{
    using C = CharacterClass;
    const std::uint32_t classes = makeup.classes;
    // True where the run holds no class outside the allowed ones; it need not hold them all.
    const auto only = [&](std::uint32_t allowed) { return (classes & ~allowed) == 0; };
    constexpr std::uint32_t spacing = ClassBit(C::Space) | ClassBit(C::Digit) | ClassBit(C::Mark);
    constexpr std::uint32_t signs = ClassBit(C::Sign) | ClassBit(C::Punctuation);
    constexpr std::uint32_t ascii = spacing | signs | ClassBit(C::Letter); // and signs that go with it
    if (only(ascii))
        return !beyondAscii;
    // One half-width katakana settles the matter here: with a letter, a bracket or a kanji beside
    // it the run fails, whatever else it holds.
    if (classes & ClassBit(C::HalfKana))
        return !makeup.halfKanaOutOfOrder && only(ClassBit(C::HalfKana) | spacing);
    // A single kana beside ASCII letters fails at once, without a try at the rules below; a single
    // kana among kanji passes.
    if (makeup.kana > 0)
        return makeup.kana >= 2 || !(classes & ClassBit(C::Letter));
    // Sign is left out as well as Letter, so kanji with an ASCII bracket fails here and, being
    // kanji, in the last test too.
    if (only(ClassBit(C::Kanji) | ClassBit(C::WideSign) | ClassBit(C::OtherWide) | ClassBit(C::Punctuation) | spacing))
        return true;
    return only(ascii | ClassBit(C::Accented));
}

} // namespace core
