#include "core/patch/ApplyPatches.h"

#include "core/archive/PackedImage.h"
#include "core/cartridge/CartridgeImage.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/cartridge/HeaderMap.h"
#include "core/cartridge/ReadingOrder.h"
#include "core/database/DumpIndex.h"
#include "core/files/ByteSource.h"
#include "core/files/PathRules.h"
#include "core/hashes/FormHashes.h"
#include "core/patch/BeatFrame.h"
#include "core/patch/HeldImage.h"
#include "core/patch/PatchError.h"
#include "core/tasks/CheckCodeWrite.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace core {

namespace {

constexpr std::array<ByteOrder, 3> KnownOrders = {ByteOrder::BigEndian, ByteOrder::ByteSwapped,
                                                  ByteOrder::LittleEndian};
constexpr std::size_t WriteStep = std::size_t{4} << 20;

// The image as the patches change it: its bytes in the order they are in
// now, and the forms of the other orders as they are asked for.
class WorkImage {
public:
    WorkImage(std::vector<unsigned char> bytes, ByteOrder order) : bytes_(std::move(bytes)), order_(order) {}

    ByteOrder Order() const noexcept { return order_; }
    const std::vector<unsigned char>& Bytes() const noexcept { return bytes_; }

    // The bytes in the given order (as they are, for this order or an image
    // of no known order).
    std::span<const unsigned char> In(ByteOrder order)
    {
        if (order == order_ || order_ == ByteOrder::Unknown)
            return bytes_;
        std::vector<unsigned char>& form = forms_[static_cast<std::size_t>(order)];
        if (form.size() != bytes_.size())
            form = ImageInOrder(bytes_, order_, order);
        return form;
    }

    std::uint32_t Crc32In(ByteOrder order)
    {
        std::optional<std::uint32_t>& crc = crcs_[static_cast<std::size_t>(order)];
        if (!crc)
            crc = Crc32Of(In(order));
        return *crc;
    }

    // The orders a patch may have been made for, in the order they are tried.
    std::vector<ByteOrder> Candidates(const std::optional<ByteOrder>& asked) const
    {
        if (order_ == ByteOrder::Unknown)
            return {ByteOrder::Unknown};
        if (asked)
            return {*asked};
        return {KnownOrders.begin(), KnownOrders.end()};
    }

    void Become(std::vector<unsigned char> bytes, ByteOrder order)
    {
        if (order_ != ByteOrder::Unknown)
            order_ = order;
        bytes_ = std::move(bytes);
        for (auto& form : forms_)
            form.clear();
        for (auto& crc : crcs_)
            crc.reset();
    }

    std::vector<unsigned char>& Mutable() noexcept { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
    ByteOrder order_;
    std::array<std::vector<unsigned char>, 4> forms_;
    std::array<std::optional<std::uint32_t>, 4> crcs_;
};

ByteOrder Usable(ByteOrder wanted, const WorkImage& image)
{
    return image.Order() == ByteOrder::Unknown ? ByteOrder::Unknown : wanted;
}

// The big-endian form's facts of an image no patch fits, for its sentence:
// its size and CRC-32 and what the databases call it.
void DescribeImage(PatchError& error, WorkImage& image, const std::function<const DumpIndex*()>& databasesOf)
{
    const std::span<const unsigned char> bigEndian = image.In(ByteOrder::BigEndian);
    error.image.size = bigEndian.size();
    error.image.crc32 = image.Crc32In(ByteOrder::BigEndian);
    const DumpIndex* databases = databasesOf ? databasesOf() : nullptr;
    if (!databases)
        return;
    const ByteOrder reading = image.Order() == ByteOrder::Unknown
                                  ? ChooseReadingOrder(image.Bytes().data(), image.Bytes().size()).order
                                  : image.Order();
    MemorySource source(image.Bytes().data(), image.Bytes().size(), {});
    const std::optional<ImageHashes> hashes = HashDumpForms(source, reading, {});
    if (!hashes)
        return;
    const std::vector<DumpMatch> matches = databases->Match(*hashes);
    if (!matches.empty())
        error.imageName = matches.front().entry->name;
}

// The header facts an APS patch checks, of the big-endian form.
struct HeaderMarks {
    std::array<unsigned char, 2> cartridgeId{};
    unsigned char country = 0;
    std::array<unsigned char, CheckCodeLength> checkCode{};
    bool complete = false;
};

HeaderMarks MarksOf(std::span<const unsigned char> bigEndian)
{
    HeaderMarks marks;
    if (bigEndian.size() < HeaderLength)
        return marks;
    std::copy_n(bigEndian.begin() + CartIdPair, 2, marks.cartridgeId.begin());
    marks.country = bigEndian[CountryByte];
    std::copy_n(bigEndian.begin() + CheckCodeStart, CheckCodeLength, marks.checkCode.begin());
    marks.complete = true;
    return marks;
}

std::uint64_t CheckCodeValue(const std::array<unsigned char, CheckCodeLength>& bytes)
{
    std::uint64_t value = 0;
    for (const unsigned char byte : bytes)
        value = value << 8 | byte;
    return value;
}

class Run {
public:
    Run(const PatchJob& job, const PatchRunProgress& progress) : job_(job), progress_(progress) {}

