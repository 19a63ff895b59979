#pragma once

#include <functional>
#include <string>
#include <vector>

namespace core {

// The files a collection lists: the ordinary files of the directory, as the
// main window's file list shows them (see ListOrdinaryFiles), so that every
// row leads to an entry there; with subdirectories, after them those of
// each sub-directory, depth first, in the order the list shows them. A
// directory reached twice (a link back up, or two links to one place) is
// listed once, so a link cycle ends. Each name is relative to directory,
// its parts joined by '/', in the bytes the file system stores. A directory
// that cannot be read adds none; cancelled is asked between directories.
std::vector<std::string> ListCollectionFiles(const std::string& directory, bool subdirectories,
                                             const std::function<bool()>& cancelled = {});

} // namespace core
