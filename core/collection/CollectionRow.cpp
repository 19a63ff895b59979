#include "core/collection/CollectionRow.h"

#include "core/files/FileError.h"
#include "core/hashes/KnownHashes.h"

#include <exception>

namespace core {

namespace {

std::string Reason(const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const FileError*>(&failure))
        return DescribeCause(error->cause(), error->systemCode());
    return failure.what();
}

} // namespace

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
    } catch (const std::exception& failure) {
        row.failure = Reason(failure);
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
    } catch (const std::exception& failure) {
        row.failure = Reason(failure);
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
