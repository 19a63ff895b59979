#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

// A subcommand's parser: its usage line, --help, and the words it was given.
namespace cli {

class CommandParser {
public:
    // argumentHelp says what the arguments are; by default, files.
    CommandParser(const char* command, const char* description, const char* arguments,
                  const char* argumentHelp = nullptr);

    QCommandLineParser& Parser() { return parser_; }
    // Parses the words; prints the help (status 0) or the mistake (status
    // Usage) when the command should end there. An empty argument is a
    // mistake: it names no file (a script's variable left unset, say).
    std::optional<int> Parse(const QStringList& words);
    // The paths given, as bytes; at least one, or a mistake.
    std::vector<std::string> Paths() const;
    std::string Value(const QString& option) const;
    bool IsSet(const QString& option) const { return parser_.isSet(option); }
    // A usage mistake found after parsing, said as Parse says them.
    int Mistake(const std::string& what) const;

private:
    std::string command_;
    std::vector<std::string> arguments_; // "FILE", "DIR": what each argument is, the last for the rest
    QCommandLineParser parser_;
};

} // namespace cli
