#pragma once

#include "ProgramRun.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The benchmarks' clock: each run of a piece of work in milliseconds, and
// the figures taken from the runs.
namespace bench {

inline std::vector<double> SamplesMs(int runs, const std::function<void()>& work)
{
    std::vector<double> samples;
    QElapsedTimer clock;
    for (int i = 0; i < runs; ++i) {
        clock.start();
        work();
        samples.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return samples;
}

inline double Percentile(std::vector<double> samples, double share)
{
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(share * static_cast<double>(samples.size())))];
}

// The middle sample, or the mean of the two middle ones: every benchmark
// takes its median this one way.
inline double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

inline double Most(const std::vector<double>& samples)
{
    return *std::max_element(samples.begin(), samples.end());
}

// The wall time of one run of a program (the tool a figure is held
// against), its output thrown away, in milliseconds.
inline double RunMs(const std::vector<std::string>& words)
{
    return RunProgram(words).ms;
}

} // namespace bench
