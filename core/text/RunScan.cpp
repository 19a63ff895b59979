#include "core/text/RunScan.h"

#include "core/text/CharacterClass.h"
#include "core/text/CodeTables.h"
#include "core/text/TextTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#if defined(__SSE2__)
#define CARTWERK_TEXT_SSE2 1
#include <emmintrin.h>
#endif

namespace core {

namespace {

// One character a reading found: its class (None where there is none), its
// length in bytes, and a half-width katakana's JIS X 0201 code.
struct Step {
    CharacterClass characterClass = CharacterClass::None;
    std::uint32_t length = 1;
    unsigned halfKana = 0; // its JIS X 0201 code less 0xA0: 1 to 63, 0 for anything else
};

// The JIS X 0201 code less 0xA0 of a half-width katakana's code point.
constexpr unsigned HalfKanaCode(std::size_t point)
{
    return point >= 0xFF61 && point <= 0xFF9F ? static_cast<unsigned>(point - 0xFF61 + 1) : 0;
}

const std::array<CharacterClass, 256>& AsciiClasses()
{
    static const std::array<CharacterClass, 256> classes = [] {
        std::array<CharacterClass, 256> table{};
        for (int byte = 0; byte < 0x80; ++byte)
            table[static_cast<std::size_t>(byte)] = ClassOf(static_cast<char32_t>(byte));
        return table;
    }();
    return classes;
}

bool BreaksReading(const Reading& reading, std::span<const unsigned char> image, std::size_t at)
{
    const unsigned char byte = image[at];
    switch (reading.encoding) {
    case TextEncoding::Ascii: return AsciiClasses()[byte] == CharacterClass::None;
    case TextEncoding::ShiftJis: return ShiftJisCodes().breaks[byte];
    case TextEncoding::EucJp: return EucJpCodes().breaks[byte];
    case TextEncoding::Utf8:
        return byte < 0x20 ? byte != '\t' : byte == 0x7F || byte == 0xC0 || byte == 0xC1 || byte >= 0xF5;
    case TextEncoding::Table: return !reading.table->Holds(byte);
    case TextEncoding::Utf16Be:
    case TextEncoding::Utf16Le: break;
    }
    return false;
}

std::size_t Unit16(const Reading& reading, std::span<const unsigned char> image, std::size_t at)
{
    return reading.encoding == TextEncoding::Utf16Be ? std::size_t{image[at]} << 8 | image[at + 1]
                                                     : std::size_t{image[at + 1]} << 8 | image[at];
}

// Whether a character of a class ends the run after one of each class,
// looked up at every character.
struct ClassFacts {
    std::array<std::array<std::uint8_t, 16>, 16> ends{}; // by the class before and this one; None always ends
};

ClassFacts MakeFacts(bool strict)
{
    ClassFacts made;
    for (unsigned a = 0; a < 16; ++a) {
        const auto c = static_cast<CharacterClass>(a);
        for (unsigned b = 0; b < 16; ++b) {
            const auto following = static_cast<CharacterClass>(b);
            made.ends[a][b] = following == CharacterClass::None || (strict && BreaksBetween(c, following));
        }
    }
    return made;
}

const ClassFacts& Facts(bool strict)
{
    static const ClassFacts strictFacts = MakeFacts(true);
    static const ClassFacts plainFacts = MakeFacts(false);
    return strict ? strictFacts : plainFacts;
}

// The scan of the character sets: characters gather into a run until one
// that is none closes it, or, where the rules are strict, one that may not
// stand beside the one before. Random bytes end a run every few bytes, at
// places no branch predictor can guess; so each character costs a few
// steps without a branch (its count, its class), and the one branch is
// whether a run that ends is long enough to be looked at. Only such a run
// is read again for the rest of what it is made of.
// A run that is long enough, read again for what it is made of, and kept
// where it reads as text. Out of the loop, so that the loop keeps its state
// in registers.
template <typename NextStep>
[[gnu::noinline]] void Emit(const NextStep& next, std::size_t start, std::size_t end, std::uint32_t characters,
                            const RunRules& rules, bool beyondAscii, std::vector<RawRun>& runs)
{
    RunMakeup makeup;
    std::uint32_t score = 0;
    for (std::size_t q = start; q < end;) {
        const Step step = next(q);
        makeup.Add(step.characterClass, step.halfKana == 0 ? 0 : step.halfKana + 0xA0);
        score += Weight(step.characterClass);
        q += step.length;
    }
    if (!rules.strict || PlausibleRun(makeup, beyondAscii))
        runs.push_back({start, end - start, characters, score});
}

// What is read at each place of a piece: the class of the character that
// would begin there and its length less one, in a byte.
using PlaceFacts = std::vector<std::uint8_t>;

template <typename NextStep>
void Gather(const NextStep& next, std::size_t begin, std::size_t end, std::size_t unit, const RunRules& rules,
            bool beyondAscii, std::vector<RawRun>& runs)
{
    // First the character that would begin at each place, each on its own,
    // which the processor overlaps freely; then the walk from character to
    // character, which only adds lengths: the one chain of steps that each
    // wait for the one before.
    thread_local PlaceFacts places;
    places.resize((end - begin + unit - 1) / unit + 1);
    for (std::size_t q = begin, i = 0; q < end; q += unit, ++i) {
        const Step step = next(q);
        places[i] = static_cast<std::uint8_t>(static_cast<unsigned>(step.characterClass) | (step.length - 1) << 4);
    }
    const std::array<std::array<std::uint8_t, 16>, 16>& endsAfter = Facts(rules.strict).ends;
    const std::uint32_t minimum = std::max<std::uint32_t>(rules.minimum, 1);
    const std::uint8_t* facts = places.data();
    std::size_t start = 0; // in places, as p
    std::uint32_t characters = 0;
    unsigned last = 0; // the class of the character before; None at a run's start
    const std::size_t count = (end - begin + unit - 1) / unit;
    std::size_t p = 0;
    const auto emit = [&](std::size_t from, std::size_t to, std::uint32_t n) {
        Emit(next, begin + from * unit, std::min(end, begin + to * unit), n, rules, beyondAscii, runs);
    };
    while (p < count) {
        const unsigned fact = facts[p];
        const unsigned c = fact & 15;
        // Masks instead of conditions, so that the compiler makes no branch of them.
        const std::uint32_t ends = endsAfter[last][c];
        if (__builtin_expect((ends & static_cast<std::uint32_t>(characters >= minimum)) != 0, 0))
            emit(start, p, characters);
        // A run that ends starts again here, empty; one that goes on keeps
        // what it has. A byte that is none adds nothing, and the next run
        // starts after it.
        const std::uint32_t none = c == 0;
        characters = (characters & (ends - 1u)) + (1u - none);
        start += (p - start) & (std::size_t{0} - ends);
        last = c;
        p += unit == 1 ? (fact >> 4) + 1 : 1;
        start += (p - start) & (std::size_t{0} - none);
    }
    if (characters >= minimum)
        emit(start, p, characters);
}

// Where runs that read as text may lie. PlausibleRun keeps a run of the
// character sets beyond ASCII only where all of its characters belong to
// one of four families: half-width katakana with spaces, digits and marks;
// anything but half-width katakana, with a kana among it; kanji and wide
// signs with spaces, digits and marks; ASCII with an accented letter. Every
// byte of such a run lies inside a character of its family, so the run
// lies in a stretch of such bytes at least as long as the least number of
// characters, and for the two families that need a kana or an accented
// letter, a stretch that holds one. Random bytes make few such stretches:
// the full scan reads only them, and most places are passed over by a
// look at one byte in so many instead of the scan's chain of steps.
namespace family {
constexpr std::uint8_t HalfKana = 1, Kana = 2, Wide = 4, Accented = 8; // the families
constexpr std::uint8_t LengthShift = 4;                                // the character's length less one, 2 bits
constexpr std::uint8_t KanaAnchor = 0x40, AccentedAnchor = 0x80;       // the character a family needs

constexpr std::array<std::uint8_t, 16> Bits = [] {
    using C = CharacterClass;
    std::array<std::uint8_t, 16> bits{};
    for (unsigned i = 1; i <= static_cast<unsigned>(C::OtherWide); ++i) {
        const auto c = static_cast<C>(i);
        const bool spacing = c == C::Space || c == C::Digit || c == C::Mark;
        const bool ascii = spacing || c == C::Sign || c == C::Letter || c == C::Punctuation;
        bits[i] = static_cast<std::uint8_t>(
            (c == C::HalfKana || spacing ? HalfKana : 0) | (c != C::HalfKana ? Kana : 0)
            | (c == C::Kanji || c == C::WideSign || c == C::OtherWide || c == C::Punctuation || spacing ? Wide : 0)
            | (ascii || c == C::Accented ? Accented : 0) | (c == C::Kana ? KanaAnchor : 0)
            | (c == C::Accented ? AccentedAnchor : 0));
    }
    return bits;
}();
} // namespace family

// What a byte may be, whatever the bytes around it, in a character set's
// characters: part of a character of the half-width katakana's family, the
// first byte of one of the wide family's, the first byte of a kana or an
// accented letter. A look at the byte alone, so that most places are passed
// over without the character that would begin there being read.
struct ByteFamilies {
    static constexpr std::uint8_t InHalfKana = 1, StartsWide = 2, StartsAnchor = 4, InWide = 8;
    std::array<std::uint8_t, 256> of{};
    std::vector<unsigned char> anchors; // the bytes that may begin a kana or an accented letter

