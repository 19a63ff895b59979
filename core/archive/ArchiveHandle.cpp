#include "core/archive/ArchiveHandle.h"

#include "core/files/FileError.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string_view>

namespace core {

namespace {

// What libarchive asks the file for at a time. Small enough that a look at
// the first bytes of each of many small files costs little, large enough
// that a long read takes few calls.
constexpr std::size_t ReadBlock = std::size_t{64} << 10;

la_ssize_t ReadCallback(struct archive* reading, void* data, const void** buffer)
{
    auto* client = static_cast<ArchiveHandle::Client*>(data);
    // No exception may cross libarchive's C frames: a failure is handed over
    // as its system code, which Fail turns back into a FileError.
    try {
        const std::size_t got = client->file->ReadAt(client->buffer.data(), client->buffer.size(), client->position);
        client->position += got;
        *buffer = client->buffer.data();
        return static_cast<la_ssize_t>(got);
    } catch (const FileError& failure) {
        client->systemError = failure.systemCode() != 0 ? failure.systemCode() : EIO;
    } catch (...) {
        client->systemError = EIO;
    }
    archive_set_error(reading, client->systemError, "read failed");
    return -1;
}

la_int64_t SeekCallback(struct archive* reading, void* data, la_int64_t offset, int whence)
{
    auto* client = static_cast<ArchiveHandle::Client*>(data);
    const la_int64_t base = whence == SEEK_SET ? 0
        : whence == SEEK_CUR                  ? static_cast<la_int64_t>(client->position)
                                              : static_cast<la_int64_t>(client->file->Size());
    // The offsets come from the archive's own fields, which may be anything.
    la_int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0) {
        archive_set_error(reading, EINVAL, "seek outside the file");
        return ARCHIVE_FATAL;
    }
    client->position = static_cast<std::uint64_t>(target);
    client->soughtTo = client->position;
    return target;
}

bool Mentions(std::string_view text, std::string_view word)
{
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
           }) != text.end();
}

} // namespace

void ArchiveHandle::Free::operator()(struct archive* reading) const noexcept
{
    archive_read_free(reading);
}

ArchiveHandle::ArchiveHandle(std::shared_ptr<const ArchiveFile> file, ArchiveKind kind)
    : file_(std::move(file)), kind_(kind), archive_(archive_read_new())
{
    if (!archive_)
        throw std::bad_alloc();
    struct archive* reading = archive_.get();
    int supported = ARCHIVE_FATAL;
    switch (kind) {
    case ArchiveKind::Zip:
        // Only the reader that works from the central directory: it knows
        // every size before it reads, so it moves past a file by seeking,
        // never by unpacking it. A zip without a directory is cut short.
        supported = archive_read_support_format_zip_seekable(reading);
        break;
    case ArchiveKind::SevenZip: supported = archive_read_support_format_7zip(reading); break;
    case ArchiveKind::Gzip:
        // ARCHIVE_WARN here would mean an external gzip program: never.
        supported = archive_read_support_filter_gzip(reading);
        if (supported == ARCHIVE_OK)
            supported = archive_read_support_format_raw(reading);
        break;
    case ArchiveKind::Rar: break;
    }
    if (supported != ARCHIVE_OK)
        throw FileError(FileCause::ArchiveUnsupported, file_->Path());
    client_.file = file_.get();
    client_.buffer.resize(ReadBlock);
    archive_read_set_callback_data(reading, &client_);
    archive_read_set_read_callback(reading, ReadCallback);
    archive_read_set_seek_callback(reading, SeekCallback);
    if (archive_read_open1(reading) != ARCHIVE_OK)
        Fail(file_->Path());
}

ArchiveHandle::~ArchiveHandle() = default;

archive_entry* ArchiveHandle::Next()
{
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(archive_.get(), &entry);
    if (status == ARCHIVE_EOF)
        return nullptr;
    // A warning on a header is a name that this locale cannot spell; the
    // data's own checks come with its blocks.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
        Fail(file_->Path());
    if (!started_ && kind_ == ArchiveKind::Gzip && archive_filter_code(archive_.get(), 0) != ARCHIVE_FILTER_GZIP) {
        // The gzip reader refused the stream, and the raw format would hand
        // out the packed bytes themselves as the file.
        throw FileError(FileCause::ArchiveDamaged, file_->Path());
    }
    started_ = true;
    return entry;
}

bool ArchiveHandle::NextBlock(Block& block, const std::string& memberName)
{
    struct archive* reading = archive_.get();
    const void* data = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    const la_int64_t before = archive_filter_bytes(reading, -1);
    client_.soughtTo.reset();
    const int status = archive_read_data_block(reading, &data, &size, &offset);
    // A format that seeks to a file's packed bytes (7z) takes them from
    // where it sought to, not from where the last call ended.
    const la_int64_t after = archive_filter_bytes(reading, -1);
    const la_int64_t from = client_.soughtTo ? static_cast<la_int64_t>(*client_.soughtTo) : before;
    if (after > from)
        consumed_ += static_cast<std::uint64_t>(after - from);
    if (status == ARCHIVE_EOF)
        return false;
    if (status != ARCHIVE_OK)
        Fail(memberName);
    if (offset < 0)
        throw FileError(FileCause::ArchiveDamaged, memberName);
    block = {static_cast<const unsigned char*>(data), size, static_cast<std::uint64_t>(offset)};
    unpacked_ += size;
    return true;
}

void ArchiveHandle::Fail(const std::string& name) const
{
    if (client_.systemError != 0)
        ThrowSystemError(client_.systemError, file_->Path());
    struct archive* reading = archive_.get();
    if (archive_errno(reading) == ENOMEM)
        ThrowSystemError(ENOMEM, file_->Path());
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
