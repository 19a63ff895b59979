#pragma once

#include "testkit/ProgramRun.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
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

inline double Most(const std::vector<double>& samples) { return *std::max_element(samples.begin(), samples.end()); }

// How a benchmark runs a program beside ours: in the directory when one is
// named, its standard output thrown away, and with quiet its standard error
// too.
inline testkit::RunOptions Discarding(const std::string& directory = {}, bool quiet = false)
{
    testkit::RunOptions options;
    options.directory = directory;
    options.out = testkit::Stream::Discarded;
    options.err = quiet ? testkit::Stream::Discarded : testkit::Stream::Inherited;
    return options;
}

// The wall time of one run of a program (the tool a figure is held
// against), its output thrown away, in milliseconds.
inline double RunMs(const std::vector<std::string>& words) { return testkit::RunProgram(words, Discarding()).ms; }

// The words with the names after them.
inline std::vector<std::string> WithNames(std::vector<std::string> words, const std::vector<std::string>& names)
{
    words.insert(words.end(), names.begin(), names.end());
    return words;
}

// The wall time of a run in the directory, which must succeed: else the
// benchmark (program) ends, saying so.
inline double SucceedingRunMs(const char* program, const std::string& directory, const std::vector<std::string>& words)
{
    const testkit::ProgramRun run = testkit::RunProgram(words, Discarding(directory));
    if (run.status != 0) {
        std::fprintf(stderr, "%s: %s ended with %d\n", program, words.front().c_str(), run.status);
        std::exit(1);
    }
    return run.ms;
}

} // namespace bench
