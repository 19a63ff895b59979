/*
 * Builds the exception's English sentence from cause, line and detail once, at construction, and
 * keeps the three parts beside it for callers that need them singly.
 */
#include "core/text/TextError.h"


namespace core {

// The base class is initialised before the members, so the sentence is composed while detail still
// holds its text; only then is detail moved into detail_.
TextError::TextError(TextCause cause, std::string fileName, std::size_t line, std::string detail)
    : std::runtime_error(DescribeTextCause(cause, line, detail)),
      cause_(cause),
      fileName_(std::move(fileName)),
      line_(line),
      detail_(std::move(detail))
{
}

std::string DescribeTextCause(TextCause cause, std::size_t line, const std::string& detail)
{
    const std::string at = "Line " + std::to_string(line);
    switch (cause) {
    case TextCause::ImageTooLarge: return "The file is larger than 1 GiB, more than any cartridge holds; it is not searched.";
    case TextCause::TableTooLarge: return "The table file is larger than 4 MiB, more than any table needs; it is not read.";
    case TextCause::TableNotText: return "The table file is no text in UTF-8, UTF-16 or Shift-JIS.";
    case TextCause::TableLine:
        return at + " is no table entry (HEX=text, /HEX for an end, *HEX for a line break): " + detail;
    case TextCause::TableCodeTooLong: return at + " holds a code of more than 16 bytes.";
    case TextCause::TableTextTooLong: return at + " holds a text of more than 1,024 bytes.";
    case TextCause::TableTooManyEntries: return "The table file holds more than 1,000,000 entries.";
    case TextCause::TableEmpty: return "The table file holds no entries.";
    case TextCause::NothingToFind: return "No text is given to find.";
    case TextCause::NotWritable: return "The text cannot be written in " + detail + ".";
    case TextCause::RelativeWord:
        return "Relative search takes a word of at least 3 letters from A to Z, not all of them the same.";
    }
    // Reached only by a value outside the enumerators, since each has its case above.
    return {};
}

} // namespace core