    // Each character as its bytes and its class.
    void Add(const unsigned char* bytes, std::size_t length, CharacterClass c)
    {
        const unsigned bits = family::Bits[static_cast<unsigned>(c)];
        if (bits & family::HalfKana) {
            for (std::size_t k = 0; k < length; ++k)
                of[bytes[k]] |= InHalfKana;
        }
        if (bits & family::Wide) {
            of[bytes[0]] |= StartsWide;
            for (std::size_t k = 0; k < length; ++k)
                of[bytes[k]] |= InWide;
        }
        if (bits & (family::KanaAnchor | family::AccentedAnchor))
            of[bytes[0]] |= StartsAnchor;
    }
    void Finish()
    {
        for (unsigned b = 0; b < 256; ++b) {
            if (of[b] & StartsAnchor)
                anchors.push_back(static_cast<unsigned char>(b));
        }
    }
};

const ByteFamilies& ByteCodeFamilies(const ByteCodeTable& codes)
{
    const auto make = [](const ByteCodeTable& table) {
        ByteFamilies made;
        for (unsigned b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            if (table.single[b] != CharacterClass::None)
                made.Add(&byte, 1, table.single[b]);
        }
        for (std::size_t code = 0; code < table.pair.size(); ++code) {
            const unsigned char bytes[2] = {static_cast<unsigned char>(code >> 8),
                                            static_cast<unsigned char>(code & 0xFF)};
            if (table.pair[code] != CharacterClass::None)
                made.Add(bytes, 2, table.pair[code]);
        }
        made.Finish();
        return made;
    };
    static const ByteFamilies shiftJis = make(ShiftJisCodes());
    static const ByteFamilies eucJp = make(EucJpCodes());
    return &codes == &ShiftJisCodes() ? shiftJis : eucJp;
}

const ByteFamilies& Utf8Families()
{
    static const ByteFamilies families = [] {
        ByteFamilies made;
        const std::vector<CharacterClass>& plane = PlaneClasses();
        for (std::size_t point = 0; point < plane.size(); ++point) {
            if (plane[point] == CharacterClass::None)
                continue;
            unsigned char bytes[3];
            std::size_t length = 1;
            if (point < 0x80) {
                bytes[0] = static_cast<unsigned char>(point);
            } else if (point < 0x800) {
                bytes[0] = static_cast<unsigned char>(0xC0 | point >> 6);
                bytes[1] = static_cast<unsigned char>(0x80 | (point & 0x3F));
                length = 2;
            } else {
                bytes[0] = static_cast<unsigned char>(0xE0 | point >> 12);
                bytes[1] = static_cast<unsigned char>(0x80 | (point >> 6 & 0x3F));
                bytes[2] = static_cast<unsigned char>(0x80 | (point & 0x3F));
                length = 3;
            }
            made.Add(bytes, length, plane[point]);
        }
        made.Finish();
        return made;
    }();
    return families;
}

// A stretch of the piece that is worth the full scan.
struct Stretch {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The scan of the character sets beyond ASCII where runs are to read as
// text: only the stretches where a family's run may lie are scanned.
template <typename NextStep, typename Breaks>
void GatherWhereTextMayBe(const NextStep& next, const Breaks& breaks, const ByteFamilies& byteFamilies,
                          std::size_t begin, std::size_t end, const RunRules& rules, std::vector<RawRun>& runs)
{
    thread_local std::vector<Stretch> stretches;
    stretches.clear();
    const unsigned char* bytes = next.bytes;
    const std::uint8_t* of = byteFamilies.of.data();
    const std::size_t minimum = std::max<std::uint32_t>(rules.minimum, 1);
    // The families of the character that would begin at q, its anchors and
    // its length less one.
    const auto familiesAt = [&](std::size_t q) {
        const Step step = next(q);
        return family::Bits[static_cast<unsigned>(step.characterClass)] | (step.length - 1) << family::LengthShift;
    };
    // Whether the byte at q lies inside a character of the family f that
    // begins there or a byte or two before.
    const auto covered = [&](std::size_t q, unsigned f) {
        if (familiesAt(q) & f)
            return true;
        if (q >= begin + 1) {
            const unsigned before = familiesAt(q - 1);
            if ((before & f) && (before >> family::LengthShift & 3) >= 1)
                return true;
        }
        if (q >= begin + 2) {
            const unsigned before = familiesAt(q - 2);
            if ((before & f) && (before >> family::LengthShift & 3) == 2)
                return true;
        }
        return false;
    };
    // The stretch of bytes of the family f around q, kept when it is long
    // enough; where it ends.
    const auto stretchAround = [&](std::size_t q, unsigned f) {
        std::size_t from = q;
        while (from > begin && covered(from - 1, f))
            --from;
        std::size_t to = q + 1;
        while (to < end && covered(to, f))
            ++to;
        if (to - from >= minimum)
            stretches.push_back({from, to});
        return to;
    };

    // The half-width katakana's family: every byte one of its characters'
    // bytes, a stretch of them as long as the least run. Where each
    // minimum-th byte is none, nothing is read around it. The stretch of
    // such bytes holds the run; it is scanned as it is.
    for (std::size_t q = begin + minimum - 1; q < end;) {
        if (!(of[bytes[q]] & ByteFamilies::InHalfKana)) {
            q += minimum;
            continue;
        }
        std::size_t from = q;
        while (from > begin && (of[bytes[from - 1]] & ByteFamilies::InHalfKana))
            --from;
        std::size_t to = q + 1;
        while (to < end && (of[bytes[to]] & ByteFamilies::InHalfKana))
            ++to;
        if (to - from >= minimum)
            stretches.push_back({from, to});
        q = to + minimum;
    }
    // The wide family: characters of several bytes, spaces, digits and
    // marks. Every byte of its stretch lies in a character begun at most
    // longest - 1 bytes before it and not before the stretch, so of every
    // longest bytes in a row of the stretch, one begins a character of it. One
    // such window in so many is looked at, and only where one of its bytes
    // may begin one is the stretch around it read.
    const std::size_t window = std::min(next.Longest, minimum);
    const std::size_t stride = minimum - window + 1;
    // Before any character is read, the bytes alone: the stretch around
    // the window where no longest bytes in a row begin none has to be as
    // long as the least run.
    // Every byte is one of its characters' bytes too.
    const auto startsWide = [&](std::size_t k) { return (of[bytes[k]] & ByteFamilies::StartsWide) != 0; };
    const auto inWide = [&](std::size_t k) { return (of[bytes[k]] & ByteFamilies::InWide) != 0; };
    const auto mayHoldWide = [&](std::size_t q) {
        std::size_t to = q;
        for (std::size_t gap = 0; to < end && inWide(to); ++to) {
            gap = startsWide(to) ? 0 : gap + 1;
            if (gap == next.Longest)
                break;
        }
        std::size_t from = q;
        for (std::size_t gap = 0; from > begin && inWide(from - 1); --from) {
            gap = startsWide(from - 1) ? 0 : gap + 1;
            if (gap == next.Longest)
                break;
        }
        return to - from >= minimum;
    };
    for (std::size_t q = begin + minimum - window; q < end;) {
        bool starts = false;
        bool within = true;
        for (std::size_t k = q; k < std::min(end, q + window); ++k) {
            starts = starts || startsWide(k);
            within = within && inWide(k);
        }
        q = starts && within && mayHoldWide(q) && covered(q, family::Wide)
                ? std::max(q + stride, stretchAround(q, family::Wide) + 1 + minimum - window)
                : q + stride;
    }
    // The families that need a kana or an accented letter: the stretch
    // around each, found by the bytes they may begin with.
    std::size_t kanaPast = begin; // where the stretches looked at so far end
    std::size_t accentedPast = begin;
    const auto around = [&](std::size_t q) {
        const unsigned own = familiesAt(q);
        if ((own & family::KanaAnchor) && q >= kanaPast)
            kanaPast = stretchAround(q, family::Kana);
        if ((own & family::AccentedAnchor) && q >= accentedPast)
            accentedPast = stretchAround(q, family::Accented);
        return q + 1;
    };
    const std::vector<unsigned char>& anchors = byteFamilies.anchors;
    std::size_t q = begin;
#ifdef CARTWERK_TEXT_SSE2
    if (anchors.size() <= 4) {
        __m128i wanted[4];
        for (std::size_t k = 0; k < 4; ++k)
            wanted[k] =
                _mm_set1_epi8(static_cast<char>(anchors.empty() ? 0 : anchors[std::min(k, anchors.size() - 1)]));
        const bool none = anchors.empty();
        for (; !none && q + 16 <= end;) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + q));
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, wanted[0]), _mm_cmpeq_epi8(x, wanted[1])),
                                             _mm_or_si128(_mm_cmpeq_epi8(x, wanted[2]), _mm_cmpeq_epi8(x, wanted[3])));
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
            if (mask == 0) {
                q += 16;
                continue;
            }
            q = around(q + static_cast<unsigned>(std::countr_zero(mask)));
        }
        if (none)
            q = end;
    }
