#pragma once

#include "core/collection/CollectionScan.h"

#include <memory>
#include <utility>
#include <vector>

// A whole scan of a library's folders, as the window starts one: every row
// once it has finished, and how far it came.
struct ScanRun {
    std::vector<core::CollectionRow> rows;
    core::CollectionScan::Progress progress;
};

inline ScanRun RunScan(std::vector<core::CollectionFolder> folders, core::HashCache* cache = nullptr,
                       std::shared_ptr<const core::DumpIndex> index = {})
{
    core::CollectionScan::Settings settings;
    settings.folders = std::move(folders);
    if (cache)
        settings.cache = [cache] { return cache; };
    settings.index = std::move(index);
    core::CollectionScan scan(std::move(settings));
    scan.Wait();
    return {scan.Rows(), scan.Changes().progress};
}
