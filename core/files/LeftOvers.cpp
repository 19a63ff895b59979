/*
 * Makes hidden temporary names and clears away those that nobody uses any more. TemporaryNameFor
 * and IsLeftOverName share the mark and the suffix length, so a name made by the first is
 * recognised by the second. RemoveLeftOvers gathers matching names and hands each to
 * RemoveIfLeftOver, which opens the file, checks its links and locks, and unlinks it only after
 * taking the flock itself.
 */
#include "core/files/LeftOvers.h"

#include "core/files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <random>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace core {

namespace {

constexpr std::string_view Mark = ".cartwerk-";
constexpr std::size_t SuffixLength = 8;
constexpr char SuffixLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomSuffix()
{
    thread_local std::mt19937 random{std::random_device{}()};
    // Both bounds are included. The array has 36 letters and digits plus the closing NUL, so
    // sizeof is 37 and the last index is 35.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof SuffixLetters - 2);
    std::string suffix(SuffixLength, 'x');
    for (char& c : suffix)
        c = SuffixLetters[pick(random)];
    return suffix;
}

bool IsSuffixLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Whether a program holds a lock of either kind on the open file.
bool IsLocked(int fd)
{
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    // The kernel writes a conflicting lock into probe, or sets l_type to F_UNLCK when there is
    // none. A failed query counts as locked, so the file is kept.
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK)
        return true;
    return ::flock(fd, LOCK_EX | LOCK_NB) != 0; // ours until the descriptor closes
}

} // namespace

std::string TemporaryNameFor(const std::string& entry, std::size_t nameMax)
{
    // The dot, the mark and the suffix take 1 + 10 + 8 = 19 bytes, so a limit of 255 leaves 236
    // for the entry.
    const std::size_t added = 1 + Mark.size() + SuffixLength;
    std::size_t keep = nameMax > added ? std::min(entry.size(), nameMax - added) : 0;
    // entry[keep] is the first byte cut off. If it is a continuation byte the cut falls inside a
    // character, so it moves back to that character's lead byte.
    while (keep > 0 && keep < entry.size() && IsUtf8Continuation(entry[keep]))
        --keep;
    std::string name(1, '.');
    name.append(entry, 0, keep).append(Mark).append(RandomSuffix());
    return name;
}

bool IsLeftOverName(std::string_view entry)
{
    const std::size_t tail = Mark.size() + SuffixLength;
    if (entry.size() < 1 + tail || entry.front() != '.')
        return false;
    const std::string_view end = entry.substr(entry.size() - tail);
    return end.substr(0, Mark.size()) == Mark && std::all_of(end.begin() + Mark.size(), end.end(), IsSuffixLetter);
}

std::size_t LongestNameIn(int directory)
{
    const long longest = ::fpathconf(directory, _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

bool RemoveIfLeftOver(int directory, const std::string& entry)
{
    if (!IsLeftOverName(entry))
        return false;
    const RegularOpen opened = OpenRegular(directory, entry, O_RDONLY, false);
    if (!opened.fd || opened.st.st_nlink != 1 || IsLocked(opened.fd.Get()))
        return false;
    // Our flock stays on it until it is gone, so no program starts on it meanwhile.
    return ::unlinkat(directory, entry.c_str(), 0) == 0;
}

void RemoveLeftOvers(int directory)
{
    // Opening "." anew gives the listing a read position of its own, so the caller's descriptor is
    // not moved. Once fdopendir succeeds, closedir closes this one.
    const int listed = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listed), &::closedir);
    if (!dir) {
        ::close(listed);
        return;
    }
    // Names are collected before the first removal, because readdir does not promise what it
    // returns for entries removed during the listing.
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (IsLeftOverName(entry->d_name))
            found.emplace_back(entry->d_name);
    }
    for (const std::string& entry : found)
        RemoveIfLeftOver(directory, entry);
}

} // namespace core
