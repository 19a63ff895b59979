/*
 * Put copies bytes in behind those still pending and calls Flush first when they do not fit, so
 * the file receives everything in the order given.
 */
#include "core/plaintext/TextWriter.h"

#include "core/files/CheckedFile.h"

#include <cstring>

namespace core {

TextWriter::TextWriter(CheckedFile& file, std::size_t bufferSize)
    : file_(file), buffer_(bufferSize < 2 ? 2 : bufferSize)
{
}

void TextWriter::WriteLine(std::string_view line)
{
    Put(line);
    Put(std::string_view("\r\n", 2));
}

void TextWriter::Put(std::string_view bytes)
{
    if (bytes.size() > buffer_.size() - used_) {
        Flush();
        // Bytes larger than the whole buffer bypass it, which keeps the order only because Flush
        // has just emptied it.
        if (bytes.size() > buffer_.size()) {
            file_.WriteExact(bytes.data(), bytes.size());
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void TextWriter::Flush()
{
    if (used_ == 0)
        return;
    const std::size_t count = used_;
    used_ = 0; // a failing write leaves nothing to write again
    file_.WriteExact(buffer_.data(), count);
}

} // namespace core
