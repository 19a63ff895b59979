/*
 * Runs one string search over an image, passing each line found to the caller's list and, if an
 * export path is set, to a replacement file. The export is committed after a finished scan or a
 * full list; any other exception leaves without Commit.
 */
#include "core/strings/ImageSearch.h"

#include "core/files/CheckedFile.h"
#include "core/files/ReplacementFile.h"
#include "core/image/FirstWord.h"
#include "core/strings/ScanReading.h"
#include "core/strings/LineStore.h"
#include "core/strings/StringSearch.h"
#include "core/strings/TextWriter.h"

#include <optional>

namespace core {

void SearchImage(const ImageSearch& search, const std::function<void(std::string_view line)>& list,
                 const std::function<void()>& afterBlock)
{
    CheckedFile image = search.readOnly ? CheckedFile::OpenForReading(search.imagePath)
                                        : CheckedFile::OpenExisting(search.imagePath);
    std::optional<ReplacementFile> exportFile;
    std::optional<TextWriter> exportText;
    if (!search.exportPath.empty()) {
        exportFile.emplace(ReplacementFile::Create(search.exportPath, image));
        exportText.emplace(exportFile->File());
    }
    const auto finishExport = [&] {
        image.Close();
        if (exportText) {
            // Lines still in the writer's buffer would be missing from the committed file without
            // this.
            exportText->Flush();
            exportFile->Commit();
        }
    };
    StringScanner scanner(search.allowed, search.minimum, [&](std::string_view line) {
        // The list comes first: if it throws because it is full, the refused line stays out of the
        // export too.
        list(line);
        if (exportText)
            exportText->WriteLine(line);
    });
    try {
        const ByteOrder order = FirstWordOrder(image);
        const bool byteFlip = search.byteFlip.value_or(ReadableByteFlip(order).value_or(false));
        ScanImage(image, ScanReading(order, byteFlip), scanner, afterBlock);
    } catch (const ListFullError&) {
        finishExport(); // the export holds the lines of the full list
        throw;
    }
    finishExport();
}

} // namespace core
