/*
 * Wraps Qt's parser for one subcommand and turns its results into bytes and exit statuses. The
 * constructor sets up the help and the argument names, the command adds its own options through
 * Parser(), and only then may Parse run, since it knows just the options added so far. Parse
 * returns a status when the command should end there and nothing when it should go on to Paths,
 * Value and IsSet.
 */
#include "cli/CommandParser.h"

#include "cli/Arguments.h"
#include "cli/Output.h"

#include <QCoreApplication>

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
        // With "DATABASE DIR" the first end is 8 and start becomes 9; then no space is found, so
        // min turns npos into the size, 12, and start 13 ends the loop.
        const std::size_t end = std::min(words.find(' ', start), words.size());
        arguments_.push_back(words.substr(start, end - start));
        start = end + 1;
    }
    // The description and the argument's help come marked for translation.
    parser_.setApplicationDescription(TrText(description));
    parser_.addOption(
        {{QStringLiteral("h"), QStringLiteral("help")}, TrText(QT_TRANSLATE_NOOP("cli", "Show this help."))});
    parser_.addPositionalArgument(
        QString::fromUtf8(arguments),
        TrText(argumentHelp
                   ? argumentHelp
                   : QT_TRANSLATE_NOOP(
                       "cli", "An image file (.z64, .v64, .n64), or any other file; an archive (zip, 7z, "
                              "rar, tar, .gz, .xz, .bz2, .zst) of images, or ARCHIVE::MEMBER for one file inside it.")),
        QString::fromUtf8(arguments));
    // Options count after the files too: "FILE --force" sets --force.
    parser_.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
}

std::optional<int> CommandParser::Parse(const QStringList& words)
{
    // parse, unlike process, does not end the program on an error, so the caller gets a status. It
    // skips the first word as the program's name; here that is the subcommand's.
    if (!parser_.parse(words))
        return Mistake(parser_.errorText().toStdString()); // the parser's sentence: text, not the words' bytes
    if (parser_.isSet(QStringLiteral("help"))) {
        QString help = parser_.helpText();
        // The parser names the program as it was started; the usage is the
        // subcommand's.
        // Qt's own words ("Usage: %1", "[options]") in the user's language,
        // from Qt's translation (a context of Qt's, not this program's).
        const char* const qt = "QCommandLineParser";
        const QString usage = QCoreApplication::translate(qt, "Usage: %1");
        const QString start = usage.left(usage.indexOf(QStringLiteral("%1")));
        const QString optionsWord = QLatin1Char(' ') + QCoreApplication::translate(qt, "[options]");
        // "Usage: PROGRAM [options] FILE..." is replaced up to " [options]", and the rest stays.
        // If the help does not have this shape, it is printed as Qt made it.
        const qsizetype options = help.indexOf(optionsWord);
        if (help.startsWith(start) && options > 0)
            help.replace(0, options, usage.arg(QStringLiteral("cartwerk-cli ") + QString::fromStdString(command_)));
        Out(help.toStdString());
        return FinishOutput() ? Done : Failed;
    }
    const QStringList given = parser_.positionalArguments();
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (!given[i].isEmpty())
            continue;
        // Arguments past the last name share it: with DATABASE and DIR, an empty third argument
        // has i = 2, min(2, 1) = 1, and is reported as DIR. At least one name must have been given
        // to the constructor.
        const std::string& named = arguments_[std::min(static_cast<std::size_t>(i), arguments_.size() - 1)];
        return Mistake(Tr(named == "DIR" ? QT_TRANSLATE_NOOP("cli", "%1 is empty: no directory is named")
                                         : QT_TRANSLATE_NOOP("cli", "%1 is empty: no file is named"),
                          {named}));
    }
    return std::nullopt;
}

// The list is empty when no argument was given; Parse lets that pass, so the command has to check.
std::vector<std::string> CommandParser::Paths() const
{
    std::vector<std::string> paths;
    for (const QString& word : parser_.positionalArguments())
        paths.push_back(Bytes(word));
    return paths;
}

// Empty for an option not given as well as for one given an empty value; IsSet tells the two
// apart.
std::string CommandParser::Value(const QString& option) const { return Bytes(parser_.value(option)); }

int CommandParser::Mistake(const std::string& what) const
{
    // %1 stands twice in the text: "convert: no FILE to convert (see cartwerk-cli convert
    // --help)".
    Complain({}, Tr(QT_TRANSLATE_NOOP("cli", "%1: %2 (see cartwerk-cli %1 --help)"), {command_, what}));
    return Usage;
}

} // namespace cli
