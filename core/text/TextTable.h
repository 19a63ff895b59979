#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace core {

// What a code of a table file stands for.
enum class TableEntryKind : std::uint8_t {
    Text,      // "HEX=text": the text
    End,       // "/HEX": the end of a string; it ends the run and adds nothing
    LineBreak, // "*HEX": a line break inside a string
};

struct TableEntry {
    std::string code; // one or more bytes
    std::string text; // UTF-8; "\n" for a line break, "" for an end
    TableEntryKind kind = TableEntryKind::Text;
    std::uint32_t characters = 0; // the code points of text
};

// A game's own character codes, as a table file (.tbl) gives them: each
// code one or more bytes, matched longest first.
class TextTable {
public:
    static constexpr std::size_t MaxCodeBytes = 16;
    static constexpr std::size_t MaxTextBytes = 1024;
    static constexpr std::size_t MaxEntries = 1000000;

    // Adds an entry; where its code is in the table already, the first one
    // stays and false comes back.
    bool Add(TableEntry entry);

    // The longest entry whose code the bytes begin with; nothing where none
    // does. available counts the bytes that may be looked at.
    const TableEntry* Match(const unsigned char* bytes, std::size_t available) const;
    // Whether any code holds the byte, anywhere in it: a byte none holds
    // ends every run, wherever a reading of the bytes stands.
    bool Holds(unsigned char byte) const { return held_[byte]; }
    const std::vector<TableEntry>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

    // The codes that write the text, the longest text of an entry first at
    // each place; nothing where some part of it is in no entry. Ends and
    // line breaks are never taken, but a "\n" of the text is a line break.
    std::optional<std::string> Encode(std::string_view text) const;

private:
    std::vector<TableEntry> entries_;
    // The entry of each one-byte and two-byte code (-1 for none), the
    // longer ones by their bytes.
    std::array<std::int32_t, 256> singles_ = Unset256();
    std::vector<std::int32_t> pairs_;
    // Looked up by the bytes where they stand, without a copy of them.
    struct BytesHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const noexcept { return std::hash<std::string_view>{}(bytes); }
    };
    std::unordered_map<std::string, std::int32_t, BytesHash, std::equal_to<>> longer_;
    std::array<std::uint8_t, 256> longestFrom_{}; // the longest code beginning with each byte
    std::array<bool, 256> held_{};
    std::unordered_map<std::string, std::int32_t, BytesHash, std::equal_to<>> byText_;
    std::size_t longestText_ = 0;

    static std::array<std::int32_t, 256> Unset256()
    {
        std::array<std::int32_t, 256> unset;
        unset.fill(-1);
        return unset;
    }
};

// Reads a table file's bytes: UTF-8 (with or without its mark), UTF-16 with
// its byte-order mark, or Shift-JIS, as the tools that write them do. Each
// line is "HEX=text" (the text may hold '=', and may be empty), "/HEX" or
// "/HEX=text" for an end, "*HEX" or "*HEX=text" for a line break; blank
// lines and lines that begin with '#', ';', "//" or '@' (a table's name) are
// passed over. Throws TextError naming name and the line at fault.
TextTable ParseTable(std::string_view bytes, const std::string& name);
// The same from a file, read without locks; FileError where it cannot be read.
TextTable ReadTableFile(const std::string& path);

// The table as a table file writes it: a line per entry, in the order of
// the table, each ended by CR LF.
std::string TableFileText(const TextTable& table);
// Writes it to the file of that name, whole or not at all (ReplacementFile).
void WriteTableFile(const std::string& path, const TextTable& table);

// The number of code points of a UTF-8 text.
std::uint32_t CodePoints(std::string_view text);

} // namespace core
