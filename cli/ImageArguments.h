#pragma once

#include "core/archive/ImageLocation.h"

#include <string>
#include <vector>

// What a FILE argument stands for. A file is itself; a zip, 7z or gzip
// archive is each image packed in it, or itself where it holds none; and
// ARCHIVE::MEMBER is the one file of that path inside the archive, so that
// a script can name one image of several. A name that leads to a file as
// it stands is always that file, "::" and all, and of several "::" the
// first whose left side is a file splits the argument.
namespace cli {

struct ImageArgument {
    std::string name; // as the output names it: the path, or "ARCHIVE » MEMBER"
    core::ImageLocation location;
};

// The location an argument names, without looking into an archive it
// names as a whole. Throws FileError where ARCHIVE::MEMBER names no file
// of the archive (NotFound) or the archive cannot be listed.
core::ImageLocation NamedLocation(const std::string& argument);

// Every image the argument stands for, in the archive's order. Throws
// FileError when the file or the archive cannot be read.
std::vector<ImageArgument> ImagesOf(const std::string& argument);

} // namespace cli
