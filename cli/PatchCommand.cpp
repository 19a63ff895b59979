// cartwerk-cli patch: patches applied to an image in any byte order, the
// output written whole beside it; cartwerk-cli make-patch: a patch made
// from two images.

#include "cli/CommandParser.h"
#include "texts/FailureTexts.h"
#include "cli/Commands.h"
#include "cli/DatabaseOutput.h"
#include "cli/ImageArguments.h"
#include "cli/Output.h"

#include "core/patch/ApplyPatches.h"
#include "core/patch/MakePatch.h"
#include "texts/PatchTexts.h"

#include <optional>

namespace cli {

namespace {

// Accepts the exact lower-case names only. An empty result means the name is not one of them, and
// the caller reports it with the name as typed.
std::optional<core::ByteOrder> OrderNamed(const std::string& name)
{
    if (name == "z64")
        return core::ByteOrder::BigEndian;
    if (name == "v64")
        return core::ByteOrder::ByteSwapped;
    if (name == "n64")
        return core::ByteOrder::LittleEndian;
    return std::nullopt;
}

// Works as OrderNamed does: the caller turns an empty result into a usage message.
std::optional<core::MadeFormat> FormatNamed(const std::string& name)
{
    if (name == "bps")
        return core::MadeFormat::Bps;
    if (name == "ups")
        return core::MadeFormat::Ups;
    if (name == "ips")
        return core::MadeFormat::Ips;
    return std::nullopt;
}

// An empty text prints nothing, so callers can pass a sentence that may have nothing to say
// without leaving a blank line.
void Line(const QString& text)
{
    if (!text.isEmpty())
        Out(text.toStdString() + "\n");
}

// The failure's sentence under the name it is about; the exit status it
// stands for: a patch for another image, or any other failure.
Status ComplainAbout(const std::exception& failure)
{
    // The pointer form of dynamic_cast gives null for another type instead of throwing, so the
    // kinds of failure can be tried in turn.
    if (const auto* patch = dynamic_cast<const core::PatchError*>(&failure)) {
        Complain(patch->patchName(), texts::PatchFailureText(*patch).toStdString());
        // The one case that gives status 1: the patch itself was read, but it belongs to another
        // image.
        return texts::PatchDoesNotFit(*patch) ? NotAllGood : Failed;
    }
    // Two causes get a sentence of their own because the user can act on them, with --force or
    // with ARCHIVE::MEMBER. All others use the common wording, with the file name taken from the
    // failure.
    const auto* error = dynamic_cast<const core::FileError*>(&failure);
    if (error && error->cause() == core::FileCause::OutputExists)
        Complain(error->fileName(),
                 Tr(QT_TRANSLATE_NOOP("cli", "The file exists already; nothing was written (--force replaces it).")));
    else if (error && error->cause() == core::FileCause::SeveralImages)
        Complain(error->fileName(), Tr(QT_TRANSLATE_NOOP("cli", "%1 Name one as ARCHIVE::MEMBER."),
                                       {texts::FileCauseText(error->cause()).toStdString()}));
    else
        Complain({}, failure);
    return Failed;
}

// Shared by patch and make-patch. The caller marks its own text with QT_TRANSLATE_NOOP, and it is
// translated here.
void AddOutputOptions(QCommandLineParser& parser, const char* what)
{
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")}, TrText(what), QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("force"), TrText(QT_TRANSLATE_NOOP("cli", "Replace an existing output."))});
}

// The one image an argument stands for: an archive must hold one, or be
// named with its member.
core::ImageLocation OneImage(const std::string& argument)
{
    const std::vector<ImageArgument> images = ImagesOf(argument);
    // Thrown rather than returned, so OneImage has to be called inside the try blocks below, where
    // ComplainAbout adds the hint to name a member.
    if (images.size() > 1)
        throw core::FileError(core::FileCause::SeveralImages, argument);
    // Relies on ImagesOf giving at least one image for an argument it accepts.
    return images.front().location;
}

core::ExistingOutput Existing(const CommandParser& command)
{
    return command.IsSet(QStringLiteral("force")) ? core::ExistingOutput::Replace : core::ExistingOutput::Keep;
}

} // namespace

// Fills a PatchJob from the options, then lets ApplyPatches do all the work. Mistakes in the words
// end the command before any image is opened.
int RunPatch(const QStringList& words)
{
    CommandParser command(
        "patch",
        QT_TRANSLATE_NOOP(
            "cli", "Applies each PATCH (IPS, UPS, BPS, xdelta or APS) in turn to IMAGE, stored in any byte order,\n"
                   "the next one to what the one before made, and writes the result to a new file, by default\n"
                   "beside IMAGE under the last patch's name with the order's extension, in IMAGE's own order.\n"
                   "A patch that names its source (the CRC-32 of UPS and BPS, the header of APS) is applied in\n"
                   "the order IMAGE matches it in; the others big-endian (xdelta: in the order whose window\n"
                   "checksums match). After a checked result a wrong check code is set where the boot chip is\n"
                   "known. An existing output is kept unless --force is given. Exit status 0 when it was\n"
                   "written, 1 when a patch does not fit the image, 2 on any other failure."),
        "IMAGE PATCH...",
        QT_TRANSLATE_NOOP(
            "cli", "The image (an archive of one image, or ARCHIVE::MEMBER), then the patches in the order to apply."));
    QCommandLineParser& parser = command.Parser();
    parser.addOption({QStringLiteral("to"),
                      TrText(QT_TRANSLATE_NOOP("cli", "Write the result as z64 (big-endian), v64 (byte-swapped) or n64 "
                                                      "(little-endian) instead of IMAGE's own order.")),
                      QStringLiteral("ORDER")});
    AddOutputOptions(parser, QT_TRANSLATE_NOOP("cli", "Write to OUT instead."));
    parser.addOption({QStringLiteral("no-fix"),
                      TrText(QT_TRANSLATE_NOOP("cli", "Leave a wrong check code as the patches made it."))});
    parser.addOption({QStringLiteral("source-order"),
                      TrText(QT_TRANSLATE_NOOP(
                          "cli", "Apply every patch to IMAGE in this order (z64, v64 or n64); a patch that names "
                                 "its source is still checked.")),
                      QStringLiteral("ORDER")});
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.size() < 2)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "an IMAGE and at least one PATCH are needed")));
    core::PatchJob job;
    // Both options take the same names, so each is paired with the job field it fills. The pairs
    // hold pointers, and the parsed order is written straight into the job.
    for (const auto& [option, order] :
         {std::pair{QStringLiteral("to"), &job.writeAs}, std::pair{QStringLiteral("source-order"), &job.sourceOrder}}) {
        // An option that is not given leaves its field empty, which means no order was asked for.
        if (!command.IsSet(option))
            continue;
        const std::string name = command.Value(option);
        *order = OrderNamed(name);
        // An unknown name leaves the field empty as well, so it has to be refused here; otherwise
        // it would pass for an option that was not given.
        if (!*order)
            return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "'%1' is no order; z64, v64 or n64"), {name}));
    }
    // The first path is the image and the rest are patches, kept in the order typed, since each
    // one is applied to the result of the one before.
    job.patches.assign(paths.begin() + 1, paths.end());
    // Without --output the path is left unset and the name is chosen when the patches are applied.
    if (command.IsSet(QStringLiteral("output")))
        job.outputPath = command.Value(QStringLiteral("output"));
    job.fixCheckCode = !command.IsSet(QStringLiteral("no-fix"));
    job.existing = Existing(command);
    // Passed as a function, so the databases are fetched only if the job calls for them.
    job.databases = [] { return &CommandDatabases().index; };
    try {
        // Inside the try, because looking up the image can fail like the patching itself.
        job.image = OneImage(paths.front());
        const core::PatchOutcome outcome = core::ApplyPatches(job);
        // Reached only when ApplyPatches returned, so a failed run prints no steps, only the
        // complaint.
        for (const core::PatchStep& step : outcome.steps)
            Line(QString::fromStdString(step.patch) + TrText(QT_TRANSLATE_NOOP("cli", ": "))
                 + texts::PatchStepText(step));
        // Skipped by Line when there is nothing to say about the check code.
        Line(texts::CheckCodeFixText(outcome.checkCode));
        Line(texts::PatchWrittenText(outcome));
        return Done;
    } catch (const std::exception& failure) {
        return ComplainAbout(failure);
    }
}

