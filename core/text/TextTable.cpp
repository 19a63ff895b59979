/*
 * Reads a table of character codes from a file, looks codes and texts up in it, and writes it back
 * out. A file's bytes become UTF-8, then lines, then entries handed to Add, which fills the
 * lookups that Match and Encode read. Those lookups hold positions in the one list of entries, not
 * pointers, so they stay right while the list grows.
 */
#include "core/text/TextTable.h"

#include "core/archive/MemberPath.h"
#include "core/files/ReadOnlyFile.h"
#include "core/files/ReplacementFile.h"
#include "core/plaintext/TextWriter.h"
#include "core/plaintext/Utf8Text.h"
#include "core/text/CodeTables.h"
#include "core/text/Converter.h"
#include "core/text/TextError.h"

#include <algorithm>

namespace core {

namespace {

// A table of every kanji of JIS X 0208 with its codes is some 100 KB; four
// MiB leaves room for any table a game needs, and bounds what a hostile
// file can cost.
constexpr std::uint64_t MaxTableFileBytes = std::uint64_t{4} << 20;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The bytes that pairs of hex digits give; nothing for an odd count, an
// empty one or a character that is no hex digit.
std::optional<std::string> HexBytes(std::string_view digits)
{
    // The loop takes two digits at a time and would read past the end of an odd count.
    if (digits.empty() || digits.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexValue(digits[i]);
        const int low = HexValue(digits[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The digits "82" give 8 << 4 | 2, the single byte 0x82.
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

bool ValidUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = DecodeUtf8(bytes + at, text.size() - at).length;
        // Leaving at length 0 also keeps the loop from standing still on a bad byte.
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// The file's text as UTF-8, by the mark it begins with, else as UTF-8 where
// it is that, else as Shift-JIS.
std::string TableText(std::string_view bytes, const std::string& name)
{
    const auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    std::optional<std::string> text;
    // A file with this mark is held to UTF-8: if the rest is not valid, text stays unset and the
    // file is refused, without a try as Shift-JIS.
    if (startsWith("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        if (ValidUtf8(bytes))
            text = std::string(bytes);
    } else if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        const bool little = bytes[0] == '\xFF';
        bytes.remove_prefix(2);
        text = Converter(little ? "UTF-16LE" : "UTF-16BE", "UTF-8").Convert(bytes);
    } else if (ValidUtf8(bytes)) {
        text = std::string(bytes);
    } else {
        // Reached only by bytes that are not valid UTF-8, so a Shift-JIS file that also reads as
        // UTF-8 is taken as UTF-8.
        text = Converter(IconvName(TextEncoding::ShiftJis), "UTF-8").Convert(bytes);
    }
    if (!text || text->find('\0') != std::string::npos)
        throw TextError(TextCause::TableNotText, name);
    return std::move(*text);
}

// An empty line counts as blank too, which is what lets ParseTable call front() on the lines that
// are left.
bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool Comment(std::string_view line)
{
    // The marks count only at the very start of a line. "//" has to be caught here, or ParseTable
    // would take its first slash for an end entry.
    return line.starts_with('#') || line.starts_with(';') || line.starts_with("//") || line.starts_with('@');
}

} // namespace

std::uint32_t CodePoints(std::string_view text)
{
    std::uint32_t count = 0;
    // Continuation bytes (10xxxxxx) are passed over, so E3 81 82 counts as one.
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Each refusal comes before the entry is recorded anywhere, so a refused one changes no lookup.
// The index is taken from the list's size beforehand and holds because the push comes last.
bool TextTable::Add(TableEntry entry)
{
    const std::size_t length = entry.code.size();
    if (length == 0 || length > MaxCodeBytes)
        return false;
    const auto index = static_cast<std::int32_t>(entries_.size());
    const auto first = static_cast<unsigned char>(entry.code[0]);
    if (length == 1) {
        if (singles_[first] >= 0)
            return false;
        singles_[first] = index;
    } else if (length == 2) {
        // The 65536 slots are made at the first two-byte code, so a table without any does not pay
        // for them; Match has to check for that.
        if (pairs_.empty())
            pairs_.assign(std::size_t{1} << 16, -1);
        const std::size_t key = std::size_t{first} << 8 | static_cast<unsigned char>(entry.code[1]);
        if (pairs_[key] >= 0)
            return false;
        pairs_[key] = index;
    } else if (!longer_.emplace(entry.code, index).second) {
        return false;
    }
    longestFrom_[first] = std::max(longestFrom_[first], static_cast<std::uint8_t>(length));
    for (const char c : entry.code)
        held_[static_cast<unsigned char>(c)] = true;
    entry.characters = CodePoints(entry.text);
    // Where several codes have the same text, the first keeps it and is the one Encode writes. An
    // end's text never gets here.
    if (entry.kind == TableEntryKind::Text && !entry.text.empty() && byText_.emplace(entry.text, index).second)
        longestText_ = std::max(longestText_, entry.text.size());
    if (entry.kind == TableEntryKind::LineBreak)
        byText_.try_emplace("\n", index);
    entries_.push_back(std::move(entry));
    return true;
}

const TableEntry* TextTable::Match(const unsigned char* bytes, std::size_t available) const
{
    if (available == 0)
        return nullptr;
    const unsigned char first = bytes[0];
    // Capped by available, so no lookup reads beyond the caller's bytes. For a byte that begins no
    // code this is 0, and everything below falls through to null.
    const std::size_t longest = std::min<std::size_t>(longestFrom_[first], available);
    // With codes 82, 82A0 and 82A0F1, the bytes 82 A0 F1 give the third, 82 A0 00 the second and
    // 82 00 the first.
    for (std::size_t length = longest; length > 2; --length) {
        const auto found = longer_.find(std::string_view(reinterpret_cast<const char*>(bytes), length));
        if (found != longer_.end())
            return &entries_[static_cast<std::size_t>(found->second)];
    }
    if (longest >= 2 && !pairs_.empty()) {
        const std::int32_t pair = pairs_[std::size_t{first} << 8 | bytes[1]];
        if (pair >= 0)
            return &entries_[static_cast<std::size_t>(pair)];
    }
    const std::int32_t single = singles_[first];
    return single >= 0 ? &entries_[static_cast<std::size_t>(single)] : nullptr;
}

std::optional<std::string> TextTable::Encode(std::string_view text) const
{
    std::string codes;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = std::min(longestText_, text.size() - at);
        // A line break does not raise longestText_, so in a table without texts the length would
        // be 0 here and the break would not be found.
        if (text[at] == '\n')
            length = 1;
        // The longest match is final: with entries "ab", "a" and "bc", the text "abc" takes "ab"
        // and then needs an entry for "c".
        for (; length > 0; --length) {
            const auto found = byText_.find(text.substr(at, length));
            if (found != byText_.end()) {
                codes += entries_[static_cast<std::size_t>(found->second)].code;
                break;
            }
        }
        if (length == 0)
            return std::nullopt;
        at += length;
    }
    return codes;
}

TextTable ParseTable(std::string_view bytes, const std::string& name)
{
    if (bytes.size() > MaxTableFileBytes)
        throw TextError(TextCause::TableTooLarge, name);
    const std::string text = TableText(bytes, name);
    TextTable table;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // Blank and comment lines are counted too, so an error names the line as an editor numbers
        // it.
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (Blank(line) || Comment(line))
            continue;
        TableEntry entry;
        std::string_view code = line;
        if (line.front() == '/' || line.front() == '*') {
            entry.kind = line.front() == '/' ? TableEntryKind::End : TableEntryKind::LineBreak;
            code.remove_prefix(1);
            code = code.substr(0, code.find('=')); // what an end or a break says is no text of the run
            if (entry.kind == TableEntryKind::LineBreak)
                entry.text.assign(1, '\n');
        } else {
            // Only the first '=' divides the line: "3D==" gives the text "=", and "81=" an empty
            // one.
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos)
                throw TextError(TextCause::TableLine, name, number, PrintablePath(line));
            code = line.substr(0, equals);
            entry.text = std::string(line.substr(equals + 1));
        }
        // Blanks are trimmed around the code alone; those in the text belong to it, as in "20= ".
        while (!code.empty() && (code.front() == ' ' || code.front() == '\t'))
            code.remove_prefix(1);
        while (!code.empty() && (code.back() == ' ' || code.back() == '\t'))
            code.remove_suffix(1);
        const std::optional<std::string> codeBytes = HexBytes(code);
        if (!codeBytes)
            throw TextError(TextCause::TableLine, name, number, PrintablePath(line));
        if (codeBytes->size() > TextTable::MaxCodeBytes)
            throw TextError(TextCause::TableCodeTooLong, name, number);
        if (entry.text.size() > TextTable::MaxTextBytes)
            throw TextError(TextCause::TableTextTooLong, name, number);
        if (table.Entries().size() >= TextTable::MaxEntries)
            throw TextError(TextCause::TableTooManyEntries, name);
        entry.code = *codeBytes;
        table.Add(std::move(entry)); // of two entries for one code, the first stands
    }
    if (table.Empty())
        throw TextError(TextCause::TableEmpty, name);
    return table;
}

TextTable ReadTableFile(const std::string& path)
{
    const ReadOnlyFile file = OpenReadOnly(path);
    if (static_cast<std::uint64_t>(file.st.st_size) > MaxTableFileBytes)
        throw TextError(TextCause::TableTooLarge, path);
    // One byte more than the limit, so a file that grew after the check above is refused by
    // ParseTable instead of being cut short.
    std::string bytes(MaxTableFileBytes + 1, '\0');
    bytes.resize(ReadUpTo(file.fd.Get(), bytes.data(), bytes.size(), path));
    return ParseTable(bytes, path);
}

std::string TableFileText(const TextTable& table)
{
    std::string text;
    for (const TableEntry& entry : table.Entries()) {
        static constexpr char Digits[] = "0123456789ABCDEF";
        if (entry.kind == TableEntryKind::End)
            text += '/';
        else if (entry.kind == TableEntryKind::LineBreak)
            text += '*';
        for (const char c : entry.code) {
            const auto byte = static_cast<unsigned char>(c);
            text += Digits[byte >> 4];
            text += Digits[byte & 15];
        }
        // A line break's text is "\n" and would split its own line, so code FE is written as just
        // "*FE".
        if (entry.kind == TableEntryKind::Text)
            text.append(1, '=').append(entry.text);
        text += "\r\n";
    }
    return text;
}

void WriteTableFile(const std::string& path, const TextTable& table)
{
    ReplacementFile output = ReplacementFile::Create(path);
    TextWriter writer(output.File());
    const std::string text = TableFileText(table);
    std::size_t start = 0;
    while (start < text.size()) {
        // Each entry ends in CR LF, so the search always finds one, and start ends exactly at the
        // text's size.
        const std::size_t end = text.find("\r\n", start);
        writer.WriteLine(std::string_view(text).substr(start, end - start));
        start = end + 2;
    }
    // What the writer still holds must reach the file before Commit; an exception on the way
    // leaves Commit uncalled.
    writer.Flush();
    output.Commit();
}

} // namespace core
