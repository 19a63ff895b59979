/*
 * Finds runs of allowed characters in a stream of bytes and hands each one that is long enough to
 * a sink as a formatted line. Feed turns a block, 64 bytes at a time, into membership masks by bit
 * lookup or vector shuffle, and TakeMask derives the run ends from each mask; the bytes left over
 * are tested singly. Between blocks, runStart_ and the kept text carry an open run onward, so
 * blocks have to come in sequence order, with Finish after the last. The constructor settles the
 * method and builds the tables that the chunk loops read.
 */
#include "core/strings/StringScan.h"

#include <algorithm>
#include <initializer_list>
#include <bit>
#include <charconv>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define CARTWERK_X86_VECTORS 1
#include <immintrin.h>
#endif

#if defined(__GNUC__)
// Forces the mask handling into the chunk loops, so that it costs no call per chunk and is
// compiled for the instruction set of the loop around it.
#define CARTWERK_INLINE inline __attribute__((always_inline))
#define CARTWERK_NOINLINE __attribute__((noinline))
#else
#define CARTWERK_INLINE inline
#define CARTWERK_NOINLINE
#endif

namespace core {

// ---- the character set --------------------------------------------------

AllowedChars AllowedChars::Build(bool numbers, bool specials)
{
    AllowedChars set;
    for (const unsigned char c : std::initializer_list<unsigned char>{0x20, 0x21, 0x22, 0x25, 0x27, 0x2E, 0x3A, 0x3F})
        set.Add(c);
    set.AddRange('A', 'Z');
    set.AddRange('a', 'z');
    if (numbers)
        set.AddRange('0', '9');
    if (specials) {
        // These ranges overlap the base set in 8 characters. Adding only sets bits, so nothing
        // counts twice: with both flags the set has 60 + 10 + 21 = 91 members.
        set.AddRange(0x20, 0x2F);
        set.AddRange(0x3A, 0x40);
        set.AddRange(0x5B, 0x60);
    }
    return set;
}

void AllowedChars::AddRange(unsigned char first, unsigned char last) noexcept
{
    // The counter is an int because an unsigned char could never exceed a last of 0xFF, and the
    // loop would not end.
    for (int c = first; c <= last; ++c)
        Add(static_cast<unsigned char>(c));
}

int AllowedChars::Count() const noexcept
{
    int count = 0;
    for (const std::uint64_t word : words_)
        count += std::popcount(word);
    return count;
}

// ---- choosing the classification ----------------------------------------

bool Supports(ScanMethod method)
{
    switch (method) {
    case ScanMethod::Auto:
    case ScanMethod::BitLookup: return true;
#ifdef CARTWERK_X86_VECTORS
    case ScanMethod::Ssse3: return __builtin_cpu_supports("ssse3");
    case ScanMethod::Avx2: return __builtin_cpu_supports("avx2");
#else
    case ScanMethod::Ssse3:
    case ScanMethod::Avx2: return false;
#endif
    }
    return false;
}

namespace {

// Settles the method once, at construction. A vector method the processor lacks, or a set with a
// member of 0x80 or above, falls back to the bit lookup without an error, so Method() can differ
// from what was asked.
ScanMethod ChooseMethod(ScanMethod wanted, const AllowedChars& allowed)
{
    // The nibble tables have room for members below 0x80 only.
    if (wanted == ScanMethod::BitLookup || !allowed.AllBelow0x80())
        return ScanMethod::BitLookup;
    if (wanted != ScanMethod::Auto)
        return Supports(wanted) ? wanted : ScanMethod::BitLookup;
    if (Supports(ScanMethod::Avx2))
        return ScanMethod::Avx2;
    if (Supports(ScanMethod::Ssse3))
        return ScanMethod::Ssse3;
    return ScanMethod::BitLookup;
}

} // namespace

StringScanner::StringScanner(const AllowedChars& allowed, std::int32_t minimum, LineSink sink, ScanMethod method)
    : allowed_(allowed), reportAll_(minimum <= 0), minimum_(minimum <= 0 ? 0 : static_cast<std::uint64_t>(minimum)),
      sink_(std::move(sink)), method_(ChooseMethod(method, allowed))
{
    // A run between two non-members of one chunk is at most 62 long.
    interiorCanReport_ = !reportAll_ && minimum_ <= 62;
    if (interiorCanReport_) {
        // Builds the steps for LongRunStarts. For a minimum of 5, shifts 1 and 2 cover 4 bytes and
        // a last shift of 5 - 4 = 1 covers the fifth. A minimum of 1 needs no step, as every
        // member is a start.
        std::uint64_t have = 1;
        while (have * 2 <= minimum_) {
            shifts_[static_cast<std::size_t>(shiftCount_++)] = static_cast<std::uint8_t>(have);
            have *= 2;
        }
        if (have < minimum_)
            shifts_[static_cast<std::size_t>(shiftCount_++)] = static_cast<std::uint8_t>(minimum_ - have);
    }
    // With the base set alone, low nibble 1 is shared by the members 0x21, 0x41, 0x51, 0x61 and
    // 0x71, so lowTable_[1] gets bits 2, 4, 5, 6 and 7: 0xF4.
    for (int low = 0; low < 16; ++low) {
        std::uint8_t bits = 0;
        for (int high = 0; high < 8; ++high) {
            if (allowed_.Contains(static_cast<unsigned char>(high << 4 | low)))
                bits = static_cast<std::uint8_t>(bits | 1u << high);
        }
        lowTable_[static_cast<std::size_t>(low)] = lowTable_[static_cast<std::size_t>(low + 16)] = bits;
    }
    // Entries 8 to 15 of each half stay zero, so that a byte of 0x80 or above never matches.
    for (int high = 0; high < 8; ++high)
        highBits_[static_cast<std::size_t>(high)] = highBits_[static_cast<std::size_t>(high + 16)] =
            static_cast<std::uint8_t>(1u << high);
}

// ---- runs and report lines ----------------------------------------------

CARTWERK_INLINE void StringScanner::EndRunAt(std::uint64_t p)
{
    // Ends arrive in ascending order, so p is never before runStart_. Two adjacent non-members
    // give a length of 0, which passes only when reportAll_ is set, since minimum_ is otherwise at
    // least 1.
    const std::uint64_t length = p - runStart_;
    if (LongEnough(length))
        Report(runStart_, length);
    runStart_ = p + 1;
}

CARTWERK_NOINLINE void StringScanner::Report(std::uint64_t start, std::uint64_t length)
{
    char* const line = line_.data();
    char* out = std::to_chars(line, line + 20, start).ptr;
    *out++ = ' ';
    *out++ = ':';
    *out++ = ' ';
    std::size_t text = static_cast<std::size_t>(std::min<std::uint64_t>(length, MaxRunText));
    // The text can lie in two places. For a run of 300 with 100 characters kept, 100 come from
    // kept_ and the other 155 from the front of this block, 255 in all.
    if (start < blockStart_) {
        // The run began in an earlier block: its first characters were kept.
        const std::size_t kept = std::min(keptCount_, text);
        std::memcpy(out, kept_.data(), kept);
        out += kept;
        text -= kept;
        if (text > 0) {
            std::memcpy(out, block_, text);
            out += text;
        }
    } else {
        std::memcpy(out, block_ + (start - blockStart_), text);
        out += text;
    }
    sink_(std::string_view(line, static_cast<std::size_t>(out - line)));
}

CARTWERK_INLINE std::uint64_t StringScanner::LongRunStarts(std::uint64_t interior) const noexcept
{
    // After the steps, bit k is set when bytes k .. k + minimum_ - 1 are all
    // members: each step ANDs the mask with itself shifted by what it
    // already covers, doubling the covered length (the last step tops it up).
    std::uint64_t starts = interior;
    for (int i = 0; i < shiftCount_; ++i)
        starts &= starts >> shifts_[static_cast<std::size_t>(i)];
    return starts;
}

CARTWERK_INLINE void StringScanner::TakeMask(std::uint64_t members, std::uint64_t base)
{
    if (members == ~std::uint64_t{0})
        return; // the run goes on through the whole chunk
    // At least one bit is set here, because a full mask has returned above. Both paths below rely
    // on that: the bit counts of a zero mask would give no valid position.
    const std::uint64_t nonMembers = ~members;
    if (reportAll_) {
        // Every non-member ends a run that is reported, empty or not.
        std::uint64_t rest = nonMembers;
        do {
            EndRunAt(base + static_cast<unsigned>(std::countr_zero(rest)));
            // Clears the lowest set bit, so the ends are taken in ascending order.
            rest &= rest - 1;
        } while (rest != 0);
        return;
    }
    // The first non-member ends the run that came in; the members after the
    // last one start the run that goes out. Runs in between are whole, and
    // are looked at only when one of them can be long enough.
    const unsigned first = static_cast<unsigned>(std::countr_zero(nonMembers));
    const unsigned last = 63u - static_cast<unsigned>(std::countl_zero(nonMembers));
    EndRunAt(base + first);
    if (interiorCanReport_ && last > first + minimum_) {
        // The members strictly between first and last. Take a minimum of 5, first 3, last 20 and
        // another non-member at 10: starts holds bits 4, 5 and 11 to 15. The loop reports 6 bytes
        // at 4, drops the bits below 10, then reports 9 bytes at 11.
        const std::uint64_t interior = members & (~std::uint64_t{0} << (first + 1)) & ((std::uint64_t{1} << last) - 1);
        std::uint64_t starts = LongRunStarts(interior);
        while (starts != 0) {
            const unsigned start = static_cast<unsigned>(std::countr_zero(starts));
            const unsigned length = static_cast<unsigned>(std::countr_one(interior >> start));
            Report(base + start, length);
            starts &= ~std::uint64_t{0} << (start + length); // start + length <= last < 64
        }
    }
    runStart_ = base + last + 1;
}

// ---- classification -----------------------------------------------------

std::size_t StringScanner::ScanChunksBitLookup(const unsigned char* bytes, std::size_t n)
{
    // Returns how many bytes were taken, a multiple of 64; the vector versions do the same, and
    // Feed handles the rest.
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        std::uint64_t members = 0;
        for (unsigned k = 0; k < 64; ++k)
            members |= static_cast<std::uint64_t>(allowed_.Contains(bytes[i + k])) << k;
        TakeMask(members, blockStart_ + i);
    }
    return i;
}

