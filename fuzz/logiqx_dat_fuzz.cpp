// Any bytes as a Logiqx DAT, read three ways: in one piece, streamed in
// pieces of a size the input picks, and split between games and parsed on
// several threads. Each refuses damage with a DatabaseError, never a
// crash, and where the split reading gives entries they are exactly the
// whole parse's: a split it could not be sure of leaves the file to it.
// Half the inputs are read under small limits (a few entries, short
// names), which the three readings must keep alike.

#include "core/database/DatabaseError.h"
#include "core/database/LogiqxDat.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Everything a reading gives, to compare readings.
std::string Summary(const core::DumpDatabase& database)
{
    std::string text = database.info.setName + '\x01' + std::to_string(static_cast<int>(database.info.form))
                       + std::to_string(static_cast<int>(database.info.formFrom));
    for (const core::DumpEntry& entry : database.entries) {
        text += '\x02' + entry.name.str() + '\x03' + entry.key.str() + std::to_string(static_cast<int>(entry.status))
                + (entry.size ? std::to_string(*entry.size) : "-") + (entry.crc32 ? core::Crc32Hex(*entry.crc32) : "-")
                + (entry.md5 ? core::ToHex(*entry.md5) : "-") + (entry.sha1 ? core::ToHex(*entry.sha1) : "-") + '\x04'
                + entry.romName.str();
    }
    return text;
}

template <typename Read>
std::optional<std::string> Reading(Read read)
{
    try {
        return read();
    } catch (const core::DatabaseError&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const core::DatabaseLimits limits =
        data[0] & 0x80 ? core::DatabaseLimits{1 + data[0] % 8u, 4 + data[0] % 32u} : core::DatabaseLimits{};
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto whole = Reading([&] { return Summary(core::ParseLogiqxDat(text, "fuzz.dat", limits)); });
    const auto streamed = Reading([&] {
        core::DatParser parser("fuzz.dat", limits);
        for (std::size_t at = 0; at < text.size(); at += piece)
            parser.Feed(text.substr(at, piece));
        return Summary(parser.Finish());
    });
    if (whole != streamed)
        std::abort();

    std::optional<std::string> split;
    bool refused = false;
    try {
        core::DatPieces pieces("fuzz.dat", piece * 4, limits);
        for (std::size_t at = 0; at < text.size() && pieces.Feed(text.substr(at, piece)); at += piece) {
        }
        if (auto database = pieces.Finish())
            split = Summary(*database);
    } catch (const core::DatabaseError&) {
        refused = true;
    }
    if (split && split != whole)
        std::abort(); // the split reading read what one parse would not
    if (refused && whole)
        std::abort();
    return 0;
}
