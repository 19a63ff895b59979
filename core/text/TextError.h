#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace core {

// Why the Text Finder cannot do what it was asked, beyond the file's own
// failures (FileError): a table file that is none, or a text or a word it
// cannot look for.
enum class TextCause {
    ImageTooLarge,    // the file is larger than any cartridge
    TableTooLarge,    // the table file is larger than any table
    TableNotText,     // it is no UTF-8, UTF-16 or Shift-JIS text
    TableLine,        // a line that is no entry
    TableCodeTooLong, // an entry's code is longer than TextTable::MaxCodeBytes
    TableTextTooLong, // an entry's text is longer than TextTable::MaxTextBytes
    TableTooManyEntries,
    TableEmpty,    // the file holds no entry
    NothingToFind, // the text to find is empty
    NotWritable,   // the text has no bytes in the one encoding asked for
    RelativeWord,  // a word relative search cannot look for
};

// Its cause, the file it is about (a table file, the image; empty for a
// text typed), the line of a table file where it went wrong (0 for the
// whole file) and a detail (the line, an encoding's name). The sentence the
// user reads is composed in texts/FailureTexts; what() names the cause's
// number, the line and the file, for logs.
class TextError : public std::runtime_error {
public:
    TextError(TextCause cause, std::string fileName, std::size_t line = 0, std::string detail = {});

    TextCause cause() const noexcept { return cause_; }
    const std::string& fileName() const noexcept { return fileName_; }
    std::size_t line() const noexcept { return line_; }
    const std::string& detail() const noexcept { return detail_; }

private:
    TextCause cause_;
    std::string fileName_;
    std::size_t line_;
    std::string detail_;
};

} // namespace core