#endif
    for (; q < end;)
        q = (of[bytes[q]] & ByteFamilies::StartsAnchor) ? around(q) : q + 1;

    if (stretches.empty())
        return;
    std::sort(stretches.begin(), stretches.end(), [](const Stretch& a, const Stretch& b) { return a.begin < b.begin; });
    // Each widened to the places after a byte that is part of no character,
    // where the scan may begin and end, and none read twice.
    std::size_t scanned = begin;
    for (const Stretch& stretch : stretches) {
        std::size_t from = stretch.begin;
        while (from > scanned && !breaks(from - 1))
            --from;
        std::size_t to = stretch.end;
        while (to < end && !breaks(to))
            ++to;
        to = std::min(end, to + 1);
        from = std::max(from, scanned);
        if (from >= to)
            continue;
        Gather(next, from, to, 1, rules, true, runs);
        scanned = to;
    }
}

// UTF-16: a run is at least the least number of units of text in a row,
// none of them one that is no character; one unit in so many is looked at,
// and only the stretches of such units that are long enough are scanned.
template <typename NextStep>
void GatherUtf16(const NextStep& next, const CharacterClass* units, bool bigEndian, const unsigned char* bytes,
                 std::size_t begin, std::size_t end, const RunRules& rules, std::vector<RawRun>& runs)
{
    const std::size_t count = (end - begin) / 2; // the units wholly inside; a last odd byte is no character
    const auto text = [&](std::size_t i) {
        const unsigned char* unit = bytes + begin + 2 * i;
        return units[bigEndian ? std::size_t{unit[0]} << 8 | unit[1] : std::size_t{unit[1]} << 8 | unit[0]]
               != CharacterClass::None;
    };
    const std::size_t minimum = std::max<std::uint32_t>(rules.minimum, 1);
    std::size_t scanned = 0;
    for (std::size_t i = minimum - 1; i < count;) {
        if (!text(i)) {
            i += minimum;
            continue;
        }
        std::size_t from = i;
        while (from > scanned && text(from - 1))
            --from;
        std::size_t to = i + 1;
        while (to < count && text(to))
            ++to;
        if (to - from >= minimum) {
            // From the place after the unit before (or the piece's start) to
            // the place after the unit that ends it (or the piece's end).
            const std::size_t stop = to < count ? begin + 2 * (to + 1) : end;
            Gather(next, begin + 2 * from, stop, 2, rules, false, runs);
            scanned = to + 1;
        }
        i = to + minimum;
    }
}

