/*
 * Reduces file times and the kernel's coarse clock to single nanosecond counts, so that a stamp
 * can be compared with the moment reading began.
 */
#include "core/files/FileStamp.h"

#include <ctime>

namespace core {

namespace {

constexpr std::int64_t Second = 1'000'000'000;

std::int64_t Nanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * Second + time.tv_nsec;
}

} // namespace

FileStamp StampOf(const struct stat& st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

std::int64_t FileClockNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return Nanoseconds(now);
}

bool StampSettled(const FileStamp& stamp, std::int64_t readStartNs)
{
    // With both times whole, a change at 10 s and a read started at 12 s is not settled (12 < 12
    // fails); one nanosecond later it is.
    const bool wholeSeconds = stamp.changedNs % Second == 0 && stamp.modifiedNs % Second == 0;
    return stamp.changedNs + (wholeSeconds ? 2 * Second : 0) < readStartNs;
}

} // namespace core
