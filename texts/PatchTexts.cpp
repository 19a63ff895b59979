/*
 * Puts what patching did, or why it failed, into translated sentences, without touching a file or
 * keeping any state. The public functions take a result, choose a wording by its enum value and
 * fill in numbers, names and byte orders through the small helpers at the top. PatchFailureText is
 * the way in for failures; it hands two of the mismatches to SourceMismatchText and
 * ApsMismatchText, which set what the patch wants against what it was given. PatchDoesNotFit sorts
 * the same causes into misfit or not, so the two must agree when a cause is added.
 */
#include "texts/PatchTexts.h"

#include "texts/CartridgeNames.h"
#include "texts/FactFormats.h"

#include <QCoreApplication>

namespace texts {

namespace {

// The lookup happens at each call, so a translator must be installed before a text is asked for.
// QT_TRANSLATE_NOOP only marks the literal for extraction; its context has to be "Patch" as here,
// or the English source comes back.
QString Tr(const char* source) { return QCoreApplication::translate("Patch", source); }

// Eight digits with leading zeros, in capitals: 0x1a2b becomes 00001A2B.
QString Crc(std::uint32_t crc) { return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper(); }

QString Order(core::ByteOrder order) { return Translated(OrderName(order)); }

// Reads the bytes as UTF-8; those that are not valid show as replacement characters.
QString Name(const std::string& name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

// An error without an offset reads as byte 0.
QString Offset(const core::PatchError& error) { return Thousands(error.offset.value_or(0)); }

// "the image" for the first patch of a run; for a later one, what the
// patches before it made.
QString Subject(const core::PatchError& error)
{
    // From step 2 on, the input is the output of an earlier step, not the file the user chose.
    return error.step > 1 ? Tr(QT_TRANSLATE_NOOP("Patch", "what the patches before it made"))
                          : Tr(QT_TRANSLATE_NOOP("Patch", "this file"));
}

// Joins what the patch wants, what it was given and a closing sentence. A CRC that is absent
// prints as 00000000.
QString SourceMismatchText(const core::PatchError& error)
{
    const core::SourceFacts& wanted = error.wanted;
    const core::SourceFacts& image = error.image;
    // Sizes are told only where both are known and differ, as equal ones would explain nothing.
    // The test also guards the dereferences below. A wanted 8,388,608 against 16,777,216 names
    // both sizes; 8,388,608 against 8,388,608 leaves only the CRCs.
    const bool sizes = wanted.size && image.size && *wanted.size != *image.size;
    QString text = sizes ? Tr(QT_TRANSLATE_NOOP("Patch", "This patch is for an image of %1 bytes with CRC-32 %2"))
                               .arg(Thousands(*wanted.size), Crc(wanted.crc32.value_or(0)))
                         : Tr(QT_TRANSLATE_NOOP("Patch", "This patch is for an image with CRC-32 %1"))
                               .arg(Crc(wanted.crc32.value_or(0)));
    const QString crc = Crc(image.crc32.value_or(0));
    // The file's name fits only the first patch; for later ones Subject describes the intermediate
    // result. The name and numbers go into one arg call, which fills all places in a single pass,
    // so a "%2" inside a file name stays as it is.
    if (error.imageName && error.step == 1)
        text += sizes
                    ? Tr(QT_TRANSLATE_NOOP("Patch", "; this file is %1, of %2 bytes, CRC-32 %3."))
                          .arg(Name(*error.imageName), Thousands(*image.size), crc)
                    : Tr(QT_TRANSLATE_NOOP("Patch", "; this file is %1, CRC-32 %2.")).arg(Name(*error.imageName), crc);
    else
        text += sizes ? Tr(QT_TRANSLATE_NOOP("Patch", "; %1 has %2 bytes, CRC-32 %3."))
                            .arg(Subject(error), Thousands(*image.size), crc)
                      : Tr(QT_TRANSLATE_NOOP("Patch", "; %1 has CRC-32 %2.")).arg(Subject(error), crc);
    return text + QLatin1Char(' ')
           + Tr(QT_TRANSLATE_NOOP("Patch", "It matches in no byte order; nothing was written."));
}

// A fact that is absent is shown as empty or zero rather than left out.
QString Marks(const core::SourceFacts& facts)
{
    // A named copy, because CodeCharacters is given a pointer to its bytes.
    const std::string id = facts.cartridgeId.value_or(std::string());
    const auto country = static_cast<unsigned char>(facts.country.value_or(0));
    // The 64-bit check code is passed as its high and then its low 32 bits: 0x0123456789ABCDEF
    // gives 0x01234567 and 0x89ABCDEF.
    return Tr(QT_TRANSLATE_NOOP("Patch", "cartridge ID %1, country %2, check code %3"))
        .arg(CodeCharacters(reinterpret_cast<const unsigned char*>(id.data()), id.size()), CodeCharacters(&country, 1),
             PairText({static_cast<std::uint32_t>(facts.checkCode.value_or(0) >> 32),
                       static_cast<std::uint32_t>(facts.checkCode.value_or(0))}));
}

QString ApsMismatchText(const core::PatchError& error)
{
    QString text = Tr(QT_TRANSLATE_NOOP("Patch", "This patch is for the image with %1")).arg(Marks(error.wanted));
    // Without a cartridge ID there was no whole header to read. This is tested first, because
    // Marks would otherwise print empty and zero values as if they had been found in the image.
    if (!error.image.cartridgeId)
        text += Tr(QT_TRANSLATE_NOOP("Patch", "; %1 is shorter than a header.")).arg(Subject(error));
    else if (error.imageName && error.step == 1)
        text += Tr(QT_TRANSLATE_NOOP("Patch", "; this file is %1, with %2."))
                    .arg(Name(*error.imageName), Marks(error.image));
    else
        text += Tr(QT_TRANSLATE_NOOP("Patch", "; %1 has %2.")).arg(Subject(error), Marks(error.image));
    return text + QLatin1Char(' ') + Tr(QT_TRANSLATE_NOOP("Patch", "Nothing was written."));
}

} // namespace

QString PatchFormatName(core::PatchFormat format)
{
    // There is no default, so the compiler can warn when a new format lacks its name. The names do
    // not pass through Tr and stay the same in every language.
    switch (format) {
    case core::PatchFormat::Ips: return QStringLiteral("IPS");
    case core::PatchFormat::Ups: return QStringLiteral("UPS");
    case core::PatchFormat::Bps: return QStringLiteral("BPS");
    case core::PatchFormat::Vcdiff: return QStringLiteral("xdelta");
    case core::PatchFormat::Aps: return QStringLiteral("APS");
    }
    return {};
}

QString PatchStepText(const core::PatchStep& step)
{
    const QString format = PatchFormatName(step.format);
    // Unknown means the bytes were used in the order they were stored in, so those wordings name
    // no order.
    const bool asStored = step.appliedIn == core::ByteOrder::Unknown;
    QString text;
    switch (step.match) {
    case core::SourceMatch::Crc32:
        text = asStored ? Tr(QT_TRANSLATE_NOOP("Patch", "%1, source matched as stored, CRC-32 %2"))
                              .arg(format, Crc(step.sourceCrc.value_or(0)))
                        : Tr(QT_TRANSLATE_NOOP("Patch", "%1, source matched as %2, CRC-32 %3"))
                              .arg(format, Order(step.appliedIn), Crc(step.sourceCrc.value_or(0)));
        break;
    case core::SourceMatch::ApsHeader:
        text =
            asStored
                ? Tr(QT_TRANSLATE_NOOP(
                         "Patch", "%1, source matched by its cartridge ID, country and check code; applied as stored"))
                      .arg(format)
                : Tr(QT_TRANSLATE_NOOP(
                         "Patch", "%1, source matched by its cartridge ID, country and check code; applied to the %2 "
                                  "form"))
                      .arg(format, Order(step.appliedIn));
        break;
    case core::SourceMatch::WindowChecksums:
        text = Tr(QT_TRANSLATE_NOOP("Patch", "%1, applied to the %2 form; every window's checksum matched"))
                   .arg(format, Order(step.appliedIn));
        break;
    // Nothing confirmed the source here, and the reader is told why.
    case core::SourceMatch::Assumed:
        text = asStored
                   ? Tr(QT_TRANSLATE_NOOP("Patch", "%1, applied as stored (the patch names no source)")).arg(format)
                   : Tr(QT_TRANSLATE_NOOP("Patch", "%1, applied to the %2 form (the patch names no source)"))
                         .arg(format, Order(step.appliedIn));
        break;
    // The order was requested, so the sentence claims no match of the source.
    case core::SourceMatch::Told:
        text = asStored ? Tr(QT_TRANSLATE_NOOP("Patch", "%1, applied as stored")).arg(format)
                        : Tr(QT_TRANSLATE_NOOP("Patch", "%1, applied to the %2 form, as asked"))
                              .arg(format, Order(step.appliedIn));
        break;
    }
    // The window wording already tells of a check, made by checksums other than a CRC-32 of the
    // whole result, so nothing is added to it. A checked step with a CRC match reads "BPS, source
    // matched as stored, CRC-32 0000ABCD; what it made matches its CRC-32." The full stop is added
    // last, so no wording above may end in one.
    if (step.resultChecked && step.match != core::SourceMatch::WindowChecksums)
        text += Tr(QT_TRANSLATE_NOOP("Patch", "; what it made matches its CRC-32"));
    return text + QLatin1Char('.');
}

QString CheckCodeFixText(core::CheckCodeFix fix)
{
    switch (fix) {
    case core::CheckCodeFix::Right: return Tr(QT_TRANSLATE_NOOP("Patch", "The check code is right."));
    case core::CheckCodeFix::Set:
        return Tr(QT_TRANSLATE_NOOP("Patch", "The check code was set; the patch left it wrong."));
    case core::CheckCodeFix::LeftUnchecked:
        return Tr(QT_TRANSLATE_NOOP(
            "Patch", "The check code is wrong; the patch checks nothing of what it made, so it was left as the patch "
                     "made it (Fix Checksum sets it)."));
    case core::CheckCodeFix::LeftAsked:
        return Tr(QT_TRANSLATE_NOOP("Patch", "The check code is wrong; it was left as asked."));
    // Leaves the text empty, so a caller must expect to have no line to show.
    case core::CheckCodeFix::Uncheckable: break;
    }
    return {};
}

QString PatchWrittenText(const core::PatchOutcome& outcome)
{
    const QString name = Name(outcome.outputPath);
    // With an Unknown order there is no name to print, so the sentence says "as stored" in its
    // place.
    if (outcome.writtenAs == core::ByteOrder::Unknown)
        return Tr(QT_TRANSLATE_NOOP("Patch", "Wrote %1: as stored, %2 bytes.")).arg(name, Thousands(outcome.size));
    return Tr(QT_TRANSLATE_NOOP("Patch", "Wrote %1: %2, %3 bytes."))
        .arg(name, Order(outcome.writtenAs), Thousands(outcome.size));
}

QString PatchMadeText(const core::MadePatch& made, core::MadeFormat format)
{
    // Whatever is neither Bps nor Ups is called IPS, so a further format needs its own branch
    // here.
    const QString kind = format == core::MadeFormat::Bps   ? QStringLiteral("BPS")
                         : format == core::MadeFormat::Ups ? QStringLiteral("UPS")
                                                           : QStringLiteral("IPS");
    return Tr(QT_TRANSLATE_NOOP("Patch", "Wrote %1: %2, %3 bytes, from the images' big-endian forms."))
        .arg(Name(made.outputPath), kind, Thousands(made.size));
}

bool PatchDoesNotFit(const core::PatchError& error)
{
    // TargetChecksum is not among these: its sentence calls the patch damaged. A new cause counts
    // as no misfit until it is listed here.
    switch (error.cause()) {
    case core::PatchCause::SourceMismatch:
    case core::PatchCause::ApsMismatch:
    case core::PatchCause::WindowChecksum: return true;
    default: return false;
    }
}

QString PatchFailureText(const core::PatchError& error)
{
    using core::PatchCause;
    // One case for each cause and no default, so the compiler can point out a cause without a
    // sentence.
    switch (error.cause()) {
    case PatchCause::NotAPatch:
        return Tr(QT_TRANSLATE_NOOP(
            "Patch", "This file is no patch: it starts with the signature of none of IPS, UPS, BPS, xdelta and APS."));
    case PatchCause::UnreadableKind:
        return Tr(QT_TRANSLATE_NOOP("Patch", "This patch is of a kind that cannot be read here (%1)."))
            .arg(Name(error.detail));
    case PatchCause::TooLarge:
        return Tr(QT_TRANSLATE_NOOP(
            "Patch", "The patch is larger than any patch of a cartridge image could be; it is not read."));
    case PatchCause::Truncated:
        return Tr(QT_TRANSLATE_NOOP(
                      "Patch", "The patch is cut short: it ends at byte %1, before its own end. Nothing was written."))
            .arg(Offset(error));
    case PatchCause::Damaged:
        // Where the window is known it is named beside the byte offset: window 3 at offset 1200
        // gives "window 3 (at byte 1,200)". Otherwise the offset alone has to locate the damage.
        return error.window
                   ? Tr(QT_TRANSLATE_NOOP(
                            "Patch", "The patch is damaged: window %1 (at byte %2) holds instructions that cannot be. "
                                     "Nothing was written."))
                         .arg(Thousands(*error.window), Offset(error))
                   : Tr(QT_TRANSLATE_NOOP(
                            "Patch", "The patch is damaged at byte %1: it holds a record that cannot be. Nothing was "
                                     "written."))
                         .arg(Offset(error));
    case PatchCause::OffsetPastEnd:
        return Tr(QT_TRANSLATE_NOOP("Patch", "The patch is damaged at byte %1: it reaches past the end of the image or "
                                             "of what it makes. Nothing "
                                             "was written."))
            .arg(Offset(error));
    case PatchCause::VarintOverflow:
        return Tr(QT_TRANSLATE_NOOP(
                      "Patch",
                      "The patch is damaged at byte %1: it holds a number of more than 64 bits. Nothing was written."))
            .arg(Offset(error));
    // The limit is written out in the sentence, not taken from the check that enforces it, so both
    // have to change together.
    case PatchCause::TargetTooLarge:
        return Tr(QT_TRANSLATE_NOOP(
            "Patch", "The patch claims to make more than 1 GiB, more than any cartridge holds; it is not applied."));
    case PatchCause::PatchChecksum:
        return Tr(QT_TRANSLATE_NOOP(
            "Patch", "The patch is damaged: its own CRC-32 does not match its bytes. Nothing was written."));
    case PatchCause::UnknownCompressor:
        return Tr(QT_TRANSLATE_NOOP(
                      "Patch",
                      "The patch's sections are packed with %1, which cannot be read here; xdelta3 -S lzma or -S none "
                      "makes one that can."))
            .arg(Name(error.detail));
    case PatchCause::CodeTable:
        return Tr(QT_TRANSLATE_NOOP("Patch", "The patch brings a code table of its own, which cannot be read here."));
    case PatchCause::CompressionDamaged:
        return Tr(QT_TRANSLATE_NOOP(
                      "Patch", "The patch is damaged: a section of window %1 does not unpack. Nothing was written."))
            .arg(Thousands(error.window.value_or(0)));
    // These two need the wanted and the found facts side by side, so they are built by their own
    // functions.
    case PatchCause::SourceMismatch: return SourceMismatchText(error);
    case PatchCause::ApsMismatch: return ApsMismatchText(error);
    case PatchCause::WindowChecksum:
        return Tr(QT_TRANSLATE_NOOP(
                      "Patch",
                      "The patch does not fit %1: what window %2 made fails its checksum. Nothing was written."))
            .arg(Subject(error), Thousands(error.window.value_or(0)));
    case PatchCause::TargetChecksum:
        return Tr(QT_TRANSLATE_NOOP(
            "Patch", "The patch is damaged: what it made does not match its target CRC-32. Nothing was written."));
    case PatchCause::UnknownOrder:
        return Tr(QT_TRANSLATE_NOOP(
            "Patch",
            "The image's first word shows none of the three byte orders, so it is patched and written only as it "
            "is stored."));
    case PatchCause::ImageTooLarge:
        return Tr(QT_TRANSLATE_NOOP("Patch",
                                    "The image is larger than 1 GiB, more than any cartridge holds; it is not read."));
    // IPS records hold 24-bit offsets, which reach 2^24 = 16,777,216 bytes, the 16 MiB named here.
    case PatchCause::IpsTooLarge:
        return Tr(QT_TRANSLATE_NOOP(
            "Patch", "IPS reaches only the first 16 MiB, and this image is larger; make a BPS or UPS patch instead."));
    }
    // Reached only by a value that has no case above.
    return {};
}

} // namespace texts
