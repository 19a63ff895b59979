// Any bytes as a table file: the reader reads them or refuses them with a
// TextError naming the file, in time and memory that grow with the input,
// and a table it reads keeps its rules: its codes are 1 to 16 bytes, each
// code matches its own entry, and written out and read again it is the
// same table.

#include "core/text/TextError.h"
#include "core/text/TextTable.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const core::TextTable table = core::ParseTable(bytes, "fuzz.tbl");
        if (table.Empty() || table.Entries().size() > core::TextTable::MaxEntries)
            std::abort();
        for (const core::TableEntry& entry : table.Entries()) {
            if (entry.code.empty() || entry.code.size() > core::TextTable::MaxCodeBytes
                || entry.text.size() > core::TextTable::MaxTextBytes)
                std::abort();
            const auto* code = reinterpret_cast<const unsigned char*>(entry.code.data());
            const core::TableEntry* match = table.Match(code, entry.code.size());
            if (!match || match->code != entry.code)
                std::abort();
        }
        const core::TextTable again = core::ParseTable(core::TableFileText(table), "again.tbl");
        if (again.Entries().size() != table.Entries().size())
            std::abort();
        for (std::size_t i = 0; i < table.Entries().size(); ++i) {
            const core::TableEntry& a = table.Entries()[i];
            const core::TableEntry& b = again.Entries()[i];
            if (a.code != b.code || a.kind != b.kind || a.text != b.text)
                std::abort();
        }
    } catch (const core::TextError& error) {
        if (error.fileName() != "fuzz.tbl")
            std::abort();
    }
    return 0;
}
