#pragma once

#include "core/files/CheckedFile.h"
#include "TempDir.h"

#include <stdexcept>
#include <string>
#include <fcntl.h>
#include <unistd.h>

// A checked file whose descriptor then leads to a device. The checked file
// layer opens no device itself, but a write loop is best seen failing on
// /dev/full (a full disk at the first byte) or running into /dev/null.
inline core::CheckedFile WritingInto(const TempDir& dir, const std::string& device)
{
    auto file = core::CheckedFile::OpenExisting(dir.Write("sink", ""));
    const int fd = ::open(device.c_str(), O_WRONLY | O_CLOEXEC);
    const bool moved = fd >= 0 && ::dup3(fd, file.Descriptor(), O_CLOEXEC) >= 0;
    if (fd >= 0)
        ::close(fd);
    if (!moved)
        throw std::runtime_error("cannot write into " + device);
    return file;
}