// ASCII, 64 bytes at a time: a mask of the printable ones, and the runs read
// off its bits (each character weighs 1).
void ScanAscii(const unsigned char* bytes, std::size_t begin, std::size_t end, std::uint32_t minimum,
               std::vector<RawRun>& runs)
{
    minimum = std::max<std::uint32_t>(minimum, 1);
    const auto take = [&](std::size_t start, std::size_t stop) {
        if (stop - start >= minimum)
            runs.push_back({start, stop - start, static_cast<std::uint32_t>(stop - start),
                            static_cast<std::uint32_t>(stop - start)});
    };
    const auto printable = [](unsigned char b) { return (b >= 0x20 && b < 0x7F) || b == '\t'; };
    std::optional<std::size_t> open; // where the run that reaches the block begins
    std::size_t p = begin;
#ifdef CARTWERK_TEXT_SSE2
    const __m128i shift = _mm_set1_epi8(0x60);
    const __m128i limit = _mm_set1_epi8(-33);
    const __m128i tab = _mm_set1_epi8('\t');
    for (; p + 64 <= end; p += 64) {
        std::uint64_t mask = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + p + 16 * i));
            // 0x20..0x7E moved to -128..-34, every other byte to -33 and above.
            const __m128i inRange = _mm_cmplt_epi8(_mm_add_epi8(x, shift), limit);
            const __m128i yes = _mm_or_si128(inRange, _mm_cmpeq_epi8(x, tab));
            mask |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(yes))} << (16 * i);
        }
        if (mask == ~std::uint64_t{0}) {
            if (!open)
                open = p;
            continue;
        }
        const std::uint64_t ends = ~mask; // the bytes that end a run
        const unsigned first = static_cast<unsigned>(std::countr_zero(ends));
        if (open)
            take(*open, p + first);
        else if (first > 0)
            take(p, p + first);
        open.reset();
        // The runs that begin after a byte of this block: each begins where
        // a printable byte follows one that is not.
        std::uint64_t starts = mask & (~mask << 1) & (~std::uint64_t{0} << first);
        while (starts) {
            const unsigned s = static_cast<unsigned>(std::countr_zero(starts));
            starts &= starts - 1;
            const std::uint64_t after = ends >> s;
            if (after == 0) {
                open = p + s; // it goes on into the next block
                break;
            }
            take(p + s, p + s + static_cast<unsigned>(std::countr_zero(after)));
        }
    }
