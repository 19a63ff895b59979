// Any bytes as an image, any encodings, any minimum and any size of the
// pieces the cores read: the runs are the same as of the image read in one
// piece, each lies in the image, holds at least the minimum of characters
// as valid UTF-8, and runs of several encodings at once never overlap.

#include "core/text/TextRuns.h"
#include "core/text/TextTable.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace {

const core::TextTable& Table()
{
    static const core::TextTable table =
        core::ParseTable("41=A\n42=B\n4142=AB\n8140=勇者\n00=\n/FF\n*0A\n", "fuzz.tbl");
    return table;
}

bool ValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xF0 && lead < 0xF5 ? 4
                                                                 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    core::RunSearch search;
    search.encodings.clear();
    for (unsigned e = 0; e < 7; ++e) {
        if (data[0] & (1u << e))
            search.encodings.push_back(static_cast<core::TextEncoding>(e));
    }
    search.table = &Table();
    search.minimum = data[1] % 8;
    search.dropRepeats = data[0] & 0x80;
    const std::span<const unsigned char> image(data + 3, size - 3);
    const std::optional<std::vector<core::TextRun>> whole = core::FindTextRuns(image, search);
    search.pieceBytes = 1 + data[2] % 64;
    const std::optional<std::vector<core::TextRun>> pieces = core::FindTextRuns(image, search);
    if (!whole || !pieces || *whole != *pieces)
        std::abort();
    std::uint64_t end = 0;
    for (const core::TextRun& run : *whole) {
        if (run.offset + run.length > image.size() || run.length == 0 || !ValidUtf8(run.text))
            std::abort();
        if (core::CodePoints(run.text) < std::max<std::uint32_t>(search.minimum, 1))
            std::abort();
        if (search.encodings.size() > 1 && run.offset < end)
            std::abort();
        end = std::max(end, run.offset + run.length);
    }
    return 0;
}