#ifdef CARTWERK_X86_VECTORS

__attribute__((target("ssse3"))) std::size_t StringScanner::ScanChunksSsse3(const unsigned char* bytes, std::size_t n)
{
    const __m128i lowTable = _mm_load_si128(reinterpret_cast<const __m128i*>(lowTable_.data()));
    const __m128i highBits = _mm_load_si128(reinterpret_cast<const __m128i*>(highBits_.data()));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i zero = _mm_setzero_si128();
    const auto classify = [&](const unsigned char* p) __attribute__((target("ssse3")))
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = _mm_and_si128(v, nibble);
        // The shift works on 16-bit units and drags in bits of the neighbouring byte; the mask
        // removes them.
        const __m128i high = _mm_and_si128(_mm_srli_epi16(v, 4), nibble);
        // A byte is allowed when the entry for its low nibble has the bit of its high nibble. For
        // 0x41 that is lowTable_[1] & highBits_[4], where the second is 0x10.
        const __m128i hit = _mm_and_si128(_mm_shuffle_epi8(lowTable, low), _mm_shuffle_epi8(highBits, high));
        const auto outside = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(hit, zero)));
        return static_cast<std::uint64_t>(~outside & 0xFFFFu);
    };
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const std::uint64_t members = classify(bytes + i) | classify(bytes + i + 16) << 16
                                      | classify(bytes + i + 32) << 32 | classify(bytes + i + 48) << 48;
        TakeMask(members, blockStart_ + i);
    }
    return i;
}

