#include "core/text/TextRuns.h"

#include "core/text/Converter.h"
#include "core/text/Parallel.h"
#include "core/text/RunScan.h"
#include "core/text/TextTable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>

namespace core {

namespace {

// One converter of each character set for each thread that decodes.
Converter& DecoderFor(TextEncoding encoding)
{
    thread_local std::array<std::unique_ptr<Converter>, 7> decoders;
    auto& decoder = decoders[static_cast<std::size_t>(encoding)];
    if (!decoder)
        decoder = std::make_unique<Converter>(IconvName(encoding), "UTF-8");
    return *decoder;
}

std::string DecodeTable(const TextTable& table, const unsigned char* bytes, std::size_t length)
{
    std::string text;
    std::size_t at = 0;
    while (at < length) {
        const TableEntry* entry = table.Match(bytes + at, length - at);
        if (!entry)
            break;
        text += entry->text;
        at += entry->code.size();
    }
    return text;
}

// A run one reading found, its text decoded.
struct Candidate {
    RawRun raw;
    std::uint8_t reading = 0;
    std::string text;
};

// Where each reading's pieces begin: the first at the reading's start, the
// others at the first safe place in their stretch of the image, where it
// has one; a stretch without one is read by the piece before.
struct Piece {
    std::size_t reading = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool Asked(const RunSearch& search, TextEncoding encoding)
{
    return std::find(search.encodings.begin(), search.encodings.end(), encoding) != search.encodings.end();
}

TextEncoding Mirror(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Be ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
}

// Each encoding asked for, UTF-16 at both parities. UTF-16 text of one
// byte order, read at the other parity in the other order, is the same
// text a byte off: the other order is read too where it was not asked
// for, so that its runs settle against those, and then left out.
std::vector<Reading> ReadingsOf(const RunSearch& search)
{
    std::vector<Reading> readings;
    for (const TextEncoding encoding : search.encodings) {
        if (encoding == TextEncoding::Table && !search.table)
            continue;
        readings.push_back({encoding, 0, search.table});
        if (UnitBytes(encoding) == 2) {
            readings.push_back({encoding, 1, search.table});
            if (!Asked(search, Mirror(encoding))) {
                readings.push_back({Mirror(encoding), 0, nullptr});
                readings.push_back({Mirror(encoding), 1, nullptr});
            }
        }
    }
    return readings;
}

std::vector<Piece> CutIntoPieces(const std::vector<Reading>& readings, std::span<const unsigned char> image,
                                 std::size_t pieceBytes)
{
    const std::size_t stretches = std::max<std::size_t>(1, (image.size() + pieceBytes - 1) / pieceBytes);
    std::vector<std::optional<std::size_t>> starts(readings.size() * stretches);
    RunInParallel(starts.size(), ThreadsFor(image.size()), [&](std::size_t i) {
        const Reading& reading = readings[i / stretches];
        const std::size_t stretch = i % stretches;
        const std::size_t from = stretch * pieceBytes;
        starts[i] = stretch == 0 ? std::optional<std::size_t>(FirstStart(reading))
                                 : SafeStart(reading, image, from, std::min(image.size(), from + pieceBytes));
    });
    std::vector<Piece> pieces;
    for (std::size_t r = 0; r < readings.size(); ++r) {
        std::optional<std::size_t> begin;
        for (std::size_t stretch = 0; stretch < stretches; ++stretch) {
            const std::optional<std::size_t> start = starts[r * stretches + stretch];
            if (!start)
                continue;
            if (begin && *begin < *start)
                pieces.push_back({r, *begin, *start});
            begin = start;
        }
        if (begin && *begin < image.size())
            pieces.push_back({r, *begin, image.size()});
    }
    return pieces;
}

// Of runs that overlap, the one that weighs most stays (see RunSearch).
std::vector<Candidate> Settle(std::vector<Candidate> candidates, const std::vector<Reading>& readings)
{
    const auto rank = [&](const Candidate& c) {
        const Reading& reading = readings[c.reading];
        return std::tuple(reading.parity, static_cast<int>(reading.encoding));
    };
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Candidate& x = candidates[a];
        const Candidate& y = candidates[b];
        if (x.raw.score != y.raw.score)
            return x.raw.score > y.raw.score;
        if (rank(x) != rank(y))
            return rank(x) < rank(y);
        return x.raw.start < y.raw.start;
    });
    std::map<std::uint64_t, std::uint64_t> taken; // start -> end of the runs that stay
    std::vector<Candidate> kept;
    for (const std::size_t i : order) {
        const std::uint64_t start = candidates[i].raw.start;
        const std::uint64_t end = start + candidates[i].raw.length;
        auto after = taken.lower_bound(start);
        if (after != taken.end() && after->first < end)
            continue;
        if (after != taken.begin() && std::prev(after)->second > start)
            continue;
        taken.emplace(start, end);
        kept.push_back(std::move(candidates[i]));
    }
    return kept;
}

} // namespace

