#pragma once

#include "core/archive/ImageLocation.h"
#include "core/text/BigEndianImage.h"
#include "core/text/TextRun.h"
#include "core/text/TextTable.h"
#include "core/threads/OwnThread.h"
#include "ui/widgets/TextRunModel.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// What the Text Finder asks of a search: the runs of an image, a text found
// in it, or a word by relative search.
struct TextSearchRequest {
    enum class Kind { ListRuns, FindText, FindRelative };
    Kind kind = Kind::ListRuns;
    core::ImageLocation image;
    std::vector<core::TextEncoding> encodings;
    std::shared_ptr<const core::TextTable> table; // for TextEncoding::Table
    std::uint32_t minimum = 6;
    bool dropRepeats = false;
    std::string text;      // UTF-8, for FindText and FindRelative
    std::string tableName; // what the rows call the table's encoding
};

// What it found, as the list's rows (their texts made on the search's
// thread too), and the image it found it in (for the bytes around a hit).
struct TextSearchResult {
    std::shared_ptr<const core::BigEndianImage> image;
    std::vector<TextRunModel::Row> rows;
    std::string tableName;
};

// One search, off the window's thread: it reads the image whole, in
// big-endian order, and asks the core for what the request wants, telling
// how far it is as it goes. Everything it tells arrives on the thread that
// made it, through its signals; destroying it cancels it and waits for its
// thread.
class TextSearchJob : public QObject {
    Q_OBJECT

public:
    enum class Stage { Reading, Searching };

    explicit TextSearchJob(TextSearchRequest request, QObject* parent = nullptr);
    ~TextSearchJob() override;

    // Asks the search to stop at its next piece of work; cancelled follows.
    void cancel() { cancelled_ = true; }

Q_SIGNALS:
    void progressed(TextSearchJob::Stage stage, double fraction);
    void finished(std::shared_ptr<TextSearchResult> result);
    // The failure as one sentence naming its file.
    void failed(const QString& sentence);
    void cancelled();

private:
    void run();
    void tellProgress(Stage stage, double fraction);

    TextSearchRequest request_;
    std::atomic<bool> cancelled_{false};
    std::atomic<int> toldPermille_{-1};
    core::OwnThread thread_; // last: it starts once the rest is there
};

// A failure as the Text Finder says it: "FILE: cause", or the cause alone.
QString FailureSentence(const std::exception& failure);
