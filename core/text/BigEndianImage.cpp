/*
 * Loads a whole image into memory and turns it into big-endian order. The bytes come from the
 * plain file or from the archive member through one ByteSource, block by block, with a cancel
 * check before each block and a progress call after it. The order is chosen only once the bytes
 * are in, and the buffer is then converted in place.
 */
#include "core/text/BigEndianImage.h"

#include "core/archive/ArchiveLimits.h"
#include "core/archive/MemberPath.h"
#include "core/archive/PackedImage.h"
#include "core/files/ByteSource.h"
#include "core/files/CheckedFile.h"
#include "core/text/TextError.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>

namespace core {

namespace {

constexpr std::size_t Block = std::size_t{4} << 20;

// Asks for the buffer's memory in pages of 2 MiB, where the system gives
// them: a 64 MiB image then costs 32 page faults instead of 16,384, which
// took longer than reading it.
void AdviseLargePages(std::vector<unsigned char>& buffer)
{
    constexpr std::uintptr_t Large = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
    // The start is rounded up and the end down, so only whole large pages are advised. A buffer of
    // 68 MiB that starts at 5 MiB ends at 73 MiB, and the advice covers 6 to 72 MiB. A small
    // buffer may hold no whole page, and then nothing is asked.
    const std::uintptr_t from = (start + Large - 1) & ~(Large - 1);
    const std::uintptr_t to = (start + buffer.capacity()) & ~(Large - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE); // only advice: a refusal changes nothing
}

} // namespace

std::optional<BigEndianImage> ReadBigEndianImage(const ImageLocation& location, const SearchControl& control)
{
    BigEndianImage image;
    image.name = NameOf(location);
    CheckedFile file = CheckedFile::OpenForReading(location.path);
    std::optional<PackedImage> packed;
    if (IsListedArchive(file)) {
        packed = OpenPackedImage(std::move(file), location.member);
        image.name = MemberName(location.path, packed->member.path);
    } else {
        RefuseLostArchive(location);
    }
    // The file was moved into packed where there is one, so a source over it is made only for a
    // plain file. Both optionals must outlive the reference below.
    std::optional<FileSource> plain;
    if (!packed)
        plain.emplace(file);
    ByteSource& source = packed ? *packed->source : static_cast<ByteSource&>(*plain);

    // An unknown size counts as 0: it passes the limit and reserves one block, and the buffer
    // grows as the data comes.
    const std::uint64_t expected = source.Size().value_or(0);
    if (expected > MaxMemberBytes)
        throw TextError(TextCause::ImageTooLarge, image.name);
    // Each round adds a full block before it reads, the last one too. A 64 MiB image takes 16 full
    // reads and a 17th that gets nothing, for which the buffer stands at 68 MiB; without the extra
    // block that round would move it all.
    image.bytes.reserve(static_cast<std::size_t>(expected) + Block); // no copy of it on the way
    AdviseLargePages(image.bytes);
    for (;;) {
        if (control.Cancelled())
            return std::nullopt;
        const std::size_t have = image.bytes.size();
        if (have > MaxMemberBytes)
            throw TextError(TextCause::ImageTooLarge, image.name); // it grew while it was read
        image.bytes.resize(have + Block);
        const std::size_t got = source.Read(image.bytes.data() + have, Block);
        image.bytes.resize(have + got);
        if (control.progress)
            control.progress(image.bytes.size(), std::max<std::uint64_t>(expected, image.bytes.size()));
        // A short read is taken as the end, so a source must fill the block while it has data.
        if (got < Block)
            break;
    }
    const ReadingOrder order = ChooseReadingOrder(image.bytes.data(), std::min(image.bytes.size(), ReadingOrderBytes));
    image.from = order.from;
    image.stored = order.from == OrderFrom::PairReading ? ByteOrder::BigEndian : order.order;
    ToBigEndian(image.stored, image.bytes.data(), image.bytes.size());
    return image;
}

} // namespace core
