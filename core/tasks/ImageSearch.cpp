/*
 * Searches an image for readable runs and hands each line to the caller and, where a path is
 * given, to a text export. The image is opened first and the export is created against it, then
 * the bytes go from the file or the unpacked member through ScanImage into the scanner. The
 * scanner's callback feeds both outputs. The export is committed only by finishExport, on a full
 * scan or a full list.
 */
#include "core/tasks/ImageSearch.h"

#include "core/archive/PackedImage.h"
#include "core/files/ByteSource.h"
#include "core/files/CheckedFile.h"
#include "core/files/ReplacementFile.h"
#include "core/image/FirstWord.h"
#include "core/strings/LineStore.h"
#include "core/strings/ScanReading.h"
#include "core/strings/StringSearch.h"
#include "core/plaintext/TextWriter.h"

#include <optional>

namespace core {

void SearchImage(const ImageSearch& search, const std::function<void(std::string_view line)>& list,
                 const std::function<void()>& afterBlock)
{
    // An archive is only ever read: one on a read-only medium is searched.
    CheckedFile image = search.readOnly || search.image.InsideArchive() ? CheckedFile::OpenForReading(search.image.path)
                                                                        : CheckedFile::OpenExisting(search.image.path);
    std::optional<ReplacementFile> exportFile;
    std::optional<TextWriter> exportText;
    if (!search.exportPath.empty()) {
        exportFile.emplace(ReplacementFile::Create(search.exportPath, image));
        exportText.emplace(exportFile->File());
    }
    // The image is the file, or the one unpacked from the archive it is.
    std::optional<PackedImage> packed;
    // Lets go of the image before the export takes its place. Once an archive is opened, packed
    // holds the file that was moved out of image, so its source is released instead. Flush comes
    // before Commit so that the last lines are in the file committed.
    const auto finishExport = [&] {
        if (packed)
            packed->source.reset();
        else
            image.Close();
        if (exportText) {
            exportText->Flush();
            exportFile->Commit();
        }
    };
    StringScanner scanner(search.allowed, search.minimum, [&](std::string_view line) {
        list(line);
        if (exportText)
            exportText->WriteLine(line);
    });
    try {
        if (IsListedArchive(image))
            packed = OpenPackedImage(std::move(image), search.image.member);
        else
            RefuseLostArchive(search.image);
        const ByteOrder order = packed ? packed->member.order : FirstWordOrder(image);
        // An explicit choice wins; without one the order decides, and an order with no readable
        // flip gives false.
        const bool byteFlip = search.byteFlip.value_or(ReadableByteFlip(order).value_or(false));
        FileSource file(image);
        ScanImage(packed ? *packed->source : file, ScanReading(order, byteFlip), scanner, afterBlock);
    } catch (const ListFullError&) {
        finishExport(); // the export holds the lines of the full list
        throw;
    }
    finishExport();
}

} // namespace core
