/*
 * Turns a failure into the sentence shown to the user. FailureCause finds out which of the core's
 * exception types it has and hands the values that type carries to the matching function, which
 * picks a translated sentence by cause and fills them in. FailureMessage builds on that and adds
 * the file's name for some of the types. The cause functions can also be called directly, without
 * an exception. The lists of types in FailureCause, FailureFile and FailureMessage are separate,
 * so a new exception type has to be considered in each of them.
 */
#include "texts/FailureTexts.h"

#include "core/numbers/IntegerText.h"
#include "core/strings/LineStore.h"

#include <QCoreApplication>

#include <cstring>

namespace texts {

namespace {

// The context "Failure" must be the same as in the QT_TRANSLATE_NOOP marks below. A sentence
// marked under another context would not be found and would appear untranslated.
QString Tr(const char* source) { return QCoreApplication::translate("Failure", source); }

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// For text in the system's own encoding, such as file names. Details read out of a database or
// table go through Utf8 instead.
QString Local(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// A detail shown in a message: one line, and short enough to read (a
// damaged file's "line" may be megabytes of binary).
QString Quoted(const std::string& detail)
{
    // The limit counts bytes, not characters, so a text outside ASCII shows fewer than 60
    // characters.
    constexpr std::size_t Shown = 60;
    std::string text;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, less than
    // 0x20, and every letter outside ASCII would turn into a question mark. Replacing line breaks
    // and tabs one for one keeps the message on one line.
    for (const char c : detail.substr(0, Shown))
        text += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    // Compares the length of the whole detail, so the dots appear only when something was cut: 60
    // bytes are shown as they are, 61 bytes as the first 60 and the dots.
    if (detail.size() > Shown)
        text += "...";
    return QLatin1Char('"') + Utf8(text) + QLatin1Char('"');
}

// The operating system's own words for its code, in the user's language
// where the C library has them.
QString SystemWords(int systemCode) { return QString::fromLocal8Bit(std::strerror(systemCode)); }

} // namespace

// The system code is used for the cause Other alone; the named causes have complete sentences and
// ignore it. A caller that passes Other should pass the code as well, since the default 0 stands
// for no error.
QString FileCauseText(core::FileCause cause, int systemCode)
{
    using core::FileCause;
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a cause added without a sentence.
    switch (cause) {
    case FileCause::NotFound: return Tr(QT_TRANSLATE_NOOP("Failure", "File not found."));
    case FileCause::PathNotFound: return Tr(QT_TRANSLATE_NOOP("Failure", "Path not found."));
    case FileCause::TooManyOpen: return Tr(QT_TRANSLATE_NOOP("Failure", "Too many open files."));
    case FileCause::AccessDenied: return Tr(QT_TRANSLATE_NOOP("Failure", "Access denied."));
    case FileCause::IsDirectory: return Tr(QT_TRANSLATE_NOOP("Failure", "Is a directory."));
    case FileCause::Sharing:
        return Tr(QT_TRANSLATE_NOOP("Failure", "Sharing violation: the file is in use by this or another program."));
    case FileCause::ShortRead: return Tr(QT_TRANSLATE_NOOP("Failure", "Read beyond end of file."));
    case FileCause::ShortWrite: return Tr(QT_TRANSLATE_NOOP("Failure", "Disk full: not all bytes could be written."));
    case FileCause::NoInputName: return Tr(QT_TRANSLATE_NOOP("Failure", "No file is selected."));
    case FileCause::NoOutputName: return Tr(QT_TRANSLATE_NOOP("Failure", "No output file is named."));
    case FileCause::NotAnImage:
        return Tr(QT_TRANSLATE_NOOP("Failure", "This is no 8 MiB or 16 MiB image; nothing was written."));
    case FileCause::ChangedSinceLoad:
        return Tr(QT_TRANSLATE_NOOP("Failure",
                                    "The image changed since it was loaded; nothing was written. It is loaded again."));
    case FileCause::LengthChanged:
        return Tr(
            QT_TRANSLATE_NOOP("Failure", "The file changed its length while it was converted; no output was written."));
    case FileCause::MemberTooLarge:
        return Tr(QT_TRANSLATE_NOOP(
            "Failure",
            "The file inside the archive unpacks to more than 1 GiB, more than any cartridge holds; it is not "
            "read."));
    case FileCause::MemberRatio:
        return Tr(QT_TRANSLATE_NOOP(
            "Failure",
            "The file inside the archive unpacks to more than 1,000 times its packed size; it is not read."));
    case FileCause::MemberPath:
        return Tr(QT_TRANSLATE_NOOP(
            "Failure", "The file inside the archive is named with \"..\" or from the root; it is not read."));
    case FileCause::MemberEncrypted:
        return Tr(QT_TRANSLATE_NOOP("Failure", "The file inside the archive is encrypted; it cannot be read."));
    case FileCause::ArchiveDamaged:
        return Tr(QT_TRANSLATE_NOOP(
            "Failure",
            "The archive is damaged: it is cut short, or its bytes do not match their check sums. Nothing was "
            "taken from it."));
    case FileCause::ArchiveUnsupported:
        return Tr(
            QT_TRANSLATE_NOOP("Failure", "The archive is of a kind, or packed by a method, that cannot be read here."));
    case FileCause::ArchiveTooLong:
        return Tr(QT_TRANSLATE_NOOP(
            "Failure",
            "The archive lists more than 10,000 files, or a directory of more than 16 MiB; it is not read."));
    case FileCause::ArchiveOverlaps:
        return Tr(
            QT_TRANSLATE_NOOP("Failure", "The archive's files overlap one another, as in a zip bomb; it is not read."));
    case FileCause::ArchiveTooMuch:
        return Tr(QT_TRANSLATE_NOOP(
            "Failure",
            "The archive unpacks to more than 4 GiB, or more than 1,000 times its own size, in all; no more of "
            "it is read."));
    case FileCause::ArchiveChanged:
        return Tr(QT_TRANSLATE_NOOP(
            "Failure", "The archive changed since its files were listed; nothing was taken from it. List it again."));
    case FileCause::InsideArchive:
        return Tr(QT_TRANSLATE_NOOP("Failure", "This image is inside an archive; convert it out first."));
    case FileCause::NoImageInArchive: return Tr(QT_TRANSLATE_NOOP("Failure", "The archive holds no cartridge image."));
    case FileCause::SeveralImages:
        return Tr(
            QT_TRANSLATE_NOOP("Failure", "The archive holds several cartridge images, and none of them was chosen."));
    case FileCause::OutputExists:
        return Tr(QT_TRANSLATE_NOOP("Failure", "The file exists already; nothing was written."));
    case FileCause::OutputIsInput:
        return Tr(QT_TRANSLATE_NOOP("Failure", "The output is the image itself; choose another name."));
    case FileCause::UnknownOrder:
        return Tr(QT_TRANSLATE_NOOP(
            "Failure",
            "The file's first word shows none of the three byte orders, so its order cannot be changed; only "
            "its pairs can be swapped."));
    case FileCause::Cancelled:
        return Tr(QT_TRANSLATE_NOOP("Failure", "The reading was cancelled; nothing was taken from the archive."));
    // Leaves the switch for the system's own message below, which also serves a value that has no
    // case.
    case FileCause::Other: break;
    }
    // The number is filled in first and cannot contain a place mark, so the second call finds just
    // its own place for the system's words.
    return Tr(QT_TRANSLATE_NOOP("Failure", "System error %1: %2.")).arg(systemCode).arg(SystemWords(systemCode));
}

// The line and the detail are used where the cause's sentence has a place for them. Causes that
// concern the file as a whole, such as TooLarge or TextDat, ignore both, which is why the header
// can give them defaults.
QString DatabaseCauseText(core::DatabaseCause cause, std::size_t line, const std::string& detail)
{
    using core::DatabaseCause;
    // Made a string so that it can go into one arg call together with the detail. That call fills
    // both places in a single pass, and a "%1" within a damaged line is shown as it is.
    const QString at = QString::number(line);
    switch (cause) {
    case DatabaseCause::TooLarge:
        return Tr(QT_TRANSLATE_NOOP("Failure", "The file is larger than any dump database; it was not read."));
    case DatabaseCause::NotText:
        return Tr(QT_TRANSLATE_NOOP("Failure", "Line %1 holds a zero byte: this is no text file.")).arg(at);
    // The offending line may be of any length and content, so it goes through Quoted, as do the
    // other details that repeat what the file holds at that place.
    case DatabaseCause::UnknownLine:
        return Tr(QT_TRANSLATE_NOOP("Failure", "Line %1 is neither a [section], a key=value pair nor a comment: %2."))
            .arg(at, Quoted(detail));
    case DatabaseCause::ValueOutsideEntry:
        return Tr(QT_TRANSLATE_NOOP("Failure", "Line %1 sets a value before the first [section].")).arg(at);
    case DatabaseCause::SectionNotMd5:
        return Tr(QT_TRANSLATE_NOOP("Failure", "Line %1 names a section that is no MD5 (32 hexadecimal digits): %2."))
            .arg(at, Quoted(detail));
    case DatabaseCause::BadValue:
        return Tr(QT_TRANSLATE_NOOP("Failure", "Line %1 holds a value its key cannot have: %2."))
            .arg(at, Quoted(detail));
    case DatabaseCause::XmlDamaged:
        return Tr(QT_TRANSLATE_NOOP("Failure", "Line %1: the XML is damaged (%2).")).arg(at, Utf8(detail));
    // The detail here is the name of the first element found, put between the angle brackets of
    // the sentence. No line number is given.
    case DatabaseCause::NotDatafile:
        return Tr(QT_TRANSLATE_NOOP("Failure",
                                    "This is no Logiqx datafile: its first element is <%1>, not <datafile>."))
            .arg(Utf8(detail));
    case DatabaseCause::DeclaresEntities:
        return Tr(QT_TRANSLATE_NOOP("Failure",
                                    "Line %1 declares an XML entity, which no datafile needs; the file was not read."))
            .arg(at);
    case DatabaseCause::TextDat:
        return Tr(QT_TRANSLATE_NOOP("Failure",
                                    "This is a DAT in ClrMamePro's text form; only the XML (Logiqx) form is read."));
    case DatabaseCause::TooManyEntries:
        return Tr(QT_TRANSLATE_NOOP("Failure", "The file lists more dumps than any dump database; it was not read."));
    case DatabaseCause::NameTooLong:
        return Tr(QT_TRANSLATE_NOOP("Failure",
                                    "Line %1 holds a name longer than any dump's: %2; the file was not read."))
            .arg(at, Quoted(detail));
    }
    // Reached only by a value that has no case above, so the reader still gets a sentence and not
    // an empty message.
    return Tr(QT_TRANSLATE_NOOP("Failure", "The database cannot be read."));
}

// Covers two kinds of input, the image that is searched and the table file, along with the text to
// find. The line number is used just for the causes that concern one line of the table.
QString TextCauseText(core::TextCause cause, std::size_t line, const std::string& detail)
{
    using core::TextCause;
    const QString at = QString::number(line);
    switch (cause) {
    case TextCause::ImageTooLarge:
        return Tr(QT_TRANSLATE_NOOP(
            "Failure", "The file is larger than 1 GiB, more than any cartridge holds; it is not searched."));
    case TextCause::TableTooLarge:
        return Tr(QT_TRANSLATE_NOOP("Failure",
                                    "The table file is larger than 4 MiB, more than any table needs; it is not read."));
    case TextCause::TableNotText:
        return Tr(QT_TRANSLATE_NOOP("Failure", "The table file is no text in UTF-8, UTF-16 or Shift-JIS."));
    case TextCause::TableLine:
        return Tr(QT_TRANSLATE_NOOP("Failure",
                                    "Line %1 is no table entry (HEX=text, /HEX for an end, *HEX for a line break): %2"))
            .arg(at, Utf8(detail));
    case TextCause::TableCodeTooLong:
        return Tr(QT_TRANSLATE_NOOP("Failure", "Line %1 holds a code of more than 16 bytes.")).arg(at);
    case TextCause::TableTextTooLong:
        return Tr(QT_TRANSLATE_NOOP("Failure", "Line %1 holds a text of more than 1,024 bytes.")).arg(at);
    case TextCause::TableTooManyEntries:
        return Tr(QT_TRANSLATE_NOOP("Failure", "The table file holds more than 1,000,000 entries."));
    case TextCause::TableEmpty: return Tr(QT_TRANSLATE_NOOP("Failure", "The table file holds no entries."));
    case TextCause::NothingToFind: return Tr(QT_TRANSLATE_NOOP("Failure", "No text is given to find."));
    // The detail fills the place of the encoding's name here, and not that of a piece of the file.
    case TextCause::NotWritable:
        return Tr(QT_TRANSLATE_NOOP("Failure", "The text cannot be written in %1.")).arg(Utf8(detail));
    case TextCause::RelativeWord:
        return Tr(QT_TRANSLATE_NOOP(
            "Failure", "Relative search takes a word of at least 3 letters from A to Z, not all of them the same."));
    }
    // A value without a case gives an empty string, unlike DatabaseCauseText, which falls back to
    // a general sentence.
    return {};
}

// Gives the second half of a sentence, so each text begins with a small letter and ends with a
// full stop. RenameCauseText puts it after its colon: "The database name cannot be a file name: it
// holds a slash."
QString NameFaultText(core::NameFault fault)
{
    using core::NameFault;
    switch (fault) {
    case NameFault::Empty: return Tr(QT_TRANSLATE_NOOP("Failure", "it is empty."));
    case NameFault::NotUtf8: return Tr(QT_TRANSLATE_NOOP("Failure", "it is not valid UTF-8."));
    case NameFault::ControlCharacter: return Tr(QT_TRANSLATE_NOOP("Failure", "it holds a control character."));
    case NameFault::Slash: return Tr(QT_TRANSLATE_NOOP("Failure", "it holds a slash."));
    case NameFault::DirectionControl:
        return Tr(QT_TRANSLATE_NOOP("Failure", "it holds a character that turns the direction of the text."));
    case NameFault::InvisibleCharacter: return Tr(QT_TRANSLATE_NOOP("Failure", "it holds an invisible character."));
    case NameFault::LineSeparator: return Tr(QT_TRANSLATE_NOOP("Failure", "it holds a line or paragraph separator."));
    case NameFault::LeadingDot:
        return Tr(QT_TRANSLATE_NOOP("Failure", "it begins with a dot, which would hide the file."));
    case NameFault::LeadingHyphen:
        return Tr(QT_TRANSLATE_NOOP("Failure", "it begins with a hyphen, which commands would take for an option."));
    case NameFault::TooLong: break;
    }
    // The limit comes from the core's constant, so the sentence follows if the constant changes.
    // It is counted in bytes, so a name outside ASCII reaches it with fewer characters.
    return Tr(QT_TRANSLATE_NOOP("Failure", "it is longer than a file name may be (%1 bytes with its extension)."))
        .arg(core::MaxFileNameBytes);
}

// Each cause uses one of the two values: UnusableName reads the fault and leaves the name out, the
// sentence about a taken name shows the name and ignores the fault.
QString RenameCauseText(core::RenameCause cause, const std::string& newName, std::optional<core::NameFault> fault)
{
    switch (cause) {
    case core::RenameCause::UnusableName:
        // Reading an empty optional would be undefined with a plain dereference; value_or puts
        // Empty in its place, so a call without a fault says that the name is empty.
        return Tr(QT_TRANSLATE_NOOP("Failure", "The database name cannot be a file name: %1"))
            .arg(NameFaultText(fault.value_or(core::NameFault::Empty)));
    case core::RenameCause::NameTaken: break;
    }
    return Tr(QT_TRANSLATE_NOOP("Failure", "A file named \"%1\" is in the folder already; nothing was renamed."))
        .arg(Utf8(newName));
}

QString ListFullText(std::size_t maxLines, std::size_t maxChars)
{
    // Both values are numbers, so the chained calls cannot mistake one value's text for a place.
    // They appear as plain digits without grouping.
    return Tr(QT_TRANSLATE_NOOP(
                  "Failure",
                  "The list is full: the Strings window holds at most %1 lines and %2 characters. The search stopped."))
        .arg(maxLines)
        .arg(maxChars);
}

// The text is shown as it was given, converted from the system's encoding and without the
// shortening that Quoted does.
QString NotAnIntegerText(const std::string& text)
{
    return Tr(QT_TRANSLATE_NOOP("Failure", "'%1' is not a valid integer value.")).arg(Local(text));
}

// Tries the core's types one after another, and the first cast that fits decides the sentence.
// Casting a pointer gives null on a mismatch, where casting a reference would throw.
QString FailureCause(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const core::FileError*>(&failure))
        return FileCauseText(error->cause(), error->systemCode());
    if (const auto* error = dynamic_cast<const core::DatabaseError*>(&failure))
        return DatabaseCauseText(error->cause(), error->line(), error->detail());
    if (const auto* error = dynamic_cast<const core::TextError*>(&failure))
        return TextCauseText(error->cause(), error->line(), error->detail());
    if (const auto* error = dynamic_cast<const core::RenameError*>(&failure))
        return RenameCauseText(error->cause(), error->newName(), error->fault());
    if (const auto* error = dynamic_cast<const core::ListFullError*>(&failure))
        return ListFullText(error->maxLines(), error->maxChars());
    if (const auto* error = dynamic_cast<const core::ConversionError*>(&failure))
        return NotAnIntegerText(error->text());
    // A failure of no type listed above keeps its own words. They come untranslated from the
    // library or the runtime and are read in the system's encoding.
    return QString::fromLocal8Bit(failure.what());
}

// An exception_ptr cannot be looked into directly, so it is thrown again and caught here by its
// base type; the call inside the handler goes to the other overload. The pointer must not be null,
// as rethrowing a null one is undefined.
QString FailureCause(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        // The sentence is built while the handler still holds the exception, and it is returned as
        // a string of its own, so it outlives the exception.
        return FailureCause(error);
    } catch (...) {
    }
    // Something thrown that is not a std::exception has no text to offer and gives an empty
    // string, which a caller has to expect.
    return {};
}

