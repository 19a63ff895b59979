// Any bytes, any options, any split into blocks: the block scanner reports
// the same lines as a plain whole-buffer reference, with every classifier
// the processor supports.

#include "core/strings/StringScan.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every maximal run of members, reported at its first character with its
// first 255 characters when its true length reaches the minimum (every run,
// empty ones included, when the minimum is 0 or below); a run that reaches
// the end is reported when it is not empty.
std::vector<std::string> Reference(const core::AllowedChars& allowed, std::int32_t minimum, const std::uint8_t* data,
                                   std::size_t size)
{
    std::vector<std::string> lines;
    const auto report = [&](std::size_t start, std::size_t length) {
        if (minimum > 0 && length < static_cast<std::size_t>(minimum))
            return;
        const std::size_t kept = length < core::MaxRunText ? length : core::MaxRunText;
        lines.push_back(std::to_string(start) + " : " + std::string(reinterpret_cast<const char*>(data) + start, kept));
    };
    std::size_t start = 0;
    for (std::size_t p = 0; p < size; ++p) {
        if (!allowed.Contains(data[p])) {
            report(start, p - start);
            start = p + 1;
        }
    }
    if (size > start)
        report(start, size - start);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first bytes choose the options, the minimum and the block sizes.
    if (size < 4)
        return 0;
    const bool numbers = data[0] & 1, specials = data[0] & 2;
    const std::int32_t minimum = static_cast<std::int8_t>(data[1]) % 70 + (data[0] & 4 ? 250 : 0);
    const std::uint8_t splitSeed = data[2];
    data += 4;
    size -= 4;
    const core::AllowedChars allowed = core::AllowedChars::Build(numbers, specials);
    const std::vector<std::string> expected = Reference(allowed, minimum, data, size);

    for (const core::ScanMethod method :
         {core::ScanMethod::BitLookup, core::ScanMethod::Ssse3, core::ScanMethod::Avx2}) {
        if (!core::Supports(method))
            continue;
        std::vector<std::string> got;
        core::StringScanner scanner(
            allowed, minimum, [&](std::string_view line) { got.emplace_back(line); }, method);
        std::size_t at = 0;
        std::uint32_t state = splitSeed * 2654435761u + 1;
        while (at < size) {
            state = state * 1103515245u + 12345u;
            std::size_t n = (state >> 16) % 300; // blocks of 0 to 299 bytes
            if (n > size - at)
                n = size - at;
            scanner.Feed(data + at, n);
            at += n;
        }
        scanner.Finish();
        if (got != expected)
            std::abort();
    }
    return 0;
}
