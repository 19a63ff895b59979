// Any names as the entries a collection misses, written as a fixdat and
// read back by the program's own DAT reader: the text is always
// well-formed (never a DatabaseError), every entry comes back in its
// order, and each name is the one written, as valid UTF-8 with the
// characters XML cannot hold as U+FFFD.

#include "core/database/DumpStatus.h"
#include "core/database/FixDat.h"
#include "core/database/LogiqxDat.h"
#include "core/plaintext/Utf8Text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What XML gives back of a name: the text as valid UTF-8, and each control
// character but a tab and a line break, and U+FFFE and U+FFFF, as U+FFFD.
std::string AsRead(std::string_view name)
{
    const std::string valid = core::ValidUtf8(name);
    std::string read;
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const auto c = static_cast<unsigned char>(valid[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            read += "\xEF\xBF\xBD";
        } else if (valid.compare(i, 3, "\xEF\xBF\xBE") == 0 || valid.compare(i, 3, "\xEF\xBF\xBF") == 0) {
            read += "\xEF\xBF\xBD";
            i += 2;
        } else {
            read += static_cast<char>(c);
        }
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<core::DumpEntry> entries;
    for (std::size_t start = 0; start < text.size() && entries.size() < 50;) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        const std::string_view name = text.substr(start, std::min<std::size_t>(end - start, 300));
        start = end + 1;
        if (name.empty())
            continue;
        core::DumpEntry entry;
        entry.name = std::string(name);
        entry.status = entries.size() % 3 == 0 ? core::DumpStatus::BadDump : core::DumpStatus::VerifiedGood;
        entry.size = entries.size() + 1;
        entry.crc32 = static_cast<std::uint32_t>(entries.size());
        entries.push_back(std::move(entry));
    }
    std::vector<const core::DumpEntry*> missing;
    for (const core::DumpEntry& entry : entries)
        missing.push_back(&entry);
    core::DatabaseInfo set;
    set.setName = entries.empty() ? std::string("Set") : entries.front().name.str();
    // A set whose name tells its form has that form; another, either.
    const core::SetForm told = core::FormOfSet(set.setName, {});
    set.form = told.from != core::FormEvidence::Assumed ? told.form
               : size % 2                               ? core::DumpForm::ByteSwapped
                                                        : core::DumpForm::BigEndian;

    const core::DumpDatabase back = core::ParseLogiqxDat(core::FixDatText(set, missing, "1"), "fixdat.dat");
    if (back.entries.size() != entries.size() || back.info.form != set.form)
        std::abort();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string name = AsRead(entries[i].name.str());
        const core::DumpStatus status = entries[i].status == core::DumpStatus::BadDump
                                            ? core::DumpStatus::BadDump
                                            : core::StatusFromName(name, core::DumpStatus::VerifiedGood);
        if (back.entries[i].name.str() != name || back.entries[i].status != status
            || back.entries[i].crc32 != entries[i].crc32)
            std::abort();
    }
    return 0;
}
