// The archive reader on any archive: listing it and reading every file it
// does not refuse, to its end, never crashes, never leaks, never hands out
// more than a file may unpack to (MaxMemberBytes, MaxPackingRatio times the
// archive, what the archive says) and fails only with a FileError. An
// archive packed here and left whole lists every file packed, under its
// name, and gives back exactly the bytes packed into it.
//
// libFuzzer rarely finds its way to a valid zip directory or a 7z header
// with its sums by itself, so the input is, but for one mode, a recipe:
//   [0]       how the archive is made: the rest of the input is the archive
//             (0), or libarchive's writer packs files into a zip (deflate,
//             stored, encrypted), a 7z (LZMA, stored), a tar (plain, in a
//             gzip, xz, bzip2 or zstd stream) or a gzip, xz, bzip2 or zstd
//             file of one file, or they are written by hand into a rar (5 or
//             4, stored) or a zip whose entries overlap
//   [1]       how many files (bits 0-1, one to four), and from where in the
//             name table their names come (bits 2-4)
//   [2]       how many bytes are cut off the packed archive's end
//   [3]       how many times each file's bytes repeat: repeats pack well, up
//             to past the ratio
//   [4..5]    where in the packed archive a byte is flipped (0xFFFF: none)
//   [6]       the bits flipped there
//   then      the files' bytes, shared out evenly

#include "ArchiveInMemory.h"
#include "core/archive/ArchiveLimits.h"
#include "core/archive/ArchiveReader.h"
#include "core/archive/ArchiveWalk.h"
#include "core/files/FileError.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/HandMadeArchives.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using testarchive::Bytes;
using testarchive::Packing;

constexpr std::size_t RecipeBytes = 7;
constexpr Packing Packings[] = {Packing::ZipDeflate,     Packing::ZipStored, Packing::ZipEncrypted, Packing::SevenZip,
                                Packing::SevenZipStored, Packing::Gzip,      Packing::Tar,          Packing::TarGzip,
                                Packing::TarXz,          Packing::TarBzip2,  Packing::TarZstd,      Packing::Xz,
                                Packing::Bzip2,          Packing::Zstd};
// The kinds written by hand, after those of libarchive's writer.
enum class ByHand { Rar5, Rar4, Overlapping };
constexpr ByHand HandMade[] = {ByHand::Rar5, ByHand::Rar4, ByHand::Overlapping};

const char* const Names[] = {"game.z64",  "b.v64", "roms/c.n64", "../up.z64",   "notes.txt", "/root.bin",
                             "UPPER.Z64", "roms/", "d.z64",      "..\\win.v64", "e"};

using fuzzing::ArchivePath;
using fuzzing::Check;

