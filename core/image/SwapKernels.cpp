#include "core/image/SwapKernels.h"

#include "core/image/Blocks.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#define CARTWERK_SWAP_SSE2 1
#include <emmintrin.h>
#if defined(__GNUC__)
// The target attribute and __builtin_cpu_supports, which let one build carry AVX2 code and still
// run without it, are extensions of GCC and Clang.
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
// One byte shuffle does each change on 32 bytes: the pattern says where each
// byte of a 16-byte lane comes from.
template <int B0, int B1, int B2, int B3>
__attribute__((target("avx2"))) std::size_t ShuffleAvx2(const unsigned char* in, unsigned char* out, std::size_t n)
{
    const __m256i order =
        _mm256_setr_epi8(B0, B1, B2, B3, B0 + 4, B1 + 4, B2 + 4, B3 + 4, B0 + 8, B1 + 8, B2 + 8, B3 + 8, B0 + 12,
                         B1 + 12, B2 + 12, B3 + 12, B0, B1, B2, B3, B0 + 4, B1 + 4, B2 + 4, B3 + 4, B0 + 8, B1 + 8,
                         B2 + 8, B3 + 8, B0 + 12, B1 + 12, B2 + 12, B3 + 12);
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
// Every x86-64 processor has SSE2, which has no byte shuffle: a pair's bytes
// change places by shifts, a word's halves by a shuffle of 16-bit lanes.
__m128i SwapLanes(__m128i v) { return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)); }

__m128i SwapHalvesOf(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xB1), 0xB1); }

// Change is a template argument and not a pointer passed at run time, so that the compiler can
// inline it into the loop.
template <__m128i (*Change)(__m128i)>
std::size_t Sse2(const unsigned char* in, unsigned char* out, std::size_t n)
{
    std::size_t k = 0;
    for (; k + 64 <= n; k += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k + 48));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), Change(a));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 16), Change(b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 32), Change(c));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 48), Change(d));
    }
    for (; k + 16 <= n; k += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), Change(a));
    }
    return k;
}

__m128i ReverseWordsOf(__m128i v) { return SwapHalvesOf(SwapLanes(v)); }
#endif

#if CARTWERK_SWAP_NEON
template <uint8x16_t (*Change)(uint8x16_t)>
std::size_t Neon(const unsigned char* in, unsigned char* out, std::size_t n)
{
    std::size_t k = 0;
    for (; k + 16 <= n; k += 16)
        vst1q_u8(out + k, Change(vld1q_u8(in + k)));
    return k;
}
uint8x16_t NeonPairs(uint8x16_t v) { return vrev16q_u8(v); }
uint8x16_t NeonWords(uint8x16_t v) { return vrev32q_u8(v); }
uint8x16_t NeonHalves(uint8x16_t v) { return vreinterpretq_u8_u16(vrev32q_u16(vreinterpretq_u16_u8(v))); }
#endif

// The portable kernel: each unit as one integer turned arithmetically,
// whatever the machine's byte order. Compilers turn these loops into vector
// code of their own.
std::size_t PortablePairs(const unsigned char* in, unsigned char* out, std::size_t n)
{
    // Clears the lowest bit: n = 7 gives 6, and the seventh byte is left to the caller.
    const std::size_t even = n & ~std::size_t{1};
    for (std::size_t k = 0; k < even; k += 2) {
        std::uint16_t pair;
        // Copied through memcpy because in + k need not be aligned for a 16-bit access.
        std::memcpy(&pair, in + k, 2);
        // pair is widened to int before the shift, so 0x1234 gives 0x123400 | 0x12 = 0x123412; the
        // cast cuts that to 0x3412.
        pair = static_cast<std::uint16_t>((pair << 8) | (pair >> 8));
        std::memcpy(out + k, &pair, 2);
    }
    return even;
}

template <std::uint32_t (*Change)(std::uint32_t)>
std::size_t PortableWords(const unsigned char* in, unsigned char* out, std::size_t n)
{
    const std::size_t whole = n & ~std::size_t{3};
    for (std::size_t k = 0; k < whole; k += 4) {
        std::uint32_t word;
        std::memcpy(&word, in + k, 4);
        word = Change(word);
        std::memcpy(out + k, &word, 4);
    }
    return whole;
}

