#include "core/database/LogiqxDat.h"

#include "core/database/DatabaseError.h"
#include "core/database/DatabaseInput.h"
#include "core/database/DumpStatus.h"
#include "core/threads/PooledJob.h"
#include "core/threads/WorkerPool.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <expat.h>
#include <vector>

namespace core {

// What one parse has collected, for a whole file or for one piece of it.
struct DatParser::Content {
    std::vector<DumpEntry> entries;
    // Without a value until the element is met; an empty element gives an empty string, which
    // still counts as found when pieces are merged.
    std::optional<std::string> headerName;
    std::optional<std::string> headerDescription;
    // Stays empty where there is no declaration or it names no encoding.
    std::string encoding; // as the XML declaration names it
    bool ownDtd = false;  // a DOCTYPE with an internal subset
};

namespace {

// A header's name or description longer than this is cut: no set's name is
// near it, and a damaged file's text must not grow without end.
constexpr std::size_t HeaderTextLimit = 4096;

// What an element is to the reader, by where it stands.
enum class Node : unsigned char { Root, Header, HeaderName, HeaderDescription, Game, Other };

// Takes digits alone: a sign, a space or an empty text gives nothing, as does a number beyond 64
// bits.
std::optional<std::uint64_t> Decimal(std::string_view text)
{
    // UINT64_MAX, 18446744073709551615, has 20 digits, so a longer text is refused even if it
    // begins with zeros.
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Checked before multiplying, so value never wraps. With value 1844674407370955161, digit
        // 5 passes (the limit is that same number) and digit 6 is refused (the limit is one less).
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Cuts at the last dot only: "Game v1.1.z64" becomes "Game v1.1". A name whose only dot comes
// first, such as ".z64", stays whole rather than becoming empty.
std::string WithoutExtension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

// Only the text is folded, and only its ASCII letters, so word must be given in lower case.
bool StartsWithFolded(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// The letters and digits of a text, in lower case: "Byte-Swapped" and
// "(ByteSwapped)" both become "byteswapped".
std::string Folded(std::string_view text)
{
    std::string folded;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            folded += c;
    }
    return folded;
}

// Looks for the words anywhere in the folded text. A text that holds both is taken as
// byte-swapped, since that is looked for first.
std::optional<DumpForm> FormNamed(std::string_view text)
{
    const std::string folded = Folded(text);
    if (folded.find("byteswapped") != std::string::npos)
        return DumpForm::ByteSwapped;
    if (folded.find("bigendian") != std::string::npos)
        return DumpForm::BigEndian;
    return std::nullopt;
}

// The last step of both the single parse and the merged one, so that the set's name and form are
// decided by the same rules, from the header of the whole file.
DumpDatabase DatabaseOf(DatParser::Content content, const std::string& fileName)
{
    DumpDatabase database;
    database.info.path = fileName;
    database.info.kind = DatabaseKind::LogiqxDat;
    const std::string name = content.headerName.value_or(std::string());
    const std::string description = content.headerDescription.value_or(std::string());
    // An empty <name> falls back to the description just as a missing one does.
    database.info.setName = name.empty() ? description : name;
    const SetForm set = FormOfSet(name, description);
    database.info.form = set.form;
    database.info.formFrom = set.from;
    database.entries = std::move(content.entries);
    // Counted after the move: by now content.entries no longer holds them.
    database.info.entries = database.entries.size();
    return database;
}

} // namespace

// The name is asked before the description, so a name with "Byte-Swapped" settles the form even if
// the description says "Big-Endian". With neither, big-endian is assumed and marked as such.
SetForm FormOfSet(std::string_view headerName, std::string_view headerDescription)
{
    if (const auto form = FormNamed(headerName))
        return {*form, FormEvidence::HeaderName};
    if (const auto form = FormNamed(headerDescription))
        return {*form, FormEvidence::HeaderDescription};
    return {DumpForm::BigEndian, FormEvidence::Assumed};
}

struct DatParser::State {
    State(std::string name, DatabaseLimits allowed)
        : fileName(std::move(name)), limits(allowed), parser(XML_ParserCreate(nullptr))
    {
        if (!parser)
            throw std::bad_alloc();
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &State::Start, &State::End);
        XML_SetCharacterDataHandler(parser, &State::Text);
        XML_SetEntityDeclHandler(parser, &State::Entity);
        XML_SetStartDoctypeDeclHandler(parser, &State::Doctype);
        XML_SetXmlDeclHandler(parser, &State::Declaration);
    }
    ~State() { XML_ParserFree(parser); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Feeds one block, which may end anywhere, even inside a tag: expat keeps the unfinished part
    // for the next call.
    void Parse(const char* bytes, std::size_t size, bool final)
    {
        // Filled over as many calls as it takes, since the first blocks may be shorter than 32
        // bytes.
        if (prefix.size() < 32)
            prefix.append(bytes, std::min(size, 32 - prefix.size()));
        // Runs once even for size 0: that empty call with final set is how expat learns that the
        // input has ended, and reports elements left open.
        do {
            // XML_Parse counts in int, so a larger block goes in several calls, and only the last
            // of them may be marked final.
            const std::size_t piece = std::min<std::size_t>(size, INT_MAX);
            if (XML_Parse(parser, bytes, static_cast<int>(piece), final && piece == size) != XML_STATUS_OK)
                Throw();
            bytes += piece;
            size -= piece;
        } while (size > 0);
    }

    [[noreturn]] void Throw()
    {
        if (failure)
            throw *failure;
        const std::size_t firstText = prefix.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
        if (firstText != std::string::npos
            && StartsWithFolded(std::string_view(prefix).substr(firstText), "clrmamepro"))
            throw DatabaseError(DatabaseCause::TextDat, fileName);
        throw DatabaseError(DatabaseCause::XmlDamaged, fileName, XML_GetCurrentLineNumber(parser),
                            XML_ErrorString(XML_GetErrorCode(parser)));
    }

    // Handlers cannot throw through expat: they keep the first failure and
    // stop the parse, and Parse throws it.
    void Fail(DatabaseCause cause, std::string detail)
    {
        // Expat may still call a handler after being stopped, for instance the end of an empty
        // element, so a later failure must not replace the first.
        if (!failure)
            failure.emplace(cause, fileName, XML_GetCurrentLineNumber(parser), std::move(detail));
        XML_StopParser(parser, XML_FALSE);
    }

    static void Start(void* user, const XML_Char* name, const XML_Char** attributes)
    {
        auto& self = *static_cast<State*>(user);
        const std::size_t depth = self.depth++;
        const std::string_view element(name);
        Node node = Node::Other;
        if (depth == 0) {
            if (element != "datafile")
                return self.Fail(DatabaseCause::NotDatafile, std::string(element.substr(0, 60)));
            node = Node::Root;
        } else if (depth == 1) {
            if (element == "header")
                node = Node::Header;
            else if (element == "game" || element == "machine") {
                node = Node::Game;
                self.gameName = {};
                for (const XML_Char** a = attributes; *a; a += 2) {
                    if (std::strcmp(a[0], "name") == 0 && self.NameFits(a[1]))
                        self.gameName = SharedText(a[1]); // once for all its roms
                }
            }
        } else if (depth == 2 && self.nodes[1] == Node::Header) {
            std::optional<std::string>* text = element == "name"          ? &self.content.headerName
                                               : element == "description" ? &self.content.headerDescription
                                                                          : nullptr;
            if (text && !*text) { // the first header's, if several
                text->emplace();
                self.collecting = &**text;
            }
        } else if (depth == 2 && self.nodes[1] == Node::Game && element == "rom") {
            self.TakeRom(attributes);
        }
        if (depth < std::size(self.nodes))
            self.nodes[depth] = node;
    }

    static void End(void* user, const XML_Char*)
    {
        auto& self = *static_cast<State*>(user);
        // The depth falls back to 2 when an element at depth 2 closes, such as the header's
        // <name>. A child inside it only brings the depth to 3, so collecting goes on after the
        // child.
        if (--self.depth == 2)
            self.collecting = nullptr;
    }

    // Expat may hand over one text in several calls, so it is appended. The limit counts bytes:
    // with 4090 held, a call with 20 more adds 6.
    static void Text(void* user, const XML_Char* text, int length)
    {
        auto& self = *static_cast<State*>(user);
        if (self.collecting && self.collecting->size() < HeaderTextLimit)
            self.collecting->append(text, std::min<std::size_t>(static_cast<std::size_t>(length),
                                                                HeaderTextLimit - self.collecting->size()));
    }

    // Called for every kind of entity declaration. Refusing them all keeps a small file from
    // expanding into a huge text.
    static void Entity(void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                       const XML_Char*, const XML_Char*)
    {
        static_cast<State*>(user)->Fail(DatabaseCause::DeclaresEntities, {});
    }

    static void Doctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int hasInternalSubset)
    {
        static_cast<State*>(user)->content.ownDtd |= hasInternalSubset != 0;
    }

