// cartwerk-cli verify: whether each file's check code is right.

#include "cli/CommandParser.h"
#include "cli/Commands.h"
#include "cli/FileAnswers.h"

#include "core/cartridge/CartridgeInfo.h"
#include "texts/CheckCodeTexts.h"
#include "texts/FactFormats.h"

#include <QCoreApplication>

namespace cli {

namespace {

// Tells for each image whether its stored check code matches the computed one, and why. The
// command checks its arguments and hands them to AnswerEveryFile with a callback. The callback
// reads one image, derives its facts and turns them into a printed line and a status. The wording
// and the status both come from the same check state, so they have to change together.
QString Verdict(const core::CartridgeFacts& facts)
{
    const QString chip = texts::ChipText(facts.chip);
    const QString stored = texts::PairText(*facts.stored);
    // A short image says how it was counted.
    const QString padding = texts::ZeroPadding(facts);
    switch (facts.check) {
    case core::CheckState::Matches:
        if (!padding.isEmpty())
            return QCoreApplication::translate("cli", "ok (%1, as the %2 computes it, %3)").arg(stored, chip, padding);
        return QCoreApplication::translate("cli", "ok (%1, as the %2 computes it)").arg(stored, chip);
    case core::CheckState::Wrong: {
        // Read only in this case, the one verdict that shows both pairs of codes.
        const QString computed = texts::PairText(*facts.computed);
        if (!padding.isEmpty())
            return QCoreApplication::translate("cli", "wrong (stored %1, the %2 computes %3, %4)")
                .arg(stored, chip, computed, padding);
        return QCoreApplication::translate("cli", "wrong (stored %1, the %2 computes %3)").arg(stored, chip, computed);
    }
    // Leaves the switch for the "unknown" line below. With no default label, a compiler can warn
    // when a new state is not handled.
    case core::CheckState::CannotBeChecked: break;
    }
    return QCoreApplication::translate("cli", "unknown (%1)").arg(texts::WhyUncheckable(facts));
}

FileAnswer VerdictOf(const ImageArgument& argument)
{
    // One image per thread: calls on different threads cannot overwrite each other's, and a thread
    // uses the same object again for its next file.
    thread_local core::CartridgeImage image;
    core::ReadCartridgeImage(argument.location, image);
    const core::CartridgeFacts facts = core::DescribeCartridge(image);
    // Wrong and CannotBeChecked both give NotAllGood, so only a match counts as Done.
    return Said(PrintedLine(argument.name + ": " + Verdict(facts).toStdString()),
                facts.check == core::CheckState::Matches ? Done : NotAllGood);
}

} // namespace

int RunVerify(const QStringList& words)
{
    CommandParser command(
        "verify",
        QT_TRANSLATE_NOOP("cli",
                          "Checks the check code of each FILE against the one its boot chip computes, one line a\n"
                          "file: 'ok', 'wrong' or 'unknown' (the chip is unknown, or the file no image), with the\n"
                          "reason. Exit status 0 when all are ok, 1 when any is wrong or unknown, 2 when any\n"
                          "cannot be read. An archive is each image inside it; ARCHIVE::MEMBER names one."),
        "FILE...");
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.empty())
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "no FILE is given")));
    return AnswerEveryFile(paths, VerdictOf);
}

} // namespace cli
