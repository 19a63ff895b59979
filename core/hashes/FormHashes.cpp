#include "core/hashes/FormHashes.h"

#include "core/files/ByteSource.h"
#include "core/files/ReadOnlyFile.h"
#include "core/image/OrderChange.h"
#include "core/image/SwapKernels.h"
#include "core/threads/ForEachIndex.h"

#include <deque>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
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

// A block of bytes that grows to what it is asked to hold, uninitialised:
// a small image reads and turns only its own few bytes.
class Room {
public:
    unsigned char* For(std::size_t n)
    {
        if (n > size_) {
            bytes_ = std::make_unique_for_overwrite<unsigned char[]>(n);
            size_ = n;
        }
        return bytes_.get();
    }

private:
    std::unique_ptr<unsigned char[]> bytes_;
    std::size_t size_ = 0;
};

// One form of the file: what turns the file's bytes into it and the hashes
// running over it. Each form is the order's own (see ByteOrder), a last
// partial word too, so that the hashes are those that other tools reckon
// over the same form. A form in the file's own order hashes the block read
// as it is; the others turn it into a block of their own first.
struct Form {
    Form(ByteOrder fileOrder, ByteOrder formOrder) : change(ChangeBetween(fileOrder, formOrder)) {}
    void Hash(const unsigned char* read, std::size_t n)
    {
        if (change != OrderChange::None) {
            unsigned char* turned = turnedBlock.For(n);
            ChangeOrder(change, read, turned, n);
            read = turned;
        }
        hashes.Update(read, n);
    }
    OrderChange change;
    Room turnedBlock;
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

// How much the first read asks for: a block, or where the source can tell
// its size and it is smaller, one word more than that (a whole number of
// words, so that none straddles two reads), so that the read comes back short.
std::size_t FirstRead(const ByteSource& source)
{
    const std::optional<std::uint64_t> size = source.Size();
    return size && *size < Block ? static_cast<std::size_t>(*size + 4) & ~std::size_t{3} : Block;
}

// The order a file is hashed in: an unknown one is read as byte-swapped,
// as the windows read it.
ByteOrder HashingOrder(ByteOrder order) { return order == ByteOrder::Unknown ? ByteOrder::ByteSwapped : order; }

} // namespace

bool FormsTellAsStored(ByteOrder order) { return HashingOrder(order) != ByteOrder::LittleEndian; }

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

    // The file is read once, in blocks: while the forms hash one block, each
    // on a thread of the pool where one is free, the next is read into the
    // other block. A file of one block (a small image) is hashed on the
    // calling thread alone, with no more memory than it has bytes.
    Room blocks[2];
    const unsigned char* data[2] = {};
    std::size_t asked[2] = {};
    std::size_t filled[2] = {};
    const auto readInto = [&](int which, std::size_t count) {
        unsigned char* into = blocks[which].For(count);
        asked[which] = count;
        filled[which] = source.Read(into, count);
        data[which] = into;
    };
    if (cancelled && cancelled())
        return std::nullopt;
    readInto(0, FirstRead(source));
    std::uint64_t size = 0;
    for (int current = 0;; current = 1 - current) {
        const std::size_t n = filled[current];
        const bool last = n < asked[current]; // a read comes back short only at the end
        bool stop = false;
        const std::size_t jobs = forms.size() + (last ? 0 : 1);
        Spread spread;
        spread.most = static_cast<unsigned>(jobs);
        // The read first, which the calling thread takes at once: it is the
        // short job, and the next block is then ready when the forms are.
        const std::size_t firstForm = last ? 0 : 1;
        ForEachIndex(jobs, spread, [&](std::size_t job, unsigned) {
            if (job >= firstForm)
                forms[job - firstForm].Hash(data[current], n);
            else if (cancelled && cancelled())
                stop = true;
            else
                readInto(1 - current, Block);
        });
        size += n;
        if (last)
            break;
        if (stop)
            return std::nullopt;
    }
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
