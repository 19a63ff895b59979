#pragma once

#include "core/cartridge/CartridgeInfo.h"
#include "core/hashes/FormHashes.h"

#include <QString>

#include <vector>

// The Cartridge window's facts as labelled lines, in the order the window
// shows them: what it fills its fields with, and what the command's text
// output prints, so that the two always say the same.
namespace texts {

enum class Fact {
    ByteOrder,
    Title,
    GameCode,
    Region,
    Revision,
    ImageSize,
    SaveType,
    RealTimeClock,
    RegionFree,
    Port1,
    Port2,
    Port3,
    Port4,
    ClockRate,
    BootAddress,
    LibraryVersion,
    BootChip,
    CheckCodeStored,
    CheckCodeComputed,
    CheckCodeState,
    Crc32,
    Md5,
    Sha1,
    Md5Stored,
    Sha1Stored,
    // What the dump databases say of the file (DatabaseTexts.h).
    DumpName,
    DumpStatus,
    DumpSaveType,
    DumpPlayers,
    DumpAccessories,
    DumpSource,
};

struct Line {
    Fact fact;
    QString label;
    QString value;
};

// The byte order as the window shows it: "byte-swapped (.v64)", with a word
// where the extension says another ("; the name says .z64"), or the archive.
QString ByteOrderText(const core::CartridgeFacts& facts);
// The title, the game code's characters ("NCWE") and the region ("North
// America (NTSC)") as the window shows them, "—" where the header does not
// fill the field (see core::Fills).
QString TitleText(const core::HeaderFacts& header);
QString GameCodeCharacters(const core::HeaderFacts& header);
QString RegionText(const core::HeaderFacts& header);

// What a fact that does not apply to the file shows: "—".
QString NotApplicable();
// What a fact shows while it is worked out: "computing…".
QString Computing();
// "Byte order", "MD5 (big-endian)", ...
QString Label(Fact fact);

// Every fact but the hashes, "—" where one does not apply.
std::vector<Line> FactLines(const core::CartridgeFacts& facts);
// The hashes; those of the file as stored are "—" where it is stored
// big-endian, which makes them the same.
std::vector<Line> HashLines(const core::ImageHashes& hashes);

// The longest text the byte order takes (an order told by the boot code,
// and a name that says another), for a field that must show it whole.
QString WidestByteOrderText();
// The longest text the check code's state takes but for the 5101's long
// sum: a short image's that matches.
QString WidestCheckStateText();

// "Label: value", as Copy All puts a line on the clipboard.
QString LineText(const Line& line);

} // namespace texts