#endif
    for (; p < end; ++p) {
        if (printable(bytes[p])) {
            if (!open)
                open = p;
        } else if (open) {
            take(*open, p);
            open.reset();
        }
    }
    if (open)
        take(*open, end);
}

// A table's codes, longest first; an end closes the run before it and is
// part of none. The run's characters are its entries' code points.
void ScanTable(const TextTable& table, const unsigned char* bytes, std::size_t begin, std::size_t end,
               std::uint32_t minimum, std::vector<RawRun>& runs)
{
    minimum = std::max<std::uint32_t>(minimum, 1);
    std::size_t start = begin;
    bool open = false;
    std::uint32_t characters = 0;
    const auto close = [&](std::size_t at) {
        if (open && characters >= minimum)
            runs.push_back({start, at - start, characters, characters});
        open = false;
        characters = 0;
    };
    std::size_t p = begin;
    while (p < end) {
        const TableEntry* entry = table.Match(bytes + p, end - p);
        if (!entry || entry->kind == TableEntryKind::End) {
            close(p);
            p += entry ? entry->code.size() : 1;
            continue;
        }
        if (!open) {
            open = true;
            start = p;
        }
        characters += entry->characters;
        p += entry->code.size();
    }
    close(p);
}

// How each character set reads the character at a place: small objects of
// plain values, so that the scan's loop keeps them in registers.
struct ByteCodeSteps {
    static constexpr std::size_t Longest = 2; // bytes a character holds at most
    const unsigned char* bytes;
    const ByteCodeTable* codes;
    std::size_t lastPair; // the last byte that may be read as a trail; none begins at or after it
    Step operator()(std::size_t p) const
    {
        const unsigned byte = bytes[p];
        // The byte after p, or 0 (which ends no character) where none may be read.
        const unsigned trail = bytes[std::min(p + 1, lastPair)] & (0u - static_cast<unsigned>(p < lastPair));
        const auto single = static_cast<unsigned>(codes->single[byte]);
        const auto pair = static_cast<unsigned>(codes->pair[byte << 8 | trail]);
        // Masks, so that the compiler makes no branch of the choice.
        const unsigned two = static_cast<unsigned>(single == 0) & static_cast<unsigned>(pair != 0);
        const unsigned pick = 0u - two;
        return Step{static_cast<CharacterClass>((single & ~pick) | (pair & pick)), 1u + two,
                    (codes->halfKana[byte] & ~pick) | (codes->halfKanaAfter[byte] & (trail - 0xA0u) & pick)};
    }
};

