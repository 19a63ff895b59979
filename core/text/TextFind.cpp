/*
 * Searches an image for a text by writing the text in each encoding asked for and looking for the
 * resulting bytes. The image is cut into pieces that can be searched independently, one job for
 * each pair of piece and needle. Each hit is widened to the run of text around it, decoded for
 * display. The jobs' results are then joined, sorted and rid of UTF-16 double readings.
 */
#include "core/text/TextFind.h"

#include "core/text/Converter.h"
#include "core/text/TextSpread.h"
#include "core/text/RunScan.h"
#include "core/text/TextError.h"
#include "core/text/TextRuns.h"
#include "core/text/TextTable.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace core {

namespace {

constexpr std::size_t PieceBytes = std::size_t{1} << 20;

struct Needle {
    TextEncoding encoding;
    std::string bytes;
};

// A null charset gives nothing, so EncodedText can pass on a charset lookup unchecked.
std::optional<std::string> Written(std::string_view text, const char* charset)
{
    return charset ? Converter("UTF-8", charset).Convert(text) : std::nullopt;
}

} // namespace

std::optional<std::string> EncodedText(std::string_view text, TextEncoding encoding, const TextTable* table)
{
    switch (encoding) {
    case TextEncoding::Ascii:
        for (const char c : text) {
            // Bytes from 0x80 up fail whether char is signed or not: they are either negative or
            // above 0x7E.
            if (!(c == '\t' || (c >= 0x20 && c < 0x7F)))
                return std::nullopt;
        }
        return std::string(text);
    case TextEncoding::Utf8: return std::string(text);
    case TextEncoding::Table: return table ? table->Encode(text) : std::nullopt;
    default: break;
    }
    if (std::optional<std::string> bytes = Written(text, IconvName(encoding)))
        return bytes;
    // Tried only when the first charset gave nothing.
    return Written(text, IconvAlternative(encoding));
}

std::optional<std::string> SurroundingText(std::span<const unsigned char> image, std::uint64_t offset,
                                           std::uint64_t length, TextEncoding encoding, const TextTable* table,
                                           std::size_t reach)
{
    // The hit's own offset sets the parity, so UTF-16 text at an odd offset is read in step with
    // the hit.
    const Reading reading{encoding, static_cast<unsigned>(offset & 1), table};
    const auto at = static_cast<std::size_t>(offset);
    const std::size_t begin = SafeStartBefore(reading, image, at, reach);
    const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(image.size(), offset + length + reach));
    std::vector<RawRun> runs;
    ScanRuns(reading, image, begin, end, RunRules{1, false}, runs);
    for (const RawRun& run : runs) {
        // The run must cover the whole hit: one of 6 bytes at 100 needs a run from 100 or earlier
        // to 106 or later.
        if (run.start <= offset && run.start + run.length >= offset + length)
            return DecodeText(image, run.start, run.length, encoding, table);
    }
    return std::nullopt;
}

// Nothing means the search was cancelled; an empty vector means it found no hit.
std::optional<std::vector<TextRun>> FindText(std::span<const unsigned char> image, const TextQuery& query,
                                             const SearchControl& control)
{
    if (query.text.empty())
        throw TextError(TextCause::NothingToFind, {});
    std::vector<Needle> needles;
    for (const TextEncoding encoding : query.encodings) {
        std::optional<std::string> bytes = EncodedText(query.text, encoding, query.table);
        if (!bytes || bytes->empty())
            continue;
        // A plain "HELLO" has the same bytes in ASCII and UTF-8; only the encoding listed first
        // keeps the needle, or each hit would be reported twice.
        const bool same =
            std::any_of(needles.begin(), needles.end(), [&](const Needle& n) { return n.bytes == *bytes; });
        if (!same)
            needles.push_back({encoding, std::move(*bytes)});
    }
    // With several encodings asked for, those that cannot write the text are passed over without
    // an error.
    if (needles.empty() && query.encodings.size() == 1)
        throw TextError(TextCause::NotWritable, {}, 0, std::string(EncodingName(query.encodings.front())));

    const std::size_t pieces = (image.size() + PieceBytes - 1) / PieceBytes;
    // Each job fills only its own slot, so the vectors need no lock. With 3 pieces, job 4 is
    // needle 1 on piece 1.
    std::vector<std::vector<TextRun>> found(pieces * needles.size());
    std::atomic<std::uint64_t> done{0};
    std::atomic<bool> stopped{false};
    const std::uint64_t total = std::uint64_t{image.size()} * needles.size();
    ForEachIndex(found.size(), SpreadForBytes(image.size()), [&](std::size_t i, unsigned) {
        if (stopped || control.Cancelled()) {
            stopped = true;
            return;
        }
        const Needle& needle = needles[i / pieces];
        const std::size_t begin = (i % pieces) * PieceBytes;
        const std::size_t starts = std::min(image.size(), begin + PieceBytes); // hits that begin in this piece
        // The overlap of one byte less than the needle lets a hit on the piece's last byte be
        // found whole, while one starting in the next piece is left to that piece.
        const std::size_t end = std::min(image.size(), starts + needle.bytes.size() - 1);
        const auto* base = image.data();
        std::size_t at = begin;
        while (at < starts) {
            const void* hit = memmem(base + at, end - at, needle.bytes.data(), needle.bytes.size());
            if (!hit)
                break;
            const auto offset = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - base);
            if (offset >= starts)
                break;
            TextRun run{offset, needle.bytes.size(), needle.encoding, {}, std::nullopt};
            run.text =
                SurroundingText(image, offset, needle.bytes.size(), needle.encoding, query.table).value_or(query.text);
            found[i].push_back(std::move(run));
            // Moving on by one byte keeps overlapping hits: "AA" in "AAAA" is found at 0, 1 and 2.
            at = offset + 1;
        }
        // The overlap is not counted, so the jobs' shares add up to exactly total.
        const std::uint64_t now = done += starts - begin;
        if (control.progress)
            control.progress(now, total);
    });
    if (stopped)
        return std::nullopt;
    std::vector<TextRun> hits;
    for (std::vector<TextRun>& some : found)
        std::move(some.begin(), some.end(), std::back_inserter(hits));
    // The slots are joined needle by needle, so offsets start over with each needle until sorted.
    std::sort(hits.begin(), hits.end(), [](const TextRun& a, const TextRun& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.encoding < b.encoding;
    });
    // UTF-16 of one byte order a byte later, in the other order, is the same
    // text: of the two, the one at the even offset stands.
    const auto mirrored = [&](const TextRun& hit) {
        if (UnitBytes(hit.encoding) != 2 || hit.offset % 2 == 0)
            return false;
        // With the bytes 00 41 00 42 00 at offset 10, "AB" is found big-endian at 10 and
        // little-endian at 11, and the hit at 11 is dropped. An odd hit without such a neighbour
        // stays.
        return std::any_of(hits.begin(), hits.end(), [&](const TextRun& other) {
            return UnitBytes(other.encoding) == 2 && other.encoding != hit.encoding && other.offset + 1 == hit.offset;
        });
    };
    std::vector<TextRun> kept;
    for (TextRun& hit : hits) {
        if (!mirrored(hit))
            kept.push_back(std::move(hit));
    }
    return kept;
}

} // namespace core
