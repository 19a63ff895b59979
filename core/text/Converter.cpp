#include "core/text/Converter.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <stdexcept>

namespace core {

namespace {

iconv_t Handle(void* descriptor) { return static_cast<iconv_t>(descriptor); }

} // namespace

Converter::Converter(const char* from, const char* to) : descriptor_(iconv_open(to, from))
{
    if (descriptor_ == reinterpret_cast<void*>(static_cast<std::intptr_t>(-1)))
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
}

Converter::~Converter() { iconv_close(Handle(descriptor_)); }

bool Converter::Append(std::string_view input, std::string& output)
{
    iconv(Handle(descriptor_), nullptr, nullptr, nullptr, nullptr); // a fresh start, whatever came before
    const std::size_t before = output.size();
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    // UTF-8 of any of these sets takes at most three bytes for each byte in,
    // and four for a UTF-16 surrogate pair: room for all of it, once.
    output.resize(before + 2 * input.size() + 16);
    std::size_t written = before;
    while (inLeft > 0) {
        char* out = output.data() + written;
        std::size_t outLeft = output.size() - written;
        const std::size_t done = iconv(Handle(descriptor_), &in, &inLeft, &out, &outLeft);
        written = static_cast<std::size_t>(out - output.data());
        if (done != static_cast<std::size_t>(-1))
            break;
        if (errno != E2BIG) {
            output.resize(before);
            return false;
        }
        output.resize(output.size() * 2);
    }
    // A stateful target (none of these, but so that no shift is lost) ends in its first state.
    char* out = output.data() + written;
    std::size_t outLeft = output.size() - written;
    if (iconv(Handle(descriptor_), nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        output.resize(before);
        return false;
    }
    output.resize(static_cast<std::size_t>(out - output.data()));
    return true;
}

std::optional<std::string> Converter::Convert(std::string_view input)
{
    std::string output;
    if (!Append(input, output))
        return std::nullopt;
    return output;
}

const char* IconvName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::ShiftJis: return "CP932";
    case TextEncoding::EucJp: return "EUC-JP-MS";
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf16Be: return "UTF-16BE";
    case TextEncoding::Utf16Le: return "UTF-16LE";
    case TextEncoding::Ascii:
    case TextEncoding::Table: break;
    }
    return nullptr;
}

const char* IconvAlternative(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::ShiftJis: return "SHIFT_JIS";
    case TextEncoding::EucJp: return "EUC-JP";
    default: break;
    }
    return nullptr;
}

} // namespace core
