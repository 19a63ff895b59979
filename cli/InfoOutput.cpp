/*
 * Turns the facts of one image into either printable text or a JSON object. InfoText joins
 * ready-made lines, in which file names and titles are made printable. InfoJson starts from the
 * header's fields and adds the file, boot chip, check code and hash fields to the same object. In
 * the JSON, null stands for a value that is absent, while "unknown" stands for one that could not
 * be told. Both take the hashes as a pointer, and a null one leaves out the database answer as
 * well.
 */
#include "cli/InfoOutput.h"

#include "cli/DatabaseOutput.h"
#include "cli/Output.h"

#include "texts/CartridgeLines.h"
#include "texts/CartridgeNames.h"
#include "texts/CheckCodeTexts.h"
#include "texts/FactFormats.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cli {

namespace {

// PrintedLine makes each line printable and ends it with LF, so the text can be added to without
// any separator.
void AddLines(std::string& text, const std::vector<texts::Line>& lines)
{
    for (const texts::Line& line : lines)
        text += PrintedLine(texts::LineText(line).toStdString());
}

// Takes the untranslated source string, which keeps the JSON the same in every language. It is
// read as Latin-1, so the names passed in must not be UTF-8 beyond ASCII.
QJsonValue Name(const char* source) { return QString::fromLatin1(source); }

// The order's extension without its dot: "z64".
QJsonValue OrderCode(core::ByteOrder order)
{
    const std::string_view extension = core::ExtensionOf(order);
    // This also guards the arithmetic below: with an empty extension, size() - 1 would wrap around
    // and data() + 1 would point outside the text.
    if (extension.empty())
        return QStringLiteral("unknown");
    // Skips the dot: ".z64" has 4 characters, so 3 are read from the second one on, giving "z64".
    return QString::fromLatin1(extension.data() + 1, static_cast<qsizetype>(extension.size() - 1));
}

// The name argument is a function from a known meaning to its source string. It is called only
// when the code has a known meaning; other codes become "unknown" rather than null, since a code
// was there to read.
template <typename Meaning, typename Named>
QJsonValue CodeName(const core::Code<Meaning>& code, Named name)
{
    return code.known ? Name(name(*code.known)) : QJsonValue(QStringLiteral("unknown"));
}

// Each field is written whether or not there is a header, so a script finds the same keys for
// every file and tests the values for null.
QJsonObject HeaderJson(const core::CartridgeFacts& facts)
{
    QJsonObject json;
    // Null when there is no header. The value lambdas below dereference it unchecked, which holds
    // because either and filled call them only after testing it.
    const core::HeaderFacts* header = facts.header ? &*facts.header : nullptr;
    // For fields that need nothing but a header; filled below also asks whether this header fills
    // the field.
    const auto either = [&](const auto& value) { return header ? QJsonValue(value()) : QJsonValue(); };
    // What the header does not fill is null, as where there is no header.
    const auto filled = [&](core::HeaderField field, const auto& value) {
        // The order of the test matters: Fills gets the dereferenced header, so the pointer has to
        // be tested first.
        return header && core::Fills(*header, field) ? QJsonValue(value()) : QJsonValue();
    };
    using core::HeaderField;
    json[QStringLiteral("title")] = filled(HeaderField::Title, [&] { return texts::Utf8(header->title); });
    json[QStringLiteral("game_code")] =
        filled(HeaderField::GameCode, [&] { return texts::GameCodeCharacters(*header); });
    // Shares the GameCode test with game_code, so the two are null together.
    json[QStringLiteral("category")] =
        filled(HeaderField::GameCode, [&] { return CodeName(header->category, texts::CategoryName); });
    // Kept apart from the filled call below because tv_system depends on the region field too.
    const bool region = header && core::Fills(*header, HeaderField::Region);
    json[QStringLiteral("region")] = filled(HeaderField::Region, [&] {
        return header->region.known ? Name(texts::MarketName(header->region.known->market))
                                    : QJsonValue(QStringLiteral("unknown"));
    });
    // Null in every doubtful case: no region field, a region code that is not known, or a known
    // region without a TV system. So "region" can be "unknown" while this is null.
    json[QStringLiteral("tv_system")] = region && header->region.known && header->region.known->tv
                                            ? Name(texts::TvSystemName(*header->region.known->tv))
                                            : QJsonValue();
    // The revision is optional in itself, so its own presence is tested instead of a header field.
    // Revision 0 is a value and comes out as 0, not as null.
    json[QStringLiteral("revision")] =
        header && header->revision ? QJsonValue(static_cast<int>(*header->revision)) : QJsonValue();
    if (header && header->homebrew) {
        const core::HomebrewHeader& homebrew = *header->homebrew;
        QJsonArray ports;
        // The ports are appended in their stored order, so the place in the array tells which port
        // it is.
        for (const auto& port : homebrew.ports)
            ports.append(CodeName(port, texts::ControllerName));
        json[QStringLiteral("homebrew")] = QJsonObject{
            {QStringLiteral("save_type"), CodeName(homebrew.saveType, texts::SaveTypeName)},
            {QStringLiteral("real_time_clock"), homebrew.realTimeClock},
            {QStringLiteral("region_free"), homebrew.regionFree},
            {QStringLiteral("controller_ports"), ports},
        };
    } else {
        json[QStringLiteral("homebrew")] = QJsonValue();
    }
    // A stored clock rate of 0 is written as the word "default"; other rates are written as
    // hexadecimal text, not as a JSON number.
    json[QStringLiteral("clock_rate")] =
        either([&] { return header->clockRate == 0 ? QStringLiteral("default") : texts::Hex32(header->clockRate); });
    json[QStringLiteral("boot_address")] = either([&] { return texts::Hex32(header->bootAddress); });
    json[QStringLiteral("library_version")] =
        filled(HeaderField::LibraryVersion, [&] { return texts::LibraryVersionText(header->libraryVersion); });
    return json;
}

QJsonValue BootChipJson(const core::CartridgeFacts& facts)
{
    // There is no default label, and a kind without a case of its own ends at the "unknown" below,
    // as Unknown does.
    switch (facts.chip.kind) {
    case core::BootChip::Kind::Known: return texts::ChipText(facts.chip);
    case core::BootChip::Kind::OpenSource: return QStringLiteral("open-source");
    case core::BootChip::Kind::Unknown: break;
    }
    return QStringLiteral("unknown");
}

QJsonObject HashesJson(const core::FormHashes& hashes)
{
    return {
        {QStringLiteral("crc32"), QString::fromStdString(core::Crc32Hex(hashes.crc32))},
        {QStringLiteral("md5"), QString::fromStdString(core::ToHex(hashes.md5))},
        {QStringLiteral("sha1"), QString::fromStdString(core::ToHex(hashes.sha1))},
    };
}

// Null for an image that is a file of its own. Both the member and the listing are dereferenced
// below, so both have to be there.
QJsonValue PackedOf(const core::ImageLocation& image)
{
    if (!image.member || !image.listing)
        return {};
    return PackedJson(image.path, image.listing->Kind(), image.member->path);
}

} // namespace

