#pragma once

#include "core/hashes/HashCache.h"

#include <QString>

// What is said of the hash cache, in the window's status line and on the
// command's standard error alike.
namespace texts {

// Why the cache's file is not used, once per program that opened it so:
// "The hash cache is not used: PLACE belongs to another user; hashes are
// kept in memory for this run." Empty for a cache that is the user's own.
QString CacheNotUsed(const core::HashCache& cache);

} // namespace texts