    static void Declaration(void* user, const XML_Char*, const XML_Char* encoding, int)
    {
        if (encoding)
            static_cast<State*>(user)->content.encoding = encoding;
    }

    void TakeRom(const XML_Char** attributes)
    {
        DumpEntry entry;
        std::string_view romName;
        bool baddump = false;
        for (const XML_Char** a = attributes; *a; a += 2) {
            const std::string_view key(a[0]);
            const std::string_view value(a[1]);
            bool understood = true;
            if (key == "name")
                romName = value;
            else if (value.empty())
                continue; // some tools write crc="" for a hash they lack
            else if (key == "size")
                understood = (entry.size = Decimal(value)).has_value();
            else if (key == "crc")
                understood = (entry.crc32 = Crc32FromHex(value)).has_value();
            else if (key == "md5")
                understood = (entry.md5 = Md5FromHex(value)).has_value();
            else if (key == "sha1")
                understood = (entry.sha1 = Sha1FromHex(value)).has_value();
            else if (key == "status") {
                if (value == "nodump")
                    return; // listed as never dumped: nothing to know a file by
                baddump = value == "baddump";
            }
            if (!understood)
                return Fail(DatabaseCause::BadValue, std::string(key) + "=" + std::string(value));
        }
        if (!entry.md5 && !entry.sha1 && !(entry.crc32 && entry.size))
            return;
        if (content.entries.size() >= limits.entries)
            return Fail(DatabaseCause::TooManyEntries, {});
        if (gameName.empty()) {
            std::string own = WithoutExtension(romName); // a game without a name is its rom's
            if (!NameFits(own))
                return;
            entry.name = std::move(own);
        } else {
            entry.name = gameName;
        }
        entry.key = entry.name;
        // Kept where it is as short as a name may be: one longer is data
        // to no one (a list of what is missing names the rom after its game).
        if (!romName.empty() && romName.size() <= limits.nameBytes)
            entry.romName = std::string(romName);
        entry.status = baddump ? DumpStatus::BadDump : StatusFromName(entry.name.str(), DumpStatus::VerifiedGood);
        content.entries.push_back(std::move(entry));
    }