__attribute__((target("avx2"))) std::size_t StringScanner::ScanChunksAvx2(const unsigned char* bytes, std::size_t n)
{
    // The 256-bit shuffle looks up within each 16-byte half separately, which is why both tables
    // hold their 16 entries twice. The aligned loads depend on the alignas(32) of the members.
    const __m256i lowTable = _mm256_load_si256(reinterpret_cast<const __m256i*>(lowTable_.data()));
    const __m256i highBits = _mm256_load_si256(reinterpret_cast<const __m256i*>(highBits_.data()));
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i zero = _mm256_setzero_si256();
    const auto classify = [&](const unsigned char* p) __attribute__((target("avx2")))
    {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i low = _mm256_and_si256(v, nibble);
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
        const __m256i hit = _mm256_and_si256(_mm256_shuffle_epi8(lowTable, low), _mm256_shuffle_epi8(highBits, high));
        const auto outside = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hit, zero)));
        // The inversion is done in 32 bits before widening, so the upper half stays zero and the
        // two results can be combined with OR.
        return static_cast<std::uint64_t>(~outside);
    };
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) {
        const std::uint64_t members = classify(bytes + i) | classify(bytes + i + 32) << 32;
        TakeMask(members, blockStart_ + i);
    }
    return i;
}

#else

