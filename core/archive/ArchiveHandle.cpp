#include "core/archive/ArchiveHandle.h"

#include "core/archive/ArchiveLimits.h"
#include "core/archive/ArchiveWatch.h"
#include "core/archive/MemberPath.h"
#include "core/archive/SevenZipLzma2Pass.h"
#include "core/files/FileError.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <new>
#include <string_view>

namespace core {

namespace {

// What libarchive asks the file for at a time. Small enough that a look at
// the first bytes of each of many small files costs little, large enough
// that a long read takes few calls.
constexpr std::size_t ReadBlock = std::size_t{64} << 10;

// No exception may cross libarchive's C frames: a failure is kept for Fail,
// which throws it.
void Keep(struct archive* reading, ArchiveHandle::Client& client)
{
    try {
        throw;
    } catch (const FileError& failure) {
        client.systemError = failure.systemCode();
        client.failure = failure;
    } catch (const std::bad_alloc&) {
        client.systemError = ENOMEM;
    } catch (...) {
        client.systemError = EIO;
    }
    archive_set_error(reading, client.systemError != 0 ? client.systemError : EIO, "read failed");
}

la_ssize_t ReadCallback(struct archive* reading, void* data, const void** buffer)
{
    auto* client = static_cast<ArchiveHandle::Client*>(data);
    try {
        std::size_t got = 0;
        if (client->gzip) {
            got = client->gzip->Read(client->buffer.data(), client->buffer.size());
        } else {
            got = client->file->ReadAt(client->buffer.data(), client->buffer.size(), client->position);
            client->position += got;
        }
        client->delivered += got;
        client->readSinceSeek = true;
        *buffer = client->buffer.data();
        return static_cast<la_ssize_t>(got);
    } catch (...) {
        Keep(reading, *client);
    }
    return -1;
}

la_int64_t SeekCallback(struct archive* reading, void* data, la_int64_t offset, int whence)
{
    auto* client = static_cast<ArchiveHandle::Client*>(data);
    const la_int64_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? static_cast<la_int64_t>(client->position)
                                                 : static_cast<la_int64_t>(client->file->Size());
    // The offsets come from the archive's own fields, which may be anything.
    la_int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0) {
        archive_set_error(reading, EINVAL, "seek outside the file");
        return ARCHIVE_FATAL;
    }
    // What libarchive read ahead and did not take is left behind; its own
    // position is still where it took the last byte.
    if (client->readSinceSeek) {
        const la_int64_t taken = archive_filter_bytes(reading, -1);
        if (taken >= 0 && static_cast<std::uint64_t>(taken) < client->position)
            client->discarded += client->position - static_cast<std::uint64_t>(taken);
        client->readSinceSeek = false;
    }
    client->position = static_cast<std::uint64_t>(target);
    return target;
}

bool Mentions(std::string_view text, std::string_view word)
{
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; })
           != text.end();
}

