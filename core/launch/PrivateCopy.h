#pragma once

#include "core/archive/ImageLocation.h"

#include <string>

namespace core {

// A copy of an image packed inside an archive, for a program that opens
// only files of their own (an emulator): in a new folder below root (the
// temporary directory) that only the user may enter (0700), as a file only
// the user may read (0600), named as an output of the member would be.
// Written whole or not at all: a failure (a full disk, damage in the
// archive) takes the file and its folder away again and throws the
// FileError under the copy's name. Its path.
std::string MakePrivateCopy(const ImageLocation& image, const std::string& root);

// Takes the copy and its folder away; never throws.
void RemovePrivateCopy(const std::string& copy);

} // namespace core
