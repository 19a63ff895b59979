/*
 * Computes CRC-32, MD5 and SHA-1 of an image in big-endian order, and of its stored bytes as well
 * when the two orders differ. An image without an archive member goes to the path overload, which
 * runs HashStream once or, on two threads, twice; a packed member is read once as a ByteSource
 * that feeds both forms. Either way data moves block by block through ToBigEndian into a
 * StreamHashes, and a block that is not full ends the stream. An empty result means cancelled;
 * failures are thrown.
 */
#include "core/cartridge/ImageDigests.h"

#include "core/archive/PackedImage.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"
#include "core/files/RegularFile.h"

#include <cerrno>
#include <exception>
#include <thread>
#include <memory>
#include <vector>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <zlib.h>

namespace core {

namespace {

constexpr std::size_t HashBlock = std::size_t{1} << 20; // a multiple of 4: words never straddle blocks

// As the deleter of Context it frees both contexts on every way out, including a throw from the
// StreamHashes constructor, whose members are already built by then.
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

// The running hashes over one stream of bytes.
class StreamHashes {
public:
    StreamHashes() : md5_(EVP_MD_CTX_new()), sha1_(EVP_MD_CTX_new())
    {
        // The null checks come first, so a context that could not be allocated never reaches
        // EVP_DigestInit_ex.
        if (!md5_ || !sha1_ || EVP_DigestInit_ex(md5_.get(), EVP_md5(), nullptr) != 1
            || EVP_DigestInit_ex(sha1_.get(), EVP_sha1(), nullptr) != 1)
            throw std::runtime_error("The hash functions of libcrypto are not available.");
    }
    void Update(const unsigned char* data, std::size_t n)
    {
        crc_ = ::crc32_z(crc_, data, n);
        EVP_DigestUpdate(md5_.get(), data, n);
        EVP_DigestUpdate(sha1_.get(), data, n);
    }
    // Call it once, after the last Update: EVP_DigestFinal_ex ends the MD5 and SHA-1 contexts,
    // which take no more data afterwards.
    Digests Finish()
    {
        // Most significant byte first, so the text reads as the number and keeps its leading
        // zeros: 0x0A1B2C3D gives "0a1b2c3d".
        const unsigned char crc[] = {static_cast<unsigned char>(crc_ >> 24), static_cast<unsigned char>(crc_ >> 16),
                                     static_cast<unsigned char>(crc_ >> 8), static_cast<unsigned char>(crc_)};
        return {Hex(crc, sizeof crc), Hex(md5_.get()), Hex(sha1_.get())};
    }

private:
    static std::string Hex(EVP_MD_CTX* context)
    {
        // Room for the longest digest libcrypto makes; length then says how much was filled, 16
        // bytes for MD5 and 20 for SHA-1.
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context, digest, &length);
        return Hex(digest, length);
    }
    static std::string Hex(const unsigned char* bytes, std::size_t length)
    {
        static constexpr char digits[] = "0123456789abcdef";
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            // High half first: 0xAF adds 'a', then 'f'.
            text += digits[bytes[i] >> 4];
            text += digits[bytes[i] & 15];
        }
        return text;
    }

    uLong crc_ = ::crc32_z(0L, nullptr, 0);
    Context md5_;
    Context sha1_;
};

} // namespace

