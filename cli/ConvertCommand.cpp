// cartwerk-cli convert: each file written in the byte order asked, under the
// window's whole-or-nothing rules.

#include "cli/CommandParser.h"
#include "cli/Commands.h"
#include "cli/ImageArguments.h"
#include "cli/Output.h"

#include "core/archive/PackedImage.h"
#include "core/files/CheckedFile.h"
#include "core/files/PathRules.h"
#include "core/tasks/ConvertFile.h"
#include "texts/CartridgeNames.h"
#include "texts/FactFormats.h"

#include <QCoreApplication>

#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>
#include <sys/stat.h>

namespace cli {

namespace {

// The match is exact: "Z64" and ".z64" give nothing, which RunConvert answers as a usage mistake.
std::optional<core::ConvertTarget> TargetNamed(const std::string& name)
{
    if (name == "z64")
        return core::ConvertTarget::BigEndian;
    if (name == "v64")
        return core::ConvertTarget::ByteSwapped;
    if (name == "n64")
        return core::ConvertTarget::LittleEndian;
    if (name == "swap-pairs")
        return core::ConvertTarget::PairsSwapped;
    return std::nullopt;
}

using Identity = std::pair<dev_t, ino_t>;

// Device and inode identify the file itself, so two spellings of one path, or a link and its
// target, compare equal where the strings would differ. Nothing when stat fails, as for an output
// that does not exist yet.
std::optional<Identity> IdentityOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return Identity{st.st_dev, st.st_ino};
}

// The causes the window names alike, told here with what the command has
// to choose otherwise: --force, or for an output named after the input
// itself, -o (where -o named it, the user knows it already).
void ComplainAbout(const std::exception& failure, bool outputNamed = false)
{
    // Null for an exception that is no FileError; it then falls through both cases to the general
    // complaint at the end.
    const auto* error = dynamic_cast<const core::FileError*>(&failure);
    if (error && error->cause() == core::FileCause::OutputExists) {
        Complain(error->fileName(),
                 Tr(QT_TRANSLATE_NOOP("cli", "The file exists already; nothing was written (--force replaces it).")));
        return;
    }
    if (error && error->cause() == core::FileCause::OutputIsInput && !outputNamed) {
        Complain(error->fileName(),
                 Tr(QT_TRANSLATE_NOOP("cli", "The output is the image itself; choose another name (give -o).")));
        return;
    }
    Complain({}, failure);
}

// "FILE: big-endian (.z64) already; nothing written."
std::string AlreadyInOrder(const std::string& file, core::ByteOrder order)
{
    // Only the sentence is built as a QString. The file's name is joined to it afterwards as
    // bytes, so a name that is no valid UTF-8 is not converted here.
    const QString line = QCoreApplication::translate("cli", "%1 (%2) already; nothing written.")
                             .arg(texts::Translated(texts::OrderName(order)), texts::Utf8(core::ExtensionOf(order)));
    return PrintedLine(file + ": " + line.toStdString());
}

} // namespace