    // Applies one patch to the image, in the order its source is found in.
    PatchStep Apply(const Patch& patch, WorkImage& image, std::size_t step)
    {
        PatchStep outcome;
        outcome.patch = patch.Name();
        outcome.format = patch.Format();
        const PatchSource source = patch.Source();
        const auto told = [&](std::size_t done, std::size_t total) { Tell({PatchPhase::Applying, step, done, total}); };
        try {
            if (source.crc32) {
                outcome.match = SourceMatch::Crc32;
                outcome.appliedIn = FindByCrc(patch, source, image);
                outcome.sourceCrc = source.crc32;
            } else if (source.aps) {
                outcome.match = SourceMatch::ApsHeader;
                CheckApsHeader(patch, *source.aps, image);
                outcome.appliedIn = Usable(job_.sourceOrder.value_or(source.aps->order), image);
            } else {
                outcome.match = job_.sourceOrder ? SourceMatch::Told : SourceMatch::Assumed;
                outcome.appliedIn = Usable(job_.sourceOrder.value_or(ByteOrder::BigEndian), image);
            }
            PatchOutput output;
            if (patch.Format() == PatchFormat::Vcdiff && !job_.sourceOrder && image.Order() != ByteOrder::Unknown) {
                output = ApplyByWindows(patch, image, outcome, told);
            } else {
                output = patch.Apply(image.In(outcome.appliedIn), told);
            }
            outcome.resultChecked = output.checked;
            outcome.size = output.bytes.size();
            image.Become(std::move(output.bytes), outcome.appliedIn);
        } catch (PatchError& error) {
            error.step = step;
            throw;
        }
        return outcome;
    }

    void Tell(const PatchPhase& phase)
    {
        if (progress_)
            progress_(phase);
    }

private:
    ByteOrder FindByCrc(const Patch& patch, const PatchSource& source, WorkImage& image)
    {
        for (const ByteOrder order : image.Candidates(job_.sourceOrder)) {
            if (image.In(order).size() == source.size && image.Crc32In(order) == *source.crc32)
                return order;
        }
        PatchError error(PatchCause::SourceMismatch, patch.Name());
        error.wanted.size = source.size;
        error.wanted.crc32 = source.crc32;
        DescribeImage(error, image, job_.databases);
        throw error;
    }

    void CheckApsHeader(const Patch& patch, const ApsSource& aps, WorkImage& image)
    {
        const HeaderMarks marks = MarksOf(image.In(ByteOrder::BigEndian));
        if (marks.complete && marks.cartridgeId == aps.cartridgeId && marks.country == aps.country
            && marks.checkCode == aps.checkCode)
            return;
        PatchError error(PatchCause::ApsMismatch, patch.Name());
        error.wanted.cartridgeId = std::string(aps.cartridgeId.begin(), aps.cartridgeId.end());
        error.wanted.country = aps.country;
        error.wanted.checkCode = CheckCodeValue(aps.checkCode);
        if (marks.complete) {
            error.image.cartridgeId = std::string(marks.cartridgeId.begin(), marks.cartridgeId.end());
            error.image.country = marks.country;
            error.image.checkCode = CheckCodeValue(marks.checkCode);
        }
        DescribeImage(error, image, job_.databases);
        throw error;
    }

    // An xdelta patch names no source, but each window's checksum tells
    // whether it made what it was made to: big-endian first, as the image
    // is shared, then the other orders where that fails.
    template <typename Told>
    PatchOutput ApplyByWindows(const Patch& patch, WorkImage& image, PatchStep& outcome, const Told& told)
    {
        std::optional<PatchError> first;
        for (const ByteOrder order : KnownOrders) {
            try {
                PatchOutput output = patch.Apply(image.In(order), told);
                outcome.appliedIn = order;
                if (output.checked)
                    outcome.match = SourceMatch::WindowChecksums;
                return output;
            } catch (const PatchError& error) {
                // Only a checksum says the order was wrong; any other
                // failure is the patch's own, in every order.
                if (error.cause() != PatchCause::WindowChecksum)
                    throw;
                if (!first)
                    first = error;
            }
        }
        throw *first;
    }

