/*
 * Turns the text of an ini with one [MD5] section per dump into a DumpDatabase. IniParser reads it
 * line by line into Sections, ResolveReferences lets sections take unset values from those their
 * RefMD5 names, and EntryOf then moves each Section into a DumpEntry. The order matters: a RefMD5
 * may name a section further down, so nothing is resolved before the last line is read, and
 * EntryOf takes away the names that notices are made from. A line that cannot be read throws
 * DatabaseError and ends the parse, while a missing or circular reference only adds a notice.
 */
#include "core/database/MupenIni.h"

#include "core/database/DatabaseError.h"
#include "core/database/DatabaseInput.h"
#include "core/database/DumpStatus.h"

#include <algorithm>
#include <vector>

namespace core {

namespace {

// One [section] as the file lists it, before inheritance.
struct Section {
    Md5 md5{};
    // The header's text as the file spells it, kept beside the parsed md5 because notices and the
    // entry's key use it.
    std::string name;
    std::optional<std::string> goodName;
    std::optional<CheckPair> crc;
    // Empty means the section has no such key, which is not the same as a listed None: only an
    // empty one can be filled from another section.
    std::optional<DumpSaveType> saveType;
    std::optional<unsigned> players;
    std::optional<bool> rumble;
    std::optional<bool> controllerPak;
    std::optional<bool> transferPak;
    std::optional<Md5> reference;
    // Where RefMD5 stood, since the notices about it are made after the parse, when the line is no
    // longer at hand.
    std::size_t referenceLine = 0;
};

// Gives a view into the same text, so it lives no longer than that text. Counting '\r' as blank is
// what lets files with CRLF line ends parse, as lines are cut at '\n' alone.
std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds A to Z only, so the result depends on no locale; other bytes have to be equal.
bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (folded(a[i]) != folded(b[i]))
            return false;
    }
    return true;
}

DumpSaveType SaveTypeNamed(std::string_view value)
{
    if (SameWord(value, "None"))
        return DumpSaveType::None;
    if (SameWord(value, "Eeprom 4KB"))
        return DumpSaveType::Eeprom4Kbit;
    if (SameWord(value, "Eeprom 16KB"))
        return DumpSaveType::Eeprom16Kbit;
    if (SameWord(value, "SRAM"))
        return DumpSaveType::Sram;
    if (SameWord(value, "Flash RAM"))
        return DumpSaveType::FlashRam;
    if (SameWord(value, "Controller Pack"))
        return DumpSaveType::ControllerPak;
    return DumpSaveType::Other; // a newer emulator's name: the entry stays good
}

std::optional<bool> YesOrNo(std::string_view value)
{
    if (SameWord(value, "Yes"))
        return true;
    if (SameWord(value, "No"))
        return false;
    return std::nullopt;
}

// Takes one to three digits, so 0 to 999, and cannot overflow: "004" gives 4, while "1000", "-1"
// and an empty value give nothing.
std::optional<unsigned> SmallNumber(std::string_view value)
{
    if (value.empty() || value.size() > 3)
        return std::nullopt;
    unsigned number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    return number;
}

// "B2242748 FFBD61DA": the two words of the check code.
std::optional<CheckPair> CheckCodeText(std::string_view value)
{
    // The value comes trimmed, so a blank found here has a second word after it. In the example
    // above it is at 8: the first word is characters 0 to 7, and the rest loses its leading blanks
    // before it is parsed.
    const std::size_t space = value.find_first_of(" \t");
    if (space == std::string_view::npos)
        return std::nullopt;
    const auto first = Crc32FromHex(value.substr(0, space));
    const auto second = Crc32FromHex(Trimmed(value.substr(space)));
    if (!first || !second)
        return std::nullopt;
    return CheckPair{*first, *second};
}

// Serves for one parse: Sections uses up text_ and moves the result out. It holds a view of the
// text and a reference to the file name, so both must outlive it.
class IniParser {
public:
    IniParser(std::string_view text, const std::string& fileName, DatabaseLimits limits)
        : text_(text), fileName_(fileName), limits_(limits)
    {
    }

