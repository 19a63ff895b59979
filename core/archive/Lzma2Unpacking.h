#pragma once

#include "core/archive/ArchiveFile.h"
#include "core/archive/Lzma2Segments.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace core {

// The runs of LZMA2 streams unpacked side by side by the threads of the
// worker pool, a run a thread, and handed out in their order. Memory stays
// bounded: a run ahead of the one being read waits once MaxAheadBytes are
// unpacked and not yet read, all runs together; the run being read keeps
// at most HeadAheadBytes ready; the runs unpacked at once have at most
// MaxDictionaryBytes of dictionaries. Where no thread of the pool has taken
// the run that is to be read next (all are busy), the reader unpacks it
// itself. The work starts with the first piece asked for and stops with
// the unpacking.
class Lzma2Unpacking {
public:
    static constexpr std::size_t PieceBytes = std::size_t{1} << 20;
    static constexpr std::uint64_t MaxAheadBytes = std::uint64_t{256} << 20;
    static constexpr std::uint64_t HeadAheadBytes = std::uint64_t{16} << 20;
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

    const std::vector<Lzma2Segment>& Segments() const noexcept;

private:
    class Runs;
    std::shared_ptr<Runs> runs_;
    bool started_ = false;
    std::vector<unsigned char> current_; // the piece handed out last
};

} // namespace core
