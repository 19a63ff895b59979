#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

// A small tmpfs for one test, to fill a file system for real, or a folder
// seen read-only; taken away when the test ends. Mounting needs root; where
// it cannot be done, whyNot says why, for the skip.
class TestMount {
public:
    static std::unique_ptr<TestMount> Tmpfs(const std::string& where, std::uint64_t bytes, std::string& whyNot)
    {
        std::filesystem::create_directories(where);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        return Make(where, whyNot, [&] { return ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()); });
    }

    static std::unique_ptr<TestMount> ReadOnlyBind(const std::string& from, const std::string& where, std::string& whyNot)
    {
        std::filesystem::create_directories(where);
        return Make(where, whyNot, [&] {
            if (::mount(from.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) != 0)
                return -1;
            return ::mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
        });
    }

    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;
    ~TestMount() { ::umount2(where_.c_str(), MNT_DETACH); }

private:
    explicit TestMount(std::string where) : where_(std::move(where)) {}

    template <typename Mount>
    static std::unique_ptr<TestMount> Make(const std::string& where, std::string& whyNot, Mount mount)
    {
        if (::geteuid() != 0) {
            whyNot = "needs root to mount";
            return nullptr;
        }
        if (mount() != 0) {
            whyNot = std::string("mount failed: ") + std::strerror(errno);
            ::umount2(where.c_str(), MNT_DETACH);
            return nullptr;
        }
        return std::unique_ptr<TestMount>(new TestMount(where));
    }

    std::string where_;
};
