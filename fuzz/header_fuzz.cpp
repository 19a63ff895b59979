// Any bytes as an image header: the decode never fails but for a short
// file, keeps its texts within their lengths and free of zero characters,
// and a header written from what it read reads back the same.

#include "core/CheckedFile.h"
#include "core/HeaderCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

int MemoryFile(const std::uint8_t* data, std::size_t size)
{
    const int fd = ::memfd_create("header", 0);
    if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size))
        std::abort();
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = MemoryFile(data, size);
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    try {
        auto file = core::CheckedFile::OpenExisting(path);
        const core::HeaderFields fields = core::ReadHeader(file, [](const std::string& name) {
            if (name.size() > 26 || name.find('\0') != std::string::npos)
                std::abort();
        });
        if (size < 0x40)
            std::abort(); // a short header must fail with ShortRead
        if (fields.cartId.size() > 2 || fields.cartId.find('\0') != std::string::npos)
            std::abort();

        const std::string name = core::FilledName(fields.name);
        const std::string country(fields.country);
        file.Seek(core::HeaderStart);
        core::WriteHeader(file, name, fields.cartId, country);
        const core::HeaderFields again = core::ReadHeader(file, [](const std::string&) {});
        // A name of 24+ characters has no zero in its first 24, so they survive.
        if (again.name.substr(0, 24) != name.substr(0, 24) || again.manufacturer != "Nintendo")
            std::abort();
        if (core::CountryCode(country) && again.country != country)
            std::abort();
        if (fields.cartId.size() == 2 && again.cartId != fields.cartId)
            std::abort();
        file.Close();
    } catch (const core::FileError& error) {
        if (error.cause() != core::FileCause::ShortRead || size >= 0x40)
            std::abort();
    }
    ::close(fd);
    return 0;
}