    // False, and the parse stopped, for a name longer than any dump's.
    bool NameFits(std::string_view name)
    {
        if (name.size() <= limits.nameBytes)
            return true;
        Fail(DatabaseCause::NameTooLong, std::string(name.substr(0, 61)));
        return false;
    }

    std::string fileName;
    DatabaseLimits limits;
    XML_Parser parser;
    Content content;
    std::optional<DatabaseError> failure;
    std::string prefix; // the file's first bytes, to tell a text DAT
    std::size_t depth = 0;
    Node nodes[3]{};
    SharedText gameName;
    // Points into content, and is null outside the header's two texts.
    std::string* collecting = nullptr; // the header text being read
};

DatParser::DatParser(std::string fileName, DatabaseLimits limits)
    : state_(std::make_unique<State>(std::move(fileName), limits))
{
}
DatParser::~DatParser() = default;

void DatParser::Feed(std::string_view bytes) { state_->Parse(bytes.data(), bytes.size(), false); }

// Ends the input and moves the content out, so it can be called once and nothing may be fed
// afterwards.
DatParser::Content DatParser::FinishContent()
{
    state_->Parse("", 0, true);
    return std::move(state_->content);
}

DumpDatabase DatParser::Finish() { return DatabaseOf(FinishContent(), state_->fileName); }

DumpDatabase ParseLogiqxDat(std::string_view text, const std::string& fileName, DatabaseLimits limits)
{
    DatParser parser(fileName, limits);
    parser.Feed(text);
    return parser.Finish();
}

namespace {

constexpr std::string_view OpenRoot = "<datafile>";
constexpr std::size_t MaxClose = 10; // the length of "</machine>"
// Keeps small pieces from giving up too early: 64 KiB pieces wait for 1 MiB, not 512 KiB, while 1
// MiB pieces wait for 8 MiB.
constexpr std::size_t LonelyLimit = std::size_t{1} << 20;
constexpr std::string_view CloseRoot = "</datafile>";

// Where a piece may end: just after the last closing tag of a game.
std::size_t LastSplit(std::string_view text)
{
    // 0 means no closing tag was found. The search knows no XML, so it also hits a tag inside a
    // comment; the piece then ends in an open comment, fails to parse, and the file is read whole.
    std::size_t split = 0;
    for (const std::string_view close : {std::string_view("</game>"), std::string_view("</machine>")}) {
        const std::size_t at = text.rfind(close);
        if (at != std::string_view::npos)
            split = std::max(split, at + close.size());
    }
    return split;
}

// UTF-16 and UTF-32 text has zero bytes where "</game>" would be found.
bool ReadableAsBytes(std::string_view start)
{
    return start.substr(0, 4).find('\0') == std::string_view::npos && start.substr(0, 2) != "\xFF\xFE"
           && start.substr(0, 2) != "\xFE\xFF";
}

// Later pieces carry no XML declaration, so expat reads them as UTF-8. With ISO-8859-1 declared,
// only the first piece would be decoded rightly. US-ASCII is a subset of UTF-8, and no declared
// encoding passes too.
bool SameAsUtf8(std::string encoding)
{
    for (char& c : encoding)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return encoding.empty() || encoding == "UTF-8" || encoding == "UTF8" || encoding == "US-ASCII";
}

} // namespace

struct DatPieces::State {
    State(std::string name, std::size_t bytes, DatabaseLimits allowed)
        : fileName(std::move(name)), pieceBytes(std::max<std::size_t>(bytes, 1)), limits(allowed)
    {
    }