    const PatchJob& job_;
    const PatchRunProgress& progress_;
};

// Sets a wrong check code after a checked result, where a known chip
// computes it: the Cartridge window's own reading of the result, never a
// guess. Returns what became of it.
CheckCodeFix SetCheckCode(WorkImage& image, const std::string& name, bool checked, bool wanted)
{
    if (image.Order() == ByteOrder::Unknown)
        return CheckCodeFix::Uncheckable;
    std::vector<unsigned char>& bytes = image.Mutable();
    const std::size_t look =
        std::min<std::size_t>(bytes.size(), CheckedStart + CheckedLength(CheckFamily::C5101, 0x80000400));
    const CartridgeImage read = CartridgeImageFromBytes(
        name, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(look)),
        bytes.size());
    // A result whose first word now tells another order than the one it was
    // made in is read by no rule of the patch: it is left alone.
    if (read.order != image.Order() || read.orderFrom != OrderFrom::FirstWord)
        return CheckCodeFix::Uncheckable;
    const CartridgeFacts facts = DescribeCartridge(read);
    if (facts.check == CheckState::Matches)
        return CheckCodeFix::Right;
    if (facts.check != CheckState::Wrong || !facts.computed)
        return CheckCodeFix::Uncheckable;
    if (!wanted)
        return CheckCodeFix::LeftAsked;
    if (!checked)
        return CheckCodeFix::LeftUnchecked;
    const StoredCheckBytes stored = CheckBytesAsStored(*facts.computed, image.Order());
    std::copy(stored.begin(), stored.end(), bytes.begin() + CheckCodeStart);
    return CheckCodeFix::Set;
}

void WriteOut(const std::vector<unsigned char>& bytes, CheckedFile& file, Run& run)
{
    file.Reserve(bytes.size());
    std::size_t done = 0;
    do {
        const std::size_t count = std::min(WriteStep, bytes.size() - done);
        file.WriteExact(bytes.data() + done, count);
        done += count;
        run.Tell({PatchPhase::Writing, 0, done, bytes.size()});
    } while (done < bytes.size());
    file.DropReserve();
}

std::string BesideImage(const ImageLocation& image, const std::string& name)
{
    const std::string directory = DirectoryPart(image.path);
    return directory.empty() ? name : JoinDirectoryAndName(directory, name);
}

} // namespace

std::string ProposedPatchOutput(const ImageLocation& image, const std::string& lastPatch, ByteOrder order)
{
    const std::string beside = BesideImage(image, FileNamePart(lastPatch));
    if (order != ByteOrder::Unknown)
        return ProposedOutputPath(beside, ExtensionOf(order));
    // The image's own extension, as its name spells it.
    const std::string own = FileNamePart(image.member ? image.member->path : image.path);
    const std::size_t dot = own.rfind('.');
    return ProposedOutputPath(beside, dot == std::string::npos ? std::string() : own.substr(dot));
}

PatchOutcome ApplyPatches(const PatchJob& job, const PatchRunProgress& progress)
{
    if (job.patches.empty())
        throw std::invalid_argument("a run of patches without a patch");
    Run run(job, progress);
    // The patches are held open until the output is prepared: a name that
    // leads to one of them is one this program holds, and is refused.
    std::vector<CheckedFile> patchFiles;
    std::vector<std::unique_ptr<Patch>> patches;
    for (const std::string& path : job.patches) {
        patchFiles.push_back(CheckedFile::OpenForReading(path));
        patches.push_back(ReadPatchFile(patchFiles.back()));
    }

    CheckedFile input = CheckedFile::OpenForReading(job.image.path);
    PatchOutcome outcome;
    outcome.outputPath = job.outputPath;
    std::optional<ReplacementFile> output;
    const auto prepare = [&](const CheckedFile& image) {
        output.emplace(ReplacementFile::Create(outcome.outputPath, image, job.existing));
    };
    // A named output is prepared before the image is read, so that one that
    // leads back to the image or must be kept fails first; the proposal
    // needs the image's order, which its first word tells.
    if (!job.outputPath.empty())
        prepare(input);
    const auto told = [&](std::uint64_t done, std::uint64_t total) { run.Tell({PatchPhase::Reading, 0, done, total}); };
    HeldImage held;
    if (IsListedArchive(input)) {
        held = ReadPackedImage(std::move(input), job.image, told);
        // The archive was released with its image: it is looked at again
        // for the proposal, as a name that leads back to it is refused.
        input = CheckedFile::OpenForReading(job.image.path);
    } else {
        held = ReadImageFile(input, job.image, told);
    }
    const ByteOrder own = held.order;
    if (own == ByteOrder::Unknown && (job.writeAs || job.sourceOrder))
        FailPatch(PatchCause::UnknownOrder, held.name);
    outcome.writtenAs = own == ByteOrder::Unknown ? ByteOrder::Unknown : job.writeAs.value_or(own);
    if (!output) {
        outcome.outputPath = ProposedPatchOutput(job.image, job.patches.back(), outcome.writtenAs);
        prepare(input);
    }
    input.Close();
    patchFiles.clear();

    WorkImage image(std::move(held.bytes), own);
    for (std::size_t k = 0; k < patches.size(); ++k)
        outcome.steps.push_back(run.Apply(*patches[k], image, k + 1));
    const bool checked = !outcome.steps.empty() && outcome.steps.back().resultChecked;
    outcome.checkCode = SetCheckCode(image, held.name, checked, job.fixCheckCode);

    std::vector<unsigned char>& bytes = image.Mutable();
    ChangeImageOrder(bytes, image.Order(), outcome.writtenAs);
    outcome.size = bytes.size();
    WriteOut(bytes, output->File(), run);
    output->Commit();
    return outcome;
}

} // namespace core