// Runs along the same path as RunPatch: the options fill a job, the images are resolved inside the
// try, and the core function makes and writes the patch.
int RunMakePatch(const QStringList& words)
{
    CommandParser command(
        "make-patch",
        QT_TRANSLATE_NOOP(
            "cli", "Makes a patch that turns ORIGINAL into MODIFIED, each stored in any byte order and compared in\n"
                   "their big-endian form, as patches are shared: BPS (the default; moved data costs a few bytes),\n"
                   "UPS, or IPS (for images of up to 16 MiB). By default it goes beside MODIFIED under its name\n"
                   "with the format's extension; an existing file is kept unless --force is given. Exit status 0\n"
                   "when it was written, 2 otherwise."),
        "ORIGINAL MODIFIED",
        QT_TRANSLATE_NOOP(
            "cli", "The original image and the modified one (each an archive of one image, or ARCHIVE::MEMBER)."));
    QCommandLineParser& parser = command.Parser();
    // The parser supplies "bps" when the option is not given, so FormatNamed sees a valid name
    // then. An explicitly empty value is still refused below.
    parser.addOption({QStringLiteral("format"), TrText(QT_TRANSLATE_NOOP("cli", "bps (the default), ups or ips.")),
                      QStringLiteral("FORMAT"), QStringLiteral("bps")});
    AddOutputOptions(parser, QT_TRANSLATE_NOOP("cli", "Write the patch to OUT instead."));
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    // Exactly two, unlike patch, which takes any number after the first. The order counts: the
    // patch turns the first image into the second.
    if (paths.size() != 2)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "an ORIGINAL and a MODIFIED image are needed")));
    const std::string formatName = command.Value(QStringLiteral("format"));
    const auto format = FormatNamed(formatName);
    if (!format)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "'%1' is no format; bps, ups or ips"), {formatName}));
    core::MakeJob job;
    job.format = *format;
    if (command.IsSet(QStringLiteral("output")))
        job.outputPath = command.Value(QStringLiteral("output"));
    job.existing = Existing(command);
    try {
        // Resolved in the order typed, so when neither image can be used the complaint is about
        // ORIGINAL.
        job.original = OneImage(paths[0]);
        job.modified = OneImage(paths[1]);
        // MakePatch runs first and its result goes into the printed line, so the line appears only
        // once the patch has been made.
        Line(texts::PatchMadeText(core::MakePatch(job), job.format));
        return Done;
    } catch (const std::exception& failure) {
        // The status it returns is dropped on purpose: it could be 1 for a patch failure, while
        // make-patch promises only 0 or 2.
        ComplainAbout(failure);
        return Failed;
    }
}

} // namespace cli
