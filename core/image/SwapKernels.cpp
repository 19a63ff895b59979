#include "core/image/SwapKernels.h"

#include "core/image/Blocks.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#define CARTWERK_SWAP_SSE2 1
#include <emmintrin.h>
#if defined(__GNUC__)
#define CARTWERK_SWAP_AVX2 1
#include <immintrin.h>
#endif
#elif defined(__aarch64__) || defined(_M_ARM64)
#define CARTWERK_SWAP_NEON 1
#include <arm_neon.h>
#endif

namespace core {

namespace {

#if CARTWERK_SWAP_AVX2
// One byte shuffle exchanges the sixteen pairs of 32 bytes.
__attribute__((target("avx2"))) std::size_t HeadAvx2(std::size_t n)
{
    const __m256i order = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14,
                                           1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    const auto* in = InBlock;
    auto* out = OutBlock;
    std::size_t k = 0;
    for (; k + 128 <= n; k += 128) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k + 32));
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k + 64));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k + 96));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_shuffle_epi8(a, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k + 32), _mm256_shuffle_epi8(b, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k + 64), _mm256_shuffle_epi8(c, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k + 96), _mm256_shuffle_epi8(d, order));
    }
    for (; k + 32 <= n; k += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_shuffle_epi8(a, order));
    }
    return k;
}
#endif

#if CARTWERK_SWAP_SSE2
// Every x86-64 processor has SSE2: each 16-bit lane shifted both ways and
// joined again.
__m128i SwapLanes(__m128i v)
{
    return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}

std::size_t HeadSse2(std::size_t n)
{
    const auto* in = InBlock;
    auto* out = OutBlock;
    std::size_t k = 0;
    for (; k + 64 <= n; k += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k + 48));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), SwapLanes(a));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 16), SwapLanes(b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 32), SwapLanes(c));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 48), SwapLanes(d));
    }
    for (; k + 16 <= n; k += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), SwapLanes(a));
    }
    return k;
}
#endif

#if CARTWERK_SWAP_NEON
std::size_t HeadNeon(std::size_t n)
{
    std::size_t k = 0;
    for (; k + 16 <= n; k += 16)
        vst1q_u8(OutBlock + k, vrev16q_u8(vld1q_u8(InBlock + k)));
    return k;
}
#endif

// The portable kernel: each pair as one 16-bit word with its bytes turned,
// whatever the machine's byte order. Compilers turn this loop into vector
// code of their own.
std::size_t HeadWords(std::size_t n)
{
    const std::size_t even = n & ~std::size_t{1};
    for (std::size_t k = 0; k < even; k += 2) {
        std::uint16_t word;
        std::memcpy(&word, InBlock + k, 2);
        word = static_cast<std::uint16_t>((word << 8) | (word >> 8));
        std::memcpy(OutBlock + k, &word, 2);
    }
    return even;
}

std::vector<SwapKernel> FindUsableKernels()
{
    std::vector<SwapKernel> kernels;
#if CARTWERK_SWAP_AVX2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        kernels.push_back({"AVX2", HeadAvx2});
#endif
#if CARTWERK_SWAP_SSE2
    kernels.push_back({"SSE2", HeadSse2});
#endif
#if CARTWERK_SWAP_NEON
    kernels.push_back({"NEON", HeadNeon});
#endif
    kernels.push_back({"portable", HeadWords});
    return kernels;
}

} // namespace

const std::vector<SwapKernel>& UsableSwapKernels()
{
    static const std::vector<SwapKernel> kernels = FindUsableKernels();
    return kernels;
}

void SwapPairsWith(const SwapKernel& kernel, std::size_t n)
{
    std::size_t k = kernel.head(n);
    for (; k + 1 < n; k += 2) {
        OutBlock[k] = InBlock[k + 1];
        OutBlock[k + 1] = InBlock[k];
    }
    if (k < n)
        OutBlock[k] = InBlock[k]; // the unpaired last byte of an odd count
}

} // namespace core
