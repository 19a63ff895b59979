/*
 * Computes the MD5 and SHA-1 of an image in big-endian order and, when the file is stored in
 * another order, of the stored bytes too. One pass over the file feeds both pairs of hashes, block
 * by block, so the image is never held in memory whole. A cancelled run returns nothing, while a
 * failed open or read goes to ThrowSystemError.
 */
#include "core/ImageDigests.h"

#include "core/FileError.h"
#include "core/UniqueFd.h"

#include <cerrno>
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
        // The null checks come first because the initialization needs a live context. If anything
        // here fails, the members already built free their contexts as the exception leaves.
        if (!md5_ || !sha1_ || EVP_DigestInit_ex(md5_.get(), EVP_md5(), nullptr) != 1
            || EVP_DigestInit_ex(sha1_.get(), EVP_sha1(), nullptr) != 1)
            throw std::runtime_error("The hash functions of libcrypto are not available.");
    }
    void Update(const unsigned char* data, std::size_t n)
    {
        EVP_DigestUpdate(md5_.get(), data, n);
        EVP_DigestUpdate(sha1_.get(), data, n);
    }
    // Finalizes both contexts, so it may be called only once, with no Update after it.
    Digests Finish()
    {
        return {Hex(md5_.get()), Hex(sha1_.get())};
    }

private:
    static std::string Hex(EVP_MD_CTX* context)
    {
        // Large enough for either hash; length then tells the real size: 16 bytes for MD5 make 32
        // digits, 20 for SHA-1 make 40.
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

std::optional<ImageDigests> HashImage(const std::string& path, ByteOrder order, const std::function<bool()>& cancelled)
{
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        ThrowSystemError(errno, path);
    ::posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    const bool differs = order == ByteOrder::ByteSwapped || order == ByteOrder::LittleEndian;
    HashPair bigEndian;
    // Stays empty when the stored bytes are hashed as they are, since a second pair would only
    // repeat the first.
    std::optional<HashPair> asStored;
    if (differs)
        asStored.emplace();
    std::vector<unsigned char> block(HashBlock);
    std::vector<unsigned char> turned(differs ? HashBlock : 0);
    for (;;) {
        // Asked before each block, so a cancellation waits for at most one block of reading and
        // hashing. An empty function means the run cannot be cancelled.
        if (cancelled && cancelled())
            return std::nullopt;
        std::size_t filled = 0;
        // A read may return fewer bytes than asked for. Filling the block up means that only the
        // last one can be short, which keeps each word whole for ToBigEndian.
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
        // Met when the length is an exact multiple of the block: 8 MiB gives eight full blocks,
        // then an empty one. An empty file ends here at once and gets the digests of no bytes.
        if (filled == 0)
            break;
        if (differs) {
            asStored->Update(block.data(), filled);
            std::copy(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(filled), turned.begin());
            ToBigEndian(order, turned.data(), filled);
            bigEndian.Update(turned.data(), filled);
        } else {
            bigEndian.Update(block.data(), filled);
        }
        // A short block means that read has already reported the end of the file.
        if (filled < block.size())
            break;
    }
    ImageDigests digests{bigEndian.Finish(), std::nullopt};
    if (asStored)
        digests.asStored = asStored->Finish();
    return digests;
}

} // namespace core