    std::string fileName;
    std::size_t pieceBytes;
    DatabaseLimits limits;
    // Pieces parsed at once, each up to pieceBytes of text and its entries.
    std::size_t inFlight = std::min(MachineCores(), 8u);
    std::string pending;
    std::size_t searched = 0; // how much of pending was looked at for a split
    bool started = false;     // the first piece is on its way
    bool failed = false;
    std::deque<PooledJob<DatParser::Content>> running;
    std::vector<DatParser::Content> done;
    std::size_t entries = 0; // in the pieces done

    void Send(std::string piece, bool first, bool last)
    {
        while (running.size() >= inFlight)
            Collect();
        running.emplace_back([piece = std::move(piece), first, last, name = fileName, allowed = limits] {
            DatParser parser(name, allowed);
            if (!first)
                parser.Feed(OpenRoot);
            parser.Feed(piece);
            if (!last)
                parser.Feed(CloseRoot);
            return parser.FinishContent();
        });
    }

    // A piece that failed, for whatever reason, sends the file to the
    // parse in one piece, which says why with the right line.
    void Collect() noexcept
    {
        try {
            done.push_back(running.front().Take());
            // Past the limit the parse in one piece refuses it, with its line.
            entries += done.back().entries.size();
            failed |= entries > limits.entries;
        } catch (...) {
            failed = true;
        }
        running.pop_front();
    }
};

DatPieces::DatPieces(std::string fileName, std::size_t pieceBytes, DatabaseLimits limits)
    : state_(std::make_unique<State>(std::move(fileName), pieceBytes, limits))
{
}

DatPieces::~DatPieces()
{
    while (!state_->running.empty())
        state_->Collect();
}

bool DatPieces::Feed(std::string_view bytes)
{
    State& s = *state_;
    if (s.failed)
        return false;
    s.pending.append(bytes);
    if (!s.started && s.pending.size() >= 4 && !ReadableAsBytes(s.pending))
        s.failed = true;
    if (!s.failed && s.pending.size() >= s.pieceBytes) {
        // Only what came since the last look can hold a split: the text
        // before it held none (a closing tag may straddle the two).
        const std::size_t from = s.searched > MaxClose ? s.searched - MaxClose : 0;
        // The result counts from from, not from the start of pending: with from 990 and split 30,
        // the piece is the first 1020 bytes.
        const std::size_t split = LastSplit(std::string_view(s.pending).substr(from));
        if (split > 0) {
            s.Send(s.pending.substr(0, from + split), !s.started, false);
            s.pending.erase(0, from + split);
            s.started = true;
        } else if (s.pending.size() >= std::max(8 * s.pieceBytes, LonelyLimit)) {
            // Megabytes without a game: the parse in one piece streams it
            // with less memory.
            s.failed = true;
        }
    }
    s.searched = s.pending.size();
    return !s.failed;
}

std::optional<DumpDatabase> DatPieces::Finish()
{
    State& s = *state_;
    if (!s.failed && !s.started) // never split: this is the whole parse
        return ParseLogiqxDat(s.pending, s.fileName, s.limits);
    if (!s.failed)
        s.Send(std::move(s.pending), false, true);
    while (!s.running.empty())
        s.Collect();
    if (s.failed)
        return std::nullopt;
    for (const DatParser::Content& piece : s.done) {
        if (piece.ownDtd || !SameAsUtf8(piece.encoding))
            return std::nullopt; // its own DTD may give the roms attributes of its own choice
    }
    DatParser::Content merged = std::move(s.done.front());
    merged.entries.reserve(s.entries);
    for (std::size_t i = 1; i < s.done.size(); ++i) {
        DatParser::Content& piece = s.done[i];
        if (!merged.headerName)
            merged.headerName = std::move(piece.headerName);
        if (!merged.headerDescription)
            merged.headerDescription = std::move(piece.headerDescription);
        std::move(piece.entries.begin(), piece.entries.end(), std::back_inserter(merged.entries));
    }
    return DatabaseOf(std::move(merged), s.fileName);
}

DumpDatabase ReadLogiqxDat(const std::string& path)
{
    // Serves both as the piece size and as the block size of the first reading.
    constexpr std::size_t PieceBytes = std::size_t{1} << 20;
    {
        // The inner scope ends the pieces' threads and frees their text before the file is read a
        // second time.
        DatPieces pieces(path, PieceBytes);
        ReadDatabaseBlocks(path, PieceBytes, [&](std::string_view block) { return pieces.Feed(block); });
        if (auto database = pieces.Finish())
            return std::move(*database);
    }
    // This reading starts again from the first byte, so a failure is reported with its line in the
    // whole file.
    DatParser whole(path);
    ReadDatabaseBlocks(path, std::size_t{64} << 10, [&](std::string_view block) {
        whole.Feed(block);
        return true;
    });
    return whole.Finish();
}

} // namespace core
