#pragma once

#include <cstddef>
#include <vector>

namespace core {

// Room for an image's bytes in a vector, asked of the system in huge pages
// where it has them: on a virtual machine every first touch of a 4 KiB page
// costs a fault, which for 64 MiB took longer than reading the image, and
// 2 MiB pages take a five-hundredth of the faults. The vector's size stays
// as it was; its bytes are made as any vector makes them.
void ReserveLarge(std::vector<unsigned char>& bytes, std::size_t capacity);

// The vector at the given size, its new bytes zero, in such room.
void ResizeLarge(std::vector<unsigned char>& bytes, std::size_t size);

} // namespace core