// Asks the four types that carry a file name. A full list, a failed conversion and foreign
// exceptions give an empty string, which WithFileLine takes as no file.
std::string FailureFile(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const core::FileError*>(&failure))
        return error->fileName();
    if (const auto* error = dynamic_cast<const core::DatabaseError*>(&failure))
        return error->fileName();
    if (const auto* error = dynamic_cast<const core::TextError*>(&failure))
        return error->fileName();
    if (const auto* error = dynamic_cast<const core::RenameError*>(&failure))
        return error->fileName();
    return {};
}

// An empty name leaves the sentence unchanged, so callers need not check first. Otherwise "File
// not found." and game.z64 become that sentence, a blank line and "File: game.z64".
QString WithFileLine(const QString& cause, const std::string& fileName)
{
    if (fileName.empty())
        return cause;
    return cause + Tr(QT_TRANSLATE_NOOP("Failure", "\n\nFile: %1")).arg(Local(fileName));
}

QString FailureMessage(const std::exception& failure)
{
    // A TextError is left out although FailureFile can name its file, so its message ends with the
    // sentence. A RenameError is included beside the file and database errors.
    const bool named = dynamic_cast<const core::FileError*>(&failure) != nullptr
                       || dynamic_cast<const core::DatabaseError*>(&failure) != nullptr
                       || dynamic_cast<const core::RenameError*>(&failure) != nullptr;
    return named ? WithFileLine(FailureCause(failure), FailureFile(failure)) : FailureCause(failure);
}

} // namespace texts
