#pragma once

#include "core/image/OrderChange.h"

#include <functional>

namespace core {

class ByteSource;
class CheckedFile;
class StringScanner;

// Streams an image through blocks of its own and scans it: each block is
// read into Blocks::in, copied to Blocks::out in the reading asked (see
// ScanReading; with Byte Flip alone the two bytes of every pair exchanged)
// and fed to the scanner; the loop ends at the
// first block shorter than BlockSize, and the scanner is then finished, so
// that a run reaching the end of the file is reported too. afterBlock, when
// given, runs after every block.
void ScanImage(ByteSource& image, OrderChange reading, StringScanner& scanner,
               const std::function<void()>& afterBlock = {});
void ScanImage(CheckedFile& image, OrderChange reading, StringScanner& scanner,
               const std::function<void()>& afterBlock = {});

} // namespace core
