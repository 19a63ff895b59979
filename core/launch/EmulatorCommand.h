#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Where a command line comes from: one the user typed (its %f is the file),
// or the Exec line of a desktop entry (whose field codes %f, %F, %u and %U
// name the file, and whose %i, %c and %k name nothing here).
enum class CommandSource { User, DesktopEntry };

// The words of a command line, run as its program and arguments, never
// through a shell: blanks part the words; '...' keeps what it holds as it
// is; "..." too, but for \", \\, \$ and \` as the character; a backslash
// outside quotes keeps the next character as it is. A %f in a word becomes
// the file's name, which stays inside that one word whatever it holds;
// %% is a %. A command that names the file nowhere gets it as its last
// word. Nothing when the line holds no program, or a quote is not closed.
std::optional<std::vector<std::string>> CommandWords(std::string_view command, const std::string& file,
                                                     CommandSource source = CommandSource::User);

} // namespace core
