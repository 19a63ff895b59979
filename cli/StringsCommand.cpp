// cartwerk-cli strings: the lines the String Parser lists and exports.

#include "cli/CommandParser.h"
#include "cli/Commands.h"
#include "cli/Output.h"

#include "core/numbers/IntegerText.h"
#include "core/strings/ImageSearch.h"

#include <exception>

namespace cli {

int RunStrings(const QStringList& words)
{
    CommandParser command("strings",
                          "Lists every run of readable characters of FILE as 'OFFSET : TEXT', one a line, as the\n"
                          "String Parser lists and exports them (with LF line ends).",
                          "FILE");
    QCommandLineParser& parser = command.Parser();
    parser.addOption({{QStringLiteral("n"), QStringLiteral("min")},
                      QStringLiteral("At least MIN characters a run (default 6; $ and hex digits allowed)."),
                      QStringLiteral("MIN"), QStringLiteral("6")});
    parser.addOption({QStringLiteral("byte-flip"), QStringLiteral("Read every 16-bit pair with its bytes exchanged.")});
    parser.addOption({QStringLiteral("digits"), QStringLiteral("Digits are readable too.")});
    parser.addOption({QStringLiteral("special"), QStringLiteral("The other characters of 0x20 to 0x60 are readable too.")});
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.size() != 1)
        return command.Mistake("one FILE is searched at a time");

    core::ImageSearch search;
    search.imagePath = paths.front();
    search.readOnly = true;
    search.allowed = core::AllowedChars::Build(command.IsSet(QStringLiteral("digits")), command.IsSet(QStringLiteral("special")));
    search.flip = command.IsSet(QStringLiteral("byte-flip"));
    const std::string minimumText = command.Value(QStringLiteral("min"));
    const auto minimum = core::ParseInteger(minimumText);
    if (!minimum) {
        std::string mistake = "'";
        mistake += minimumText;
        mistake += "' is not a valid integer value";
        return command.Mistake(mistake);
    }
    search.minimum = *minimum;
    try {
        core::SearchImage(search, [](std::string_view line) {
            Out(line);
            Out("\n");
        });
    } catch (const std::exception& failure) {
        Complain(search.imagePath, failure);
        return Failed;
    }
    return Done;
}

} // namespace cli
