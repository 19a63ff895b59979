/*
 * Works out which entries of one database a collection holds, and in what form.
 * CompareWithDatabase asks MatchesOf for each row's matches, notes the row under each matched
 * entry with a rank, then sorts by rank and counts. The result shares ownership of the index
 * because its entries point into it.
 */
#include "core/collection/HaveMiss.h"

#include <algorithm>

namespace core {

namespace {

// Whether the database's form is a set a collector keeps files in: a DAT
// that names it. An ini's emulator reads every order.
bool FormMakesASet(const DatabaseInfo& database)
{
    return database.kind == DatabaseKind::LogiqxDat
           && (database.formFrom == FormEvidence::HeaderName || database.formFrom == FormEvidence::HeaderDescription);
}

// Whatever is not BigEndian comes back as ByteSwapped, so it is asked only where FormMakesASet
// holds.
ByteOrder OrderOfForm(DumpForm form)
{
    return form == DumpForm::BigEndian ? ByteOrder::BigEndian : ByteOrder::ByteSwapped;
}

// What the row matches, by its hashes or, before them, its zip's CRC-32.
std::vector<DumpMatch> MatchesOf(const DumpIndex& index, const CollectionRow& row)
{
    if (row.failure || !row.facts || !IsDumpImage(*row.facts))
        return {};
    if (row.hashes)
        return index.Match(*row.hashes);
    // A zip's CRC-32 is over the image as stored, so it says something only once the order tells
    // which form that is; with another order the row matches nothing until it is hashed.
    const ArchiveMember* member = row.packed ? &row.packed->member : nullptr;
    if (!member || !member->statedCrc || !member->size)
        return {};
    switch (row.facts->order) {
    case ByteOrder::BigEndian: return index.MatchStatedCrc(*member->size, *member->statedCrc, DumpForm::BigEndian);
    case ByteOrder::ByteSwapped: return index.MatchStatedCrc(*member->size, *member->statedCrc, DumpForm::ByteSwapped);
    default: break;
    }
    return {};
}

} // namespace

std::vector<const DumpEntry*> HaveMiss::Missing() const
{
    // The pointers lead into the index and hold as long as it does.
    std::vector<const DumpEntry*> missing;
    for (const EntryHolding& holding : entries) {
        if (!holding.Present())
            missing.push_back(holding.entry);
    }
    return missing;
}

HaveMiss CompareWithDatabase(std::shared_ptr<const DumpIndex> index, std::size_t database,
                             const std::vector<CollectionRow>& rows)
{
    HaveMiss compared;
    compared.database = database;
    const std::vector<DumpEntry>& entries = index->Entries(database);
    // Must stay a reference: matches are told apart below by the address of their database.
    const DatabaseInfo& info = index->Database(database);
    const bool ordered = FormMakesASet(info);
    compared.entries.resize(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e) {
        compared.entries[e].entry = &entries[e];
        // Where order does not matter this starts as true, even for an entry without rows; Present
        // tells those apart.
        compared.entries[e].inOrder = !ordered;
    }
    // How good a holder each row is of the entries it holds: the best first.
    std::vector<std::vector<std::pair<int, std::size_t>>> holders(entries.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const CollectionRow& row = rows[r];
        for (const DumpMatch& match : MatchesOf(*index, row)) {
            // The index answers for all its databases. This test also makes the subtraction below
            // valid, as both pointers are then in the same array.
            if (match.database != &info)
                continue;
            const auto e = static_cast<std::size_t>(match.entry - entries.data());
            const bool inOrder = !ordered || row.facts->order == OrderOfForm(info.form);
            const bool confirmed = row.hashes.has_value();
            EntryHolding& holding = compared.entries[e];
            // Both flags add up over the rows, so one row may give the order and another the
            // confirmation.
            holding.inOrder |= inOrder;
            holding.confirmed |= confirmed;
            // The rank is 0 for the right order and own hashes, 1 for the right order by the zip's
            // CRC-32, 2 for another order with own hashes, 3 for neither: order outweighs
            // confirmation.
            holders[e].emplace_back((inOrder ? 0 : 2) + (confirmed ? 0 : 1), r);
        }
    }
    for (std::size_t e = 0; e < entries.size(); ++e) {
        // Stable, so that rows of equal rank stay in the collection's order.
        std::stable_sort(holders[e].begin(), holders[e].end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        EntryHolding& holding = compared.entries[e];
        for (const auto& [rank, r] : holders[e]) {
            // A row that matched the same entry twice is listed once, at its better rank.
            if (std::find(holding.rows.begin(), holding.rows.end(), r) == holding.rows.end())
                holding.rows.push_back(r);
        }
        if (!holding.Present())
            continue;
        ++compared.present;
        compared.badDumps += entries[e].status == DumpStatus::BadDump;
        compared.wrongOrderOnly += !holding.inOrder;
    }
    // Moved last, since entries and info refer into it; the index itself stays where it is, so the
    // pointers hold.
    compared.index = std::move(index);
    return compared;
}

} // namespace core
