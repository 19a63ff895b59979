/*
 * Holds the limits and the emptying of the line list, and the error thrown when it is full.
 */
#include "core/strings/LineStore.h"

#include <algorithm>
#include <string>

namespace core {

ListFullError::ListFullError(std::size_t maxLines, std::size_t maxChars)
    : std::runtime_error("The list is full: the Strings window holds at most " + std::to_string(maxLines)
                         + " lines and " + std::to_string(maxChars) + " characters. The search stopped.")
{
}

void LineStore::SetLimits(std::size_t maxLines, std::size_t maxChars)
{
    maxLines_ = std::min(maxLines, DefaultMaxLines);
    // Never above the default, since ends_ keeps 32-bit offsets into the text.
    maxChars_ = std::min(maxChars, DefaultMaxChars);
}

void LineStore::Clear()
{
    chars_.clear();
    ends_.clear();
    if (CapacityBytes() > KeptBytes) {
        // clear() keeps the capacity; swapping with an empty temporary releases it.
        std::vector<char>().swap(chars_);
        std::vector<std::uint32_t>().swap(ends_);
    }
}

void LineStore::Full() const
{
    throw ListFullError(maxLines_, maxChars_);
}

} // namespace core