QJsonValue ArchiveCode(core::ArchiveKind kind)
{
    // Each kind returns from its case; a value outside them falls through to the empty QJsonValue,
    // which is null. These words are read by scripts, so changing one changes the output format.
    switch (kind) {
    case core::ArchiveKind::Zip: return QStringLiteral("zip");
    case core::ArchiveKind::SevenZip: return QStringLiteral("7z");
    case core::ArchiveKind::Gzip: return QStringLiteral("gzip");
    case core::ArchiveKind::Rar: return QStringLiteral("rar");
    case core::ArchiveKind::Tar: return QStringLiteral("tar");
    case core::ArchiveKind::Xz: return QStringLiteral("xz");
    case core::ArchiveKind::Bzip2: return QStringLiteral("bzip2");
    case core::ArchiveKind::Zstd: return QStringLiteral("zstd");
    }
    return {};
}

QJsonObject PackedJson(const std::string& archive, core::ArchiveKind kind, const std::string& member)
{
    // The archive's path is a file name in the system's encoding and goes through decodeName,
    // while the member's path is taken as UTF-8.
    return QJsonObject{
        {QStringLiteral("archive"), QFile::decodeName(QByteArray::fromStdString(archive))},
        {QStringLiteral("kind"), ArchiveCode(kind)},
        {QStringLiteral("member"), QString::fromStdString(member)},
    };
}

