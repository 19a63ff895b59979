#include "core/text/TextRuns.h"

#include "core/text/Converter.h"
#include "core/text/TextSpread.h"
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

// A run one reading found.
struct Candidate {
    RawRun raw;
    std::uint8_t reading = 0;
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
    ForEachIndex(starts.size(), SpreadForBytes(image.size()), [&](std::size_t i, unsigned) {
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

// The order of the list: by offset, and at one offset, as RunSearch ranks
// equal readings.
std::tuple<std::uint64_t, unsigned, int> Place(const Candidate& c, const std::vector<Reading>& readings)
{
    const Reading& reading = readings[c.reading];
    return {c.raw.start, reading.parity, static_cast<int>(reading.encoding)};
}

// Of runs that overlap, the one that weighs most stays (see RunSearch), in
// the order of the offsets they come in. Most runs overlap none: the runs
// are taken in clusters of ones that overlap, and only a cluster of
// several is weighed, the heaviest first.
std::vector<Candidate> Settle(const std::vector<Candidate>& candidates, const std::vector<Reading>& readings)
{
    std::vector<Candidate> kept;
    std::vector<Candidate> cluster;
    std::map<std::uint64_t, std::uint64_t> taken; // start -> end of a cluster's runs that stay
    const auto settleCluster = [&] {
        if (cluster.size() == 1) {
            kept.push_back(cluster.front());
            cluster.clear();
            return;
        }
        std::sort(cluster.begin(), cluster.end(), [&](const Candidate& a, const Candidate& b) {
            if (a.raw.score != b.raw.score)
                return a.raw.score > b.raw.score;
            const Reading& x = readings[a.reading];
            const Reading& y = readings[b.reading];
            return std::tuple(x.parity, static_cast<int>(x.encoding), a.raw.start)
                   < std::tuple(y.parity, static_cast<int>(y.encoding), b.raw.start);
        });
        taken.clear();
        const std::size_t first = kept.size();
        for (const Candidate& c : cluster) {
            const std::uint64_t start = c.raw.start;
            const std::uint64_t end = start + c.raw.length;
            const auto after = taken.lower_bound(start);
            if (after != taken.end() && after->first < end)
                continue;
            if (after != taken.begin() && std::prev(after)->second > start)
                continue;
            taken.emplace(start, end);
            kept.push_back(c);
        }
        std::sort(kept.begin() + static_cast<std::ptrdiff_t>(first), kept.end(),
                  [&](const Candidate& a, const Candidate& b) { return Place(a, readings) < Place(b, readings); });
        cluster.clear();
    };
    std::uint64_t clusterEnd = 0;
    for (const Candidate& c : candidates) {
        if (!cluster.empty() && c.raw.start >= clusterEnd)
            settleCluster();
        clusterEnd = cluster.empty() ? c.raw.start + c.raw.length : std::max(clusterEnd, c.raw.start + c.raw.length);
        cluster.push_back(c);
    }
    if (!cluster.empty())
        settleCluster();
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
    case TextEncoding::Table:
        return table ? std::optional<std::string>(DecodeTable(*table, bytes, view.size())) : std::nullopt;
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
    const Spread spread = SpreadForBytes(image.size());
    ForEachIndex(pieces.size(), spread, [&](std::size_t i, unsigned) {
        if (stopped || control.Cancelled()) {
            stopped = true;
            return;
        }
        const Piece& piece = pieces[i];
        std::vector<RawRun> raw;
        ScanRuns(readings[piece.reading], image, piece.begin, piece.end, rules, raw);
        found[i].reserve(raw.size());
        for (const RawRun& run : raw)
            found[i].push_back({run, static_cast<std::uint8_t>(piece.reading)});
        const std::uint64_t now = done += piece.end - piece.begin;
        if (control.progress)
            control.progress(now, total);
    });
    if (stopped)
        return std::nullopt;
    std::vector<Candidate> candidates;
    for (const std::vector<Candidate>& some : found)
        candidates.insert(candidates.end(), some.begin(), some.end());
    found.clear();
    // The pieces of one reading come in order; those of several are merged.
    if (readings.size() > 1) {
        std::sort(candidates.begin(), candidates.end(),
                  [&](const Candidate& a, const Candidate& b) { return Place(a, readings) < Place(b, readings); });
        candidates = Settle(candidates, readings);
    }
    std::erase_if(candidates, [&](const Candidate& c) { return !Asked(search, readings[c.reading].encoding); });

    // The texts of the runs that stay, decoded on every core.
    std::vector<std::optional<TextRun>> decoded(candidates.size());
    constexpr std::size_t Batch = 4096;
    ForEachIndex((candidates.size() + Batch - 1) / Batch, spread, [&](std::size_t batch, unsigned) {
        for (std::size_t i = batch * Batch; i < std::min(candidates.size(), (batch + 1) * Batch); ++i) {
            const Candidate& c = candidates[i];
            const Reading& reading = readings[c.reading];
            std::optional<std::string> text =
                DecodeText(image, c.raw.start, c.raw.length, reading.encoding, reading.table);
            if (text && !(search.dropRepeats && OnlyRepeats(*text)))
                decoded[i] = TextRun{c.raw.start, c.raw.length, reading.encoding, std::move(*text), std::nullopt};
        }
    });
    std::vector<TextRun> runs;
    runs.reserve(decoded.size());
    for (std::optional<TextRun>& run : decoded) {
        if (run)
            runs.push_back(std::move(*run));
    }
    return runs;
}

} // namespace core
