#pragma once

#include "core/archive/ArchiveFrame.h"
#include "core/archive/ArchiveHandle.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace core {

// The data of the entry a pass stands at, held to the bounds as it is
// unpacked: never more than the archive said, never past MaxMemberBytes,
// never past MaxPackingRatio over the pass so far, and, at its end, exactly what it said and matching its
// sums. Every bound is checked on a block before any byte of it is handed
// out, so a refused file gives out nothing it should not have; once one
// failed, every later read fails the same way, so that no later block can
// pass for the one refused.
class MemberStream {
public:
    struct Expected {
        std::optional<std::uint64_t> size;  // what the archive says it unpacks to
        std::optional<GzipTrailer> trailer; // a gzip file's own sum and length
    };

    // name is what failures carry (MemberName).
    MemberStream(ArchiveHandle& pass, std::string name, Expected expected);

    // Reads up to count bytes; fewer only at the end, once the end is checked.
    std::size_t Read(void* buffer, std::size_t count);
    // Unpacks the rest under the same bounds and keeps none of it: the way
    // past a file of a solid archive, whose bytes the next ones follow from.
    void Drain();

private:
    bool Fetch();
    bool FetchChecked();
    void CheckEnd() const;

    ArchiveHandle& pass_;
    std::string name_;
    Expected expected_;
    std::uint64_t unpacked_ = 0;
    std::uint32_t crc_ = 0;
    ArchiveHandle::Block block_;
    std::size_t handedOut_ = 0; // of block_
    bool ended_ = false;
    std::exception_ptr failure_;
};

} // namespace core