    std::vector<Section> Sections()
    {
        // A UTF-8 byte order mark would otherwise stand before the first line's '[' or ';', and
        // that line would be refused.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF")
            text_.remove_prefix(3);
        std::size_t line = 0;
        while (!text_.empty()) {
            ++line;
            // A last line without a line break gives npos here: substr then takes all that is
            // left, and the text is emptied to end the loop.
            const std::size_t end = text_.find('\n');
            const std::string_view raw = text_.substr(0, end);
            text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
            if (raw.find('\0') != std::string_view::npos)
                Fail(DatabaseCause::NotText, line);
            Take(Trimmed(raw), line);
        }
        return std::move(sections_);
    }

private:
    void Take(std::string_view line, std::size_t number)
    {
        if (line.empty() || line.front() == ';' || line.front() == '#')
            return;
        // A lone "[" fails the test for ']' since its last character is its first. What passes has
        // at least two characters, so size() - 2 cannot wrap.
        if (line.front() == '[') {
            if (line.back() != ']')
                Fail(DatabaseCause::UnknownLine, number, line);
            const std::string_view name = Trimmed(line.substr(1, line.size() - 2));
            const auto md5 = Md5FromHex(name);
            if (!md5)
                Fail(DatabaseCause::SectionNotMd5, number, name);
            // Tested before the section is added, so a file with exactly the limit's number of
            // sections still parses.
            if (sections_.size() >= limits_.entries)
                Fail(DatabaseCause::TooManyEntries, number);
            sections_.push_back(Section{*md5, std::string(name), {}, {}, {}, {}, {}, {}, {}, {}, 0});
            return;
        }
        // The first '=' splits the line, so a value may hold more of them: "GoodName=A=B" gives
        // "A=B".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0)
            Fail(DatabaseCause::UnknownLine, number, line);
        if (sections_.empty())
            Fail(DatabaseCause::ValueOutsideEntry, number, line);
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        Section& section = sections_.back();
        // Fail does not return, so the value is only taken where there is one. Keys read through
        // this refuse a bad value, unlike SaveType, which takes an unknown one as Other.
        const auto required = [&](auto parsed) {
            if (!parsed)
                Fail(DatabaseCause::BadValue, number, line);
            return *parsed;
        };
        // A key that matches none of these is passed over without an error. One repeated within a
        // section takes the later value.
        if (SameWord(key, "GoodName")) {
            if (value.size() > limits_.nameBytes)
                Fail(DatabaseCause::NameTooLong, number, value.substr(0, 61));
            section.goodName = std::string(value);
        } else if (SameWord(key, "CRC"))
            section.crc = required(CheckCodeText(value));
        else if (SameWord(key, "SaveType"))
            section.saveType = SaveTypeNamed(value);
        else if (SameWord(key, "Players"))
            section.players = required(SmallNumber(value));
        else if (SameWord(key, "Rumble"))
            section.rumble = required(YesOrNo(value));
        else if (SameWord(key, "Mempak"))
            section.controllerPak = required(YesOrNo(value));
        else if (SameWord(key, "Transferpak"))
            section.transferPak = required(YesOrNo(value));
        else if (SameWord(key, "RefMD5")) {
            section.reference = required(Md5FromHex(value));
            section.referenceLine = number;
        }
    }

    [[noreturn]] void Fail(DatabaseCause cause, std::size_t line, std::string_view detail = {}) const
    {
        throw DatabaseError(cause, fileName_, line, std::string(detail));
    }

    std::string_view text_;
    const std::string& fileName_;
    DatabaseLimits limits_;
    std::vector<Section> sections_;
};

// What an entry lists itself, over what it inherits.
void Inherit(Section& entry, const Section& from)
{
    // Tests whether a value is there, not what it is: an entry's own "Rumble=No" or "Players=0"
    // stands against whatever the other lists. Name, check code and MD5 are not passed on, as they
    // belong to one dump.
    const auto fill = [](auto& own, const auto& inherited) {
        if (!own)
            own = inherited;
    };
    fill(entry.saveType, from.saveType);
    fill(entry.players, from.players);
    fill(entry.rumble, from.rumble);
    fill(entry.controllerPak, from.controllerPak);
    fill(entry.transferPak, from.transferPak);
}