// Without the vector code, Supports refuses these methods and ChooseMethod does not pick them; the
// definitions keep the switch in Feed the same everywhere.
std::size_t StringScanner::ScanChunksSsse3(const unsigned char* bytes, std::size_t n)
{
    return ScanChunksBitLookup(bytes, n);
}

std::size_t StringScanner::ScanChunksAvx2(const unsigned char* bytes, std::size_t n)
{
    return ScanChunksBitLookup(bytes, n);
}

#endif

// ---- blocks -------------------------------------------------------------

void StringScanner::Feed(const unsigned char* bytes, std::size_t n)
{
    // Set before the scan, because Report finds the text of a run through block_ and blockStart_.
    block_ = bytes;
    blockStart_ = position_;
    std::size_t done = 0;
    switch (method_) {
    case ScanMethod::Avx2: done = ScanChunksAvx2(bytes, n); break;
    case ScanMethod::Ssse3: done = ScanChunksSsse3(bytes, n); break;
    case ScanMethod::Auto:
    case ScanMethod::BitLookup: done = ScanChunksBitLookup(bytes, n); break;
    }
    // The last bytes, at most 63, continue the same run state.
    for (std::size_t i = done; i < n; ++i) {
        if (!allowed_.Contains(bytes[i]))
            EndRunAt(blockStart_ + i);
    }
    // Has to come before block_ is cleared, since the open run's text is copied out of the block
    // here.
    KeepOpenRun(n);
    position_ = blockStart_ + n;
    block_ = nullptr;
}

void StringScanner::KeepOpenRun(std::size_t n)
{
    std::size_t from = 0;
    if (runStart_ >= blockStart_) {
        keptCount_ = 0; // the run began in this block (or is empty)
        from = static_cast<std::size_t>(runStart_ - blockStart_);
    }
    // A run that goes on from earlier blocks is appended to from the block's first byte, until 255
    // characters are kept. With no open run, from equals n and nothing is copied.
    const std::size_t take = std::min(MaxRunText - keptCount_, n - from);
    if (take > 0) {
        std::memcpy(kept_.data() + keptCount_, block_ + from, take);
        keptCount_ += take;
    }
}

void StringScanner::Finish()
{
    // Puts the block start behind the open run, so that Report takes the text from kept_; block_
    // is null by now.
    blockStart_ = position_;
    const std::uint64_t length = position_ - runStart_;
    if (length > 0 && LongEnough(length))
        Report(runStart_, length); // all of its text is kept
    runStart_ = position_;
    keptCount_ = 0;
}

} // namespace core
