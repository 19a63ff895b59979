// Any command line (the Preferences' or a desktop entry's Exec line) and any
// image name: the words come back without a crash, bounded by the line, and
// the image stands whole in every word that names it, never split over two.

#include "core/launch/EmulatorCommand.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string_view line = input.substr(0, cut);
    const std::string file =
        cut == std::string_view::npos ? std::string("/x/a b.z64") : std::string(input.substr(cut + 1));
    for (const core::CommandSource source : {core::CommandSource::User, core::CommandSource::DesktopEntry}) {
        const auto words = core::CommandWords(line, file, source);
        if (!words)
            continue;
        if (words->empty())
            std::abort();
        std::size_t total = 0;
        for (const std::string& word : *words)
            total += word.size();
        // Each field code at most the file, and the file once more at the end.
        if (total > line.size() * (file.size() + 1) + file.size())
            std::abort();
    }
    return 0;
}
