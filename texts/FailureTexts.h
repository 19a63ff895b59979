#pragma once

#include "core/database/DatabaseError.h"
#include "core/tasks/DumpRename.h"
#include "core/files/FileError.h"
#include "core/files/NameFaults.h"
#include "core/text/TextError.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

// Every failure the core throws, as the sentence the user reads: one
// function per kind of cause, composed from the cause and its values (the
// file, the line, the detail, the operating system's code). The windows and
// the command line say the same about the same failure.
namespace texts {

// "File not found.", "System error 36: File name too long."
QString FileCauseText(core::FileCause cause, int systemCode = 0);
// "Line 3 holds a value its key cannot have: \"Players=several\"."
QString DatabaseCauseText(core::DatabaseCause cause, std::size_t line = 0, const std::string& detail = {});
// "The table file holds no entries."
QString TextCauseText(core::TextCause cause, std::size_t line = 0, const std::string& detail = {});
// "it holds a slash."
QString NameFaultText(core::NameFault fault);
// The name that is taken, or why the database's name cannot be one. The
// name that cannot be one is not repeated: it may hold what a message must
// not show.
QString RenameCauseText(core::RenameCause cause, const std::string& newName, std::optional<core::NameFault> fault = {});
// The Strings list has no room for another line.
QString ListFullText(std::size_t maxLines, std::size_t maxChars);
// "'12x' is not a valid integer value."
QString NotAnIntegerText(const std::string& text);

// Any failure's sentence without the file's name; what() for a failure that
// is none of the core's (a lack of memory, a library's own words).
QString FailureCause(const std::exception& failure);
QString FailureCause(const std::exception_ptr& failure);
// The file a failure names (empty where it names none).
std::string FailureFile(const std::exception& failure);
// A failure as a message box says it: the sentence, then "\n\nFile: NAME"
// for a file's and a database's failure that names a file.
QString FailureMessage(const std::exception& failure);
// A sentence and the file it is about, as FailureMessage puts them.
QString WithFileLine(const QString& cause, const std::string& fileName);

} // namespace texts
