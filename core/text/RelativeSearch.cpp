/*
 * Finds a word in bytes whose character codes are unknown, by comparing distances between bytes
 * instead of their values. RelativeLetters turns the word into alphabet places, and FindRelative
 * turns those into distances from the first letter and tests them at each offset, piece by piece.
 * A hit fixes the code that "a" would have, and both LettersAround and LetterTable read the other
 * letters from that one number.
 */
#include "core/text/RelativeSearch.h"

#include "core/text/TextSpread.h"
#include "core/text/TextError.h"
#include "core/text/TextTable.h"

#include <algorithm>
#include <atomic>

namespace core {

namespace {

constexpr std::size_t PieceBytes = std::size_t{1} << 20;
constexpr std::size_t Reach = 1024;

char Letter(int place, bool upper) { return static_cast<char>((upper ? 'A' : 'a') + place); }

// The letters around the hit: the bytes on either side whose codes are letters.
std::string LettersAround(std::span<const unsigned char> image, std::size_t offset, std::size_t length,
                          const LetterCodes& codes)
{
    const auto isLetter = [&](std::size_t at) {
        const int place = image[at] - codes.first;
        return place >= 0 && place < 26;
    };
    std::size_t begin = offset;
    // The hit's own bytes need no test, so the walk starts at its edges; Reach bounds each side on
    // its own.
    while (begin > 0 && offset - begin < Reach && isLetter(begin - 1))
        --begin;
    std::size_t end = offset + length;
    while (end < image.size() && end - offset - length < Reach && isLetter(end))
        ++end;
    std::string text;
    for (std::size_t at = begin; at < end; ++at)
        text += Letter(image[at] - codes.first, codes.upper);
    return text;
}

} // namespace

std::vector<int> RelativeLetters(std::string_view word)
{
    std::vector<int> places;
    for (const char c : word) {
        if (c >= 'a' && c <= 'z')
            places.push_back(c - 'a');
        else if (c >= 'A' && c <= 'Z')
            places.push_back(c - 'A');
        else
            throw TextError(TextCause::RelativeWord, {});
    }
    // Places ignore case, so "Aaa" counts as one letter. Its distances would all be 0 and match
    // any stretch of equal bytes, such as padding.
    if (places.size() < 3 || std::all_of(places.begin(), places.end(), [&](int p) { return p == places.front(); }))
        throw TextError(TextCause::RelativeWord, {});
    return places;
}

std::optional<std::vector<TextRun>> FindRelative(std::span<const unsigned char> image, std::string_view word,
                                                 const SearchControl& control)
{
    const std::vector<int> places = RelativeLetters(word);
    // One small letter is enough for small letters: "Cat" reads as "cat".
    const bool upper = std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const std::size_t n = places.size();
    std::vector<int> rise(n); // each letter's distance from the first
    for (std::size_t i = 0; i < n; ++i)
        rise[i] = places[i] - places[0];
    const std::size_t pieces = (image.size() + PieceBytes - 1) / PieceBytes;
    std::vector<std::vector<TextRun>> found(pieces);
    std::atomic<std::uint64_t> done{0};
    std::atomic<bool> stopped{false};
    ForEachIndex(pieces, SpreadForBytes(image.size()), [&](std::size_t piece, unsigned) {
        // Cancelling is noticed between pieces only; the flag makes the pieces that follow return
        // at once.
        if (stopped || control.Cancelled()) {
            stopped = true;
            return;
        }
        const std::size_t begin = piece * PieceBytes;
        // Bounds where a hit may start, not where it ends: a word across a border is found once,
        // by the piece it starts in. An image shorter than the word gives 0, as the subtraction
        // would wrap.
        const std::size_t starts = image.size() >= n ? std::min(image.size() - n + 1, begin + PieceBytes) : 0;
        const unsigned char* bytes = image.data();
        const int step = rise[1];
        for (std::size_t at = begin; at < starts; ++at) {
            const int base = bytes[at];
            // Differences are ints and do not wrap at 256, so codes that run past 255 never match.
            if (bytes[at + 1] - base != step)
                continue;
            std::size_t i = 2;
            while (i < n && bytes[at + i] - base == rise[i])
                ++i;
            if (i < n)
                continue;
            // For "cat" with its c at byte 0x43, first is 0x43 - 2 = 0x41. It may be negative: a c
            // at 0x01 gives -1.
            TextRun hit{at, n, TextEncoding::Table, {}, LetterCodes{base - places[0], upper}};
            hit.text = LettersAround(image, at, n, *hit.letters);
            found[piece].push_back(std::move(hit));
        }
        const std::uint64_t now = done += std::min(image.size(), begin + PieceBytes) - begin;
        if (control.progress)
            control.progress(now, image.size());
    });
    if (stopped)
        return std::nullopt;
    // Pieces are joined by index, whichever finished first, so offsets ascend without a sort.
    std::vector<TextRun> hits;
    for (std::vector<TextRun>& some : found)
        std::move(some.begin(), some.end(), std::back_inserter(hits));
    return hits;
}

TextTable LetterTable(const LetterCodes& letters)
{
    TextTable table;
    for (int place = 0; place < 26; ++place) {
        const int code = letters.first + place;
        // With first at 250, only a to f (250 to 255) get an entry.
        if (code < 0 || code > 255)
            continue;
        TableEntry entry;
        entry.code = std::string(1, static_cast<char>(code));
        entry.text = std::string(1, Letter(place, letters.upper));
        table.Add(std::move(entry));
    }
    return table;
}

} // namespace core
