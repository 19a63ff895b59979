/*
 * Reads the header of a 7z archive into a list of folders and entries, provided that each folder
 * is packed with LZMA2 alone. ReadLzma2Layout checks the sums of the start header and the header,
 * then hands the bytes to ParseHeader; where these only describe a packed header, UnpackHeader
 * unpacks it and the parse starts over. ReadStreams and ReadFiles collect two separate tables,
 * which Assemble joins by their order. The parsing functions give up by throwing Unusual or
 * Overlong, and neither leaves the two public functions.
 */
#include "core/archive/SevenZipLayout.h"

#include "core/archive/ArchiveLimits.h"
#include "core/archive/LittleEndian.h"
#include "core/archive/RawLzma.h"
#include "core/files/FileError.h"

#include <zlib.h>

#include <algorithm>

namespace core {

namespace {

// The property ids of a 7z header.
enum Id : std::uint64_t {
    // Closes the lists of properties, so the readers below loop until they meet it.
    End = 0x00,
    Header = 0x01,
    MainStreamsInfo = 0x04,
    FilesInfo = 0x05,
    PackInfo = 0x06,
    UnpackInfo = 0x07,
    SubStreamsInfo = 0x08,
    Size = 0x09,
    Crc = 0x0A,
    Folder = 0x0B,
    CodersUnpackSize = 0x0C,
    NumUnpackStream = 0x0D,
    EmptyStream = 0x0E,
    EmptyFile = 0x0F,
    Anti = 0x10,
    Name = 0x11,
    Attributes = 0x15,
    EncodedHeader = 0x17,
};

// Packed streams and the header are placed by offsets that count from the end of this start
// header, so it is added to each offset before a read.
constexpr std::size_t StartHeaderBytes = 32;
// 7z packs its header once; a header packed in a header packed in a header
// is no archive 7z made.
constexpr int MaxHeaderDepth = 4;

// The layout accepts only this method for the files' folders; a packed header may use either of
// the two.
const unsigned char Lzma2Method[] = {0x21};
const unsigned char LzmaMethod[] = {0x03, 0x01, 0x01};

// Thrown inside the parse for whatever is not the ordinary shape.
struct Unusual {};
// Thrown for a count beyond the listing's bounds, in a header that passed
// its sum: libarchive would allocate for every one it counts.
struct Overlong {};

[[noreturn]] void Refuse() { throw Unusual{}; }

// Reads a header's bytes, each read checked against what is left.
class HeaderCursor {
public:
    HeaderCursor(const unsigned char* data, std::size_t size) : at_(data), end_(data + size) {}

