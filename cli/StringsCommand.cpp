// cartwerk-cli strings: the lines the String Parser lists and exports.

#include "cli/CommandParser.h"
#include "texts/FailureTexts.h"
#include "cli/Commands.h"
#include "cli/ImageArguments.h"
#include "cli/Output.h"

#include "core/files/FileError.h"
#include "core/numbers/IntegerText.h"
#include "core/tasks/ImageSearch.h"

#include <exception>

namespace cli {

namespace {

// Under the name of the file the failure is about: the one given, or the
// image inside the archive given.
void ComplainAbout(const std::string& path, const std::exception& failure)
{
    // The pointer form of the cast gives null for other exceptions instead of throwing, and both
    // uses of error below allow for null.
    const auto* error = dynamic_cast<const core::FileError*>(&failure);
    // An archive with several images gets the cause and then a hint on how to name one, under the
    // file name the error carries. The return keeps the same failure from being reported twice.
    if (error && error->cause() == core::FileCause::SeveralImages) {
        Complain(error->fileName(), Tr(QT_TRANSLATE_NOOP("cli", "%1 Name one as ARCHIVE::MEMBER."),
                                       {texts::FileCauseText(error->cause()).toStdString()}));
        return;
    }
    // Only a FileError carries a file name; other failures go under the argument as it was given.
    Complain(error ? error->fileName() : path, failure);
}

} // namespace

// Options are registered first because Parse has to know them, then the usage is checked, and only
// then is the image located and searched. A usage mistake therefore ends the command before any
// line is listed.
int RunStrings(const QStringList& words)
{
    CommandParser command(
        "strings",
        QT_TRANSLATE_NOOP("cli",
                          "Lists every run of readable characters of FILE as 'OFFSET : TEXT', one a line, as the\n"
                          "String Parser lists and exports them (with LF line ends). An archive (zip, 7z,\n"
                          "rar, tar, .gz, .xz, .bz2, .zst) is read for the one image inside it; ARCHIVE::MEMBER names "
                          "one of several."),
        "FILE");
    QCommandLineParser& parser = command.Parser();
    // The default is text too, so 6 takes the same way through ParseInteger as a typed value.
    parser.addOption(
        {{QStringLiteral("n"), QStringLiteral("min")},
         TrText(QT_TRANSLATE_NOOP("cli", "At least MIN characters a run (default 6; $ and hex digits allowed).")),
         QStringLiteral("MIN"),
         QStringLiteral("6")});
    // Two options give three states: ticked, cleared, or neither given. A single flag could not
    // tell cleared from not given.
    parser.addOption({QStringLiteral("byte-flip"),
                      TrText(QT_TRANSLATE_NOOP(
                          "cli", "Exchange the two bytes of every 16-bit pair of what is read (the String Parser's "
                                 "Byte Flip ticked). Without it or --no-byte-flip, as the String Parser sets the box "
                                 "for the file: ticked for a .v64, cleared for a .z64, a .n64 (read word by word "
                                 "reversed, as its big-endian form) and a file of unknown order."))});
    parser.addOption({QStringLiteral("no-byte-flip"),
                      TrText(QT_TRANSLATE_NOOP("cli", "Byte Flip cleared, whatever the file's order."))});
    parser.addOption({QStringLiteral("digits"), TrText(QT_TRANSLATE_NOOP("cli", "Digits are readable too."))});
    parser.addOption({QStringLiteral("special"),
                      TrText(QT_TRANSLATE_NOOP("cli", "The other characters of 0x20 to 0x60 are readable too."))});
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.size() != 1)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "one FILE is searched at a time")));

    core::ImageSearch search;
    search.readOnly = true;
    search.allowed =
        core::AllowedChars::Build(command.IsSet(QStringLiteral("digits")), command.IsSet(QStringLiteral("special")));
    // Checked before either is applied; otherwise --byte-flip would win silently, being tested
    // first below.
    if (command.IsSet(QStringLiteral("byte-flip")) && command.IsSet(QStringLiteral("no-byte-flip")))
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "--byte-flip and --no-byte-flip exclude each other")));
    if (command.IsSet(QStringLiteral("byte-flip")))
        search.byteFlip = true;
    else if (command.IsSet(QStringLiteral("no-byte-flip")))
        search.byteFlip = false;
    const std::string minimumText = command.Value(QStringLiteral("min"));
    const auto minimum = core::ParseInteger(minimumText);
    if (!minimum) {
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "'%1' is not a valid integer value"), {minimumText}));
    }
    search.minimum = *minimum;
    try {
        search.image = NamedLocation(paths.front());
        // The search hands over lines without an end, so each gets its LF here. Lines are passed
        // on as they come: those before a failure have already gone to Out when Failed is
        // returned.
        core::SearchImage(search, [](std::string_view line) {
            Out(line);
            Out("\n");
        });
    } catch (const std::exception& failure) {
        ComplainAbout(paths.front(), failure);
        return Failed;
    }
    // A search that lists nothing also ends in Done, unlike the text command, which returns
    // NotAllGood when it finds no run.
    return Done;
}

} // namespace cli