std::string InfoText(const std::string& path, const core::CartridgeFacts& facts, const core::ImageHashes* hashes,
                     const std::vector<core::DumpMatch>& matches)
{
    // Only the label is translated. PrintedLine covers the whole line, so control characters in
    // the path cannot break it in two.
    std::string text = PrintedLine(QCoreApplication::translate("cli", "File").toStdString() + ": " + path);
    AddLines(text, texts::FactLines(facts));
    // Without hashes there was nothing to look up, so matches is not read either; an empty list
    // here would otherwise be printed as a database answer.
    if (hashes) {
        AddLines(text, texts::HashLines(*hashes));
        text += DatabaseText(matches);
    }
    return text;
}

QJsonObject InfoJson(const ImageArgument& image, const core::CartridgeFacts& facts, const core::ImageHashes* hashes,
                     const std::vector<core::DumpMatch>& matches)
{
    // The header's keys and those added below share one flat object, so a new key must not repeat
    // one from HeaderJson, whose value it would replace.
    QJsonObject json = HeaderJson(facts);
    json[QStringLiteral("path")] = QFile::decodeName(QByteArray::fromStdString(image.name));
    json[QStringLiteral("packed")] = PackedOf(image.location);
    json[QStringLiteral("size")] = static_cast<qint64>(facts.size);
    // Names an order only when the first word showed it and the file is not an archive. For an
    // order taken from elsewhere, this is "unknown" while "read_as" can still say "z64".
    json[QStringLiteral("byte_order")] = facts.archive || facts.orderFrom != core::OrderFrom::FirstWord
                                             ? QJsonValue(QStringLiteral("unknown"))
                                             : OrderCode(facts.order);
    // The order the facts were read in, where the first word tells none.
    json[QStringLiteral("read_as")] = OrderCode(facts.order);
    json[QStringLiteral("name_says")] = facts.nameSays ? OrderCode(*facts.nameSays) : QJsonValue();
    json[QStringLiteral("archive")] = facts.archive ? ArchiveCode(*facts.archive) : QJsonValue();
    json[QStringLiteral("boot_chip")] = BootChipJson(facts);
    // What the boot code is, where it is not the chip's own.
    json[QStringLiteral("boot_code")] = facts.chip.code ? Name(texts::BootCodeName(*facts.chip.code)) : QJsonValue();
    json[QStringLiteral("entry_point")] =
        facts.chip.entryPoint ? QJsonValue(texts::Hex32(*facts.chip.entryPoint)) : QJsonValue();
    // The status has three outcomes: Matches gives "ok", Wrong gives "wrong", and any other state
    // gives "unknown". The stored and computed pairs are null separately, so one can be shown
    // without the other.
    json[QStringLiteral("check_code")] = QJsonObject{
        {QStringLiteral("stored"), facts.stored ? QJsonValue(texts::PairText(*facts.stored)) : QJsonValue()},
        {QStringLiteral("computed"), facts.computed ? QJsonValue(texts::PairText(*facts.computed)) : QJsonValue()},
        {QStringLiteral("status"), facts.check == core::CheckState::Matches ? QStringLiteral("ok")
                                   : facts.check == core::CheckState::Wrong ? QStringLiteral("wrong")
                                                                            : QStringLiteral("unknown")},
        // A short image's computed pair counts the bytes it lacks as zeros.
        {QStringLiteral("zero_padded"), facts.zeroPadded},
    };
    if (hashes) {
        // The big-endian hashes go to the top level as "crc32", "md5" and "sha1". Those of the
        // file as stored sit under "as_stored" with the same three keys, which would overwrite
        // these if they were put beside them.
        const QJsonObject bigEndian = HashesJson(hashes->bigEndian);
        for (auto hash = bigEndian.begin(); hash != bigEndian.end(); ++hash)
            json[hash.key()] = hash.value();
        json[QStringLiteral("as_stored")] = hashes->asStored ? QJsonValue(HashesJson(*hashes->asStored)) : QJsonValue();
        json[QStringLiteral("database")] = DatabaseJson(matches);
    }
    return json;
}

} // namespace cli
