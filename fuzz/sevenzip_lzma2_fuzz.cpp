// The 7z header reader and the LZMA2 unpacking on all cores, on any input:
// they never crash, never leak, never hand out more than a file's stated
// size, and fail only with a FileError; a 7z made here and left whole,
// read on the plan, gives back exactly the bytes packed into it.
//
// libFuzzer rarely finds a 7z's sums by itself, so the input is, but for
// one mode, a recipe for a 7z written by hand, its header plain and its
// LZMA2 stream of several runs, each with a dictionary reset:
//   [0]       bit 0: the rest is the archive itself; bit 1: the rest is an
//             end header alone (ParseLzma2Layout); else the recipe
//   [1]       how many files (bits 0-1, one to four), whether the first is
//             empty (bit 2), whether the end header's sum is made again
//             after the flip, so that the flipped header is read (bit 3)
//   [2..3]    where in the archive a byte is flipped (0xFFFF: none)
//   [4]       the bits flipped there
//   [5]       how many bytes are cut off the end
//   [6]       how many bytes each run unpacks to, in KiB (at least one)
//   then      the files' bytes, shared out evenly

#include "ArchiveInMemory.h"
#include "core/archive/ArchiveHandle.h"
#include "core/archive/ArchiveWalk.h"
#include "core/archive/SevenZipLayout.h"
#include "core/archive/SevenZipLzma2Pass.h"
#include "core/files/FileError.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t RecipeBytes = 7;

using fuzzing::ArchivePath;
using fuzzing::Check;

