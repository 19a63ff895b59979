#include "app/CommandLine.h"

#include "cartwerk_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <string_view>
#include <vector>

namespace {

// The parser's options; Qt's own answer for --help and --version needs an
// application object, which the program makes only when it opens a window.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("cartwerk", "Show this help and end.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QCoreApplication::translate("cartwerk", "Show the version and end.")};

    Parser()
    {
        parser.setApplicationDescription(
            QCoreApplication::translate("cartwerk", "Edit, convert and search Nintendo 64 cartridge images."));
        parser.addOption(help);
        parser.addOption(version);
        parser.addPositionalArgument(
            QStringLiteral("path"),
            QCoreApplication::translate("cartwerk", "A file to load (its directory is shown), or a directory to show."),
            QStringLiteral("[FILE | DIRECTORY]"));
    }
};

} // namespace

StartRequest ReadStartRequest(int argc, char* argv[])
{
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    Parser p;
    StartRequest request;
    const bool parsed = p.parser.parse(words);
    request.help = p.parser.isSet(p.help);
    request.version = p.parser.isSet(p.version);
    if (!parsed) {
        request.error = p.parser.errorText().toStdString();
        return request;
    }
    // The parser's words are text; the path is taken as the bytes given,
    // from the same place: the first word that is no option, or the first
    // after "--".
    std::vector<std::string> paths;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (!optionsEnd && word == "--")
            optionsEnd = true;
        else if (optionsEnd || word.empty() || word.front() != '-')
            paths.emplace_back(word);
    }
    if (paths.size() > 1)
        request.error =
            QCoreApplication::translate("cartwerk", "only one file or directory can be opened").toStdString();
    else if (!paths.empty())
        request.path = paths.front();
    return request;
}

std::string HelpText()
{
    // Without an application object the parser cannot know the program's name.
    Parser p;
    return p.parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("cartwerk")).toStdString();
}

std::string VersionText() { return std::string("cartwerk ") + CARTWERK_VERSION + "\n"; }