namespace {

// One stream of the file through the hashes: the bytes as stored, or
// turned into big-endian order on the way.
std::optional<Digests> HashStream(const std::string& path, ByteOrder turnFrom, const std::function<bool()>& cancelled)
{
    const RegularOpen opened = OpenRegular(AT_FDCWD, path, O_RDONLY, true);
    // Something that exists but is no regular file is reported as access denied; an open that
    // failed otherwise throws its system error below.
    if (opened.found && !opened.regular)
        throw FileError(FileCause::AccessDenied, path, opened.error);
    if (!opened.fd)
        ThrowSystemError(opened.error, path);
    const UniqueFd& fd = opened.fd;
    ::posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    StreamHashes hashes;
    std::vector<unsigned char> block(HashBlock);
    for (;;) {
        if (cancelled && cancelled())
            return std::nullopt;
        std::size_t filled = 0;
        // A read may return less than asked, so the block is filled in as many reads as it takes:
        // 700000 and then 348576 bytes make one full block. Without this a short read would look
        // like the end of the file and could split a word.
        while (filled < block.size()) {
            const ssize_t got = ::read(fd.Get(), block.data() + filled, block.size() - filled);
            // A signal interrupted the read before any byte came; that is no failure, so it is
            // tried again.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                ThrowSystemError(errno, path);
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        ToBigEndian(turnFrom, block.data(), filled);
        hashes.Update(block.data(), filled);
        // A file of exactly 8 MiB fills eight blocks and needs a ninth, empty round to find its
        // end; that round adds nothing to the hashes.
        if (filled < block.size())
            break;
    }
    return hashes.Finish();
}

} // namespace

std::optional<ImageDigests> HashImage(ByteSource& source, ByteOrder order, const std::function<bool()>& cancelled)
{
    // A packed file unpacks once: both forms are hashed from each block.
    const bool differs = order != ByteOrder::BigEndian;
    StreamHashes bigEndian;
    std::optional<StreamHashes> asStored;
    if (differs)
        asStored.emplace();
    std::vector<unsigned char> block;
    for (;;) {
        if (cancelled && cancelled())
            return std::nullopt;
        block.clear();
        ReadUpTo(source, block, HashBlock);
        // This must come before ToBigEndian, which turns the block in place and so destroys the
        // stored form.
        if (asStored)
            asStored->Update(block.data(), block.size());
        ToBigEndian(order, block.data(), block.size());
        bigEndian.Update(block.data(), block.size());
        if (block.size() < HashBlock)
            break;
    }
    return ImageDigests{bigEndian.Finish(), asStored ? std::optional<Digests>(asStored->Finish()) : std::nullopt};
}

std::optional<ImageDigests> HashImage(const ImageLocation& image, ByteOrder order,
                                      const std::function<bool()>& cancelled)
{
    if (!image.member)
        return HashImage(image.path, order, cancelled);
    const std::unique_ptr<ByteSource> source = OpenMemberToLook(image);
    return HashImage(*source, order, cancelled);
}

std::optional<ImageDigests> HashImage(const std::string& path, ByteOrder order, const std::function<bool()>& cancelled)
{
    const bool differs = order != ByteOrder::BigEndian;
    // A big-endian file is already in the listed order, so one pass is enough and asStored stays
    // empty.
    if (!differs) {
        const auto digests = HashStream(path, ByteOrder::BigEndian, cancelled);
        if (!digests)
            return std::nullopt;
        return ImageDigests{*digests, std::nullopt};
    }
    // The two streams side by side, each on its own core: the file is read
    // twice, but from the page cache, and the hashing takes half the time.
    std::optional<Digests> asStored;
    std::optional<Digests> bigEndian;
    std::exception_ptr otherFailure;
    {
        const std::jthread other([&] {
            // An exception that left the thread's function would end the program, so it is kept
            // here and thrown again on the calling thread after the join.
            try {
                asStored = HashStream(path, ByteOrder::BigEndian, cancelled);
            } catch (...) {
                otherFailure = std::current_exception();
            }
        });
        bigEndian = HashStream(path, order, cancelled);
    } // the other stream is joined here, also when this one throws
    // The join makes the other thread's results visible here. A failure is reported ahead of a
    // cancel, and a cancel of either stream drops both results.
    if (otherFailure)
        std::rethrow_exception(otherFailure);
    if (!bigEndian || !asStored)
        return std::nullopt;
    return ImageDigests{*bigEndian, *asStored};
}

} // namespace core
