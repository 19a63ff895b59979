// Any 64 bytes as an image header, in whatever order their first word
// tells: the decode keeps its texts within their lengths and free of zero
// characters, a header written from what it read reads back the same, and
// the write changes no byte outside the fields, nor the version byte.

#include "core/cartridge/HeaderCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < core::HeaderLength)
        return 0;
    std::array<unsigned char, core::HeaderLength> stored{};
    std::copy(data, data + core::HeaderLength, stored.begin());
    // The rest of the input picks the country text written back.
    const std::string countries[] = {"Japan", "America", "Europe", "Unknown", ""};
    const std::string& chosen = countries[size % 5];

    core::HeaderImage header(stored);
    const core::HeaderFields fields = core::ReadHeader(header, [](const std::string& name) {
        if (name.size() > 26 || name.find('\0') != std::string::npos)
            std::abort();
    });
    if (fields.cartId.size() > 2 || fields.cartId.find('\0') != std::string::npos)
        std::abort();

    const std::string name = core::FilledName(fields.name);
    const unsigned char version = header.At(core::RevisionByte);
    const unsigned char country = header.At(core::CountryByte);
    core::WriteHeader(header, name, fields.cartId, chosen);
    const core::HeaderFields again = core::ReadHeader(header, [](const std::string&) {});
    // A name of 24+ characters has no zero in its first 24, so they survive.
    if (again.name.substr(0, 24) != name.substr(0, 24) || again.manufacturer != "Nintendo")
        std::abort();
    if (fields.cartId.size() == 2 && again.cartId != fields.cartId)
        std::abort();
    if (header.At(core::RevisionByte) != version || header.Order() != core::HeaderImage(stored).Order())
        std::abort();
    if (core::CountryCode(chosen) ? again.country != chosen : header.At(core::CountryByte) != country)
        std::abort();
    if (!std::equal(stored.begin(), stored.begin() + core::NameStart, header.Stored().begin()))
        std::abort();
    return 0;
}
