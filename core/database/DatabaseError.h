#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace core {

// Why a database file could not be read, beyond the file's own failures
// (FileError): it is not a database, or a damaged one.
enum class DatabaseCause {
    TooLarge,          // larger than any dump database could be
    NotText,           // an ini with a zero byte in it
    UnknownLine,       // an ini line that is no [section], key=value pair or comment
    ValueOutsideEntry, // a key=value pair before the first [section]
    SectionNotMd5,     // a [section] whose name is no MD5
    BadValue,          // a key or a rom attribute with a value it cannot have (Players=many, md5="xyz")
    XmlDamaged,        // XML that is not well-formed, in expat's words
    NotDatafile,       // well-formed XML whose root is no <datafile>
    DeclaresEntities,  // an XML entity declaration, which no DAT needs
    TextDat,           // the ClrMamePro text form of a DAT
    TooManyEntries,    // more than MaxDatabaseEntries dumps
    NameTooLong,       // a dump's name longer than MaxEntryNameBytes
};

// A database file that cannot be read: its cause, the file's name, the line
// where it went wrong (0 when the whole file is at fault) and a detail (the
// line's text, the key=value pair, expat's reason, the element's name).
// The sentence the user reads is composed in texts/FailureTexts; what()
// names the cause's number, the line and the file, for logs.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(DatabaseCause cause, std::string fileName, std::size_t line = 0, std::string detail = {});

    DatabaseCause cause() const noexcept { return cause_; }
    const std::string& fileName() const noexcept { return fileName_; }
    std::size_t line() const noexcept { return line_; }
    const std::string& detail() const noexcept { return detail_; }

private:
    DatabaseCause cause_;
    std::string fileName_;
    std::size_t line_;
    std::string detail_;
};

} // namespace core
