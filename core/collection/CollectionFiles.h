#pragma once

#include "core/files/FileError.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace core {

// A folder of a library, with or without every directory below it.
struct CollectionFolder {
    std::string path;
    bool subdirectories = false;
    bool operator==(const CollectionFolder&) const = default;
};

// A directory whose files a collection could not list, and why.
struct SkippedFolder {
    std::string name; // below its folder, as the rows' names are; empty for the folder itself
    FileCause cause = FileCause::Other;
    int systemCode = 0;
    std::size_t folder = 0; // which folder of the library it lies in
    bool operator==(const SkippedFolder&) const = default;
};

struct CollectionFiles {
    std::vector<std::string> names;
    std::vector<std::size_t> folders;   // for each name, the folder of the library it lies in
    std::vector<SkippedFolder> skipped; // in the order they were come to
};

// The files a collection lists: the ordinary files of the directory, as the
// main window's file list shows them (see ListOrdinaryFiles), so that every
// row leads to an entry there; with subdirectories, after them those of
// each sub-directory, depth first, in the order the list shows them. A
// directory reached twice (a link back up, or two links to one place) is
// listed once, so a link cycle ends. Each name is relative to directory,
// its parts joined by '/', in the bytes the file system stores. A directory
// that cannot be read adds no names and is named among the skipped, with
// its cause, and nothing below it is come to; cancelled is asked between
// directories.
CollectionFiles ListCollectionFiles(const std::string& directory, bool subdirectories,
                                    const std::function<bool()>& cancelled = {});

// The files of every folder of a library, one folder after the other, each
// as above and named below its own folder. A directory that several folders
// reach is listed under the first that reaches it: its files once, and the
// directories below it once, where any of them asks for those.
CollectionFiles ListCollectionFiles(const std::vector<CollectionFolder>& folders,
                                    const std::function<bool()>& cancelled = {});

} // namespace core
