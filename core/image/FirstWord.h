#pragma once

#include "core/image/ByteOrder.h"

namespace core {

class CheckedFile;

// The byte order that an open file's first word tells, read at offset 0
// without moving the file's position; Unknown for any other first word and
// for a file shorter than a word.
ByteOrder FirstWordOrder(const CheckedFile& file);

} // namespace core
