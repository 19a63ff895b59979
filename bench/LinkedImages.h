#pragma once

#include "core/image/ByteOrder.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/FileBytes.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

// Many names of 16 MiB images that the page cache of a shared machine still
// holds: hard links to 63 distinct images (1 GiB, a third of them in each
// byte order), each name's extension the order of the image it leads to.
// Every name is still opened, read and hashed whole; only a cache keyed by
// the file (device and inode) sees that two names are one image.
namespace bench {

constexpr std::size_t LinkedImageBytes = 16u << 20;
constexpr int DistinctImages = 63; // 21 in each order

[[noreturn]] inline void Die(const char* program, const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", program, why.c_str());
    std::exit(1);
}

// A bootable 6102 image whose every byte past the boot code differs from
// the other images'.
inline testbytes::Bytes DistinctImage(int number)
{
    testbytes::Bytes image = testbytes::Bootable6102Image("CARTWERK BENCH      ", "NCWE");
    const std::size_t start = image.size();
    image.resize(LinkedImageBytes);
    std::uint32_t x = 2654435761u * static_cast<std::uint32_t>(number + 1);
    for (std::size_t i = start; i < image.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        image[i] = static_cast<unsigned char>(x);
    }
    return image;
}

// "n0.z64", "n1.v64", "n2.n64", ...
inline std::vector<std::string> LinkNames(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "n%d.%s", i, i % 3 == 0 ? "z64" : i % 3 == 1 ? "v64" : "n64");
        names.emplace_back(name);
    }
    return names;
}

// Writes the distinct images into directory (as d0, d1, ...) and returns
// their paths.
inline std::vector<std::string> WriteDistinctImages(const std::string& directory)
{
    std::vector<std::string> distinct;
    const core::ByteOrder orders[] = {core::ByteOrder::BigEndian, core::ByteOrder::ByteSwapped,
                                      core::ByteOrder::LittleEndian};
    for (int i = 0; i < DistinctImages; ++i) {
        distinct.push_back(directory + "/d" + std::to_string(i));
        testkit::WriteFile(distinct.back(), testbytes::InOrder(DistinctImage(i), orders[i % 3]));
    }
    return distinct;
}

// Makes each name in directory a link to the distinct image stored in the
// order its extension says.
inline void LinkNamesTo(const char* program, const std::vector<std::string>& distinct, const std::string& directory,
                        const std::vector<std::string>& names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t image = (i % 3) + 3 * ((i / 3) % (DistinctImages / 3));
        if (::link(distinct[image].c_str(), (directory + "/" + names[i]).c_str()) != 0)
            Die(program, "cannot link " + names[i]);
    }
}

} // namespace bench
