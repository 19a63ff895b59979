#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace core {

// The list has no room for another line.
class ListFullError : public std::runtime_error {
public:
    ListFullError(std::size_t maxLines, std::size_t maxChars);

    // The room the list had.
    std::size_t maxLines() const noexcept { return maxLines_; }
    std::size_t maxChars() const noexcept { return maxChars_; }

private:
    std::size_t maxLines_;
    std::size_t maxChars_;
};

// The Strings list: every line's characters one after the other in one
// buffer, and where each line ends. A line costs its length plus four bytes,
// so a million search lines take a few tens of megabytes.
class LineStore {
public:
    // The default room: 64 Mi lines and 2 GiB of text. At both limits the
    // store holds under 2.3 GiB, and under 3.5 GiB for the moment its buffer
    // grows; and 64 Mi rows of 13 pixels still fit a list's 32-bit scroll
    // range. The largest image (16 MiB) gives at most 16 Mi lines even with
    // every run reported, so only searches of bigger files at tiny minimum
    // lengths meet the limit.
    static constexpr std::size_t DefaultMaxLines = std::size_t{64} << 20;
    static constexpr std::size_t DefaultMaxChars = std::size_t{2} << 30;

    // Lowers (or restores) the room; lines already held stay.
    void SetLimits(std::size_t maxLines, std::size_t maxChars);
    std::size_t MaxLines() const noexcept { return maxLines_; }
    std::size_t MaxChars() const noexcept { return maxChars_; }

    // Empties the store. Up to KeptBytes of its memory stay for the next
    // lines; the rest goes back.
    static constexpr std::size_t KeptBytes = std::size_t{64} << 20;
    void Clear();
    // Appends a line at the end, or throws ListFullError and changes nothing.
    // (Here, so that a search's line costs no call.)
    void Append(std::string_view line)
    {
        if (ends_.size() >= maxLines_ || line.size() > maxChars_ - chars_.size())
            Full();
        ends_.push_back(static_cast<std::uint32_t>(chars_.size() + line.size()));
        try {
            chars_.insert(chars_.end(), line.begin(), line.end());
        } catch (...) {
            ends_.pop_back(); // out of memory: the store stays as it was
            throw;
        }
    }

    std::size_t Count() const noexcept { return ends_.size(); }
    std::string_view Line(std::size_t index) const noexcept
    {
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(chars_.data() + begin, ends_[index] - begin);
    }
    std::size_t CharCount() const noexcept { return chars_.size(); }
    // The memory the store holds now, reserve included.
    std::size_t CapacityBytes() const noexcept { return chars_.capacity() + ends_.capacity() * sizeof(std::uint32_t); }

private:
    [[noreturn]] void Full() const;

    std::vector<char> chars_;
    std::vector<std::uint32_t> ends_; // 2 GiB of text fits 32-bit offsets
    std::size_t maxLines_ = DefaultMaxLines;
    std::size_t maxChars_ = DefaultMaxChars;
};

} // namespace core
