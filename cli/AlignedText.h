#pragma once

#include <string>
#include <vector>

// A table for a terminal: each line's cells in columns as wide as their
// widest cell, two spaces apart, no space at a line's end.
namespace cli {

// The cells are made printable (see Printable) and laid out a line each,
// every line ended by LF.
std::string AlignedText(const std::vector<std::vector<std::string>>& lines);

} // namespace cli
