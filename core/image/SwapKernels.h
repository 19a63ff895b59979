#pragma once

#include <cstddef>
#include <vector>

namespace core {

// The wide part of SwapPairs. A kernel exchanges the bytes of the pairs at
// the start of InBlock into OutBlock in steps of its own width, as far as whole
// steps fit into n bytes, and returns how many bytes it did (even, at most n).
// SwapPairs finishes the rest pair by pair.
struct SwapKernel {
    const char* name;
    std::size_t (*head)(std::size_t n);
};

// The kernels this build has and this processor can run, fastest first. The
// last is the portable one, which every build has.
const std::vector<SwapKernel>& UsableSwapKernels();

// SwapPairs through the given kernel, so that each one can be checked and
// timed on its own.
void SwapPairsWith(const SwapKernel& kernel, std::size_t n);

} // namespace core
