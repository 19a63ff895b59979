#pragma once

#include "core/archive/ImageLocation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core {
class ArchiveWalk;
}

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

// The same, each image handed to use while one pass over its archive stands
// at it (see core::ArchiveWalk), so that reading every image of an archive
// reads the archive once; its location reads through that pass. A walk of
// the caller's (an archive it opened under its own lock) is the archive's;
// without one, the archive is only looked at. Throws FileError when the
// file or the archive cannot be read, after the images before the failure.
void ForEachImage(const std::string& argument, const std::function<void(const ImageArgument&)>& use);
void ForEachImage(const std::shared_ptr<core::ArchiveWalk>& walk, const std::function<void(const ImageArgument&)>& use);

} // namespace cli
