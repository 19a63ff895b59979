#pragma once

#include "testkit/ProgramRun.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A mount for one test case, taken away again when the case ends. Mounting
// needs root; where it cannot be done, whyNot says why, for the skip. Free of
// Qt, so that the core's tests mount as the fault suite does.
class ScopedMount {
public:
    // A tmpfs of the given size, to fill a file system for real; its root
    // with the mode given (by default tmpfs's own, which anyone may write to
    // as to /tmp).
    static std::unique_ptr<ScopedMount> Tmpfs(const std::string& where, std::uint64_t bytes, std::string& whyNot,
                                              const char* mode = "1777")
    {
        std::filesystem::create_directories(where);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=" + mode;
        return Make(
            where, [&] { return ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()); }, whyNot);
    }

    // The directory from, seen read-only at where, as a medium that cannot be
    // written whoever asks.
    static std::unique_ptr<ScopedMount> ReadOnlyBind(const std::string& from, const std::string& where,
                                                     std::string& whyNot)
    {
        std::filesystem::create_directories(where);
        return Make(
            where,
            [&] {
                if (::mount(from.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) != 0)
                    return -1;
                if (::mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
                    const int error = errno;
                    ::umount2(where.c_str(), MNT_DETACH);
                    errno = error;
                    return -1;
                }
                return 0;
            },
            whyNot);
    }

    // An ext4 file system of the given size, made in the image file and
    // mounted through a loop device: a full disk of the kind most users have.
    static std::unique_ptr<ScopedMount> Ext4Image(const std::string& image, const std::string& where,
                                                  std::uint64_t bytes, std::string& whyNot)
    {
        std::filesystem::create_directories(where);
        return Make(
            where,
            [&] {
                const int fd = ::open(image.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
                const bool sized = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
                if (fd >= 0)
                    ::close(fd);
                if (!sized)
                    return -1;
                errno = ENODEV; // what a missing mkfs.ext4 or loop device amounts to
                return testkit::RunProgram({"mkfs.ext4", "-q", "-F", image}).status == 0
                               && testkit::RunProgram({"mount", "-o", "loop", image, where}).status == 0
                           ? 0
                           : -1;
            },
            whyNot);
    }

    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ~ScopedMount() { ::umount2(where_.c_str(), MNT_DETACH); }

private:
    explicit ScopedMount(std::string where) : where_(std::move(where)) {}

    template <typename Mount>
    static std::unique_ptr<ScopedMount> Make(const std::string& where, Mount mount, std::string& whyNot)
    {
        if (::geteuid() != 0) {
            whyNot = "needs root to mount (CI runs as root)";
            return nullptr;
        }
        if (mount() != 0) {
            whyNot = std::string("mount failed: ") + std::strerror(errno);
            return nullptr;
        }
        return std::unique_ptr<ScopedMount>(new ScopedMount(where));
    }

    std::string where_;
};
