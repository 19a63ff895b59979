// cartwerk-cli fix: Fix Checksum, for each file.

#include "cli/CommandParser.h"
#include "cli/Commands.h"
#include "cli/FileAnswers.h"

#include "core/archive/ImageLocation.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/files/FileError.h"
#include "core/tasks/CheckCodeWrite.h"
#include "texts/CheckCodeTexts.h"
#include "texts/FactFormats.h"

#include <QCoreApplication>

#include <stdexcept>

namespace cli {

namespace {

QString StoredBytes(const std::vector<unsigned char>& bytes)
{
    QStringList hex;
    for (const unsigned char byte : bytes)
        hex << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    return hex.join(QLatin1Char(' '));
}

FileAnswer FixOf(const ImageArgument& argument, core::WriteMode mode)
{
    // An image inside an archive is never written, as in the window.
    core::RefuseInPlaceChange(argument.location);
    const std::string& path = argument.location.path;
    const core::CartridgeImage image = core::ReadCartridgeImage(path);
    const core::CartridgeFacts facts = core::DescribeCartridge(image);
    // What the window's Fix Checksum would say instead of writing.
    if (!facts.fixable) {
        return Said(PrintedLine(path + ": " + texts::FixReason(facts).toStdString()),
                    facts.check == core::CheckState::Matches ? Done : NotAllGood);
    }
    core::OwnWrite written;
    try {
        written = core::WriteCheckCode(image, mode);
    } catch (const core::FileError& failure) {
        // The window reads such a file again; a command has nothing to show
        // again, and says so.
        if (failure.cause() == core::FileCause::ChangedSinceLoad)
            throw std::runtime_error(
                QCoreApplication::translate("cli", "The file changed while it was checked; nothing was written.")
                    .toStdString());
        throw;
    }
    const QString pair = texts::PairText(*facts.computed);
    const QString was = texts::PairText(*facts.stored);
    const QString at = QStringLiteral("0x") + QString::number(written.offset, 16).toUpper();
    const QString bytes = StoredBytes(written.stored);
    // A short image says how it was counted; its file keeps its length.
    const QString padding = texts::ZeroPadding(facts);
    const bool dry = mode == core::WriteMode::DryRun;
    QString line;
    if (padding.isEmpty()) {
        line = (dry ? QCoreApplication::translate("cli", "would write %1 over %2 (stored at %3: %4)")
                    : QCoreApplication::translate("cli", "wrote %1 over %2 (stored at %3: %4)"))
                   .arg(pair, was, at, bytes);
    } else {
        line = (dry ? QCoreApplication::translate("cli", "would write %1 over %2, %3 (stored at %4: %5)")
                    : QCoreApplication::translate("cli", "wrote %1 over %2, %3 (stored at %4: %5)"))
                   .arg(pair, was, padding, at, bytes);
    }
    return Said(PrintedLine(path + ": " + line.toStdString()));
}

} // namespace

int RunFix(const QStringList& words)
{
    CommandParser command(
        "fix",
        QT_TRANSLATE_NOOP("cli",
                          "Writes into each FILE the check code its boot chip computes, where the stored one is\n"
                          "wrong, as Fix Checksum does: in place, in the file's own byte order, under the same\n"
                          "lock and read-only rules, and only where the chip is known (never a guess). Exit\n"
                          "status 0 when all are written or right, 1 when any cannot be checked, 2 on errors.\n"
                          "An image inside an archive is refused: convert it out first."),
        "FILE...");
    command.Parser().addOption(
        {QStringLiteral("dry-run"), TrText(QT_TRANSLATE_NOOP("cli", "Say what would be written, and write nothing."))});
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.empty())
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "no FILE is given")));
    const core::WriteMode mode =
        command.IsSet(QStringLiteral("dry-run")) ? core::WriteMode::DryRun : core::WriteMode::Write;
    // One file after another: a file named twice is fixed once and then
    // found right, never raced against itself.
    return AnswerEveryFile(
        paths, [&](const ImageArgument& image) { return FixOf(image, mode); }, {}, Jobs::OneAfterAnother);
}

} // namespace cli