// Resolves every RefMD5 in place, each chain once, without recursion (a
// chain may be as long as the file): a chain is walked to an entry that
// is resolved, names no other or names one that is missing, or to an entry
// met before on the same walk (a circle), then resolved back to front.
std::vector<DatabaseNotice> ResolveReferences(std::vector<Section>& sections)
{
    // Sorted, not hashed: a file of MD5s chosen to collide costs no more.
    std::vector<std::pair<Md5, std::size_t>> byMd5;
    byMd5.reserve(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i)
        byMd5.emplace_back(sections[i].md5, i);
    std::sort(byMd5.begin(), byMd5.end()); // a repeated section: RefMD5 means the first
    const auto sectionNamed = [&](const Md5& md5) -> std::optional<std::size_t> {
        // Pairs sort by MD5, then by place in the file, so a search with index 0 lands on the
        // lowest one. With sections 2 and 5 sharing an MD5, it finds the pair of 2.
        const auto at = std::lower_bound(byMd5.begin(), byMd5.end(), std::pair{md5, std::size_t{0}});
        if (at == byMd5.end() || at->first != md5)
            return std::nullopt;
        return at->second;
    };

    // OnWalk lasts for one walk only: meeting it again means a circle, while Resolved means an
    // entry finished by an earlier walk.
    enum class State : unsigned char { Open, OnWalk, Resolved };
    std::vector<State> state(sections.size(), State::Open);
    std::vector<DatabaseNotice> notices;
    std::vector<std::size_t> walk;
    for (std::size_t start = 0; start < sections.size(); ++start) {
        walk.clear();
        std::size_t at = start;
        bool circle = false;     // the walk came back to an entry on it, at
        bool inheritsAt = false; // the walk's last entry names a resolved one, at
        // A start that an earlier walk resolved skips this loop, leaving an empty walk and nothing
        // to do below. Each pass takes one entry out of Open, so the loop ends even on a circle.
        while (state[at] == State::Open) {
            state[at] = State::OnWalk;
            walk.push_back(at);
            const Section& section = sections[at];
            if (!section.reference)
                break;
            const auto target = sectionNamed(*section.reference);
            if (!target) {
                notices.push_back({DatabaseNotice::Kind::MissingReference, section.referenceLine, section.name});
                break;
            }
            // Both flags tell why the loop is about to stop; while the target is still Open both
            // are false and the walk goes on.
            at = *target;
            circle = state[at] == State::OnWalk;
            inheritsAt = state[at] == State::Resolved;
        }
        // The entries of a circle keep their own keys.
        std::size_t circleFrom = walk.size();
        if (circle) {
            // The circle starts where at stands on the walk: for A to B to C and back to B, the
            // walk is A, B, C and circleFrom becomes 1, so B and C get a notice and A does not.
            circleFrom = 0;
            while (walk[circleFrom] != at)
                ++circleFrom;
            for (std::size_t i = circleFrom; i < walk.size(); ++i) {
                const Section& member = sections[walk[i]];
                notices.push_back({DatabaseNotice::Kind::ReferenceCycle, member.referenceLine, member.name});
            }
        }
        // From the back, so that an entry has its inherited values before the one naming it copies
        // them. With A naming B, B naming C and only C listing Players=4, B takes 4 first and then
        // A takes it from B; from the front, A would get nothing.
        for (std::size_t i = walk.size(); i-- > 0;) {
            if (i + 1 < circleFrom)
                Inherit(sections[walk[i]], sections[walk[i + 1]]);
            else if (i + 1 == walk.size() && inheritsAt)
                Inherit(sections[walk[i]], sections[at]);
            // Set for the members of a circle too, so no later walk goes round it or reports it
            // again.
            state[walk[i]] = State::Resolved;
        }
    }
    return notices;
}

// Moves both names out of the section, which is not to be used for them afterwards. A section
// without a GoodName still gives an entry, with an empty name.
DumpEntry EntryOf(Section& section)
{
    DumpEntry entry;
    entry.name = std::move(section.goodName).value_or(std::string());
    entry.status = StatusFromName(entry.name.str(), DumpStatus::Listed);
    entry.saveType = section.saveType;
    entry.players = section.players;
    // Only what the entry (or one it names) says: without a word of any,
    // the database says nothing of them, which is not that there are none.
    if (section.rumble || section.controllerPak || section.transferPak)
        entry.accessories = Accessories{section.rumble.value_or(false), section.controllerPak.value_or(false),
                                        section.transferPak.value_or(false)};
    entry.checkCode = section.crc;
    entry.key = std::move(section.name);
    entry.md5 = section.md5;
    return entry;
}

} // namespace

// Entries keep the file's order, and a repeated section gives one each time. Throws DatabaseError
// for the first line that cannot be read, so no partly filled database comes back.
DumpDatabase ParseMupenIni(std::string_view text, const std::string& fileName, DatabaseLimits limits)
{
    std::vector<Section> sections = IniParser(text, fileName, limits).Sections();
    DumpDatabase database;
    database.notices = ResolveReferences(sections);
    database.entries.reserve(sections.size());
    for (Section& section : sections)
        database.entries.push_back(EntryOf(section));
    database.info.path = fileName;
    database.info.kind = DatabaseKind::MupenIni;
    // Fixed for this format: no key in the file is asked for the form.
    database.info.form = DumpForm::BigEndian;
    database.info.formFrom = FormEvidence::IniFormat;
    database.info.entries = database.entries.size();
    return database;
}

DumpDatabase ReadMupenIni(const std::string& path) { return ParseMupenIni(ReadDatabaseText(path), path); }

} // namespace core