struct Utf8Steps {
    static constexpr std::size_t Longest = 3; // a four-byte character is none
    const unsigned char* bytes;
    std::size_t end;
    const CharacterClass* plane; // PlaneClasses
    // The byte at q + k, or 0 (no continuation) past the end.
    unsigned At(std::size_t q, std::size_t k) const
    {
        const std::size_t at = q + k;
        return bytes[std::min(at, end - 1)] & (0u - static_cast<unsigned>(at < end));
    }
    // Without a branch: random bytes give every kind of lead byte by turns.
    // Four-byte characters lie beyond the plane and are none of the text
    // classes, so a valid one is one none, a byte long, as an invalid one.
    Step operator()(std::size_t q) const
    {
        const unsigned b0 = bytes[q];
        const unsigned b1 = At(q, 1);
        const unsigned b2 = At(q, 2);
        const unsigned two = static_cast<unsigned>(b0 >= 0xC2) & static_cast<unsigned>(b0 <= 0xDF);
        const unsigned three = static_cast<unsigned>(b0 >= 0xE0) & static_cast<unsigned>(b0 <= 0xEF);
        // The second byte's range: narrower after E0 (no overlong form) and ED (no surrogate).
        const unsigned low = b0 == 0xE0 ? 0xA0u : 0x80u;
        const unsigned high = b0 == 0xED ? 0x9Fu : 0xBFu;
        const unsigned second = static_cast<unsigned>(b1 - low <= high - low);
        const unsigned third = static_cast<unsigned>((b2 & 0xC0) == 0x80);
        const unsigned valid2 = two & second;
        const unsigned valid3 = three & second & third;
        const unsigned point2 = (b0 & 0x1F) << 6 | (b1 & 0x3F);
        const unsigned point3 = (b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F);
        const unsigned point = b0 < 0x80 ? b0 : (valid3 ? point3 : point2 & (0u - valid2));
        const unsigned c = (b0 < 0x80) | valid2 | valid3 ? static_cast<unsigned>(plane[point]) : 0u;
        const unsigned length = c == 0 ? 1u : 1u + valid2 + 2 * valid3;
        return Step{static_cast<CharacterClass>(c), length, HalfKanaCode(point) & (0u - static_cast<unsigned>(c != 0))};
    }
};