// The options are checked before any file is opened, and a mistake in them returns Usage. After
// that, the failure of one FILE sets status to Failed and the next FILE still gets its turn. The
// work reaches the convert lambda in three ways: the one image of -o, a plain file or named
// member, and each image met on a walk over an archive.
int RunConvert(const QStringList& words)
{
    CommandParser command(
        "convert",
        QT_TRANSLATE_NOOP("cli",
                          "Writes each FILE in the byte order asked, beside it under the order's extension\n"
                          "(.z64, .v64, .n64, or .i64 for swap-pairs) in place of its own. An existing output\n"
                          "is kept unless --force is given, and is replaced only once the new file is whole.\n"
                          "A FILE in the order asked already, whose output would be itself, is left as it is.\n"
                          "An archive (zip, 7z, rar, tar, .gz, .xz, .bz2, .zst) is each image inside it, written\n"
                          "beside the archive under the image's own name; ARCHIVE::MEMBER names one."),
        "FILE...");
    QCommandLineParser& parser = command.Parser();
    parser.addOption(
        {QStringLiteral("to"),
         TrText(QT_TRANSLATE_NOOP("cli", "z64 (big-endian), v64 (byte-swapped), n64 (little-endian), which need a "
                                         "file whose first word shows its order, or swap-pairs (the two bytes of "
                                         "every 16-bit pair exchanged, for any file).")),
         QStringLiteral("ORDER")});
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      TrText(QT_TRANSLATE_NOOP("cli", "Write to OUT instead (one FILE only).")),
                      QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("force"), TrText(QT_TRANSLATE_NOOP("cli", "Replace an existing output."))});
    // Has to follow the addOption calls above, or --to, -o and --force would be unknown options.
    if (const auto status = command.Parse(words))
        return *status;
    if (!command.IsSet(QStringLiteral("to")))
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "--to z64, v64, n64 or swap-pairs is needed")));
    const std::string targetName = command.Value(QStringLiteral("to"));
    const auto target = TargetNamed(targetName);
    if (!target)
        return command.Mistake(
            Tr(QT_TRANSLATE_NOOP("cli", "'%1' is no order; z64, v64, n64 or swap-pairs"), {targetName}));
    const auto paths = command.Paths();
    if (paths.empty())
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "no FILE to convert")));
    const bool named = command.IsSet(QStringLiteral("output"));
    // Told apart from a missing -o, so that an empty OUT is refused instead of the image being
    // written under its proposed name.
    if (named && command.Value(QStringLiteral("output")).empty())
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "-o OUT is empty: no output is named")));
    if (named && paths.size() > 1)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "-o names the output of one FILE only")));

    int status = Done;
    // --force replaces what was there before the command, never what an
    // earlier FILE of the same command has just written (a.v64 and a.n64
    // both make a.z64).
    std::set<Identity> written;
    using Run = std::function<core::ConvertOutcome(const core::FileConversion&)>;
    // Converts one image by way of run, so that a file opened alone and an image met on a walk
    // share the same settings, checks and messages. A failure is told here and kept in status
    // rather than thrown to the caller.
    const auto convert = [&](const ImageArgument& image, const std::string& output, const Run& run) {
        core::FileConversion conversion;
        conversion.input = image.location;
        conversion.outputPath = output;
        conversion.target = *target;
        conversion.plan = core::ParallelPlan();
        conversion.readOnly = true;
        // Keep is the default; an output in the way then ends in ComplainAbout's hint at --force.
        conversion.existing =
            command.IsSet(QStringLiteral("force")) ? core::ExistingOutput::Replace : core::ExistingOutput::Keep;
        conversion.inOrderIsDone = true;
        // Has to come before run, which under --force would replace the file. For a.v64 and then
        // a.n64 with --to z64, the first run records a.z64 in written; the second finds that
        // identity here, complains and leaves the file alone, with or without --force.
        const auto there = IdentityOf(output);
        if (there && written.count(*there)) {
            // The image skipped is what failed; the output is why.
            Complain(
                image.name,
                Tr(QT_TRANSLATE_NOOP("cli", "An earlier FILE of this command was written to %1; nothing was written."),
                   {output}));
            status = Failed;
            return;
        }
        try {
            const core::ConvertOutcome outcome = run(conversion);
            // An image in the order asked already is no failure: status stays as it is, and
            // nothing enters written, since no output was made.
            if (outcome.alreadyIn) {
                Out(AlreadyInOrder(image.name, *outcome.alreadyIn));
                return;
            }
            // Looked up again after the run, because the output may not have existed before it, or
            // may be another inode now that it has been replaced. The identity in there would miss
            // both cases.
            if (const auto identity = IdentityOf(output))
                written.insert(*identity);
        } catch (const std::exception& failure) {
            // Caught inside the lambda, so that one image's failure does not break off the walk
            // over the rest of its archive.
            ComplainAbout(failure, named);
            status = Failed;
        }
    };
    const auto proposed = [&](const ImageArgument& image) {
        // The extension follows from the target, not from the input: a.v64 with --to z64 gives
        // a.z64.
        return core::ProposedOutputFor(image.location, core::ExtensionOf(*target));
    };
    const Run convertFile = [](const core::FileConversion& conversion) { return core::ConvertFile(conversion, {}); };

    if (named) {
        // -o names the output of the one image the one FILE stands for.
        std::vector<ImageArgument> images;
        try {
            images = ImagesOf(paths.front());
        } catch (const std::exception& failure) {
            ComplainAbout(failure);
            return Failed;
        }
        // Known only once the archive has been looked into, so this usage mistake comes later than
        // the others, but still before anything is written.
        if (images.size() > 1)
            return command.Mistake(
                Tr(QT_TRANSLATE_NOOP("cli", "-o names the output of one image only; the archive holds several")));
        convert(images.front(), command.Value(QStringLiteral("output")), convertFile);
        return status;
    }
    for (const std::string& path : paths) {
        try {
            const core::ImageLocation location = NamedLocation(path);
            // A named member and a file that is no listed archive are converted alone; only an
            // archive given without a member goes on to the walk.
            if (location.member || !core::IsListedArchive(path)) {
                // Messages show a member by the name made from its location, and a plain file by
                // the path as given.
                const ImageArgument image{location.member ? core::NameOf(location) : path, location};
                convert(image, proposed(image), convertFile);
                continue;
            }
            // Every image of the archive on one pass over it, the archive
            // held under the lock a conversion holds its input by, each
            // written beside the archive under its own name.
            const auto walk = core::ArchiveWalk::Start(core::CheckedFile::OpenForReading(path));
            ForEachImage(walk, [&](const ImageArgument& image) {
                // An image without a member is not one inside the archive. The throw leaves the
                // walk for the catch below, which reports the archive and sets Failed.
                if (!image.location.member)
                    throw core::FileError(core::FileCause::NoImageInArchive, path);
                // This run takes the image from the walk under way instead of calling ConvertFile.
                // It holds walk and path by reference, which is sound because convert calls it
                // before returning.
                convert(image, proposed(image), [&](const core::FileConversion& conversion) {
                    // alreadyIn is left empty, so a walked image that was converted goes on to be
                    // recorded in written.
                    return core::ConvertOutcome{core::ConvertWalkedImage(*walk, conversion, {}), std::nullopt};
                });
            });
        } catch (const std::exception& failure) {
            // Gets what concerns the FILE as a whole, such as an archive that cannot be opened or
            // holds no image; failures of single conversions were told in convert. There is no -o
            // on this path, so outputNamed stays false.
            ComplainAbout(failure);
            status = Failed;
        }
    }
    // Still Done only if no FILE and no image inside one has failed; a later success does not
    // clear an earlier failure.
    return status;
}

} // namespace cli
