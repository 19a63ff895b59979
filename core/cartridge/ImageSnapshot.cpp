/*
 * Guards writes into a loaded file: CheckStillAsLoaded compares the open file with the snapshot
 * beforehand, and TakeOwnWrite brings the snapshot up to date afterwards.
 */
#include "core/cartridge/ImageSnapshot.h"

namespace core {

void CheckStillAsLoaded(const ImageSnapshot& loaded, CheckedFile& file)
{
    const std::uint64_t size = file.Size();
    if (!PassesSizeGate(size))
        throw FileError(FileCause::NotAnImage, file.Name());
    if (!loaded.header || size != loaded.size || file.Identity() != loaded.identity
        || ReadHeaderImage(file) != *loaded.header)
        throw FileError(FileCause::ChangedSinceLoad, file.Name());
}

void TakeOwnWrite(ImageSnapshot& loaded, const OwnWrite& write)
{
    if (!loaded.header || loaded.path != write.path || loaded.identity != write.identity)
        return;
    for (std::size_t i = 0; i < write.stored.size(); ++i) {
        const std::uint64_t at = write.offset + i;
        // Four bytes written at 0x3E change only 0x3E and 0x3F here; the snapshot holds nothing
        // beyond the header.
        if (at < HeaderLength)
            loaded.header->SetStored(static_cast<std::size_t>(at), write.stored[i]);
    }
}

} // namespace core
