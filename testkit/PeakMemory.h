#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

// What a piece of work adds to the process's peak resident memory, as the
// kernel counts it: the peak is set back to what is resident now
// (/proc/self/clear_refs), the work runs, and its cost is the new peak less
// what was resident before. Nothing where the kernel cannot set the peak
// back (before Linux 4.0, or without /proc).
namespace testkit {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
inline std::optional<std::uint64_t> StatusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        std::uint64_t kib = 0;
        if (name == field + ":" && status >> kib)
            return kib * 1024;
        status.ignore(1 << 12, '\n');
    }
    return std::nullopt;
}

template <typename Work>
std::optional<std::uint64_t> PeakGrowthBytes(Work work)
{
    {
        std::ofstream reset("/proc/self/clear_refs");
        if (!(reset << "5" << std::flush))
            return std::nullopt;
    }
    const auto before = StatusBytes("VmRSS");
    const auto resetPeak = StatusBytes("VmHWM");
    if (!before || !resetPeak || *resetPeak > *before + (std::uint64_t{1} << 20))
        return std::nullopt; // the peak was not set back
    work();
    const auto peak = StatusBytes("VmHWM");
    if (!peak)
        return std::nullopt;
    return *peak > *before ? *peak - *before : 0;
}

} // namespace testkit
