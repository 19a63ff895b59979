/*
 * Runs one text search on its own thread, started by the constructor. The image is read in
 * big-endian form, searched in the way the request names, and the runs found are made into table
 * rows. Progress and the ending (finished, cancelled or failed) are queued to this object's
 * thread, so the search thread emits no signal itself. Destroying the job cancels the search and
 * waits for the thread.
 */
#include "ui/qt/TextSearchJob.h"
#include "texts/FailureTexts.h"

#include "core/files/FileError.h"
#include "core/text/RelativeSearch.h"
#include "core/text/TextError.h"
#include "core/text/TextFind.h"
#include "core/text/TextRuns.h"

#include <QMetaObject>
#include <QPointer>

TextSearchJob::TextSearchJob(TextSearchRequest request, QObject* parent)
    : QObject(parent), request_(std::move(request)), thread_([this] { run(); })
{
}

TextSearchJob::~TextSearchJob()
{
    // Must come before the join, which would otherwise wait for the whole search. Calls still
    // queued for this object are dropped by Qt when it is destroyed.
    cancelled_ = true;
    thread_.Join();
}

void TextSearchJob::tellProgress(Stage stage, double fraction)
{
    // At most a thousand steps: the window needs no more, and the thread
    // need not queue a call for every piece it reads.
    const int permille = static_cast<int>(fraction * 1000) + (stage == Stage::Searching ? 1000 : 0);
    // Half of the reading counts as 500 and half of the searching as 1500, so the same fraction in
    // the two stages is not taken for a repeat.
    if (toldPermille_.exchange(permille) == permille)
        return;
    QMetaObject::invokeMethod(
        this, [this, stage, fraction] { Q_EMIT progressed(stage, fraction); }, Qt::QueuedConnection);
}

void TextSearchJob::run()
{
    const auto control = [this](Stage stage) {
        core::SearchControl made;
        made.cancelled = [this] { return cancelled_.load(); };
        made.progress = [this, stage](std::uint64_t done, std::uint64_t total) {
            // A total of zero counts as done, which avoids dividing by zero.
            tellProgress(stage, total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total));
        };
        return made;
    };
    const auto tell = [this](auto call) { QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection); };
    try {
        std::optional<core::BigEndianImage> read = core::ReadBigEndianImage(request_.image, control(Stage::Reading));
        // No image means the reading was cancelled; failures arrive as exceptions.
        if (!read) {
            tell([this] { Q_EMIT cancelled(); });
            return;
        }
        auto result = std::make_shared<TextSearchResult>();
        result->image = std::make_shared<const core::BigEndianImage>(std::move(*read));
        // Refers into the shared image, so it is taken only after the move above.
        const std::vector<unsigned char>& bytes = result->image->bytes;
        std::optional<std::vector<core::TextRun>> found;
        switch (request_.kind) {
        case TextSearchRequest::Kind::ListRuns: {
            core::RunSearch search;
            search.encodings = request_.encodings;
            // The search borrows the table; request_ holds it until the thread has been joined.
            search.table = request_.table.get();
            search.minimum = request_.minimum;
            search.dropRepeats = request_.dropRepeats;
            found = core::FindTextRuns(bytes, search, control(Stage::Searching));
            break;
        }
        case TextSearchRequest::Kind::FindText: {
            core::TextQuery query;
            query.text = request_.text;
            query.encodings = request_.encodings;
            query.table = request_.table.get();
            found = core::FindText(bytes, query, control(Stage::Searching));
            break;
        }
        case TextSearchRequest::Kind::FindRelative:
            found = core::FindRelative(bytes, request_.text, control(Stage::Searching));
            break;
        }
        // An empty list of runs is still a result; only a missing list means cancelled.
        if (!found) {
            tell([this] { Q_EMIT cancelled(); });
            return;
        }
        result->rows = TextRunModel::MakeRows(std::move(*found), request_.tableName);
        result->tableName = request_.tableName;
        tell([this, result = std::move(result)] { Q_EMIT finished(result); });
    } catch (const std::exception& failure) {
        // The sentence is made now and copied into the call, which runs after the exception is
        // gone.
        tell([this, sentence = FailureSentence(failure)] { Q_EMIT failed(sentence); });
    }
}

// Puts the file, if the failure names one, before the cause, as in "game.z64: cause".
QString FailureSentence(const std::exception& failure)
{
    const QString cause = texts::FailureCause(failure);
    const std::string file = texts::FailureFile(failure);
    return file.empty() ? cause
                        : QString::fromLocal8Bit(file.data(), static_cast<qsizetype>(file.size()))
                              + QStringLiteral(": ") + cause;
}
