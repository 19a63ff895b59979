/*
 * Builds the sentence that says why a hash cache's file is left unused and names the place in
 * doubt, or an empty string when the cache was not opened as untrusted or holds no doubt.
 */
#include "texts/CacheTexts.h"

#include "texts/CartridgeNames.h"

#include <QFile>

namespace texts {

QString CacheNotUsed(const core::HashCache& cache)
{
    const auto& doubt = cache.Doubt();
    if (cache.HowOpened() != core::HashCache::Opening::Untrusted || !doubt)
        return {};
    // The path is kept as file system bytes, so QFile::decodeName turns it into text.
    const QString place = QFile::decodeName(QByteArray::fromStdString(doubt->path));
    return (doubt->doubt == core::PlaceDoubt::OtherOwner
                ? Translated(QT_TRANSLATE_NOOP("Cartridge", "The hash cache is not used: %1 belongs to another user; "
                                                            "hashes are kept in memory for this run."))
                : Translated(QT_TRANSLATE_NOOP("Cartridge", "The hash cache is not used: others may write to %1; "
                                                            "hashes are kept in memory for this run.")))
        .arg(place);
}

} // namespace texts
