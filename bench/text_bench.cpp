// Times the Text Finder beside GNU strings on the same page-cached 64 MiB
// image (random bytes, as packed data and code are to any reading, with the
// texts of the fixture every 256 KiB, in every encoding): the real
// cartwerk-cli, from its start to its exit, for all encodings at once, for
// each one alone and for a relative search of an eight-letter word, and
// the core's scan of the image in memory. Runs go in turns, so that what
// else the machine does falls on all alike; the ratio is strings' median
// over ours.
//
//   build/bench/text_bench [runs]     (default 9)
//   build/bench/text_bench --write DIR (only writes DIR/game.z64 and
//                                       DIR/game.v64, to profile with)

#include "Timing.h"

#include "core/text/RelativeSearch.h"
#include "core/text/TextRuns.h"
#include "testkit/FileBytes.h"
#include "testkit/TextFixtures.h"

#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Contender {
    std::string name;
    std::function<double()> run; // one run's milliseconds
    std::vector<double> samples;
};

testtext::Bytes MakeImage()
{
    testtext::Bytes image = testtext::BigEndianImage(64u << 20, true);
    const testtext::Bytes texts = testtext::BigEndianImage(0x2100);
    for (std::size_t at = 256u << 10; at + 0x2000 < image.size(); at += 256u << 10)
        std::copy(texts.begin() + 0x1000, texts.begin() + 0x2100, image.begin() + static_cast<std::ptrdiff_t>(at));
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool writeOnly = argc > 2 && std::string(argv[1]) == "--write";
    const int runs = argc > 1 && !writeOnly ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir temporary;
    const QString dir = writeOnly ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    const testtext::Bytes image = MakeImage();
    const std::string z64 = QString(dir + QStringLiteral("/game.z64")).toStdString();
    const std::string v64 = QString(dir + QStringLiteral("/game.v64")).toStdString();
    for (const auto& [path, order] :
         {std::pair{z64, core::ByteOrder::BigEndian}, std::pair{v64, core::ByteOrder::ByteSwapped}})
        testkit::WriteFile(path, testtext::Stored(image, order));
    if (writeOnly)
        return 0;
    const std::string cli = CARTWERK_CLI;
    const auto program = [](std::vector<std::string> words) { return [words] { return bench::RunMs(words); }; };
    const auto core = [&](std::vector<core::TextEncoding> encodings) {
        return [&image, encodings] {
            core::RunSearch search;
            search.encodings = encodings;
            search.minimum = 6;
            return bench::SamplesMs(1, [&] { core::FindTextRuns(image, search); }).front();
        };
    };
    std::vector<Contender> contenders{
        {"strings -a -n 6 game.z64", program({"strings", "-a", "-n", "6", z64}), {}},
        {"text -n 6 game.z64 (all at once)", program({cli, "text", "-n", "6", z64}), {}},
        {"text -n 6 game.v64 (all at once)", program({cli, "text", "-n", "6", v64}), {}},
    };
    for (const core::TextEncoding encoding : core::CharacterSets) {
        const std::string name(core::EncodingName(encoding));
        contenders.push_back({"text --encoding " + name + " -n 6 game.z64",
                              program({cli, "text", "--encoding", name, "-n", "6", z64}),
                              {}});
    }
    contenders.push_back(
        {"find-text --relative princess game.z64", program({cli, "find-text", "--relative", "princess", z64}), {}});
    contenders.push_back(
        {"core: all at once, in memory", core({core::CharacterSets.begin(), core::CharacterSets.end()}), {}});
    for (const core::TextEncoding encoding : core::CharacterSets)
        contenders.push_back(
            {"core: " + std::string(core::EncodingName(encoding)) + ", in memory", core({encoding}), {}});
    contenders.push_back(
        {"core: relative search, in memory",
         [&image] { return bench::SamplesMs(1, [&] { core::FindRelative(image, "princess"); }).front(); },
         {}});

    for (Contender& c : contenders)
        c.run(); // page cache and first-touch warm
    for (int i = 0; i < runs; ++i) {
        for (Contender& c : contenders)
            c.samples.push_back(c.run());
    }
    const double strings = bench::Median(contenders.front().samples);
    std::printf("64 MiB image, %d runs each, in turns\n", runs);
    std::printf("%-44s %10s %10s %10s %8s\n", "", "median ms", "fastest", "slowest", "ratio");
    for (const Contender& c : contenders) {
        const double median = bench::Median(c.samples);
        std::printf("%-44s %10.1f %10.1f %10.1f %7.2fx\n", c.name.c_str(), median, bench::Percentile(c.samples, 0),
                    bench::Most(c.samples), strings / median);
    }
    return 0;
}
