/*
 * Maps the core's enum values to fixed English words, and turns such a word into the user's
 * language in a separate step. QT_TRANSLATE_NOOP yields its literal unchanged and only marks it
 * for Qt's translation tools, so what a lookup returns does not depend on the installed language;
 * a caller that wants the translated word passes the result to Translated. The pointers lead to
 * string literals, so they stay valid for the whole run and nobody frees them.
 */
#include "texts/CartridgeNames.h"

#include <QCoreApplication>

namespace texts {

// The context must be the one the QT_TRANSLATE_NOOP marks give, or the lookup finds nothing and
// hands the English back. It runs at each call, so a change of language shows in texts built
// afterwards, while a QString made before keeps its old words.
QString Translated(const char* source) { return QCoreApplication::translate("Cartridge", source); }

// The switch has no default, so that a compiler that checks for it can warn when a new market has
// no case here.
const char* MarketName(core::Market market)
{
    using core::Market;
    switch (market) {
    case Market::Beta: return QT_TRANSLATE_NOOP("Cartridge", "Beta");
    case Market::JapanAndNorthAmerica: return QT_TRANSLATE_NOOP("Cartridge", "Japan + North America");
    case Market::Brazil: return QT_TRANSLATE_NOOP("Cartridge", "Brazil");
    case Market::China: return QT_TRANSLATE_NOOP("Cartridge", "China");
    case Market::Germany: return QT_TRANSLATE_NOOP("Cartridge", "Germany");
    case Market::NorthAmerica: return QT_TRANSLATE_NOOP("Cartridge", "North America");
    case Market::France: return QT_TRANSLATE_NOOP("Cartridge", "France");
    case Market::Gateway64: return QT_TRANSLATE_NOOP("Cartridge", "Gateway 64");
    case Market::Netherlands: return QT_TRANSLATE_NOOP("Cartridge", "Netherlands");
    case Market::Italy: return QT_TRANSLATE_NOOP("Cartridge", "Italy");
    case Market::Japan: return QT_TRANSLATE_NOOP("Cartridge", "Japan");
    case Market::Korea: return QT_TRANSLATE_NOOP("Cartridge", "Korea");
    case Market::Canada: return QT_TRANSLATE_NOOP("Cartridge", "Canada");
    case Market::Europe: return QT_TRANSLATE_NOOP("Cartridge", "Europe");
    case Market::Spain: return QT_TRANSLATE_NOOP("Cartridge", "Spain");
    case Market::Australia: return QT_TRANSLATE_NOOP("Cartridge", "Australia");
    case Market::Scandinavia: return QT_TRANSLATE_NOOP("Cartridge", "Scandinavia");
    }
    // Reached only by a value without a case above, such as a number cast to the enum. An empty
    // string instead of a null pointer lets callers build a string from the result.
    return "";
}

// These abbreviations are not marked, so this function adds no entry for them to the translations.
const char* TvSystemName(core::TvSystem tv)
{
    switch (tv) {
    case core::TvSystem::Ntsc: return "NTSC";
    case core::TvSystem::Pal: return "PAL";
    case core::TvSystem::Mpal: return "MPAL";
    }
    return "";
}

const char* CategoryName(core::Category category)
{
    using core::Category;
    switch (category) {
    case Category::Cartridge: return QT_TRANSLATE_NOOP("Cartridge", "cartridge");
    case Category::DiskGame: return QT_TRANSLATE_NOOP("Cartridge", "64DD disk");
    case Category::DiskGameCartridge: return QT_TRANSLATE_NOOP("Cartridge", "cartridge part of a disk game");
    case Category::DiskExpansion: return QT_TRANSLATE_NOOP("Cartridge", "64DD expansion");
    case Category::Aleck64: return "Aleck64";
    }
    return "";
}

// Only "none" is marked for translation. The sizes count bits, not bytes: 4 Kbit are 512 bytes,
// 256 Kbit are 32 KiB and 1 Mbit is 128 KiB.
const char* SaveTypeName(core::SaveType type)
{
    using core::SaveType;
    switch (type) {
    case SaveType::None: return QT_TRANSLATE_NOOP("Cartridge", "none");
    case SaveType::Eeprom4Kbit: return "EEPROM 4 Kbit";
    case SaveType::Eeprom16Kbit: return "EEPROM 16 Kbit";
    case SaveType::Sram256Kbit: return "SRAM 256 Kbit";
    case SaveType::Sram768Kbit: return "SRAM 768 Kbit";
    case SaveType::FlashRam1Mbit: return "FlashRAM 1 Mbit";
    case SaveType::Sram1Mbit: return "SRAM 1 Mbit";
    }
    return "";
}

const char* ControllerName(core::Controller kind)
{
    using core::Controller;
    switch (kind) {
    case Controller::Pad: return QT_TRANSLATE_NOOP("Cartridge", "pad");
    case Controller::PadWithRumblePak: return QT_TRANSLATE_NOOP("Cartridge", "pad with Rumble Pak");
    case Controller::PadWithControllerPak: return QT_TRANSLATE_NOOP("Cartridge", "pad with Controller Pak");
    case Controller::PadWithTransferPak: return QT_TRANSLATE_NOOP("Cartridge", "pad with Transfer Pak");
    case Controller::Mouse: return QT_TRANSLATE_NOOP("Cartridge", "mouse");
    case Controller::VoiceUnit: return QT_TRANSLATE_NOOP("Cartridge", "voice unit");
    case Controller::GameCubePad: return QT_TRANSLATE_NOOP("Cartridge", "GameCube pad");
    case Controller::RandnetKeyboard: return QT_TRANSLATE_NOOP("Cartridge", "Randnet keyboard");
    case Controller::GameCubeKeyboard: return QT_TRANSLATE_NOOP("Cartridge", "GameCube keyboard");
    // Same source text and context as SaveType::None, so both share one translation; Translated
    // passes no disambiguation that could tell them apart.
    case Controller::None: return QT_TRANSLATE_NOOP("Cartridge", "none");
    }
    return "";
}

// Each text carries its noun, since WhyUncheckable sets it into a sentence: Zip gives "the file is
// a zip archive, not an image".
const char* ArchiveName(core::ArchiveKind kind)
{
    using core::ArchiveKind;
    switch (kind) {
    case ArchiveKind::Zip: return QT_TRANSLATE_NOOP("Cartridge", "zip archive");
    case ArchiveKind::SevenZip: return QT_TRANSLATE_NOOP("Cartridge", "7z archive");
    case ArchiveKind::Gzip: return QT_TRANSLATE_NOOP("Cartridge", "gzip archive");
    case ArchiveKind::Rar: return QT_TRANSLATE_NOOP("Cartridge", "rar archive");
    case ArchiveKind::Tar: return QT_TRANSLATE_NOOP("Cartridge", "tar archive");
    case ArchiveKind::Xz: return QT_TRANSLATE_NOOP("Cartridge", "xz archive");
    case ArchiveKind::Bzip2: return QT_TRANSLATE_NOOP("Cartridge", "bzip2 archive");
    case ArchiveKind::Zstd: return QT_TRANSLATE_NOOP("Cartridge", "zstd archive");
    }
    return "";
}

// Unlike the other lookups, this one never returns an empty text: Unknown leaves the switch and
// shares the last return with values that have no case.
const char* OrderName(core::ByteOrder order)
{
    using core::ByteOrder;
    switch (order) {
    case ByteOrder::BigEndian: return QT_TRANSLATE_NOOP("Cartridge", "big-endian");
    case ByteOrder::ByteSwapped: return QT_TRANSLATE_NOOP("Cartridge", "byte-swapped");
    case ByteOrder::LittleEndian: return QT_TRANSLATE_NOOP("Cartridge", "little-endian");
    case ByteOrder::Unknown: break;
    }
    return QT_TRANSLATE_NOOP("Cartridge", "unknown");
}

// Noun phrases that fit inside a sentence: ChipAndCodeText sets them after the chip's name and a
// semicolon, WhyUncheckable into "what %1 checks is not published". Rewording one changes both
// places.
const char* BootCodeName(core::BootCode code)
{
    using core::BootCode;
    switch (code) {
    case BootCode::IQue: return QT_TRANSLATE_NOOP("Cartridge", "the iQue Player's boot code");
    case BootCode::MiniIpl3: return QT_TRANSLATE_NOOP("Cartridge", "the Mini-IPL3 boot code");
    case BootCode::CheckCutOut: return QT_TRANSLATE_NOOP("Cartridge", "the chip's own code, its check cut out");
    case BootCode::Hcs64Replacement: return QT_TRANSLATE_NOOP("Cartridge", "hcs64's replacement boot code");
    case BootCode::XenoCrisis: return QT_TRANSLATE_NOOP("Cartridge", "Xeno Crisis's own boot code");
    case BootCode::TurokPrototype: return QT_TRANSLATE_NOOP("Cartridge", "the HW1 boot code of the Turok E3 prototype");
    case BootCode::IQueReassembled: return QT_TRANSLATE_NOOP("Cartridge", "the iQue's boot code reassembled by GNU as");
    case BootCode::FontOnly: return QT_TRANSLATE_NOOP("Cartridge", "iQue Paper Mario's font-only boot code");
    case BootCode::KuruKuruFever: return QT_TRANSLATE_NOOP("Cartridge", "Kuru Kuru Fever's boot code");
    case BootCode::TowerAndShaft: return QT_TRANSLATE_NOOP("Cartridge", "Tower & Shaft's boot code");
    case BootCode::UnnamedHomebrew: return QT_TRANSLATE_NOOP("Cartridge", "a homebrew boot code no source names");
    case BootCode::LibdragonDevelopment: return QT_TRANSLATE_NOOP("Cartridge", "libdragon's development build");
    }
    return "";
}

} // namespace texts
