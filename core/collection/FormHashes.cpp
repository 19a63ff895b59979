#include "core/collection/FormHashes.h"

#include "core/files/ReadOnlyFile.h"
#include "core/image/OrderChange.h"
#include "core/image/SwapKernels.h"

#include <exception>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <thread>
#include <vector>
#include <zlib.h>

namespace core {

namespace {

constexpr std::size_t Block = std::size_t{1} << 20; // a multiple of 4: no word straddles two blocks

struct ContextFree {
    void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};

// CRC-32, MD5 and SHA-1 running over one stream of bytes.
class ThreeHashes {
public:
    ThreeHashes() : md5_(Started(EVP_md5())), sha1_(Started(EVP_sha1())) {}

    void Update(const unsigned char* data, std::size_t n)
    {
        crc32_ = ::crc32_z(crc32_, data, n);
        EVP_DigestUpdate(md5_.get(), data, n);
        EVP_DigestUpdate(sha1_.get(), data, n);
    }

    FormHashes Finish()
    {
        FormHashes hashes;
        hashes.crc32 = static_cast<std::uint32_t>(crc32_);
        EVP_DigestFinal_ex(md5_.get(), hashes.md5.data(), nullptr);
        EVP_DigestFinal_ex(sha1_.get(), hashes.sha1.data(), nullptr);
        return hashes;
    }

private:
    using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

    static Context Started(const EVP_MD* kind)
    {
        Context context(EVP_MD_CTX_new());
        if (!context || EVP_DigestInit_ex(context.get(), kind, nullptr) != 1)
            throw std::runtime_error("The hash functions of libcrypto are not available.");
        return context;
    }

    uLong crc32_ = ::crc32_z(0, nullptr, 0);
    Context md5_;
    Context sha1_;
};

struct FormStream {
    FormHashes hashes;
    std::uint64_t size = 0;
};

// One pass over the file, each block turned into the form by turn.
template <typename Turn>
std::optional<FormStream> HashStream(int fd, const std::string& name, const std::function<bool()>& cancelled,
                                     Turn turn)
{
    ThreeHashes hashes;
    std::vector<unsigned char> block(Block);
    std::uint64_t offset = 0;
    for (;;) {
        if (cancelled && cancelled())
            return std::nullopt;
        const std::size_t filled = ReadUpTo(fd, block.data(), block.size(), name, offset);
        turn(block.data(), filled);
        hashes.Update(block.data(), filled);
        offset += filled;
        if (filled < block.size())
            return FormStream{hashes.Finish(), offset};
    }
}

} // namespace

std::optional<DumpHashes> HashDumpForms(int fd, ByteOrder order, const std::string& name,
                                        const std::function<bool()>& cancelled)
{
    const ByteOrder from = order == ByteOrder::Unknown ? ByteOrder::ByteSwapped : order;
    const OrderChange toSwapped = ChangeBetween(from, ByteOrder::ByteSwapped);
    std::optional<FormStream> swapped;
    std::exception_ptr swappedFailure;
    std::optional<FormStream> big;
    {
        const std::jthread other([&] {
            try {
                swapped = HashStream(fd, name, cancelled, [&](unsigned char* data, std::size_t n) {
                    ChangeOrder(toSwapped, data, data, n);
                });
            } catch (...) {
                swappedFailure = std::current_exception();
            }
        });
        big = HashStream(fd, name, cancelled, [&](unsigned char* data, std::size_t n) { ToBigEndian(from, data, n); });
    } // the other stream is joined here, also when this one throws
    if (swappedFailure)
        std::rethrow_exception(swappedFailure);
    if (!big || !swapped)
        return std::nullopt;
    return DumpHashes{big->size, big->hashes, swapped->hashes};
}

} // namespace core