// libarchive spells names in the locale's character set, and where it
// cannot, gives none. Its calls run in UTF-8 whatever the process's locale,
// so that a name reads the same in every program and test.
class Utf8Names {
public:
    Utf8Names()
    {
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (utf8)
            previous_ = uselocale(utf8);
    }
    ~Utf8Names()
    {
        if (previous_)
            uselocale(previous_);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

bool IsStream(ArchiveKind kind)
{
    return kind == ArchiveKind::Gzip || kind == ArchiveKind::Xz || kind == ArchiveKind::Bzip2
           || kind == ArchiveKind::Zstd;
}

// The filter that unpacks a stream (gzip is unpacked by GzipStream, a plain
// tar not at all); ARCHIVE_WARN would mean an external program: never.
int SupportFilter(struct archive* reading, ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Xz: return archive_read_support_filter_xz(reading);
    case ArchiveKind::Bzip2: return archive_read_support_filter_bzip2(reading);
    case ArchiveKind::Zstd: return archive_read_support_filter_zstd(reading);
    default: return ARCHIVE_OK;
    }
}

// A tar archive of no file is its end alone, two blocks of zeros, padded
// to a record of 10,240 bytes at most.
constexpr std::size_t TarRecord = 10240;

// The start of what a stream unpacks to, as far as a tar header goes, or
// all of it where it is no longer than a tar record: zlib for gzip,
// libarchive's filter for the others, on a pass of its own.
std::vector<unsigned char> StreamStart(const ArchiveFile& file, ArchiveKind kind)
{
    std::vector<unsigned char> start(TarRecord + 1);
    std::size_t got = 0;
    if (kind == ArchiveKind::Gzip) {
        GzipStream gzip(file);
        while (got < start.size()) {
            const std::size_t n = gzip.Read(start.data() + got, start.size() - got);
            if (n == 0)
                break;
            got += n;
        }
        start.resize(got);
        return start;
    }
    const std::unique_ptr<struct archive, int (*)(struct archive*)> reading(archive_read_new(), archive_read_free);
    if (!reading)
        throw std::bad_alloc();
    ArchiveHandle::Client client;
    client.file = &file;
    client.buffer.resize(ReadBlock);
    if (SupportFilter(reading.get(), kind) != ARCHIVE_OK
        || archive_read_support_format_raw(reading.get()) != ARCHIVE_OK)
        throw FileError(FileCause::ArchiveUnsupported, file.Path());
    archive_read_set_callback_data(reading.get(), &client);
    archive_read_set_read_callback(reading.get(), ReadCallback);
    archive_entry* header = nullptr;
    if (archive_read_open1(reading.get()) != ARCHIVE_OK
        || archive_read_next_header(reading.get(), &header) != ARCHIVE_OK) {
        if (client.systemError != 0)
            ThrowSystemError(client.systemError, file.Path());
        throw FileError(FileCause::ArchiveDamaged, file.Path());
    }
    while (got < start.size()) {
        const la_ssize_t n = archive_read_data(reading.get(), start.data() + got, start.size() - got);
        if (n < 0)
            throw FileError(FileCause::ArchiveDamaged, file.Path());
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    start.resize(got);
    return start;
}

// The name of an entry, byte for byte: a zip's from its local header, as
// the frame read it, since libarchive gives no name it cannot spell in
// UTF-8 (with each '\' as the '/' that Windows packers mean by it, as
// libarchive reads them); the others' as libarchive spells them.
std::string RawPath(archive_entry* header, const std::vector<std::string>* zipNames, std::size_t index)
{
    if (zipNames && index < zipNames->size()) {
        std::string name = (*zipNames)[index];
        std::replace(name.begin(), name.end(), '\\', '/');
        return name;
    }
    if (const char* utf8 = archive_entry_pathname_utf8(header))
        return utf8;
    if (const char* bytes = archive_entry_pathname(header))
        return bytes;
    // A name that even libarchive cannot turn into bytes (a 7z's broken
    // UTF-16) is named by its place.
    return "entry " + std::to_string(index + 1);
}

} // namespace

std::shared_ptr<const FramedArchive> FrameArchive(std::shared_ptr<const ArchiveFile> file)
{
    unsigned char signature[SignatureBytes] = {};
    const std::size_t got = file->ReadAt(signature, sizeof signature, 0);
    const std::optional<ArchiveKind> kind = ArchiveBySignature(signature, got);
    if (!kind)
        throw FileError(FileCause::ArchiveUnsupported, file->Path());
    auto framed = std::make_shared<FramedArchive>();
    framed->frame = ReadArchiveFrame(*file, *kind);
    if (IsStream(*kind)) {
        const std::vector<unsigned char> start = StreamStart(*file, *kind);
        const bool emptyTar = start.size() >= 2 * 512 && start.size() <= TarRecord
                              && std::all_of(start.begin(), start.end(), [](unsigned char byte) { return byte == 0; });
        framed->frame.tarred = emptyTar || ArchiveBySignature(start.data(), start.size()) == ArchiveKind::Tar;
    }
    if (*kind == ArchiveKind::SevenZip)
        framed->sevenZipPlan = PlanSevenZip(*file);
    framed->kind = *kind;
    framed->file = std::move(file);
    return framed;
}

std::unique_ptr<EntryPass> OpenEntryPass(std::shared_ptr<const FramedArchive> archive)
{
    if (archive->sevenZipPlan) {
        std::shared_ptr<const SevenZipPlan> plan = archive->sevenZipPlan;
        return std::make_unique<SevenZipLzma2Pass>(archive->file, std::move(plan));
    }
    return std::make_unique<ArchiveHandle>(std::move(archive));
}

void ArchiveHandle::Free::operator()(struct archive* reading) const noexcept { archive_read_free(reading); }

ArchiveHandle::ArchiveHandle(std::shared_ptr<const FramedArchive> archive)
    : archive_(std::move(archive)), reading_(archive_read_new())
{
    if (!reading_)
        throw std::bad_alloc();
    struct archive* reading = reading_.get();
    const ArchiveKind kind = archive_->kind;
    int supported = ARCHIVE_FATAL;
    switch (kind) {
    case ArchiveKind::Zip:
        // Only the reader that works from the central directory: it knows
        // every size before it reads, so it moves past a file by seeking,
        // never by unpacking it. A zip without a directory is cut short.
        supported = archive_read_support_format_zip_seekable(reading);
        break;
    case ArchiveKind::SevenZip: supported = archive_read_support_format_7zip(reading); break;
    case ArchiveKind::Rar:
        supported = archive_read_support_format_rar(reading);
        if (supported == ARCHIVE_OK)
            supported = archive_read_support_format_rar5(reading);
        break;
    case ArchiveKind::Tar: supported = archive_read_support_format_tar(reading); break;
    case ArchiveKind::Gzip:
    case ArchiveKind::Xz:
    case ArchiveKind::Bzip2:
    case ArchiveKind::Zstd:
        supported = SupportFilter(reading, kind);
        if (supported == ARCHIVE_OK)
            supported = archive_->frame.tarred ? archive_read_support_format_tar(reading)
                                               : archive_read_support_format_raw(reading);
        break;
    }
    if (supported != ARCHIVE_OK)
        throw FileError(FileCause::ArchiveUnsupported, archive_->file->Path());
    client_.file = archive_->file.get();
    client_.buffer.resize(ReadBlock);
    if (kind == ArchiveKind::Gzip)
        client_.gzip = std::make_unique<GzipStream>(*archive_->file);
    archive_read_set_callback_data(reading, &client_);
    archive_read_set_read_callback(reading, ReadCallback);
    // A stream is read from its start to its end; the others seek.
    if (!IsStream(kind))
        archive_read_set_seek_callback(reading, SeekCallback);
    const Utf8Names names;
    if (archive_read_open1(reading) != ARCHIVE_OK)
        Fail(archive_->file->Path());
}

ArchiveHandle::~ArchiveHandle() = default;

bool ArchiveHandle::Solid() const noexcept
{
    return archive_->kind != ArchiveKind::Zip && archive_->kind != ArchiveKind::Tar;
}

std::optional<ArchiveHandle::Entry> ArchiveHandle::Next()
{
    struct archive* reading = reading_.get();
    archive_entry* header = nullptr;
    int status = ARCHIVE_OK;
    {
        const Utf8Names names;
        status = archive_read_next_header(reading, &header);
    }
    if (status == ARCHIVE_EOF)
        return std::nullopt;
    // A warning on a header is a name that cannot be spelt; the data's own
    // checks come with its blocks.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
        Fail(archive_->file->Path());
    CheckPassBound(archive_->file->Path());
    const std::size_t index = entries_++;
    if (index == 0)
        stream_ = archive_format(reading) == ARCHIVE_FORMAT_RAW;
    Entry entry;
    entry.rawPath =
        stream_ ? StreamMemberName(archive_->file->Path(), archive_->kind)
                : RawPath(header, archive_->kind == ArchiveKind::Zip ? &archive_->frame.zipNames : nullptr, index);
    entry.regular = stream_ || archive_entry_filetype(header) == AE_IFREG;
    if (stream_ && archive_->kind == ArchiveKind::Gzip && archive_->frame.gzipTrailer) {
        // What the trailer says, checked by zlib at the end; no claim to
        // refuse the file by, since a file cut short ends in bytes of its
        // middle.
        entry.size = archive_->frame.gzipTrailer->size;
        entry.sizeClaimed = false;
    } else if (!stream_ && archive_entry_size_is_set(header))
        entry.size = static_cast<std::uint64_t>(archive_entry_size(header));
    entry.encrypted = archive_entry_is_encrypted(header) != 0;
    if (archive_->kind == ArchiveKind::Rar && index < archive_->frame.rarSums.size())
        entry.crc = archive_->frame.rarSums[index];
    if (archive_->kind == ArchiveKind::Zip && index < archive_->frame.zipSums.size())
        entry.statedCrc = archive_->frame.zipSums[index];
    if (archive_->kind == ArchiveKind::Zip)
        ratioStart_ = {Consumed(), unpacked_};
    return entry;
}

std::uint64_t ArchiveHandle::Consumed() const noexcept
{
    if (client_.gzip)
        return client_.gzip->Consumed();
    const la_int64_t taken = archive_filter_bytes(reading_.get(), -1);
    const std::uint64_t heldBack = taken >= 0 && static_cast<std::uint64_t>(taken) < client_.position
                                       ? client_.position - static_cast<std::uint64_t>(taken)
                                       : 0;
    return client_.delivered - std::min(client_.delivered, client_.discarded + heldBack);
}

std::uint64_t ArchiveHandle::RatioConsumed() const noexcept
{
    return Consumed() - std::min(Consumed(), ratioStart_.consumed);
}

void ArchiveHandle::CheckPassBound(const std::string& name) const
{
    // What a stream unpacked in all, a tar archive's headers too.
    std::uint64_t streamed = unpacked_;
    if (client_.gzip)
        streamed = std::max(streamed, client_.gzip->Produced());
    else if (IsStream(archive_->kind))
        streamed = std::max(
            streamed, static_cast<std::uint64_t>(std::max<la_int64_t>(0, archive_filter_bytes(reading_.get(), 0))));
    if (streamed > PassBound(archive_->file->Size()))
        throw FileError(FileCause::ArchiveTooMuch, name);
}

bool ArchiveHandle::NextBlock(Block& block, const std::string& memberName)
{
    // A block of zeros may unpack from bytes read long before.
    WatchArchiveBlock(archive_->file->Path());
    struct archive* reading = reading_.get();
    const void* data = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    const int status = archive_read_data_block(reading, &data, &size, &offset);
    if (status == ARCHIVE_EOF)
        return false;
    if (status != ARCHIVE_OK)
        Fail(memberName);
    if (offset < 0)
        throw FileError(FileCause::ArchiveDamaged, memberName);
    block = {static_cast<const unsigned char*>(data), size, static_cast<std::uint64_t>(offset)};
    unpacked_ += size;
    CheckPassBound(memberName);
    return true;
}

void ArchiveHandle::Fail(const std::string& name) const
{
    if (client_.failure) {
        // The file's own read failed, or a gzip stream is damaged or too long.
        if (client_.failure->systemCode() != 0)
            ThrowSystemError(client_.failure->systemCode(), archive_->file->Path());
        throw FileError(client_.failure->cause(), name);
    }
    if (client_.systemError != 0)
        ThrowSystemError(client_.systemError, archive_->file->Path());
    struct archive* reading = reading_.get();
    if (archive_errno(reading) == ENOMEM)
        ThrowSystemError(ENOMEM, archive_->file->Path());
    // libarchive tells its failures apart only by their texts.
    const char* text = archive_error_string(reading);
    const std::string_view message = text ? text : "";
    if (Mentions(message, "encrypt") || Mentions(message, "passphrase") || Mentions(message, "decrypt"))
        throw FileError(FileCause::MemberEncrypted, name);
    if (Mentions(message, "unsupported") || Mentions(message, "not supported"))
        throw FileError(FileCause::ArchiveUnsupported, name);
    throw FileError(FileCause::ArchiveDamaged, name);
}

} // namespace core
