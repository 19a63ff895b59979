// A bootable image, changed by the input, as the start of a file: the
// header is read exactly where the file holds one and is no archive, and a
// reason is given exactly where nothing can be checked; a chip with a published sum computes its pair
// exactly when the bytes read hold all the sum runs over or are the whole
// file, whose missing ones then count as zeros; the boot code is
// found in whatever order the file is stored, also behind a wiped first
// word; the check code is right exactly when the stored pair is the
// computed one; Fix Checksum is offered only where a known chip computed a
// pair that differs from the stored one, and its bytes, put where the file
// keeps them, make the pair match and change nothing else.
//
// The input is no image itself: a sum runs over at least 0x101000 bytes,
// far beyond what libFuzzer tries, so the input is a recipe for one.
//   [0]       the boot code: one of the chips' (forged after the patches),
//             the open-source one, or as the patches leave it
//   [1]       the order the file is stored in (bits 0-1), and whether
//             [6..13] replace its first eight stored bytes (bit 2)
//   [2..5]    the header's boot address: 0x80000400, 0x80100400 (where a
//             5101 or an x103 starts the game at 0x80000400), 0x80200400
//             (the same for an x106), or 0x80 followed by [3..5]
//   [6..13]   those first eight bytes: a wiped word, an archive's signature
//   [14]      how much the window read: 0x101000, 0x3FF000 or [15..17]
//   [15..17]  that length, clamped to the image
//   [18]      how many MiB the file runs on beyond what was read
//   then      patches of four bytes each: a big-endian offset of three
//             bytes and the value put there, into the big-endian image

#include "core/archive/ArchiveSignature.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/tasks/CheckCodeWrite.h"
#include "testkit/CartridgeBytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testbytes::Bytes;

constexpr std::size_t ShortImage = 0x101000; // the public test image
constexpr std::size_t LongImage = 0x3FF000;  // a 5101's long sum
constexpr std::size_t RecipeBytes = 19;

// Boot codes by their CRC-32: the chips' own codes whose sums are published,
// then the chips' and codes' whose are not (5167, a 64DD IPL's, an iQue's).
constexpr std::uint32_t Fingerprints[] = {0x6170A4A1, 0x009E9EA3, 0x90BB6CB5, 0x0B050EE0, 0x98BC2C86,
                                          0xACC8580A, 0x587BD543, 0x0E018159, 0x0C965795, 0xCD19FEF1};
constexpr std::size_t WithSums = 7;
constexpr std::size_t AsPatched = std::size(Fingerprints);
constexpr std::size_t OpenSource = AsPatched + 1;

