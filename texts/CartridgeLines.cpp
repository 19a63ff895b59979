/*
 * Turns the facts read from a cartridge image, and its hashes, into labelled lines of translated
 * text. FactLines and HashLines pair each fact with its label and value; small formatters make the
 * values, and a shared dash stands for whatever does not apply. The formatters keep no state of
 * their own, so the same facts give the same text as long as the language stays the same. The two
 * Widest functions run made-up facts through the same formatters, so their samples follow any
 * change in wording or translation.
 */
#include "texts/CartridgeLines.h"

#include "texts/CartridgeNames.h"
#include "texts/CheckCodeTexts.h"
#include "texts/FactFormats.h"

#include <QCoreApplication>

namespace texts {

namespace {

// QT_TRANSLATE_NOOP only marks a literal for extraction and leaves it untranslated, so every
// marked text still has to pass through here when it is shown.
QString Tr(const char* source) { return Translated(source); }

QString UnknownHexCode(unsigned code)
{
    // Upper case is applied to the digits before they enter the pattern, so the "0x" stays lower
    // case: 10 gives "0a", then "unknown (0x0A)". Two digits are a minimum; a larger code is shown
    // in full.
    return Tr(QT_TRANSLATE_NOOP("Cartridge", "unknown (0x%1)"))
        .arg(QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper());
}

QString YesNo(bool yes)
{
    return yes ? Tr(QT_TRANSLATE_NOOP("Cartridge", "yes")) : Tr(QT_TRANSLATE_NOOP("Cartridge", "no"));
}

QString GameCodeText(const core::HeaderFacts& header)
{
    // Tested here although GameCodeCharacters tests it too: without this, an unfilled field would
    // read as a dash followed by a category in brackets.
    if (!core::Fills(header, core::HeaderField::GameCode))
        return NotApplicable();
    const QString category = header.category.known ? Tr(CategoryName(*header.category.known))
                                                   : Tr(QT_TRANSLATE_NOOP("Cartridge", "unknown category"));
    return QStringLiteral("%1 (%2)").arg(GameCodeCharacters(header), category);
}

QString LibraryVersionField(const core::HeaderFacts& header)
{
    return core::Fills(header, core::HeaderField::LibraryVersion) ? LibraryVersionText(header.libraryVersion)
                                                                  : NotApplicable();
}

QString RevisionText(unsigned revision)
{
    // Revision 0 reads "0 (first release)", while 1 reads just "1".
    return revision == 0 ? Tr(QT_TRANSLATE_NOOP("Cartridge", "%1 (first release)")).arg(revision)
                         : QString::number(revision);
}

QString SaveTypeText(const core::Code<core::SaveType>& save)
{
    return save.known ? Tr(SaveTypeName(*save.known))
                      : Tr(QT_TRANSLATE_NOOP("Cartridge", "unknown (%1)")).arg(save.value);
}

QString PortText(const core::Code<core::Controller>& port)
{
    return port.known ? Tr(ControllerName(*port.known)) : UnknownHexCode(port.value);
}

// Reads facts.header without a test, so a caller must have made sure there is a header, as
// FactLines does.
QString BootAddressText(const core::CartridgeFacts& facts)
{
    // Where the chip moves the game's start, the header's word alone would
    // send someone who disassembles it to the wrong place.
    const QString address = Hex32(facts.header->bootAddress);
    if (!facts.chip.entryPoint)
        return address;
    return Tr(QT_TRANSLATE_NOOP("Cartridge", "%1 (entry %2)")).arg(address, Hex32(*facts.chip.entryPoint));
}

QString BootChipText(const core::CartridgeFacts& facts)
{
    // There is no default case, so a compiler that warns about unhandled enum values can point
    // here when a kind is added. Unknown leaves the switch for the shared return below it.
    switch (facts.chip.kind) {
    case core::BootChip::Kind::Known: return ChipAndCodeText(facts.chip);
    case core::BootChip::Kind::OpenSource:
        // The check code's line says that it checks none.
        if (facts.chip.code)
            return Tr(QT_TRANSLATE_NOOP("Cartridge", "open-source (%1)")).arg(Tr(BootCodeName(*facts.chip.code)));
        return Tr(QT_TRANSLATE_NOOP("Cartridge", "open-source, checks no check code"));
    case core::BootChip::Kind::Unknown: break;
    }
    return Tr(QT_TRANSLATE_NOOP("Cartridge", "unknown"));
}

QString CheckStateWord(core::CheckState state)
{
    switch (state) {
    case core::CheckState::Matches: return Tr(QT_TRANSLATE_NOOP("Cartridge", "matches"));
    case core::CheckState::Wrong: return Tr(QT_TRANSLATE_NOOP("Cartridge", "wrong"));
    case core::CheckState::CannotBeChecked: break;
    }
    return Tr(QT_TRANSLATE_NOOP("Cartridge", "cannot be checked"));
}

// "wrong", and how a short image was counted: "wrong, counted with zero
// padding to 1 MiB".
QString CheckStateText(const core::CartridgeFacts& facts)
{
    const QString padding = ZeroPadding(facts);
    const QString word = CheckStateWord(facts.check);
    // The joining comma is part of a translatable pattern, so a language can use other punctuation
    // or put the padding before the word.
    return padding.isEmpty() ? word : Tr(QT_TRANSLATE_NOOP("Cartridge", "%1, %2")).arg(word, padding);
}

} // namespace

// For an archive the answer is its name alone, and the order fields are not read. Otherwise the
// text tells how the order was found: from the first word it is the order with its extension in
// brackets; from the boot code or a pair reading it begins with "unknown", since the order is then
// inferred.
QString ByteOrderText(const core::CartridgeFacts& facts)
{
    if (facts.archive)
        return Tr(ArchiveName(*facts.archive));
    const QString order = Tr(OrderName(facts.order));
    QString text;
    switch (facts.orderFrom) {
    case core::OrderFrom::FirstWord:
        text = QStringLiteral("%1 (%2)").arg(order, Utf8(core::ExtensionOf(facts.order)));
        break;
    case core::OrderFrom::BootCode:
        text = Tr(QT_TRANSLATE_NOOP("Cartridge", "unknown; %1 by its boot code")).arg(order);
        break;
    case core::OrderFrom::PairReading:
        text = Tr(QT_TRANSLATE_NOOP("Cartridge", "unknown; read as %1")).arg(order);
        break;
    }
    // Wraps the text chosen by the switch, so it has to come after it. Both values go in through
    // one arg call, which fills the two places at once, so a percent sign inside the first value
    // is not taken for a place marker.
    if (facts.nameSays)
        text = Tr(QT_TRANSLATE_NOOP("Cartridge", "%1; the name says %2"))
                   .arg(text, Utf8(core::ExtensionOf(*facts.nameSays)));
    return text;
}

QString TitleText(const core::HeaderFacts& header)
{
    return core::Fills(header, core::HeaderField::Title) ? Utf8(header.title) : NotApplicable();
}

QString GameCodeCharacters(const core::HeaderFacts& header)
{
    if (!core::Fills(header, core::HeaderField::GameCode))
        return NotApplicable();
    // The length goes along with the pointer, so the code needs no terminating zero.
    return CodeCharacters(header.gameCode.data(), header.gameCode.size());
}

// Falls back in steps: a dash for an unfilled field, the hex code for a region that is not known,
// the market alone when it has no single TV system, and otherwise the market with the TV system in
// brackets. The TV system's name is not translated.
QString RegionText(const core::HeaderFacts& header)
{
    if (!core::Fills(header, core::HeaderField::Region))
        return NotApplicable();
    if (!header.region.known)
        return UnknownHexCode(header.region.value);
    const QString market = Tr(MarketName(header.region.known->market));
    if (!header.region.known->tv)
        return market;
    return QStringLiteral("%1 (%2)").arg(market, QString::fromLatin1(TvSystemName(*header.region.known->tv)));
}

QString NotApplicable() { return QStringLiteral("\u2014"); }

QString Computing() { return Tr(QT_TRANSLATE_NOOP("Cartridge", "computing\u2026")); }

// A label does not identify a line: SaveType and DumpSaveType both read "Save type", so code that
// looks for a line should go by its fact. The four ports share one pattern, which needs only one
// translation.
QString Label(Fact fact)
{
    switch (fact) {
    case Fact::ByteOrder: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Byte order"));
    case Fact::Title: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Title"));
    case Fact::GameCode: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Game code"));
    case Fact::Region: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Region"));
    case Fact::Revision: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Revision"));
    case Fact::ImageSize: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Size"));
    case Fact::SaveType: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Save type"));
    case Fact::RealTimeClock: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Real-time clock"));
    case Fact::RegionFree: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Region-free"));
    case Fact::Port1: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Controller port %1")).arg(1);
    case Fact::Port2: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Controller port %1")).arg(2);
    case Fact::Port3: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Controller port %1")).arg(3);
    case Fact::Port4: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Controller port %1")).arg(4);
    case Fact::ClockRate: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Clock rate"));
    case Fact::BootAddress: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Boot address"));
    case Fact::LibraryVersion: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Library version"));
    case Fact::BootChip: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Boot chip"));
    case Fact::CheckCodeStored: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Stored check code"));
    case Fact::CheckCodeComputed: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Computed check code"));
    case Fact::CheckCodeState: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Check code"));
    case Fact::Crc32: return Tr(QT_TRANSLATE_NOOP("Cartridge", "CRC-32 (big-endian)"));
    case Fact::Md5: return Tr(QT_TRANSLATE_NOOP("Cartridge", "MD5 (big-endian)"));
    case Fact::Sha1: return Tr(QT_TRANSLATE_NOOP("Cartridge", "SHA-1 (big-endian)"));
    case Fact::Md5Stored: return Tr(QT_TRANSLATE_NOOP("Cartridge", "MD5 (as stored)"));
    case Fact::Sha1Stored: return Tr(QT_TRANSLATE_NOOP("Cartridge", "SHA-1 (as stored)"));
    case Fact::DumpName: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Name"));
    case Fact::DumpStatus: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Status"));
    case Fact::DumpSaveType: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Save type"));
    case Fact::DumpPlayers: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Players"));
    case Fact::DumpAccessories: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Accessories"));
    case Fact::DumpSource: return Tr(QT_TRANSLATE_NOOP("Cartridge", "Source"));
    }
    return {};
}

// Gives the same 20 lines in the same order for any image; a fact that does not apply keeps its
// line and shows the dash.
std::vector<Line> FactLines(const core::CartridgeFacts& facts)
{
    const QString none = NotApplicable();
    // Both pointers look into facts and are null when that part is absent. A homebrew pointer that
    // is set implies a header, so the homebrew lines need only the one test.
    const core::HeaderFacts* header = facts.header ? &*facts.header : nullptr;
    const core::HomebrewHeader* homebrew = header && header->homebrew ? &*header->homebrew : nullptr;
    std::vector<Line> lines;
    const auto add = [&](Fact fact, QString value) { lines.push_back({fact, Label(fact), std::move(value)}); };

    add(Fact::ByteOrder, ByteOrderText(facts));
    add(Fact::Title, header ? TitleText(*header) : none);
    add(Fact::GameCode, header ? GameCodeText(*header) : none);
    add(Fact::Region, header ? RegionText(*header) : none);
    // A homebrew header holds its options where the revision would be.
    add(Fact::Revision, header && header->revision ? RevisionText(*header->revision) : none);
    add(Fact::ImageSize, SizeText(facts.size));

    add(Fact::SaveType, homebrew ? SaveTypeText(homebrew->saveType) : none);
    add(Fact::RealTimeClock, homebrew ? YesNo(homebrew->realTimeClock) : none);
    add(Fact::RegionFree, homebrew ? YesNo(homebrew->regionFree) : none);
    for (const Fact port : {Fact::Port1, Fact::Port2, Fact::Port3, Fact::Port4}) {
        // The port's place in the array is its distance from Port1: Port3 gives 2. This needs
        // Port1 to Port4 to stay consecutive and in this order in Fact.
        const auto k = static_cast<std::size_t>(port) - static_cast<std::size_t>(Fact::Port1);
        add(port, homebrew ? PortText(homebrew->ports[k]) : none);
    }

    // A stored rate of 0 is shown as "default" instead of as a hex number.
    add(Fact::ClockRate,
        header ? (header->clockRate == 0 ? Tr(QT_TRANSLATE_NOOP("Cartridge", "default")) : Hex32(header->clockRate))
               : none);
    add(Fact::BootAddress, header ? BootAddressText(facts) : none);
    add(Fact::LibraryVersion, header ? LibraryVersionField(*header) : none);
    // This line depends on the boot code, not on the header, so it can hold a value while the
    // header lines show dashes, or the other way round.
    add(Fact::BootChip, facts.hasBootCode ? BootChipText(facts) : none);

    add(Fact::CheckCodeStored, facts.stored ? PairText(*facts.stored) : none);
    add(Fact::CheckCodeComputed, facts.computed ? PairText(*facts.computed) : none);
    // Why it cannot be checked stands beside Fix Checksum (FixReason).
    add(Fact::CheckCodeState, facts.archive ? none : CheckStateText(facts));
    return lines;
}

// Gives five lines, the first three from the big-endian form. When asStored is empty, the last two
// keep their place and show the dash.
std::vector<Line> HashLines(const core::ImageHashes& hashes)
{
    const auto hex = [](const std::string& text) {
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    };
    const core::FormHashes* stored = hashes.asStored ? &*hashes.asStored : nullptr;
    return {
        {Fact::Crc32, Label(Fact::Crc32), hex(core::Crc32Hex(hashes.bigEndian.crc32))},
        {Fact::Md5, Label(Fact::Md5), hex(core::ToHex(hashes.bigEndian.md5))},
        {Fact::Sha1, Label(Fact::Sha1), hex(core::ToHex(hashes.bigEndian.sha1))},
        {Fact::Md5Stored, Label(Fact::Md5Stored), stored ? hex(core::ToHex(stored->md5)) : NotApplicable()},
        {Fact::Sha1Stored, Label(Fact::Sha1Stored), stored ? hex(core::ToHex(stored->sha1)) : NotApplicable()},
    };
}

// Combines the boot code wording with a differing name, so both the longer pattern and its "the
// name says" ending are in the sample. No archive is set, as that would cut the text down to the
// archive's name.
QString WidestByteOrderText()
{
    core::CartridgeFacts facts;
    facts.order = core::ByteOrder::LittleEndian;
    facts.orderFrom = core::OrderFrom::BootCode;
    facts.nameSays = core::ByteOrder::BigEndian;
    return ByteOrderText(facts);
}

QString WidestCheckStateText()
{
    core::CartridgeFacts facts;
    facts.check = core::CheckState::Matches;
    facts.zeroPadded = true;
    // The end lies 1,048,576 bytes past the start of the checked range, which is 1 MiB; together
    // with zeroPadded it makes the sample include the padding words.
    facts.checkedEnd = core::CheckedStart + (std::size_t{1} << 20);
    return CheckStateText(facts);
}

// Gives, for example, "Revision: 0 (first release)". The colon and space are fixed and not
// translated.
QString LineText(const Line& line) { return line.label + QStringLiteral(": ") + line.value; }

} // namespace texts