// Reads a source to its end and checks every bound on the way.
Bytes ReadChecked(core::ByteSource& source, std::uint64_t archiveSize)
{
    Bytes all;
    Bytes block(64000);
    for (;;) {
        const std::size_t got = source.Read(block.data(), block.size());
        all.insert(all.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
        Check(all.size() <= core::MaxMemberBytes);
        Check(all.size() <= core::MaxPackingRatio * archiveSize + core::RatioAllowance);
        if (source.Size())
            Check(all.size() <= *source.Size());
        if (got < block.size())
            break;
    }
    // A file that ends without a failure is as long as the archive said.
    if (source.Size())
        Check(all.size() == *source.Size());
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t recipe[RecipeBytes] = {};
    std::copy_n(data, std::min(size, RecipeBytes), recipe);
    const std::size_t mode = recipe[0] % (std::size(Packings) + std::size(HandMade) + 1);
    const std::uint8_t* rest = data + std::min(size, RecipeBytes);
    const std::size_t restSize = size - std::min(size, RecipeBytes);

    Bytes archive;
    std::vector<testarchive::Member> packed;
    bool whole = true;
    if (mode == 0) {
        archive.assign(data + std::min<std::size_t>(size, 1), data + size);
        whole = false;
    } else if (mode > std::size(Packings)) {
        const ByHand kind = HandMade[mode - 1 - std::size(Packings)];
        const std::size_t files = 1 + recipe[1] % 4;
        const std::size_t share = restSize / files;
        for (std::size_t i = 0; i < files; ++i) {
            std::string name = Names[(i + (recipe[1] >> 2)) % std::size(Names)];
            if (name.back() == '/')
                name = "dir.z64";
            packed.push_back({name, Bytes(rest + i * share, rest + (i + 1) * share)});
        }
        archive = kind == ByHand::Rar5   ? testarchive::Rar5Stored(packed)
                  : kind == ByHand::Rar4 ? testarchive::Rar4Stored(packed)
                                         : testarchive::OverlappingZip(files * 8, restSize * 64);
        const std::size_t flipAt = std::size_t{recipe[4]} << 8 | recipe[5];
        if (flipAt < archive.size())
            archive[flipAt] ^= recipe[6];
        archive.resize(archive.size() - std::min<std::size_t>(recipe[2], archive.size()));
        whole = false;
    } else {
        const Packing packing = Packings[mode - 1];
        const std::size_t files = 1 + recipe[1] % 4;
        const std::size_t repeats = 1 + recipe[3] % 64;
        const std::size_t share = restSize / files;
        for (std::size_t i = 0; i < files; ++i) {
            testarchive::Member member;
            member.path = Names[(i + (recipe[1] >> 2)) % std::size(Names)];
            if (testarchive::HoldsOneFile(packing) && member.path.back() == '/')
                member.path = "game.z64"; // a stream of one file packs no folder
            if (member.path.back() != '/') {
                for (std::size_t k = 0; k < repeats; ++k)
                    member.bytes.insert(member.bytes.end(), rest + i * share, rest + (i + 1) * share);
            }
            packed.push_back(std::move(member));
        }
        archive = testarchive::Pack(packing, packed);
        if (testarchive::HoldsOneFile(packing))
            packed.resize(1);
        const std::size_t cut = std::min<std::size_t>(recipe[2], archive.size());
        archive.resize(archive.size() - cut);
        const std::size_t flipAt = std::size_t{recipe[4]} << 8 | recipe[5];
        if (flipAt != 0xFFFF && flipAt < archive.size() && recipe[6] != 0)
            archive[flipAt] ^= recipe[6];
        // libarchive finds no stream in a stream of nothing, which the
        // reader then takes for damaged. A tar of one file whose bytes start
        // like a tar header, or are zeros, is no telling apart from a tar.
        const bool empty = testarchive::HoldsOneFile(packing) && packed[0].bytes.empty();
        const bool tarLike =
            testarchive::HoldsOneFile(packing)
            && (std::all_of(packed[0].bytes.begin(), packed[0].bytes.end(), [](unsigned char b) { return b == 0; })
                || core::ArchiveBySignature(packed[0].bytes.data(), packed[0].bytes.size()).has_value());
        // Names of ".." and "/" climb out: such a file in a compressed tar
        // still unpacks; one that is refused for its size stops the listing.
        whole = cut == 0 && (flipAt == 0xFFFF || flipAt >= archive.size() || recipe[6] == 0)
                && packing != Packing::ZipEncrypted && !empty && !tarLike;
    }

    // One pass through every file, as the command line reads an archive:
    // all it hands out stays within the pass's bound.
    try {
        const auto walk = core::ArchiveWalk::Start(ArchivePath(archive));
        std::uint64_t passed = 0;
        while (const core::ArchiveMember* member = walk->Next()) {
            if (member->refusal || (recipe[3] & 1))
                continue;
            passed += ReadChecked(*walk->OpenMember(*member), archive.size()).size();
            Check(passed <= core::PassBound(archive.size()));
        }
    } catch (const core::FileError&) {
    }

    try {
        const core::ArchiveReader reader = core::ArchiveReader::Open(ArchivePath(archive));
        for (const core::ArchiveMember& member : reader.Members()) {
            if (member.refusal)
                continue;
            const auto source = reader.OpenMember(member);
            const Bytes bytes = ReadChecked(*source, archive.size());
            if (!whole)
                continue;
            // The file packed under this name holds these bytes.
            const bool found = std::any_of(packed.begin(), packed.end(),
                                           [&](const testarchive::Member& file) { return file.bytes == bytes; });
            Check(found);
        }
        if (whole) {
            // Every file packed is listed, folders aside (and a gzip file
            // names its one file after the archive).
            const auto files = static_cast<std::size_t>(std::count_if(
                packed.begin(), packed.end(), [](const testarchive::Member& file) { return file.path.back() != '/'; }));
            Check(reader.Members().size() == files);
        }
    } catch (const core::FileError&) {
        // A failure is an answer, but never to an archive packed here and
        // left whole: its refused files are refused in the listing.
        Check(!whole);
    }
    return 0;
}