void Put(Bytes& out, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A 7z NUMBER in its longest form: 0xFF and eight bytes.
void Number(Bytes& out, std::uint64_t value)
{
    out.push_back(0xFF);
    Put(out, value, 8);
}

void PutAt(Bytes& out, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t Crc(const unsigned char* data, std::size_t size)
{
    return static_cast<std::uint32_t>(::crc32(0L, data, static_cast<uInt>(size)));
}

// LZMA2 runs of runBytes each, every one a stream of its own without its
// end mark, the last with it: each starts with a dictionary reset.
Bytes Lzma2Runs(const Bytes& data, std::size_t runBytes)
{
    Bytes out;
    std::size_t at = 0;
    do {
        const std::size_t size = std::min(runBytes, data.size() - at);
        lzma_options_lzma options{};
        Check(!lzma_lzma_preset(&options, 0));
        options.dict_size = 1u << 20;
        const lzma_filter filters[2] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
        Bytes run(size + size / 2 + 1024);
        std::size_t written = 0;
        Check(lzma_raw_buffer_encode(filters, nullptr, data.data() + at, size, run.data(), &written, run.size())
              == LZMA_OK);
        run.resize(written);
        at += size;
        if (at < data.size() && !run.empty() && run.back() == 0x00)
            run.pop_back();
        out.insert(out.end(), run.begin(), run.end());
    } while (at < data.size());
    return out;
}

struct Recipe {
    std::vector<Bytes> files;
    bool firstEmpty = false;
};

// The whole 7z: start header, the packed stream, the plain end header.
Bytes SevenZip(const Recipe& recipe, std::size_t runBytes, Bytes& endHeader)
{
    Bytes all;
    for (const Bytes& file : recipe.files)
        all.insert(all.end(), file.begin(), file.end());
    const std::size_t firstStream = recipe.firstEmpty ? 1 : 0;
    Bytes streamed;
    for (std::size_t i = firstStream; i < recipe.files.size(); ++i)
        streamed.insert(streamed.end(), recipe.files[i].begin(), recipe.files[i].end());
    const Bytes packed = Lzma2Runs(streamed, runBytes);
    const std::size_t streams = recipe.files.size() - firstStream;

    Bytes& h = endHeader;
    h = {0x01, 0x04, 0x06};
    Number(h, 0);
    Number(h, 1);
    h.push_back(0x09);
    Number(h, packed.size());
    h.push_back(0x00);
    h.insert(h.end(), {0x07, 0x0B});
    Number(h, 1);
    h.insert(h.end(), {0x00, 0x01, 0x21, 0x21, 0x01, 16}); // one coder: LZMA2, a dictionary of 1 MiB
    h.push_back(0x0C);
    Number(h, streamed.size());
    h.insert(h.end(), {0x00, 0x08, 0x0D});
    Number(h, streams);
    if (streams > 1) {
        h.push_back(0x09);
        for (std::size_t i = firstStream; i + 1 < recipe.files.size(); ++i)
            Number(h, recipe.files[i].size());
    }
    h.insert(h.end(), {0x0A, 0x01});
    for (std::size_t i = firstStream; i < recipe.files.size(); ++i)
        Put(h, Crc(recipe.files[i].data(), recipe.files[i].size()), 4);
    h.insert(h.end(), {0x00, 0x00, 0x05});
    Number(h, recipe.files.size());
    if (recipe.firstEmpty) {
        h.push_back(0x0E);
        Number(h, 1);
        h.push_back(0x80);
        h.push_back(0x0F);
        Number(h, 1);
        h.push_back(0x80);
    }
    Bytes names = {0x00};
    for (std::size_t i = 0; i < recipe.files.size(); ++i) {
        const std::string name = "f" + std::to_string(i) + ".z64";
        for (const char c : name)
            Put(names, static_cast<unsigned char>(c), 2);
        Put(names, 0, 2);
    }
    h.push_back(0x11);
    Number(h, names.size());
    h.insert(h.end(), names.begin(), names.end());
    h.insert(h.end(), {0x00, 0x00});

    Bytes archive = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C, 0x00, 0x04, 0, 0, 0, 0};
    Put(archive, packed.size(), 8);
    Put(archive, h.size(), 8);
    Put(archive, Crc(h.data(), h.size()), 4);
    PutAt(archive, 8, Crc(archive.data() + 12, 20));
    archive.insert(archive.end(), packed.begin(), packed.end());
    archive.insert(archive.end(), h.begin(), h.end());
    return archive;
}

// Reads every file of the archive to its end; what the pass reads is
// never more than a file says it holds.
std::vector<Bytes> ReadAll(const std::string& path, bool& failed)
{
    std::vector<Bytes> read;
    failed = false;
    try {
        const auto walk = core::ArchiveWalk::Start(path);
        while (const core::ArchiveMember* member = walk->Next()) {
            Bytes bytes;
            try {
                const auto source = walk->OpenMember(*member);
                unsigned char block[65536];
                while (const std::size_t got = source->Read(block, sizeof block)) {
                    bytes.insert(bytes.end(), block, block + got);
                    Check(!member->size || bytes.size() <= *member->size);
                }
            } catch (const core::FileError&) {
                failed = true;
            }
            read.push_back(std::move(bytes));
        }
    } catch (const core::FileError&) {
        failed = true;
    }
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] & 1) {
        bool failed = false;
        (void)ReadAll(ArchivePath(Bytes(data + 1, data + size)), failed);
        return 0;
    }
    if (data[0] & 2) {
        (void)core::ParseLzma2Layout(data + 1, size - 1, std::uint64_t{1} << 40);
        return 0;
    }
    if (size < RecipeBytes)
        return 0;
    Recipe recipe;
    const std::size_t count = (data[1] & 3u) + 1;
    recipe.firstEmpty = (data[1] & 4) != 0 && count > 1;
    const bool sumAgain = (data[1] & 8) != 0;
    const std::size_t flipAt = static_cast<std::size_t>(data[2] | data[3] << 8);
    const unsigned char bits = data[4];
    const std::size_t cut = data[5];
    const std::size_t runBytes = (std::size_t{data[6]} + 1) << 10;
    const std::size_t body = size - RecipeBytes;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = RecipeBytes + body * i / count;
        const std::size_t to = RecipeBytes + body * (i + 1) / count;
        recipe.files.emplace_back(data + from, data + to);
    }
    if (recipe.firstEmpty)
        recipe.files.front().clear();
    Bytes header;
    Bytes archive = SevenZip(recipe, runBytes, header);
    const bool whole = flipAt == 0xFFFF || bits == 0 || flipAt >= archive.size();
    if (!whole) {
        archive[flipAt] ^= bits;
        const std::size_t headerAt = archive.size() - header.size();
        if (sumAgain && flipAt >= headerAt) {
            PutAt(archive, 28, Crc(archive.data() + headerAt, header.size()));
            PutAt(archive, 8, Crc(archive.data() + 12, 20));
        }
    }
    archive.resize(archive.size() - std::min(cut, archive.size()));
    const std::string& path = ArchivePath(archive);
    bool failed = false;
    const std::vector<Bytes> read = ReadAll(path, failed);
    // Left whole, it is read on the plan wherever its stream stays within
    // the ratio, and gives back what was packed.
    if (whole && cut == 0 && core::FrameArchive(core::ArchiveFile::Look(path))->sevenZipPlan)
        Check(!failed && read == recipe.files);
    return 0;
}
