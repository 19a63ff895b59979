#include "core/patch/LargeBuffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace core {

namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t{2} << 20;

} // namespace

void ReserveLarge(std::vector<unsigned char>& bytes, std::size_t capacity)
{
    if (capacity <= bytes.capacity())
        return;
    bytes.reserve(capacity);
    if (capacity < 2 * HugePage)
        return;
    // The whole huge pages inside the room, before any of it is touched; a
    // system without them keeps its small pages, which only costs time.
    const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (start + capacity) & ~(HugePage - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void ResizeLarge(std::vector<unsigned char>& bytes, std::size_t size)
{
    ReserveLarge(bytes, size);
    bytes.resize(size);
}

} // namespace core
