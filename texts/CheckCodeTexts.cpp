#include "texts/CheckCodeTexts.h"
#include "texts/FailureTexts.h"

#include "texts/CartridgeNames.h"

#include "core/files/FileError.h"

#include <QCoreApplication>

namespace texts {

QString ChipText(const core::BootChip& chip)
{
    const QString name = QString::fromLatin1(chip.name.data(), static_cast<qsizetype>(chip.name.size()));
    // A second name is there only where two chips remain possible; both are then given, as either
    // may be meant.
    if (chip.palTwin.empty())
        return name;
    return Translated(QT_TRANSLATE_NOOP("Cartridge", "%1 or %2"))
        .arg(name, QString::fromLatin1(chip.palTwin.data(), static_cast<qsizetype>(chip.palTwin.size())));
}

QString ChipAndCodeText(const core::BootChip& chip)
{
    if (!chip.code)
        return ChipText(chip);
    return Translated(QT_TRANSLATE_NOOP("Cartridge", "%1; %2"))
        .arg(ChipText(chip), Translated(BootCodeName(*chip.code)));
}

QString WhyUncheckable(const core::CartridgeFacts& facts)
{
    if (!facts.uncheckable)
        return {};
    using core::Uncheckable;
    switch (*facts.uncheckable) {
    case Uncheckable::Archive:
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "the file is a %1, not an image"))
            .arg(Translated(ArchiveName(*facts.archive)));
    case Uncheckable::NoBootCode:
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "the file is shorter than its boot code"));
    case Uncheckable::UnknownBootCode: return Translated(QT_TRANSLATE_NOOP("Cartridge", "the boot code is unknown"));
    case Uncheckable::OpenSource:
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "the open-source boot code checks none"));
    case Uncheckable::Unpublished:
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "the %1 chip's check code follows no published algorithm"))
            .arg(ChipText(facts.chip));
    // Only the chip's own code with its check cut out checks none.
    case Uncheckable::CodeChecksNone:
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "the %1 chip's own code has its check cut out"))
            .arg(ChipText(facts.chip));
    case Uncheckable::CodeUnpublished:
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "what %1 checks is not published"))
            .arg(Translated(BootCodeName(*facts.chip.code)));
    // Only a read that got fewer bytes than the file's size: a short file
    // itself is counted with zeros.
    case Uncheckable::TooShort:
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "fewer of its bytes could be read than its size says"));
    }
    return {};
}

QString ZeroPadding(const core::CartridgeFacts& facts)
{
    if (!facts.zeroPadded)
        return {};
    // The sum's own length, from the end of the boot code: 1 MiB for every
    // chip but a 5101 that starts the game at 0x80000400.
    const std::size_t length = facts.checkedEnd - core::CheckedStart;
    if (length == std::size_t{1} << 20)
        return Translated(QT_TRANSLATE_NOOP("Cartridge", "counted with zero padding to 1 MiB"));
    return Translated(QT_TRANSLATE_NOOP("Cartridge", "counted with zero padding to 0x%1 bytes"))
        .arg(QString::number(length, 16).toUpper());
}

QString FixReason(const core::CartridgeFacts& facts)
{
    // The core's own sentence, as the header editor's Change says it too.
    if (facts.insideArchive && facts.check == core::CheckState::Wrong)
        return FileCauseText(core::FileCause::InsideArchive);
    const QString padding = ZeroPadding(facts);
    if (facts.fixable) {
        return padding.isEmpty()
                   ? Translated(QT_TRANSLATE_NOOP("Cartridge", "The stored check code is wrong."))
                   : Translated(QT_TRANSLATE_NOOP("Cartridge", "The stored check code is wrong (%1).")).arg(padding);
    }
    if (facts.check == core::CheckState::Matches) {
        return padding.isEmpty()
                   ? Translated(QT_TRANSLATE_NOOP("Cartridge", "The check code matches; there is nothing to fix."))
                   : Translated(QT_TRANSLATE_NOOP("Cartridge", "The check code matches (%1); there is nothing to fix."))
                         .arg(padding);
    }
    // A chip nobody knows is never guessed: the wrong one would make the
    // console refuse the cartridge.
    const bool guessing = facts.uncheckable == core::Uncheckable::UnknownBootCode;
    return (guessing ? Translated(QT_TRANSLATE_NOOP("Cartridge", "Cannot be checked, nothing can be written: %1, and "
                                                                 "a guessed chip would break the ROM."))
                     : Translated(QT_TRANSLATE_NOOP("Cartridge", "Cannot be checked, nothing can be written: %1.")))
        .arg(WhyUncheckable(facts));
}

} // namespace texts
