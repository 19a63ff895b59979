#pragma once

#include "core/archive/ArchiveFile.h"
#include "core/archive/Lzma2Segments.h"
#include "core/files/FileError.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace core {

// The runs of LZMA2 streams unpacked side by side, one run a thread, up to
// a thread a core, and handed out in their order. Memory stays bounded: a
// run ahead of the one being read waits once MaxAheadBytes are unpacked
// and not yet read, all runs together; the run being read keeps at most
// HeadAheadBytes ready. The threads start with the first piece asked for
// and stop with the unpacking.
class Lzma2Unpacking {
public:
    static constexpr std::size_t PieceBytes = std::size_t{1} << 20;
    static constexpr std::uint64_t MaxAheadBytes = std::uint64_t{256} << 20;
    static constexpr std::uint64_t HeadAheadBytes = std::uint64_t{16} << 20;
    // The dictionaries of the runs unpacked at once, together.
    static constexpr std::uint64_t MaxDictionaryBytes = std::uint64_t{1} << 30;

    Lzma2Unpacking(std::shared_ptr<const ArchiveFile> file, std::vector<Lzma2Segment> segments);
    ~Lzma2Unpacking();
    Lzma2Unpacking(const Lzma2Unpacking&) = delete;
    Lzma2Unpacking& operator=(const Lzma2Unpacking&) = delete;

    struct Piece {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        std::size_t segment = 0; // the run it comes from
    };
    // The next piece of all the folders' unpacked bytes, valid until the next
    // call; false after the last. A run that is damaged (it fails to unpack,
    // or to its stated size) throws ArchiveDamaged naming memberName once its
    // good bytes are handed out; a failing read the system's error.
    [[nodiscard]] bool Next(Piece& piece, const std::string& memberName);

    const std::vector<Lzma2Segment>& Segments() const noexcept { return segments_; }

private:
    struct Output {
        std::deque<std::vector<unsigned char>> pieces;
        std::uint64_t buffered = 0;
        bool done = false;
        std::optional<FileCause> failure;
        int systemCode = 0;
    };
    void Start();
    void Work();
    void Unpack(std::size_t index);
    [[nodiscard]] bool WaitForRoom(std::size_t index);
    void Push(std::size_t index, std::vector<unsigned char> piece);
    void Finish(std::size_t index, std::optional<FileCause> failure, int systemCode = 0);

    std::shared_ptr<const ArchiveFile> file_;
    std::vector<Lzma2Segment> segments_;
    std::mutex mutex_;
    std::condition_variable room_;  // for the threads: a piece was read, or the end
    std::condition_variable ready_; // for the reader: a piece was unpacked
    std::vector<Output> outputs_;
    std::size_t head_ = 0;        // the run being read
    std::size_t nextToStart_ = 0; // the next run a thread takes
    std::uint64_t buffered_ = 0;  // unpacked and not yet read, all runs
    bool stop_ = false;
    bool started_ = false;
    std::vector<unsigned char> current_; // the piece handed out last
    std::vector<std::vector<unsigned char>> spare_;
    std::vector<std::jthread> threads_;
};

} // namespace core