// The bootable image as each order stores it, made once: an input only
// changes a few bytes of it.
const Bytes& BootableImage(core::ByteOrder order)
{
    static const Bytes bigEndian = [] {
        Bytes bytes = testbytes::RandomImage(LongImage);
        const Bytes boot = testbytes::Bootable6102Image("CARTWERK FUZZ       ", "NCFE");
        std::copy_n(boot.begin(), core::BootCodeEnd, bytes.begin());
        return bytes;
    }();
    static const Bytes swapped = testbytes::InOrder(bigEndian, core::ByteOrder::ByteSwapped);
    static const Bytes little = testbytes::InOrder(bigEndian, core::ByteOrder::LittleEndian);
    return order == core::ByteOrder::ByteSwapped    ? swapped
           : order == core::ByteOrder::LittleEndian ? little
                                                    : bigEndian;
}

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t recipe[RecipeBytes] = {};
    std::copy_n(data, std::min(size, RecipeBytes), recipe);
    const std::size_t chipChoice = recipe[0] % (OpenSource + 1);
    const core::ByteOrder order = recipe[1] % 4 == 1   ? core::ByteOrder::ByteSwapped
                                  : recipe[1] % 4 == 2 ? core::ByteOrder::LittleEndian
                                                       : core::ByteOrder::BigEndian;
    const bool replaceStart = (recipe[1] & 4) != 0;
    const std::size_t asked = std::size_t{recipe[15]} << 16 | std::size_t{recipe[16]} << 8 | recipe[17];
    const std::size_t length = recipe[14] % 3 == 0   ? ShortImage
                               : recipe[14] % 3 == 1 ? LongImage
                                                     : std::min(asked, LongImage);

    const Bytes& base = BootableImage(order);
    Bytes stored(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(length));
    const auto put = [&](std::size_t bigEndianOffset, unsigned char value) {
        const auto at = static_cast<std::size_t>(core::StoredOffset(order, bigEndianOffset, stored.size()));
        if (at < stored.size())
            stored[at] = value;
    };
    for (std::size_t at = RecipeBytes; at + 4 <= size; at += 4)
        put(std::size_t{data[at]} << 16 | std::size_t{data[at + 1]} << 8 | data[at + 2], data[at + 3]);
    const std::uint32_t anyAddress =
        0x80000000u | std::uint32_t{recipe[3]} << 16 | std::uint32_t{recipe[4]} << 8 | recipe[5];
    const std::uint32_t bootAddresses[] = {0x80000400, 0x80100400, 0x80200400, anyAddress};
    const std::uint32_t bootAddress = bootAddresses[recipe[2] % 4];
    for (std::size_t k = 0; k < 4; ++k)
        put(core::BootAddressWord + k, static_cast<unsigned char>(bootAddress >> (24 - 8 * k)));
    // The boot code is made in big-endian order and put back where the
    // file's order keeps it.
    const bool forged = chipChoice < AsPatched && stored.size() >= core::BootCodeEnd;
    if (stored.size() >= core::BootCodeEnd && (forged || chipChoice == OpenSource)) {
        Bytes head = testbytes::InOrder(Bytes(stored.begin(), stored.begin() + core::BootCodeEnd), order);
        if (forged) {
            testbytes::ForgeBootCode(head, Fingerprints[chipChoice]);
        } else {
            const std::string mark = "Libdragon IPL3";
            std::copy(mark.begin(), mark.end(), head.begin() + 0x100);
        }
        for (std::size_t i = 0; i < head.size(); ++i)
            put(i, head[i]);
    }
    if (replaceStart)
        std::copy_n(recipe + 6, std::min<std::size_t>(8, stored.size()), stored.begin());

    const std::uint64_t fileSize = stored.size() + (std::uint64_t{recipe[18]} << 20);
    const bool archive = core::ArchiveBySignature(stored.data(), stored.size()).has_value();
    const core::ByteOrder firstWord = core::DetectByteOrder(stored.data(), stored.size());
    const core::CartridgeImage read = core::CartridgeImageFromBytes("fuzz.z64", std::move(stored), fileSize);
    const core::CartridgeFacts facts = core::DescribeCartridge(read);

    const std::size_t have = archive ? 0 : read.bigEndian.size();
    Check(facts.header.has_value() == (have >= core::HeaderLength));
    Check(facts.hasBootCode == (have >= core::BootCodeEnd));
    Check(facts.stored.has_value() == (have >= core::CheckCodeStart + core::CheckCodeLength));
    Check(facts.uncheckable.has_value() == (facts.check == core::CheckState::CannotBeChecked));
    Check(facts.size == fileSize);

    Check(read.archive.has_value() == archive && read.order != core::ByteOrder::Unknown);
    if (forged && !archive && (firstWord == core::ByteOrder::Unknown || firstWord == order)) {
        Check(facts.chip.kind == core::BootChip::Kind::Known);
        Check(facts.chip.family.has_value() == (chipChoice < WithSums));
    }
    if (facts.chip.family && facts.chip.entryPoint) {
        const std::size_t needed = core::CheckedStart + core::CheckedLength(*facts.chip.family, *facts.chip.entryPoint);
        const bool whole = read.bigEndian.size() == fileSize;
        Check(facts.computed.has_value() == (read.bigEndian.size() >= needed || whole));
        Check(facts.zeroPadded == (facts.computed && read.bigEndian.size() < needed));
    } else {
        Check(!facts.computed && !facts.zeroPadded);
    }

    const bool same = facts.stored && facts.computed && *facts.stored == *facts.computed;
    Check((facts.check == core::CheckState::Matches) == same);
    Check(facts.fixable == (facts.check == core::CheckState::Wrong));
    Check(!facts.fixable || facts.chip.kind == core::BootChip::Kind::Known);
    if (!facts.fixable)
        return 0;

    // What Fix Checksum would write, where the file keeps it.
    const core::StoredCheckBytes fix = core::CheckBytesAsStored(*facts.computed, read.order);
    Bytes fixedBytes = read.stored;
    std::copy(fix.begin(), fix.end(), fixedBytes.begin() + core::CheckCodeStart);
    const core::CartridgeFacts fixed =
        core::DescribeCartridge(core::CartridgeImageFromBytes("fuzz.z64", std::move(fixedBytes), fileSize));
    Check(fixed.check == core::CheckState::Matches && fixed.stored == facts.computed);
    Check(fixed.computed == facts.computed && fixed.header == facts.header && fixed.order == facts.order
          && fixed.chip.name == facts.chip.name && fixed.chip.entryPoint == facts.chip.entryPoint);
    return 0;
}
