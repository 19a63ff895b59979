// cartwerk-cli info: every fact of the Cartridge window, per file.

#include "cli/CommandParser.h"
#include "cli/Commands.h"
#include "cli/FileAnswers.h"
#include "cli/DatabaseOutput.h"
#include "cli/InfoOutput.h"
#include "cli/JsonArray.h"

#include "core/cartridge/CartridgeInfo.h"
#include "core/hashes/KnownHashes.h"

namespace cli {

namespace {

// Gathers one file's facts and turns them into the finished answer, as an indented array element
// for --json or as a text block. The hashes and the database matches travel together: either both
// are worked out or neither is.
FileAnswer InfoOf(const ImageArgument& argument, bool json, bool hashes)
{
    // Each worker keeps its buffers from file to file.
    thread_local core::CartridgeImage image;
    // This has to come before the hashing below, which takes the byte order found here from
    // image.order.
    core::ReadCartridgeImage(argument.location, image);
    const core::CartridgeFacts facts = core::DescribeCartridge(image);
    // Read every time: the hashes are what info is asked for.
    std::optional<core::KnownHashes> known;
    // With --no-hash, known stays empty, so shown is null and matches is empty, and both
    // formatters drop the hash and database parts.
    if (hashes)
        known = core::HashesOf(nullptr, argument.location, image.order, {}, core::AsStored::Hash);
    // Points into known, so known has to live until the text has been built.
    const core::ImageHashes* shown = known ? &known->hashes : nullptr;
    const std::vector<core::DumpMatch> matches =
        known ? CommandDatabases().index.Match(known->hashes) : std::vector<core::DumpMatch>();
    return Said(json ? JsonArrayElement(InfoJson(argument, facts, shown, matches))
                     : InfoText(argument.name, facts, shown, matches));
}

} // namespace

// Parses the words, settles the options once, then hands the paths to AnswerEveryFile with InfoOf
// as the answer for each.
int RunInfo(const QStringList& words)
{
    CommandParser command(
        "info",
        QT_TRANSLATE_NOOP("cli", "Prints every fact the Cartridge window shows of each FILE, as 'Label: value' lines\n"
                                 "(a block per file), or with --json one array of an object per file. An archive\n"
                                 "(zip, 7z, rar, tar, .gz, .xz, .bz2, .zst) is each image inside it, named\n"
                                 "ARCHIVE \u00BB MEMBER; ARCHIVE::MEMBER names one file inside it."),
        "FILE...");
    QCommandLineParser& parser = command.Parser();
    parser.addOption({QStringLiteral("json"), TrText(QT_TRANSLATE_NOOP("cli", "One JSON array, an object per file."))});
    parser.addOption({QStringLiteral("no-hash"),
                      TrText(QT_TRANSLATE_NOOP("cli", "Leave out the hashes, which read every file whole."))});
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.empty())
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "no FILE is given")));
    const bool json = command.IsSet(QStringLiteral("json"));
    const bool hashes = !command.IsSet(QStringLiteral("no-hash"));
    if (hashes)
        CommandDatabases(); // loaded once, before the files, which share them
    // The text lines end in LF already, so the "\n" between two files shows as a blank line.
    const AnswerFrame frame = json ? JsonArrayFrame() : AnswerFrame{"", "\n", "", ""};
    return AnswerEveryFile(
        paths, [&](const ImageArgument& image) { return InfoOf(image, json, hashes); }, frame);
}

} // namespace cli
