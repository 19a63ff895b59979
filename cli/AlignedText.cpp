#include "cli/AlignedText.h"

#include "cli/Output.h"

#include <algorithm>
#include <cstddef>

namespace cli {

namespace {

// As wide as a terminal shows it: one place a character, which is each
// byte but those that continue a UTF-8 character (the text is valid UTF-8).
std::size_t Width(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

std::string AlignedText(const std::vector<std::vector<std::string>>& lines)
{
    struct Cell {
        std::string text;
        std::size_t width = 0;
    };
    std::vector<std::vector<Cell>> table;
    std::vector<std::size_t> widths;
    for (const std::vector<std::string>& line : lines) {
        std::vector<Cell>& cells = table.emplace_back();
        for (std::size_t c = 0; c < line.size(); ++c) {
            std::string text = Printable(line[c]);
            const std::size_t width = Width(text);
            cells.push_back({std::move(text), width});
            if (widths.size() <= c)
                widths.push_back(0);
            widths[c] = std::max(widths[c], width);
        }
    }
    std::string text;
    for (const std::vector<Cell>& cells : table) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            line += cells[c].text;
            if (c + 1 < cells.size())
                line.append(widths[c] - cells[c].width + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        text += line + '\n';
    }
    return text;
}

} // namespace cli