template <bool BigEndian>
struct Utf16Steps {
    const unsigned char* bytes;
    const CharacterClass* units;
    std::size_t end;
    Step operator()(std::size_t p) const
    {
        if (p + 1 >= end)
            return Step{CharacterClass::None, 2};
        const std::size_t unit =
            BigEndian ? std::size_t{bytes[p]} << 8 | bytes[p + 1] : std::size_t{bytes[p + 1]} << 8 | bytes[p];
        return Step{units[unit], 2, HalfKanaCode(unit)};
    }
};

} // namespace

std::size_t FirstStart(const Reading& reading) { return UnitBytes(reading.encoding) == 2 ? reading.parity : 0; }

std::optional<std::size_t> SafeStart(const Reading& reading, std::span<const unsigned char> image, std::size_t from,
                                     std::size_t limit)
{
    limit = std::min(limit, image.size());
    const std::size_t first = FirstStart(reading);
    if (from <= first)
        return first <= limit ? std::optional<std::size_t>(first) : std::nullopt;
    if (UnitBytes(reading.encoding) == 2) {
        const std::vector<CharacterClass>& units = Utf16Units();
        // From the unit before the first place of the reading's parity.
        for (std::size_t at = from - 2 + ((from - reading.parity) & 1); at + 2 <= limit; at += 2) {
            if (units[Unit16(reading, image, at)] == CharacterClass::None)
                return at + 2;
        }
        return std::nullopt;
    }
    for (std::size_t at = from - 1; at < limit; ++at) {
        if (BreaksReading(reading, image, at))
            return at + 1;
    }
    return std::nullopt;
}