    std::size_t Left() const noexcept { return static_cast<std::size_t>(end_ - at_); }
    unsigned char Byte()
    {
        if (at_ == end_)
            Refuse();
        return *at_++;
    }
    // The count is compared before the pointer moves, so a huge one cannot carry it past the end.
    // A count of 0 gives the present place without moving, which ReadFiles uses to mark where a
    // name starts.
    const unsigned char* Bytes(std::uint64_t count)
    {
        if (count > Left())
            Refuse();
        const unsigned char* start = at_;
        at_ += count;
        return start;
    }
    // A 7z NUMBER: the first byte's leading ones count the bytes that follow,
    // least significant first, its other bits the highest.
    std::uint64_t Number()
    {
        // For the bytes 0x81 0x02 the top bit is set, so 0x02 is read as the low byte; the next
        // bit is clear, so the remaining bits of 0x81, which are 1, go above it: 256 + 2 = 258. A
        // first byte of 0xFF has no bits to spare and is followed by eight bytes.
        const unsigned char first = Byte();
        std::uint64_t value = 0;
        unsigned char mask = 0x80;
        for (int i = 0; i < 8; ++i, mask >>= 1) {
            if ((first & mask) == 0)
                return value | (std::uint64_t{first & (mask - 1u)} << (8 * i));
            value |= std::uint64_t{Byte()} << (8 * i);
        }
        return value;
    }
    // A count of things each of which takes at least a byte of what is left.
    std::size_t Count()
    {
        const std::uint64_t count = Number();
        // Refused before a caller can allocate for it.
        if (count > Left())
            Refuse();
        return static_cast<std::size_t>(count);
    }
    // The same of files, folders or streams, which libarchive allocates for
    // as it counts them, before it reads one.
    std::size_t Listed()
    {
        const std::uint64_t count = Number();
        // Tested before the check against what is left, so a count past MaxMembers is Overlong
        // however short the header is.
        if (count > MaxMembers)
            throw Overlong{};
        if (count > Left())
            Refuse();
        return static_cast<std::size_t>(count);
    }
    void Expect(std::uint64_t id)
    {
        if (Number() != id)
            Refuse();
    }
    std::vector<bool> Bits(std::size_t count)
    {
        if ((count + 7) / 8 > Left())
            Refuse();
        std::vector<bool> bits(count);
        unsigned char byte = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (i % 8 == 0)
                byte = Byte();
            // The highest bit comes first: a byte 0xA0 marks items 0 and 2.
            bits[i] = (byte & (0x80 >> (i % 8))) != 0;
        }
        return bits;
    }
    // All defined, or a bit for each; then a CRC-32 for each defined.
    std::vector<std::optional<std::uint32_t>> Digests(std::size_t count)
    {
        const bool all = Byte() != 0;
        const std::vector<bool> defined = all ? std::vector<bool>(count, true) : Bits(count);
        std::vector<std::optional<std::uint32_t>> digests(count);
        for (std::size_t i = 0; i < count; ++i) {
            // An undefined item takes no bytes and stays empty, so its place in the list is kept.
            if (defined[i])
                digests[i] = static_cast<std::uint32_t>(Little(Bytes(4), 4));
        }
        return digests;
    }

private:
    const unsigned char* at_;
    const unsigned char* end_;
};

struct Coder {
    std::vector<unsigned char> method;
    std::vector<unsigned char> properties;
};

// What is known of one folder: its coder, left empty where it is not a single simple one, the size
// it unpacks to, and the sum of the whole. One substream is the rule unless ReadSubStreamsInfo
// finds another count.
struct StreamsFolder {
    std::optional<Coder> coder;
    std::uint64_t unpackSize = 0;
    std::optional<std::uint32_t> crc;
    std::size_t substreams = 1;
};

// The stream tables of a header. ReadStreams sees to it that packSizes has one entry for each
// folder. substreamSizes and substreamCrcs run side by side, folder after folder, and that order
// is what ties them to the files.
struct Streams {
    std::uint64_t packPos = 0;
    std::vector<std::uint64_t> packSizes;
    std::vector<StreamsFolder> folders;
    std::vector<std::uint64_t> substreamSizes;
    std::vector<std::optional<std::uint32_t>> substreamCrcs;
};

// A folder of coders; only one simple coder is what 7z writes for LZMA2
// alone, and only such a folder keeps its coder (the others are read
// past, for the counts after them, and keep none).
constexpr std::uint64_t MaxCoders = 64;

struct FolderShape {
    std::optional<Coder> coder; // its only coder, where it has one simple coder
    // Tells ReadUnpackInfo how many sizes to read for this folder.
    std::uint64_t outStreams = 1;
};

FolderShape ReadFolder(HeaderCursor& cursor)
{
    const std::uint64_t coders = cursor.Number();
    if (coders == 0 || coders > MaxCoders)
        Refuse();
    FolderShape shape;
    std::uint64_t inStreams = 0;
    shape.outStreams = 0;
    bool simple = coders == 1;
    Coder coder;
    for (std::uint64_t c = 0; c < coders; ++c) {
        // The low four bits are the length of the method id, 0x10 says that stream counts follow
        // and 0x20 that properties do. Flags of 0x21 thus mean a one-byte id and then properties.
        const unsigned char flags = cursor.Byte();
        // Alternative methods and the reserved bit are never written.
        if ((flags & 0xC0) != 0)
            Refuse();
        const unsigned idSize = flags & 0x0F;
        const unsigned char* id = cursor.Bytes(idSize);
        coder.method.assign(id, id + idSize);
        // Without flag 0x10 a coder has one stream in and one out.
        std::uint64_t in = 1;
        std::uint64_t out = 1;
        if ((flags & 0x10) != 0) {
            in = cursor.Number();
            out = cursor.Number();
            // With both counts and the number of coders held to 64, the totals stay within 4096,
            // which also bounds the loops after this one.
            if (in > MaxCoders || out > MaxCoders)
                Refuse();
            simple = simple && in == 1 && out == 1;
        }
        inStreams += in;
        shape.outStreams += out;
        coder.properties.clear();
        if ((flags & 0x20) != 0) {
            const std::size_t size = cursor.Count();
            const unsigned char* properties = cursor.Bytes(size);
            coder.properties.assign(properties, properties + size);
        }
    }
    // Without an output the subtraction below would wrap round to a huge number of pairs.
    if (shape.outStreams == 0)
        Refuse();
    // Each output but the folder's final one feeds some coder's input, and a pair of numbers
    // records which.
    const std::uint64_t bindPairs = shape.outStreams - 1;
    for (std::uint64_t b = 0; b < bindPairs; ++b) {
        (void)cursor.Number();
        (void)cursor.Number();
    }
    if (inStreams < bindPairs)
        Refuse();
    // Inputs that no output feeds come from the file. Two simple coders in a row have 2 inputs and
    // 1 pair, so 1 packed stream.
    const std::uint64_t packed = inStreams - bindPairs;
    // The indexes are written only where there are several packed streams; reading one for a
    // single stream would swallow the next field.
    if (packed > 1) {
        for (std::uint64_t p = 0; p < packed; ++p)
            (void)cursor.Number();
    }
    if (simple)
        shape.coder = std::move(coder);
    return shape;
}

void ReadPackInfo(HeaderCursor& cursor, Streams& streams)
{
    streams.packPos = cursor.Number();
    const std::size_t count = cursor.Listed();
    for (std::uint64_t id = cursor.Number(); id != End; id = cursor.Number()) {
        if (id == Size) {
            // A repeated size list replaces the earlier one instead of adding to it.
            streams.packSizes.clear();
            for (std::size_t i = 0; i < count; ++i)
                streams.packSizes.push_back(cursor.Number());
        } else if (id == Crc) {
            (void)cursor.Digests(count);
        } else {
            Refuse();
        }
    }
    // Also refuses a header that counts streams but never gives their sizes.
    if (streams.packSizes.size() != count)
        Refuse();
}

void ReadUnpackInfo(HeaderCursor& cursor, Streams& streams)
{
    cursor.Expect(Folder);
    const std::size_t count = cursor.Listed();
    if (cursor.Byte() != 0) // kept elsewhere
        Refuse();
    streams.folders.resize(count);
    // The sizes come only after the records of all folders, so the number of outputs of each is
    // kept until then.
    std::vector<std::uint64_t> outStreams;
    for (StreamsFolder& folder : streams.folders) {
        FolderShape shape = ReadFolder(cursor);
        folder.coder = std::move(shape.coder);
        outStreams.push_back(shape.outStreams);
    }
    cursor.Expect(CodersUnpackSize);
    // A folder of several coders unpacks to its last coder's stream; such a
    // folder is read past here and never unpacked.
    for (std::size_t f = 0; f < count; ++f) {
        for (std::uint64_t o = 0; o < outStreams[f]; ++o)
            streams.folders[f].unpackSize = cursor.Number();
    }
    for (std::uint64_t id = cursor.Number(); id != End; id = cursor.Number()) {
        if (id != Crc)
            Refuse();
        const auto digests = cursor.Digests(count);
        for (std::size_t i = 0; i < count; ++i)
            streams.folders[i].crc = digests[i];
    }
}

// Splits the folders into the streams of single files. It works on the folders ReadUnpackInfo has
// filled in, and adds one size and one optional sum for each stream.
void ReadSubStreamsInfo(HeaderCursor& cursor, Streams& streams)
{
    std::uint64_t id = cursor.Number();
    if (id == NumUnpackStream) {
        std::uint64_t total = 0;
        for (StreamsFolder& folder : streams.folders) {
            folder.substreams = cursor.Listed();
            // Listed bounds a single folder's count; the running total bounds them together,
            // before any sizes are stored.
            total += folder.substreams;
            if (total > MaxMembers)
                throw Overlong{};
        }
        id = cursor.Number();
    }
    const bool sized = id == Size;
    for (const StreamsFolder& folder : streams.folders) {
        if (folder.substreams == 0)
            Refuse();
        if (folder.substreams > 1 && !sized)
            Refuse();
        std::uint64_t sum = 0;
        // The last size of a folder is not written, so the loop starts at 1 and the rest is worked
        // out. With an unpacked size of 100, three streams and written sizes 30 and 50, the last
        // one gets 20.
        for (std::size_t j = 1; j < folder.substreams; ++j) {
            const std::uint64_t size = cursor.Number();
            if (__builtin_add_overflow(sum, size, &sum))
                Refuse();
            streams.substreamSizes.push_back(size);
        }
        // Keeps the subtraction below from wrapping.
        if (sum > folder.unpackSize)
            Refuse();
        streams.substreamSizes.push_back(folder.unpackSize - sum);
    }
    // Without a size list, id already holds the property after the counts and must not be read
    // past.
    if (sized)
        id = cursor.Number();
    // Counts the streams whose sums are listed here. A folder with a single stream and a sum of
    // its own is left out, as that sum is the stream's too: such a folder beside one of three
    // streams gives 3, not 4.
    std::size_t unknown = 0;
    for (const StreamsFolder& folder : streams.folders)
        unknown += folder.substreams == 1 && folder.crc ? 0 : folder.substreams;
    // Without a list of sums these stay empty, and the streams simply have none.
    std::vector<std::optional<std::uint32_t>> digests(unknown);
    for (; id != End; id = cursor.Number()) {
        if (id != Crc)
            Refuse();
        digests = cursor.Digests(unknown);
    }
    // Moves on under the same condition that counted unknown, so it cannot run past the digests.
    std::size_t next = 0;
    for (const StreamsFolder& folder : streams.folders) {
        for (std::size_t j = 0; j < folder.substreams; ++j)
            streams.substreamCrcs.push_back(folder.substreams == 1 && folder.crc ? folder.crc : digests[next++]);
    }
}

Streams ReadStreams(HeaderCursor& cursor)
{
    Streams streams;
    bool subStreams = false;
    for (std::uint64_t id = cursor.Number(); id != End; id = cursor.Number()) {
        if (id == PackInfo)
            ReadPackInfo(cursor, streams);
        else if (id == UnpackInfo)
            ReadUnpackInfo(cursor, streams);
        else if (id == SubStreamsInfo) {
            ReadSubStreamsInfo(cursor, streams);
            subStreams = true;
        } else
            Refuse();
    }
    // Streams and folders are paired by index from here on, so a folder that takes several packed
    // streams is refused.
    if (streams.packSizes.size() != streams.folders.size())
        Refuse();
    // Without substream information each folder holds exactly one stream, with the folder's size
    // and sum.
    if (!subStreams) {
        for (const StreamsFolder& folder : streams.folders) {
            streams.substreamSizes.push_back(folder.unpackSize);
            streams.substreamCrcs.push_back(folder.crc);
        }
    }
    return streams;
}

// Where each folder's packed stream lies, all of it inside the file.
std::vector<std::uint64_t> PackOffsets(const Streams& streams, std::uint64_t fileSize)
{
    std::vector<std::uint64_t> offsets;
    std::uint64_t at = 0;
    if (__builtin_add_overflow(std::uint64_t{StartHeaderBytes}, streams.packPos, &at))
        Refuse();
    // The streams lie one behind the other. With packPos 0 and sizes 100 and 50 they start at 32
    // and 132, and the file must have at least 182 bytes.
    for (const std::uint64_t size : streams.packSizes) {
        offsets.push_back(at);
        if (__builtin_add_overflow(at, size, &at) || at > fileSize)
            Refuse();
    }
    return offsets;
}

std::uint32_t Lzma2Dictionary(const Coder& coder)
{
    if (coder.properties.size() != 1 || coder.properties[0] > 40)
        Refuse();
    const unsigned bits = coder.properties[0];
    // The lowest bit chooses between 2 and 3, the others the shift: 24 gives 2 << 23, which is 16
    // MiB, and 25 gives 3 << 23, which is 24 MiB. 40 would stand for 4 GiB, one more than 32 bits
    // hold, so it has a case of its own.
    return bits == 40 ? 0xFFFFFFFFu : (2u | (bits & 1u)) << (bits / 2 + 11);
}

bool Is(const Coder& coder, const unsigned char* method, std::size_t size)
{
    return coder.method.size() == size && std::equal(coder.method.begin(), coder.method.end(), method);
}

// UTF-16LE to UTF-8; a lone surrogate is no name libarchive spells.
std::string Utf8Name(const unsigned char* name, std::size_t units)
{
    std::string utf8;
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t code = static_cast<std::uint32_t>(Little(name + 2 * i, 2));
        if (code >= 0xD800 && code <= 0xDFFF) {
            // A low half cannot come first, and a high half at the end of the name has no unit
            // after it to read.
            if (code >= 0xDC00 || i + 1 == units)
                Refuse();
            const std::uint32_t low = static_cast<std::uint32_t>(Little(name + 2 * ++i, 2));
            if (low < 0xDC00 || low > 0xDFFF)
                Refuse();
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            // The shift binds tighter than the OR: U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the
            // bytes C3 A9.
            utf8 += static_cast<char>(0xC0 | code >> 6);
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | code >> 12);
            utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | code >> 18);
            utf8 += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

struct FileRecord {
    std::string name;
    bool emptyStream = false;
    // Only set for a record with emptyStream; it tells an empty file from a folder.
    bool emptyFile = false;
    std::uint32_t attributes = 0;
};

std::vector<FileRecord> ReadFiles(HeaderCursor& cursor)
{
    const std::size_t count = cursor.Listed();
    std::vector<FileRecord> files(count);
    std::size_t emptyStreams = 0;
    bool named = false;
    for (std::uint64_t id = cursor.Number(); id != End; id = cursor.Number()) {
        const std::size_t size = cursor.Count();
        // Every property gets a cursor over its own bytes alone. One that is skipped or not read
        // to its end cannot shift the next, and one that claims too much is refused within its own
        // size.
        HeaderCursor property(cursor.Bytes(size), size);
        switch (id) {
        case EmptyStream: {
            const std::vector<bool> bits = property.Bits(count);
            // Counted afresh if the property is repeated. EmptyFile and Anti have as many bits as
            // this count, so they depend on this property coming before them.
            emptyStreams = 0;
            for (std::size_t i = 0; i < count; ++i) {
                files[i].emptyStream = bits[i];
                emptyStreams += bits[i] ? 1u : 0u;
            }
            break;
        }
        case EmptyFile: {
            // One bit for each record without a stream, not for each file: where records 1 and 4
            // of five have none, there are two bits, the first for record 1 and the second for
            // record 4.
            const std::vector<bool> bits = property.Bits(emptyStreams);
            std::size_t e = 0;
            for (FileRecord& file : files) {
                if (file.emptyStream)
                    file.emptyFile = bits[e++];
            }
            break;
        }
        case Anti: {
            const std::vector<bool> bits = property.Bits(emptyStreams);
            // An anti item stands for a file to delete on unpacking, which the layout has no way
            // to express.
            if (std::find(bits.begin(), bits.end(), true) != bits.end())
                Refuse();
            break;
        }
        case Name: {
            // As libarchive asks: an even length, at least a unit and its end each.
            if (property.Byte() != 0 || property.Left() % 2 != 0 || property.Left() < 4 * count)
                Refuse();
            for (FileRecord& file : files) {
                const unsigned char* start = property.Bytes(0);
                std::size_t units = 0;
                for (;;) {
                    // A name ends at a zero unit; if there is none, Bytes refuses at the end of
                    // the property.
                    const unsigned char* unit = property.Bytes(2);
                    if (unit[0] == 0 && unit[1] == 0)
                        break;
                    ++units;
                }
                file.name = Utf8Name(start, units);
            }
            named = true;
            break;
        }
        case Attributes: {
            const bool all = property.Byte() != 0;
            const std::vector<bool> defined = all ? std::vector<bool>(count, true) : property.Bits(count);
            // As with the folders, a nonzero byte says that the data is kept elsewhere.
            if (property.Byte() != 0)
                Refuse();
            for (std::size_t i = 0; i < count; ++i) {
                // Undefined attributes take no bytes and stay 0, which Assemble takes as no mode
                // given.
                if (defined[i])
                    files[i].attributes = static_cast<std::uint32_t>(Little(property.Bytes(4), 4));
            }
            break;
        }
        default: break; // times, padding: nothing the reading needs
        }
    }
    if (!named && count > 0)
        Refuse();
    return files;
}

// The file type within a POSIX mode, in octal: 0100644 is a regular file, 0040755 a directory.
constexpr std::uint32_t TypeBits = 0170000;
constexpr std::uint32_t RegularType = 0100000;
constexpr std::uint32_t DirectoryType = 0040000;

// The entries as libarchive makes them of the records: the high half of the
// attributes is a POSIX mode; an entry without a stream is a folder unless
// it is marked an empty file.
SevenZipLayout Assemble(const Streams& streams, const std::vector<FileRecord>& files, std::uint64_t fileSize)
{
    SevenZipLayout layout;
    const std::vector<std::uint64_t> offsets = PackOffsets(streams, fileSize);
    for (std::size_t f = 0; f < streams.folders.size(); ++f) {
        const StreamsFolder& folder = streams.folders[f];
        // One folder packed any other way refuses the whole archive, not just its own files.
        if (!folder.coder || !Is(*folder.coder, Lzma2Method, sizeof Lzma2Method))
            Refuse();
        layout.folders.push_back({offsets[f], streams.packSizes[f], folder.unpackSize, Lzma2Dictionary(*folder.coder)});
    }
    // stream runs through the whole archive, while inFolder and offset start again with each
    // folder. Streams of 30 and 70 bytes in one folder and 10 in the next get the offsets 0, 30
    // and 0.
    std::size_t stream = 0;
    std::size_t folder = 0;
    std::size_t inFolder = 0;
    std::uint64_t offset = 0;
    for (const FileRecord& file : files) {
        SevenZipEntry entry;
        entry.rawPath = file.name;
        std::uint32_t mode = file.attributes >> 16;
        entry.hasStream = !file.emptyStream;
        if (entry.hasStream) {
            // More files than streams. As each folder holds at least one stream, this check also
            // keeps the folder index below in range.
            if (stream >= streams.substreamSizes.size())
                Refuse();
            if (mode == 0)
                mode = RegularType;
            entry.size = streams.substreamSizes[stream];
            entry.crc = streams.substreamCrcs[stream];
            entry.folder = folder;
            entry.offset = offset;
            offset += entry.size;
            ++stream;
            if (++inFolder == streams.folders[folder].substreams) {
                ++folder;
                inFolder = 0;
                offset = 0;
            }
        } else {
            const bool directory = !file.emptyFile;
            // A mode of 0 means that none was stored. A stored mode keeps its permissions, but a
            // folder's type bits are replaced: 0100755 becomes 0040755.
            if (mode == 0)
                mode = directory ? DirectoryType : RegularType;
            else if (directory)
                mode = (mode & ~TypeBits) | DirectoryType;
        }
        // Read only now, as the mode may have been filled in or changed above.
        entry.regular = (mode & TypeBits) == RegularType;
        // libarchive names a folder with a '/' at its end.
        if ((mode & TypeBits) == DirectoryType && !entry.rawPath.empty() && entry.rawPath.back() != '/')
            entry.rawPath += '/';
        // libarchive reads a link's target from its stream.
        if (entry.hasStream && !entry.regular)
            Refuse();
        layout.entries.push_back(std::move(entry));
    }
    // A stream left over belongs to no file, so the two tables do not match.
    if (stream != streams.substreamSizes.size())
        Refuse();
    return layout;
}

// A header's bytes: the header itself, or where its packed form lies.
struct ParsedHeader {
    // ParseHeader sets exactly one of the two: the layout when the header was plain, packed when
    // it must first be unpacked.
    std::optional<SevenZipLayout> layout;
    std::optional<Streams> packed;
};

ParsedHeader ParseHeader(const unsigned char* data, std::size_t size, std::uint64_t fileSize)
{
    HeaderCursor cursor(data, size);
    const std::uint64_t kind = cursor.Number();
    if (kind == EncodedHeader) {
        Streams packed = ReadStreams(cursor);
        // UnpackHeader looks at the first folder alone and relies on its being there.
        if (packed.folders.size() != 1)
            Refuse();
        return {std::nullopt, std::move(packed)};
    }
    if (kind != Header)
        Refuse();
    std::optional<Streams> streams;
    std::vector<FileRecord> files;
    std::uint64_t id = cursor.Number();
    // The parts are taken in this fixed order; one that is out of place is left in id and fails
    // the test for End.
    if (id == MainStreamsInfo) {
        streams = ReadStreams(cursor);
        id = cursor.Number();
    }
    if (id == FilesInfo) {
        files = ReadFiles(cursor);
        id = cursor.Number();
    }
    // Archive properties, additional streams: never written by 7z today.
    if (id != End || !streams || streams->folders.empty())
        Refuse();
    return {Assemble(*streams, files, fileSize), std::nullopt};
}

std::vector<unsigned char> UnpackHeader(const ArchiveFile& file, const Streams& packed, std::uint64_t& read)
{
    const StreamsFolder& folder = packed.folders.front();
    const std::uint64_t offset = PackOffsets(packed, file.Size()).front();
    // Both sizes are bounded before UnpackRawLzma allocates buffers of those sizes.
    if (folder.unpackSize > MaxDirectoryBytes || packed.packSizes.front() > MaxDirectoryBytes)
        Refuse();
    if (!folder.coder)
        Refuse();
    std::optional<std::vector<unsigned char>> header;
    if (Is(*folder.coder, LzmaMethod, sizeof LzmaMethod))
        header = UnpackRawLzma(file, offset, packed.packSizes.front(), folder.unpackSize, RawLzmaKind::Lzma,
                               folder.coder->properties);
    else if (Is(*folder.coder, Lzma2Method, sizeof Lzma2Method))
        header = UnpackRawLzma(file, offset, packed.packSizes.front(), folder.unpackSize, RawLzmaKind::Lzma2,
                               folder.coder->properties);
    // A method other than the two leaves header empty and ends here too. The sum is compared only
    // where the folder has one.
    if (!header || (folder.crc && ::crc32(0L, header->data(), static_cast<uInt>(header->size())) != *folder.crc))
        Refuse();
    // Counts the bytes taken from the file, not what they unpacked to.
    read += packed.packSizes.front();
    return std::move(*header);
}

} // namespace

