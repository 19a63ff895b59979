// "&Search": the string search.

#include "ui/windows/MainWindow.h"

#include "core/files/PathRules.h"
#include "core/numbers/IntegerText.h"
#include "core/tasks/ImageSearch.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/ScreenMeasures.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/StringsWindow.h"
#include "ui/windows/StringParserPage.h"
#include "ui_MainWindow.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// However the search ends, the lines listed so far are on screen before
// anything else happens (such as the error report).
class ListCatchUp {
public:
    explicit ListCatchUp(StringsWindow& strings) : strings_(strings) {}
    ListCatchUp(const ListCatchUp&) = delete;
    ListCatchUp& operator=(const ListCatchUp&) = delete;
    ~ListCatchUp() { strings_.catchUp(); }

private:
    StringsWindow& strings_;
};

} // namespace

void MainWindow::searchStrings()
{
    runOrWait(false, [this, image = selectedLocation()] { searchImage(asLoaded(image)); });
}

void MainWindow::searchImage(const core::ImageLocation& image)
{
    RunGuarded(this, [this, &image] {
        strings_.showEmpty();
        const core::ImageSearch search = stringParser_->searchOf(image);
        if (readsAnArchive(search.image)) {
            searchArchived(search);
            return;
        }

        const ListCatchUp catchUp(strings_);
        core::SearchImage(
            search, [this](std::string_view line) { strings_.appendLine(line); }, [this] { strings_.catchUpIfDue(); });
    });
}

void MainWindow::searchArchived(const core::ImageSearch& search)
{
    beginArchiveWork(ArchiveTask::Search);
    // The worker gathers the lines and hands them to the list in batches,
    // each held to the room the list has left, so that the search stops at
    // the very line the list would refuse, as it does on this thread.
    const core::LineStore& list = strings_.lines();
    const std::size_t roomLines = list.MaxLines() - std::min(list.MaxLines(), list.Count());
    const std::size_t roomChars = list.MaxChars() - std::min(list.MaxChars(), list.CharCount());
    archiveWork_.Start(
        [this, search, roomLines, roomChars](ArchiveWork::Job& job) {
            core::LineStore batch;
            std::size_t handedLines = 0;
            std::size_t handedChars = 0;
            batch.SetLimits(roomLines, roomChars);
            auto handedAt = std::chrono::steady_clock::now();
            const auto handOver = [&] {
                if (batch.Count() == 0)
                    return;
                handedLines += batch.Count();
                handedChars += batch.CharCount();
                job.Post([this, lines = std::make_shared<core::LineStore>(std::move(batch))] {
                    try {
                        for (std::size_t i = 0; i < lines->Count(); ++i)
                            strings_.appendLine(lines->Line(i)); // within the room the batch had
                    } catch (const std::exception&) {
                        // The list's room was lowered meanwhile (only tests do): it keeps what fits.
                    }
                    strings_.catchUpIfDue();
                });
                batch = core::LineStore();
                batch.SetLimits(roomLines - handedLines, roomChars - handedChars);
                handedAt = std::chrono::steady_clock::now();
            };
            try {
                core::SearchImage(
                    search, [&](std::string_view line) { batch.Append(line); },
                    [&] {
                        if (std::chrono::steady_clock::now() - handedAt >= FrameInterval)
                            handOver();
                    });
            } catch (...) {
                handOver(); // what was found is listed, also when the list is full
                throw;
            }
            handOver();
        },
        [this](std::exception_ptr failure) { searchEnded(failure); });
}

void MainWindow::searchEnded(std::exception_ptr failure)
{
    // However the search ends, the lines listed so far are on screen first.
    strings_.catchUp();
    if (ArchiveWork::WasCancelled(failure)) {
        endArchiveWork(tr("Search cancelled; no export was written."));
        return;
    }
    endArchiveWork();
    if (failure)
        RunGuarded(this, [&] { std::rethrow_exception(failure); });
}
