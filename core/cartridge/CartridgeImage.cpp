#include "core/cartridge/CartridgeImage.h"

#include "core/archive/PackedImage.h"
#include "core/cartridge/BootChip.h"
#include "core/files/FileError.h"
#include "core/files/ReadOnlyFile.h"

#include <algorithm>

namespace core {

namespace {

// As far as any chip sums but a 5101 in its long form, which BytesToRead
// asks for once the boot code is known.
std::size_t RegularBytes() { return CheckedStart + CheckedLength(CheckFamily::X102, 0); }

void TakeOrder(CartridgeImage& image)
{
    image.archive = ArchiveBySignature(image.stored.data(), image.stored.size());
    const ReadingOrder reading = image.archive ? ReadingOrder{ByteOrder::BigEndian, OrderFrom::FirstWord}
                                               : ChooseReadingOrder(image.stored.data(), image.stored.size());
    image.order = reading.order;
    image.orderFrom = reading.from;
    image.bigEndian.resize(image.stored.size());
    CopyToBigEndian(image.order, image.stored.data(), image.bigEndian.data(), image.stored.size());
}

} // namespace

CartridgeImage CartridgeImageFromBytes(std::string path, std::vector<unsigned char> stored, std::uint64_t size)
{
    CartridgeImage image;
    image.path = std::move(path);
    image.size = size;
    image.stored = std::move(stored);
    TakeOrder(image);
    return image;
}

std::size_t BytesToRead(const CartridgeImage& image)
{
    if (image.archive)
        return RegularBytes();
    const BootChip chip = DetectBootChip(image.bigEndian.data(), image.bigEndian.size(), std::nullopt);
    if (!chip.family || !chip.entryPoint)
        return RegularBytes();
    return CheckedStart + CheckedLength(*chip.family, *chip.entryPoint);
}

CartridgeImage ReadCartridgeImage(const std::string& path)
{
    CartridgeImage image;
    ReadCartridgeImage(path, image);
    return image;
}

void ReadCartridgeImage(const ImageLocation& location, CartridgeImage& image)
{
    if (!location.member) {
        ReadCartridgeImage(location.path, image);
        return;
    }
    const std::unique_ptr<ByteSource> source = OpenMemberToLook(location);
    image.path = location.path;
    image.member = location.member->path;
    image.identity = {};
    image.modifiedNs.reset();
    image.stored.clear();
    ReadUpTo(*source, image.stored, RegularBytes());
    TakeOrder(image);
    const std::size_t needed = BytesToRead(image);
    if (needed > image.stored.size()) {
        ReadUpTo(*source, image.stored, needed);
        TakeOrder(image);
    }
    // What the archive says it unpacks to; where it says nothing, what came.
    image.size = source->Size().value_or(image.stored.size());
}

void ReadCartridgeImage(const std::string& path, CartridgeImage& image)
{
    const ReadOnlyFile file = OpenReadOnly(path, Reading::Part);
    image.path = path;
    image.member.reset();
    image.size = static_cast<std::uint64_t>(file.st.st_size);
    image.identity = {file.st.st_dev, file.st.st_ino};
    image.modifiedNs = std::int64_t{file.st.st_mtim.tv_sec} * 1000000000 + file.st.st_mtim.tv_nsec;
    // The buffers keep their length from the file read before: growing them
    // would fill them with zeros first, only to read over them.
    std::size_t have = 0;
    const auto readUpTo = [&](std::size_t wanted) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(image.size, wanted));
        if (want > have) {
            if (image.stored.size() < want)
                image.stored.resize(want);
            // Fewer where the file was cut meanwhile.
            have += ReadUpTo(file.fd.Get(), image.stored.data() + have, want - have, path, have);
        }
        // Never a byte of the file read before, also where this one is empty.
        image.stored.resize(have);
    };
    readUpTo(RegularBytes());
    TakeOrder(image);
    const std::size_t needed = BytesToRead(image);
    if (needed > image.stored.size() && image.size > image.stored.size()) {
        readUpTo(needed);
        TakeOrder(image);
    }
}

void CheckStillAsRead(const CartridgeImage& read, CheckedFile& file)
{
    std::vector<unsigned char> now(read.stored.size());
    if (file.Identity() != read.identity || file.Size() != read.size || file.Read(now.data(), now.size()) != now.size()
        || now != read.stored)
        throw FileError(FileCause::ChangedSinceLoad, read.path);
}

} // namespace core
