#include "core/launch/EmulatorCommand.h"

namespace core {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The words as split; not whole where a quote was not closed.
struct Split {
    std::vector<std::string> words;
    bool whole = true;
};

Split SplitWords(std::string_view line)
{
    Split split;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (Blank(c)) {
            if (inWord)
                split.words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\\') {
            if (++i < line.size())
                word += line[i];
        } else if (c == '\'') {
            const std::size_t end = line.find('\'', i + 1);
            if (end == std::string_view::npos)
                return {{}, false};
            word.append(line.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= line.size())
                    return {{}, false};
                if (line[i] == '"')
                    break;
                if (line[i] == '\\' && i + 1 < line.size()
                    && std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos)
                    ++i;
                word += line[i];
            }
        } else {
            word += c;
        }
    }
    if (inWord)
        split.words.push_back(std::move(word));
    return split;
}

} // namespace

std::optional<std::vector<std::string>> CommandWords(std::string_view command, const std::string& file,
                                                     CommandSource source)
{
    Split split = SplitWords(command);
    if (!split.whole || split.words.empty())
        return std::nullopt;
    bool named = false;
    std::vector<std::string> words;
    for (std::size_t w = 0; w < split.words.size(); ++w) {
        const std::string& word = split.words[w];
        std::string out;
        bool dropped = false; // a desktop field code that names nothing here, alone in its word
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (word[i] != '%' || i + 1 >= word.size() || w == 0) {
                out += word[i];
                continue;
            }
            const char code = word[++i];
            if (code == '%') {
                out += '%';
            } else if (code == 'f'
                       || (source == CommandSource::DesktopEntry && (code == 'F' || code == 'u' || code == 'U'))) {
                out += file;
                named = true;
            } else if (source == CommandSource::DesktopEntry) {
                dropped = word.size() == 2;
            } else {
                out += '%';
                out += code;
            }
        }
        if (!dropped)
            words.push_back(std::move(out));
    }
    if (!named)
        words.push_back(file);
    return words;
}

} // namespace core
