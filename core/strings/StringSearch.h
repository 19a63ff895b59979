#pragma once

#include <functional>

namespace core {

class CheckedFile;
class StringScanner;

// Streams an image through the block buffers and scans it: each block is
// read into InBlock, copied to OutBlock (with the two bytes of every pair
// exchanged when flip is set) and fed to the scanner; the loop ends at the
// first block shorter than BlockSize, and the scanner is then finished, so
// that a run reaching the end of the file is reported too. afterBlock, when
// given, runs after every block.
void ScanImage(CheckedFile& image, bool flip, StringScanner& scanner,
               const std::function<void()>& afterBlock = {});

} // namespace core
