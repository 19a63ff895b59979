#pragma once

#include <cstring>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

// Which entries of a directory were opened since the watch began, and which
// were opened for writing (seen when they close). Opens of a path handle
// (O_PATH), which reach no driver, are not seen; every other open is.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& directory) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            ::inotify_add_watch(fd_, directory.c_str(), IN_OPEN | IN_CLOSE_WRITE);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    ~OpenWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    bool Works() const { return fd_ >= 0; }
    const std::set<std::string>& Opened() { return Read(), opened_; }
    const std::set<std::string>& Written() { return Read(), written_; }

private:
    void Read()
    {
        alignas(inotify_event) char buffer[16384];
        ssize_t got;
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                const std::string name = event->len > 0 ? event->name : "";
                if (event->mask & IN_OPEN)
                    opened_.insert(name);
                if (event->mask & IN_CLOSE_WRITE)
                    written_.insert(name);
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

    int fd_;
    std::set<std::string> opened_;
    std::set<std::string> written_;
};
