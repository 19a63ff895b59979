/*
 * Limits, emptying and the refusal that Append raises through Full.
 */
#include "core/strings/LineStore.h"

#include <algorithm>
#include <string>

namespace core {

ListFullError::ListFullError(std::size_t maxLines, std::size_t maxChars)
    : std::runtime_error("list full at " + std::to_string(maxLines) + " lines, " + std::to_string(maxChars)
                         + " characters"),
      maxLines_(maxLines), maxChars_(maxChars)
{
}

void LineStore::SetLimits(std::size_t maxLines, std::size_t maxChars)
{
    // The defaults are also ceilings, which keeps the end offsets within 32 bits.
    maxLines_ = std::min(maxLines, DefaultMaxLines);
    maxChars_ = std::min(maxChars, DefaultMaxChars);
}

void LineStore::Clear()
{
    chars_.clear();
    ends_.clear();
    if (CapacityBytes() > KeptBytes) {
        // clear() keeps the capacity; swapping with an empty temporary gives the memory back.
        std::vector<char>().swap(chars_);
        std::vector<std::uint32_t>().swap(ends_);
    }
}

void LineStore::Full() const { throw ListFullError(maxLines_, maxChars_); }

} // namespace core