std::optional<std::string> DecodeText(std::span<const unsigned char> image, std::uint64_t offset, std::uint64_t length,
                                      TextEncoding encoding, const TextTable* table)
{
    const auto* bytes = image.data() + offset;
    const std::string_view view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    switch (encoding) {
    case TextEncoding::Ascii:
    case TextEncoding::Utf8: return std::string(view);
    case TextEncoding::Table: return table ? std::optional<std::string>(DecodeTable(*table, bytes, view.size())) : std::nullopt;
    default: break;
    }
    return DecoderFor(encoding).Convert(view);
}

bool OnlyRepeats(std::string_view text)
{
    if (text.empty())
        return true;
    bool white = true;
    bool same = true;
    std::string_view first;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view character = text.substr(at, length);
        white = white && (character == " " || character == "\t" || character == "\u3000" || character == "\u00A0");
        if (first.empty())
            first = character;
        same = same && character == first;
        if (!white && !same)
            return false;
        at += length;
    }
    return true;
}

std::optional<std::vector<TextRun>> FindTextRuns(std::span<const unsigned char> image, const RunSearch& search,
                                                 const SearchControl& control)
{
    const std::vector<Reading> readings = ReadingsOf(search);
    for (const Reading& reading : readings) {
        if (IconvName(reading.encoding))
            DecoderFor(reading.encoding); // a C library without the conversion fails here, not on a worker
    }
    const std::vector<Piece> pieces = CutIntoPieces(readings, image, std::max<std::size_t>(search.pieceBytes, 1));
    const RunRules rules{std::max<std::uint32_t>(search.minimum, 1), true};
    std::vector<std::vector<Candidate>> found(pieces.size());
    std::atomic<std::uint64_t> done{0};
    std::atomic<bool> stopped{false};
    const std::uint64_t total = std::uint64_t{image.size()} * readings.size();
    RunInParallel(pieces.size(), ThreadsFor(image.size()), [&](std::size_t i) {
        if (stopped || (control.cancelled && control.Cancelled())) {
            stopped = true;
            return;
        }
        const Piece& piece = pieces[i];
        const Reading& reading = readings[piece.reading];
        std::vector<RawRun> raw;
        ScanRuns(reading, image, piece.begin, piece.end, rules, raw);
        for (const RawRun& run : raw) {
            std::optional<std::string> text = DecodeText(image, run.start, run.length, reading.encoding, reading.table);
            if (!text || (search.dropRepeats && OnlyRepeats(*text)))
                continue;
            found[i].push_back({run, static_cast<std::uint8_t>(piece.reading), std::move(*text)});
        }
        const std::uint64_t now = done += piece.end - piece.begin;
        if (control.progress)
            control.progress(now, total);
    });
    if (stopped)
        return std::nullopt;
    std::vector<Candidate> candidates;
    for (std::vector<Candidate>& some : found)
        std::move(some.begin(), some.end(), std::back_inserter(candidates));
    if (readings.size() > 1)
        candidates = Settle(std::move(candidates), readings);
    std::sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
        if (a.raw.start != b.raw.start)
            return a.raw.start < b.raw.start;
        return std::tuple(static_cast<int>(readings[a.reading].encoding), readings[a.reading].parity)
             < std::tuple(static_cast<int>(readings[b.reading].encoding), readings[b.reading].parity);
    });
    std::vector<TextRun> runs;
    runs.reserve(candidates.size());
    for (Candidate& c : candidates) {
        if (Asked(search, readings[c.reading].encoding))
            runs.push_back({c.raw.start, c.raw.length, readings[c.reading].encoding, std::move(c.text), std::nullopt});
    }
    return runs;
}

} // namespace core
