#pragma once

#include <QString>

#include <cstdio>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

// Where the command's answers and complaints go. Standard output is written
// through one buffer and checked: a full disk or a closed pipe is a failure
// like any other, never a silently short answer.
namespace cli {

// The exit statuses every command shares.
enum Status : int { Done = 0, NotAllGood = 1, Failed = 2, Usage = 2 };

// Run first in main: a standard stream the caller closed is held on
// /dev/null (see core::HoldClosedStandardStreams), so that no file the
// command opens takes its place, and an answer to a closed standard output
// fails and is said.
void StartOutput();

// A text of the command line in the user's language (the translations'
// "cli" context; the source marked with QT_TRANSLATE_NOOP("cli", ...)), as
// the bytes it is printed in, or as a QString for the parser's help.
std::string Tr(const char* source);
QString TrText(const char* source);
// The text with %1, %2, ... replaced by the values' bytes as they are (a
// name from the command line or a file, which need not be UTF-8).
std::string Tr(const char* source, std::initializer_list<std::string_view> values);

void Out(std::string_view text);

// Text from files and databases (a name, a title, an entry) as it goes into
// a line of text output, standard error too: see core::PrintableText. The
// JSON outputs escape their strings their own way.
std::string Printable(std::string_view text);
// The text made printable as one line, ended by LF.
std::string PrintedLine(std::string_view text);
// Flushes standard output; false when anything written to it failed, which
// is said once on standard error: "standard output could not be written:"
// and the cause ("it is closed.", "Disk full: ...").
bool FinishOutput();

// "cartwerk-cli: FILE: cause" on standard error, with the cause the windows
// name for the same failure; without a file, "cartwerk-cli: cause". The
// file and the cause are made printable.
void Complain(const std::string& file, const std::exception& failure);
void Complain(const std::string& file, std::string_view cause);

} // namespace cli
