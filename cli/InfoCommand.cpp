// cartwerk-cli info: every fact of the Cartridge window, per file.

#include "cli/CommandParser.h"
#include "cli/Commands.h"
#include "cli/FileAnswers.h"
#include "cli/InfoOutput.h"

#include "core/cartridge/CartridgeInfo.h"
#include "core/cartridge/ImageDigests.h"

namespace cli {

namespace {

// Each line of an object one step in, as an element of the array.
std::string Indented(const std::string& object)
{
    std::string text = "    ";
    for (const char c : object) {
        text += c;
        if (c == '\n')
            text += "    ";
    }
    return text;
}

FileAnswer InfoOf(const ImageArgument& argument, bool json, bool hashes)
{
    // Each worker keeps its buffers from file to file.
    thread_local core::CartridgeImage image;
    core::ReadCartridgeImage(argument.location, image);
    const core::CartridgeFacts facts = core::DescribeCartridge(image);
    std::optional<core::ImageDigests> digests;
    if (hashes)
        digests = core::HashImage(argument.location, image.order, {});
    const core::ImageDigests* shown = digests ? &*digests : nullptr;
    return Said(json ? Indented(InfoJson(argument, facts, shown)) : InfoText(argument.name, facts, shown));
}

} // namespace

int RunInfo(const QStringList& words)
{
    CommandParser command("info",
                          "Prints every fact the Cartridge window shows of each FILE, as 'Label: value' lines\n"
                          "(a block per file), or with --json one array of an object per file. An archive\n"
                          "(zip, 7z, gzip) is each image inside it, named ARCHIVE \u00BB MEMBER; ARCHIVE::MEMBER\n"
                          "names one file inside it.",
                          "FILE...");
    QCommandLineParser& parser = command.Parser();
    parser.addOption({QStringLiteral("json"), QStringLiteral("One JSON array, an object per file.")});
    parser.addOption({QStringLiteral("no-hash"), QStringLiteral("Leave out the hashes, which read every file whole.")});
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.empty())
        return command.Mistake("no FILE is given");
    const bool json = command.IsSet(QStringLiteral("json"));
    const bool hashes = !command.IsSet(QStringLiteral("no-hash"));
    const AnswerFrame frame = json ? AnswerFrame{"[\n", ",\n", "\n]\n", "[]\n"} : AnswerFrame{"", "\n", "", ""};
    return AnswerEveryFile(paths, [&](const ImageArgument& image) { return InfoOf(image, json, hashes); }, frame);
}

} // namespace cli
