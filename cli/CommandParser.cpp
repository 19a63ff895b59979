#include "cli/CommandParser.h"

#include "cli/Arguments.h"
#include "cli/Output.h"

namespace cli {

CommandParser::CommandParser(const char* command, const char* description, const char* arguments,
                             const char* argumentHelp)
    : command_(command)
{
    // "DATABASE DIR...": the names of the arguments, the last for every
    // argument after them.
    std::string words(arguments);
    for (std::size_t at = words.find("..."); at != std::string::npos; at = words.find("..."))
        words.erase(at, 3);
    for (std::size_t start = 0; start < words.size();) {
        const std::size_t end = std::min(words.find(' ', start), words.size());
        arguments_.push_back(words.substr(start, end - start));
        start = end + 1;
    }
    parser_.setApplicationDescription(QString::fromUtf8(description));
    parser_.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")});
    parser_.addPositionalArgument(QString::fromUtf8(arguments),
                                  argumentHelp ? QString::fromUtf8(argumentHelp)
                                               : QStringLiteral("An image file (.z64, .v64, .n64), or any other file; an archive (zip, 7z, "
                                                                "rar, tar, .gz, .xz, .bz2, .zst) of images, or ARCHIVE::MEMBER for one file inside it."),
                                  QString::fromUtf8(arguments));
    parser_.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
}

std::optional<int> CommandParser::Parse(const QStringList& words)
{
    if (!parser_.parse(words))
        return Mistake(Bytes(parser_.errorText()));
    if (parser_.isSet(QStringLiteral("help"))) {
        QString help = parser_.helpText();
        // The parser names the program as it was started; the usage is the
        // subcommand's.
        const qsizetype options = help.indexOf(QStringLiteral(" [options]"));
        if (help.startsWith(QStringLiteral("Usage: ")) && options > 0)
            help.replace(0, options, QStringLiteral("Usage: cartwerk-cli ") + QString::fromStdString(command_));
        Out(Bytes(help));
        return FinishOutput() ? Done : Failed;
    }
    const QStringList given = parser_.positionalArguments();
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (!given[i].isEmpty())
            continue;
        const std::string& named = arguments_[std::min(static_cast<std::size_t>(i), arguments_.size() - 1)];
        return Mistake(named + " is empty: no " + (named == "DIR" ? "directory" : "file") + " is named");
    }
    return std::nullopt;
}

std::vector<std::string> CommandParser::Paths() const
{
    std::vector<std::string> paths;
    for (const QString& word : parser_.positionalArguments())
        paths.push_back(Bytes(word));
    return paths;
}

std::string CommandParser::Value(const QString& option) const
{
    return Bytes(parser_.value(option));
}

int CommandParser::Mistake(const std::string& what) const
{
    Complain({}, command_ + ": " + what + " (see cartwerk-cli " + command_ + " --help)");
    return Usage;
}

} // namespace cli
