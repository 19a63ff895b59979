#include "core/launch/PrivateCopy.h"

#include "core/archive/PackedImage.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace core {

namespace {

void WriteAll(int fd, const unsigned char* bytes, std::size_t count, const std::string& name)
{
    while (count > 0) {
        const ssize_t put = ::write(fd, bytes, count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            ThrowSystemError(put < 0 ? errno : ENOSPC, name);
        bytes += put;
        count -= static_cast<std::size_t>(put);
    }
}

} // namespace

std::string MakePrivateCopy(const ImageLocation& image, const std::string& root)
{
    std::string folder = JoinDirectoryAndName(root, "cartwerk-XXXXXX");
    if (!::mkdtemp(folder.data())) // 0700 by its nature
        ThrowSystemError(errno, folder);
    const std::string fileName = image.member && !image.member->fileName.empty() ? image.member->fileName : "image.z64";
    const std::string copy = JoinDirectoryAndName(folder, fileName);
    try {
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            ThrowSystemError(errno, copy);
        try {
            const std::unique_ptr<ByteSource> source = OpenMemberToLook(image);
            std::vector<unsigned char> buffer(1u << 20);
            while (const std::size_t got = source->Read(buffer.data(), buffer.size()))
                WriteAll(fd, buffer.data(), got, copy);
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (::close(fd) != 0)
            ThrowSystemError(errno, copy);
    } catch (...) {
        RemovePrivateCopy(copy);
        throw;
    }
    return copy;
}

void RemovePrivateCopy(const std::string& copy)
{
    ::unlink(copy.c_str());
    ::rmdir(DirectoryPart(copy).c_str());
}

} // namespace core
