/*
 * Throws unless an open file still matches its loaded snapshot.
 */
#include "core/image/ImageSnapshot.h"

namespace core {

void CheckStillAsLoaded(const ImageSnapshot& loaded, CheckedFile& file)
{
    const std::uint64_t size = file.Size();
    if (!PassesSizeGate(size))
        throw FileError(FileCause::NotAnImage, file.Name());
    // The header test guards the dereference, and the header is read only once size and identity
    // agree.
    if (!loaded.header || size != loaded.size || file.Identity() != loaded.identity
        || ReadHeaderImage(file) != *loaded.header)
        throw FileError(FileCause::ChangedSinceLoad, file.Name());
}

} // namespace core
