#include "core/collection/CollectionRow.h"

#include "core/collection/KnownHashes.h"
#include "core/files/FileError.h"

#include <exception>

namespace core {

bool IsDumpImage(const CartridgeFacts& facts)
{
    return !facts.archive && facts.orderFrom != OrderFrom::PairReading;
}

void ReadRowHeader(CollectionRow& row, const std::string& path, CartridgeImage& image)
{
    try {
        ReadCartridgeImage(path, image);
        row.facts = DescribeCartridge(image);
        row.stage = IsDumpImage(*row.facts) ? RowStage::HeaderRead : RowStage::Done;
    } catch (const std::exception&) {
        row.failure = std::current_exception();
        row.stage = RowStage::Done;
    }
}

void HashRow(CollectionRow& row, const std::string& path, HashCache* cache, const DumpIndex* index,
             const std::function<bool()>& cancelled)
{
    if (!row.facts || !IsDumpImage(*row.facts))
        return;
    try {
        const auto known = HashesOf(cache, path, row.facts->order, cancelled);
        if (!known)
            return;
        row.hashes = known->hashes;
        row.hashesFromCache = known->fromCache;
        row.identity = Identify(index, known->hashes);
    } catch (const std::exception&) {
        row.failure = std::current_exception();
    }
    row.stage = RowStage::Done;
}

DumpIdentity Identify(const DumpIndex* index, const DumpHashes& hashes)
{
    if (!index)
        return {};
    const std::vector<DumpMatch> matches = index->Match(hashes);
    if (matches.empty())
        return {};
    return {matches.front().entry->status, matches.front().entry->name};
}

} // namespace core
