#pragma once

#include <span>
#include <string>
#include <vector>

namespace core {

// A UPS patch that makes target from source: every run of changed bytes as
// its XOR with the source, after a count of bytes kept.
std::vector<unsigned char> MakeUpsPatch(std::span<const unsigned char> source, std::span<const unsigned char> target);

// An IPS patch that makes target from source: a record for every run of
// changed bytes (an RLE record for a long run of one byte), never at the
// offset that reads "EOF", records that make a longer target, and the
// length to cut to for a shorter one. Both images must lie below 16 MiB, as
// far as IPS offsets reach (IpsTooLarge, naming name, otherwise).
std::vector<unsigned char> MakeIpsPatch(std::span<const unsigned char> source, std::span<const unsigned char> target,
                                        const std::string& name);

} // namespace core
