#pragma once

#include "core/collection/CollectionRow.h"
#include "core/database/DumpIndex.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace core {

// One entry of a database and the rows of a collection that hold it.
struct EntryHolding {
    const DumpEntry* entry = nullptr;
    // The rows whose image it is, in the rows' order but the one to name
    // first: one stored in the database's form, and one whose own hashes
    // match before one only its zip's CRC-32 names.
    std::vector<std::size_t> rows;
    // A row holds it in the database's form. Where the form makes no set
    // (an ini, whose emulator reads every order, or a DAT that names no
    // form) every row is.
    bool inOrder = false;
    // A row's own hashes match it, not only the CRC-32 its zip states.
    bool confirmed = false;
    bool Present() const { return !rows.empty(); }
};

// A collection compared with one database: every entry of it, in its
// order, with the rows that hold it, and the counts on top.
struct HaveMiss {
    std::shared_ptr<const DumpIndex> index; // keeps the entries
    std::size_t database = 0;
    std::vector<EntryHolding> entries;
    std::size_t present = 0;
    std::size_t badDumps = 0;       // of those present, the ones the database marks bad dumps
    std::size_t wrongOrderOnly = 0; // of those present, the ones held in no row of the database's form
    std::vector<const DumpEntry*> Missing() const;
};

// Compares the rows with database number database of the index. A row
// holds an entry where its hashes match it in the database's form (see
// DumpIndex::Match) or, before it is hashed, where the CRC-32 and size its
// zip states do; a row that failed, or is no image, holds none. Costs a
// lookup a row: 10,000 rows against 3,000 entries take a few milliseconds.
HaveMiss CompareWithDatabase(std::shared_ptr<const DumpIndex> index, std::size_t database,
                             const std::vector<CollectionRow>& rows);

} // namespace core