std::optional<SevenZipLayout> ParseLzma2Layout(const unsigned char* header, std::size_t size, std::uint64_t fileSize)
{
    try {
        // There is no file here to unpack from, so a packed header has no layout and also gives
        // nothing.
        return ParseHeader(header, size, fileSize).layout;
    } catch (const Unusual&) {
        return std::nullopt;
    } catch (const Overlong&) {
        return std::nullopt;
    }
}

std::optional<SevenZipLayout> ReadLzma2Layout(const ArchiveFile& file)
{
    unsigned char start[StartHeaderBytes];
    // The sum at 8 covers the 20 bytes from 12 on, which hold the header's offset, size and own
    // sum, so none of these is used before it matches.
    if (file.ReadAt(start, sizeof start, 0) != sizeof start || ::crc32(0L, start + 12, 20) != Little(start + 8, 4))
        return std::nullopt;
    const std::uint64_t headerOffset = Little(start + 12, 8);
    const std::uint64_t headerSize = Little(start + 20, 8);
    std::uint64_t headerEnd = 0;
    // The size is bounded first, so adding 32 to it cannot overflow; the offset may be any 64-bit
    // number, hence the checked addition.
    if (headerSize == 0 || headerSize > MaxDirectoryBytes
        || __builtin_add_overflow(headerOffset, StartHeaderBytes + headerSize, &headerEnd) || headerEnd > file.Size())
        return std::nullopt;
    std::vector<unsigned char> header(static_cast<std::size_t>(headerSize));
    if (file.ReadAt(header.data(), header.size(), headerOffset + StartHeaderBytes) != header.size()
        || ::crc32(0L, header.data(), static_cast<uInt>(header.size())) != Little(start + 28, 4))
        return std::nullopt;
    // Grows with each packed header that is read, and ends up as the layout's headerBytes.
    std::uint64_t read = StartHeaderBytes + headerSize;
    try {
        // A plain header is done in the first round. A packed one takes two: the first finds where
        // it lies and replaces the bytes, the second parses them. If the fourth round still finds
        // a packed header, there is no layout.
        for (int depth = 0; depth < MaxHeaderDepth; ++depth) {
            ParsedHeader parsed = ParseHeader(header.data(), header.size(), file.Size());
            if (parsed.layout) {
                parsed.layout->headerBytes = read;
                return parsed.layout;
            }
            header = UnpackHeader(file, *parsed.packed, read);
        }
    } catch (const Unusual&) {
    } catch (const Overlong&) {
        // An unusual header falls through to the empty result below, but a count past the bounds
        // stops the caller with an error.
        throw FileError(FileCause::ArchiveTooLong, file.Path());
    }
    return std::nullopt;
}

} // namespace core
