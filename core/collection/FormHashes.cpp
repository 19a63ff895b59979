#include "core/collection/FormHashes.h"

#include "core/files/ByteSource.h"
#include "core/files/ReadOnlyFile.h"
#include "core/image/OrderChange.h"
#include "core/image/SwapKernels.h"

#include <barrier>
#include <deque>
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

// One form of the file: what turns the file's bytes into it, the block
// turned so and the hashes running over it. Each form is the order's own
// (see ByteOrder), a last partial word too, so that the hashes are those
// that other tools reckon over the same form.
struct Form {
    Form(ByteOrder fileOrder, ByteOrder formOrder) : from(fileOrder), to(formOrder), block(Block) {}
    void Turn(const unsigned char* in, std::size_t n) { ChangeOrder(ChangeBetween(from, to), in, block.data(), n); }
    ByteOrder from;
    ByteOrder to;
    std::vector<unsigned char> block;
    ThreeHashes hashes;
};

// A file's descriptor read from its start, each read at its own offset.
class DescriptorSource final : public ByteSource {
public:
    DescriptorSource(int fd, const std::string& name) : fd_(fd), name_(name) {}

    std::size_t Read(void* buffer, std::size_t count) override
    {
        const std::size_t got = ReadUpTo(fd_, buffer, count, name_, offset_);
        offset_ += got;
        return got;
    }
    std::optional<std::uint64_t> Size() const override { return std::nullopt; }
    const std::string& Name() const override { return name_; }

private:
    int fd_;
    std::string name_;
    std::uint64_t offset_ = 0;
};

// The order a file is hashed in: an unknown one is read as byte-swapped,
// as the windows read it.
ByteOrder HashingOrder(ByteOrder order)
{
    return order == ByteOrder::Unknown ? ByteOrder::ByteSwapped : order;
}

} // namespace

bool FormsTellAsStored(ByteOrder order)
{
    return HashingOrder(order) != ByteOrder::LittleEndian;
}

ImageHashes WithStoredForm(const DumpHashes& forms, ByteOrder order, AsStored asStored)
{
    ImageHashes hashes{forms, std::nullopt};
    if (asStored == AsStored::Hash && HashingOrder(order) == ByteOrder::ByteSwapped)
        hashes.asStored = forms.byteSwapped;
    return hashes;
}

std::optional<std::uint32_t> StoredCrc32(const ImageHashes& hashes, ByteOrder order)
{
    switch (HashingOrder(order)) {
    case ByteOrder::BigEndian: return hashes.bigEndian.crc32;
    case ByteOrder::ByteSwapped: return hashes.byteSwapped.crc32;
    default: break;
    }
    if (hashes.asStored)
        return hashes.asStored->crc32;
    return std::nullopt;
}

std::optional<ImageHashes> HashDumpForms(int fd, ByteOrder order, const std::string& name,
                                         const std::function<bool()>& cancelled, AsStored asStored)
{
    DescriptorSource source(fd, name);
    return HashDumpForms(source, order, cancelled, asStored);
}

std::optional<ImageHashes> HashDumpForms(ByteSource& source, ByteOrder order, const std::function<bool()>& cancelled,
                                         AsStored asStored)
{
    const ByteOrder from = HashingOrder(order);
    std::deque<Form> forms; // big-endian, byte-swapped, and the file as stored where it is neither
    forms.emplace_back(from, ByteOrder::BigEndian);
    forms.emplace_back(from, ByteOrder::ByteSwapped);
    const bool ownStoredForm = asStored == AsStored::Hash && !FormsTellAsStored(order);
    if (ownStoredForm)
        forms.emplace_back(from, from);

    // The file is read once: while the forms hash one block, the next is
    // read; each form takes its own turned copy of the block read, and the
    // next read waits only for those copies.
    std::vector<unsigned char> read(Block);
    std::size_t filled = 0;
    bool last = false;
    bool stop = false;
    std::barrier step(static_cast<std::ptrdiff_t>(forms.size() + 1));
    std::uint64_t size = 0;
    std::exception_ptr failure;
    {
        std::vector<std::jthread> hashers;
        for (Form& form : forms) {
            hashers.emplace_back([&step, &read, &filled, &last, &stop, &form] {
                for (;;) {
                    step.arrive_and_wait(); // a block is in, or the reading stopped
                    if (stop)
                        return;
                    const std::size_t n = filled;
                    const bool end = last;
                    form.Turn(read.data(), n);
                    step.arrive_and_wait(); // every form has its copy
                    form.hashes.Update(form.block.data(), n);
                    if (end)
                        return;
                }
            });
        }
        for (;;) {
            try {
                stop = cancelled && cancelled();
                if (!stop) {
                    filled = source.Read(read.data(), read.size());
                    last = filled < read.size();
                }
            } catch (...) {
                failure = std::current_exception();
                stop = true;
            }
            step.arrive_and_wait();
            if (stop)
                break;
            step.arrive_and_wait();
            size += filled;
            if (last)
                break;
        }
    } // the hashers end with the last block, or at the stop, and are joined here
    if (failure)
        std::rethrow_exception(failure);
    if (stop)
        return std::nullopt;
    DumpHashes both;
    both.size = size;
    both.bigEndian = forms[0].hashes.Finish();
    both.byteSwapped = forms[1].hashes.Finish();
    ImageHashes hashes = WithStoredForm(both, order, asStored);
    if (ownStoredForm)
        hashes.asStored = forms[2].hashes.Finish();
    return hashes;
}

} // namespace core
