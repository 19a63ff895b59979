#pragma once

#include "core/archive/EntryPass.h"
#include "core/files/FileError.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace core {

// The data of the entry a pass stands at, held to the bounds as it is
// unpacked: never more than the archive said, never past MaxMemberBytes,
// never past MaxPackingRatio over its stream so far (see
// EntryPass::RatioConsumed), never past the pass's bound, and, at its
// end, exactly what it said. Every bound is checked on a block before any
// byte of it is handed out, so a refused file gives out nothing it should
// not have; once one failed, every later read fails the same way, so that
// no later block can pass for the one refused.
class MemberStream {
public:
    // name is what failures carry (MemberName); size what the archive says
    // the file unpacks to, crc its bytes' CRC-32 where no one else checks it.
    MemberStream(EntryPass& pass, std::string name, std::optional<std::uint64_t> size,
                 std::optional<std::uint32_t> crc = std::nullopt);

    // Reads up to count bytes; fewer only at the end, once the end is checked.
    std::size_t Read(void* buffer, std::size_t count);
    // Unpacks the rest under the same bounds and keeps none of it: the way
    // past a file of a solid archive, whose bytes the next ones follow from.
    void Drain();
    // Whether a read failed, and with what.
    [[nodiscard]] bool Failed() const noexcept { return failure_ != nullptr; }
    [[nodiscard]] std::optional<FileError> Failure() const;
    // How many bytes were handed out or drained.
    std::uint64_t Unpacked() const noexcept { return unpacked_ - (block_.size - handedOut_); }

private:
    [[nodiscard]] bool Fetch();
    [[nodiscard]] bool FetchChecked();

    EntryPass& pass_;
    std::string name_;
    std::optional<std::uint64_t> size_;
    std::optional<std::uint32_t> crc_;
    std::uint32_t sum_ = 0;
    std::uint64_t unpacked_ = 0; // the blocks fetched
    EntryPass::Block block_;
    std::size_t handedOut_ = 0; // of block_
    bool ended_ = false;
    std::exception_ptr failure_;
};

} // namespace core
