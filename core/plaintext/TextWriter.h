#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace core {

class CheckedFile;

// Writes text lines to a checked file, each followed by CR LF, gathering
// them in a buffer that goes out in one write when it is full and at Flush.
// Lines still in the buffer when the writer is destroyed are not written.
class TextWriter {
public:
    static constexpr std::size_t DefaultBufferSize = std::size_t{1} << 20;

    explicit TextWriter(CheckedFile& file, std::size_t bufferSize = DefaultBufferSize);

    void WriteLine(std::string_view line);
    void Flush();

private:
    void Put(std::string_view bytes);

    CheckedFile& file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

} // namespace core
