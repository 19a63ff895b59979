#pragma once

#include "core/database/DatabaseInput.h"
#include "core/database/DumpEntry.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A Logiqx datafile (the XML form of a No-Intro or similar DAT):
//   <datafile><header><name>..</name><description>..</description></header>
//   <game name="..."><rom name size crc md5 sha1 status/></game>...</datafile>
// (<machine> is read as <game>). Every rom with a hash is an entry named
// after its game; a rom with status="nodump" is none. The set's form comes
// from its header (see FormEvidence). Read with expat as a stream: memory
// grows with the entries, never with the file, and the roms of a game share
// its name (see SharedText). The XML may not declare entities, and an
// external DTD is never fetched.
//
// Each Feed and Finish throws DatabaseError, naming the file, for XML that
// is not well-formed, a root that is no <datafile>, an entity declaration,
// a rom attribute with a value it cannot have (size="big", md5="xyz"), or
// a name or more roms than the limits allow (MaxEntryNameBytes,
// MaxDatabaseEntries).
class DatParser {
public:
    explicit DatParser(std::string fileName, DatabaseLimits limits = {});
    ~DatParser();
    DatParser(const DatParser&) = delete;
    DatParser& operator=(const DatParser&) = delete;

    void Feed(std::string_view bytes);
    DumpDatabase Finish();

    // What Finish would give, before the set's form is decided: what the
    // parallel reading merges.
    struct Content;
    Content FinishContent();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The whole text at once.
DumpDatabase ParseLogiqxDat(std::string_view text, const std::string& fileName, DatabaseLimits limits = {});

// Reads the file as a stream. A large DAT's games are parsed on several
// threads, in pieces split after a </game> (see DatPieces), which gives
// what one parse would give, and the file is parsed in one piece wherever
// that cannot be sure (another encoding than UTF-8, a DTD of its own) or
// a piece fails (then with the failure's right line). Its own failures
// throw FileError.
DumpDatabase ReadLogiqxDat(const std::string& path);

// The pieces of a DAT, parsed as they come, each on a thread of the shared
// pool where one is free (at most as many at once as the machine has cores,
// and eight; see PooledJob): each piece is parsed
// alone, wrapped in a <datafile> of its own. Only where every piece is
// well-formed so wrapped was each split between two games of the root, so
// the merged entries are the whole parse's; otherwise Finish gives nothing
// and the caller parses the file in one piece.
class DatPieces {
public:
    DatPieces(std::string fileName, std::size_t pieceBytes, DatabaseLimits limits = {});
    ~DatPieces();
    DatPieces(const DatPieces&) = delete;
    DatPieces& operator=(const DatPieces&) = delete;

    // False once a piece failed: what follows need not be read.
    [[nodiscard]] bool Feed(std::string_view bytes);
    [[nodiscard]] std::optional<DumpDatabase> Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The form a set's header gives, and what told it.
struct SetForm {
    DumpForm form = DumpForm::BigEndian;
    FormEvidence from = FormEvidence::Assumed;
};
SetForm FormOfSet(std::string_view headerName, std::string_view headerDescription);

} // namespace core