std::size_t SafeStartBefore(const Reading& reading, std::span<const unsigned char> image, std::size_t at,
                            std::size_t reach)
{
    const std::size_t first = FirstStart(reading);
    const std::size_t unit = UnitBytes(reading.encoding);
    const std::size_t lowest = at > reach ? at - reach : 0;
    for (std::size_t start = at; start >= first + unit && start - unit >= lowest; start -= unit) {
        const std::size_t before = start - unit;
        const bool breaks = unit == 2 ? Utf16Units()[Unit16(reading, image, before)] == CharacterClass::None
                                      : BreaksReading(reading, image, before);
        if (breaks)
            return start;
    }
    return lowest <= first ? first : at;
}

void ScanRuns(const Reading& reading, std::span<const unsigned char> image, std::size_t begin, std::size_t end,
              const RunRules& rules, std::vector<RawRun>& runs)
{
    const unsigned char* bytes = image.data();
    switch (reading.encoding) {
    case TextEncoding::Ascii: ScanAscii(bytes, begin, end, rules.minimum, runs); return;
    case TextEncoding::ShiftJis:
    case TextEncoding::EucJp: {
        // The byte after the range is read too where there is one: at a
        // safe place the range's last byte is part of no character, so no
        // pair begins with it.
        const ByteCodeTable& codes = reading.encoding == TextEncoding::ShiftJis ? ShiftJisCodes() : EucJpCodes();
        const ByteCodeSteps steps{bytes, &codes, end < image.size() ? end : end - 1};
        if (rules.strict && rules.skim)
            GatherWhereTextMayBe(
                steps, [&](std::size_t at) { return codes.breaks[bytes[at]]; }, ByteCodeFamilies(codes), begin, end,
                rules, runs);
        else
            Gather(steps, begin, end, 1, rules, true, runs);
        return;
    }
    case TextEncoding::Utf8: {
        const Utf8Steps steps{bytes, end, PlaneClasses().data()};
        if (rules.strict && rules.skim)
            GatherWhereTextMayBe(
                steps, [&](std::size_t at) { return BreaksReading(reading, image, at); }, Utf8Families(), begin, end,
                rules, runs);
        else
            Gather(steps, begin, end, 1, rules, true, runs);
        return;
    }
    case TextEncoding::Utf16Be:
        if (!rules.skim)
            Gather(Utf16Steps<true>{bytes, Utf16Units().data(), end}, begin, end, 2, rules, false, runs);
        else
            GatherUtf16(Utf16Steps<true>{bytes, Utf16Units().data(), end}, Utf16Units().data(), true, bytes, begin, end,
                        rules, runs);
        return;
    case TextEncoding::Utf16Le:
        if (!rules.skim)
            Gather(Utf16Steps<false>{bytes, Utf16Units().data(), end}, begin, end, 2, rules, false, runs);
        else
            GatherUtf16(Utf16Steps<false>{bytes, Utf16Units().data(), end}, Utf16Units().data(), false, bytes, begin,
                        end, rules, runs);
        return;
    case TextEncoding::Table: ScanTable(*reading.table, bytes, begin, end, rules.minimum, runs); return;
    }
}

} // namespace core
