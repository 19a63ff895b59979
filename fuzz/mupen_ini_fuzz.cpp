// Any bytes as mupen64plus.ini: the reader reads them or refuses them with
// a DatabaseError, in time and memory that grow with the input, and what it
// reads keeps its rules: every entry is known by its section's MD5, its
// status is its name's (an entry that says nothing of accessories has
// none recorded, which is allowed), no name is beyond the limit, and every notice
// points at a line of the input.

#include "core/database/DatabaseError.h"
#include "core/database/DumpStatus.h"
#include "core/database/MupenIni.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const core::DumpDatabase database = core::ParseMupenIni(text, "fuzz.ini");
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (database.entries.size() > static_cast<std::size_t>(std::count(text.begin(), text.end(), '[')))
            std::abort();
        for (const core::DumpEntry& entry : database.entries) {
            if (!entry.md5 || !core::Md5FromHex(entry.key.str()) || *core::Md5FromHex(entry.key.str()) != *entry.md5
                || entry.status != core::StatusFromName(entry.name.str(), core::DumpStatus::Listed)
                || entry.name.size() > core::MaxEntryNameBytes)
                std::abort();
        }
        for (const core::DatabaseNotice& notice : database.notices) {
            if (notice.line == 0 || notice.line > lines || !core::Md5FromHex(notice.section))
                std::abort();
        }
    } catch (const core::DatabaseError& error) {
        if (error.fileName() != "fuzz.ini")
            std::abort();
    }
    return 0;
}