std::uint32_t Reversed(std::uint32_t w) { return (w << 24) | ((w & 0xFF00u) << 8) | ((w >> 8) & 0xFF00u) | (w >> 24); }

std::uint32_t HalvesSwapped(std::uint32_t w) { return (w << 16) | (w >> 16); }

std::vector<SwapKernel> FindUsableKernels()
{
    // The order of the push_back calls matters: ChangeOrder takes the front entry as the fastest.
    std::vector<SwapKernel> kernels;
#if CARTWERK_SWAP_AVX2
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        kernels.push_back({"AVX2", ShuffleAvx2<1, 0, 3, 2>, ShuffleAvx2<3, 2, 1, 0>, ShuffleAvx2<2, 3, 0, 1>});
#endif
#if CARTWERK_SWAP_SSE2
    kernels.push_back({"SSE2", Sse2<SwapLanes>, Sse2<ReverseWordsOf>, Sse2<SwapHalvesOf>});
#endif
#if CARTWERK_SWAP_NEON
    kernels.push_back({"NEON", Neon<NeonPairs>, Neon<NeonWords>, Neon<NeonHalves>});
#endif
    // Added without a condition, so the list is never empty and front() is valid.
    kernels.push_back({"portable", PortablePairs, PortableWords<Reversed>, PortableWords<HalvesSwapped>});
    return kernels;
}

// Finishes what a kernel's wide part left: pairs one by one, then an
// unpaired byte; for the word changes whole words one by one, then the
// tail of 1 to 3 bytes, of which the halves swap exchanges the first two.
void FinishTail(OrderChange change, const unsigned char* in, unsigned char* out, std::size_t k, std::size_t n)
{
    const auto swapPair = [&] {
        const unsigned char first = in[k];
        out[k] = in[k + 1];
        out[k + 1] = first;
    };
    if (change == OrderChange::SwapPairs) {
        for (; k + 1 < n; k += 2)
            swapPair();
    } else if (change != OrderChange::None) {
        for (; k + 4 <= n; k += 4) {
            std::uint32_t word;
            std::memcpy(&word, in + k, 4);
            word = change == OrderChange::ReverseWords ? Reversed(word) : HalvesSwapped(word);
            std::memcpy(out + k, &word, 4);
        }
        if (change == OrderChange::SwapHalves && k + 1 < n) {
            swapPair();
            k += 2;
        }
    }
    if (k < n && in != out)
        std::memmove(out + k, in + k, n - k);
}

} // namespace

const std::vector<SwapKernel>& UsableSwapKernels()
{
    // Built on the first call, by one thread even if several arrive together; the returned
    // reference stays valid while the program runs.
    static const std::vector<SwapKernel> kernels = FindUsableKernels();
    return kernels;
}

void ChangeOrderWith(const SwapKernel& kernel, OrderChange change, const unsigned char* in, unsigned char* out,
                     std::size_t n)
{
    std::size_t k = 0;
    switch (change) {
    case OrderChange::None: break;
    case OrderChange::SwapPairs: k = kernel.pairs(in, out, n); break;
    case OrderChange::ReverseWords: k = kernel.words(in, out, n); break;
    case OrderChange::SwapHalves: k = kernel.halves(in, out, n); break;
    }
    FinishTail(change, in, out, k, n);
}

void ChangeOrder(OrderChange change, const unsigned char* in, unsigned char* out, std::size_t n)
{
    // Chosen once, on the first call: the fastest kernel this processor runs.
    static const SwapKernel kernel = UsableSwapKernels().front();
    ChangeOrderWith(kernel, change, in, out, n);
}

void SwapPairsWith(const SwapKernel& kernel, Blocks& blocks, std::size_t n)
{
    ChangeOrderWith(kernel, OrderChange::SwapPairs, blocks.in, blocks.out, n);
}

} // namespace core
