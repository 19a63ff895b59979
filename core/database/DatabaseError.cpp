#include "core/database/DatabaseError.h"

namespace core {

namespace {

// A detail shown in a message: one line, and short enough to read (a
// damaged file's "line" may be megabytes of binary).
std::string Quoted(const std::string& detail)
{
    constexpr std::size_t Shown = 60;
    std::string text;
    for (const char c : detail.substr(0, Shown))
        text += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (detail.size() > Shown)
        text += "...";
    return "\"" + text + "\"";
}

std::string Compose(DatabaseCause cause, const std::string& fileName, std::size_t line, const std::string& detail)
{
    std::string text = DescribeDatabaseCause(cause, line, detail);
    if (!fileName.empty())
        text += "\n\nFile: " + fileName;
    return text;
}

} // namespace

std::string DescribeDatabaseCause(DatabaseCause cause, std::size_t line, const std::string& detail)
{
    const std::string at = "Line " + std::to_string(line);
    switch (cause) {
    case DatabaseCause::TooLarge: return "The file is larger than any dump database; it was not read.";
    case DatabaseCause::NotText: return at + " holds a zero byte: this is no text file.";
    case DatabaseCause::UnknownLine:
        return at + " is neither a [section], a key=value pair nor a comment: " + Quoted(detail) + ".";
    case DatabaseCause::ValueOutsideEntry: return at + " sets a value before the first [section].";
    case DatabaseCause::SectionNotMd5:
        return at + " names a section that is no MD5 (32 hexadecimal digits): " + Quoted(detail) + ".";
    case DatabaseCause::BadValue: return at + " holds a value its key cannot have: " + Quoted(detail) + ".";
    case DatabaseCause::XmlDamaged: return at + ": the XML is damaged (" + detail + ").";
    case DatabaseCause::NotDatafile:
        return "This is no Logiqx datafile: its first element is <" + detail + ">, not <datafile>.";
    case DatabaseCause::DeclaresEntities:
        return at + " declares an XML entity, which no datafile needs; the file was not read.";
    case DatabaseCause::TextDat:
        return "This is a DAT in ClrMamePro's text form; only the XML (Logiqx) form is read.";
    case DatabaseCause::TooManyEntries: return "The file lists more dumps than any dump database; it was not read.";
    case DatabaseCause::NameTooLong:
        return at + " holds a name longer than any dump's: " + Quoted(detail) + "; the file was not read.";
    }
    return "The database cannot be read.";
}

DatabaseError::DatabaseError(DatabaseCause cause, std::string fileName, std::size_t line, std::string detail)
    : std::runtime_error(Compose(cause, fileName, line, detail))
    , cause_(cause)
    , fileName_(std::move(fileName))
    , line_(line)
    , detail_(std::move(detail))
{
}

} // namespace core
