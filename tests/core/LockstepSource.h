#pragma once

#include "core/files/ByteSource.h"

#include <algorithm>
#include <barrier>
#include <cstring>
#include <string>

// Bytes read in lock step with another source on a second thread: a read
// returns only once the other source has read its block too. Two streaming
// calls that shared their blocks would so each go on with the bytes that
// were read last, whoever read them.
class LockstepSource final : public core::ByteSource {
public:
    LockstepSource(std::string bytes, std::barrier<>& step) : bytes_(std::move(bytes)), step_(step) {}

    std::size_t Read(void* buffer, std::size_t count) override
    {
        const std::size_t n = std::min(count, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        step_.arrive_and_wait();
        return n;
    }
    std::optional<std::uint64_t> Size() const override { return bytes_.size(); }
    const std::string& Name() const override { return name_; }

private:
    std::string bytes_;
    std::barrier<>& step_;
    std::size_t at_ = 0;
    std::string name_ = "lockstep";
};
