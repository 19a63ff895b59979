#include "core/cartridge/ImageDigests.h"

#include "core/files/FileError.h"
#include "core/files/UniqueFd.h"

#include <cerrno>
#include <exception>
#include <thread>
#include <memory>
#include <vector>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

namespace core {

namespace {

constexpr std::size_t HashBlock = std::size_t{1} << 20; // a multiple of 4: words never straddle blocks

struct ContextFree {
    void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

// One pair of running hashes, MD5 and SHA-1, over one stream of bytes.
class HashPair {
public:
    HashPair() : md5_(EVP_MD_CTX_new()), sha1_(EVP_MD_CTX_new())
    {
        if (!md5_ || !sha1_ || EVP_DigestInit_ex(md5_.get(), EVP_md5(), nullptr) != 1
            || EVP_DigestInit_ex(sha1_.get(), EVP_sha1(), nullptr) != 1)
            throw std::runtime_error("The hash functions of libcrypto are not available.");
    }
    void Update(const unsigned char* data, std::size_t n)
    {
        EVP_DigestUpdate(md5_.get(), data, n);
        EVP_DigestUpdate(sha1_.get(), data, n);
    }
    Digests Finish()
    {
        return {Hex(md5_.get()), Hex(sha1_.get())};
    }

private:
    static std::string Hex(EVP_MD_CTX* context)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context, digest, &length);
        static constexpr char digits[] = "0123456789abcdef";
        std::string text;
        for (unsigned int i = 0; i < length; ++i) {
            text += digits[digest[i] >> 4];
            text += digits[digest[i] & 15];
        }
        return text;
    }

    Context md5_;
    Context sha1_;
};

} // namespace

namespace {

// One stream of the file through MD5 and SHA-1: the bytes as stored, or
// turned into big-endian order on the way.
std::optional<Digests> HashStream(const std::string& path, ByteOrder turnFrom, const std::function<bool()>& cancelled)
{
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        ThrowSystemError(errno, path);
    ::posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    HashPair hashes;
    std::vector<unsigned char> block(HashBlock);
    for (;;) {
        if (cancelled && cancelled())
            return std::nullopt;
        std::size_t filled = 0;
        while (filled < block.size()) {
            const ssize_t got = ::read(fd.Get(), block.data() + filled, block.size() - filled);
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
        if (filled < block.size())
            break;
    }
    return hashes.Finish();
}

} // namespace

std::optional<ImageDigests> HashImage(const std::string& path, ByteOrder order, const std::function<bool()>& cancelled)
{
    const bool differs = order != ByteOrder::BigEndian;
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
            try {
                asStored = HashStream(path, ByteOrder::BigEndian, cancelled);
            } catch (...) {
                otherFailure = std::current_exception();
            }
        });
        bigEndian = HashStream(path, order, cancelled);
    } // the other stream is joined here, also when this one throws
    if (otherFailure)
        std::rethrow_exception(otherFailure);
    if (!bigEndian || !asStored)
        return std::nullopt;
    return ImageDigests{*bigEndian, *asStored};
}

} // namespace core
