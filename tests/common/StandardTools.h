#pragma once

#include "testkit/ProgramRun.h"

#include <string>

// The standard tools that tests hold the program against, run as a user
// runs them (from coreutils, which every machine that builds this has).
namespace standardtools {

// dd conv=swab of one file into another: the two bytes of every pair
// exchanged, an odd last byte as it is. False when dd failed.
inline bool DdConvSwab(const std::string& from, const std::string& to)
{
    const testkit::ProgramRun run = testkit::RunProgram({"dd", "if=" + from, "of=" + to, "conv=swab", "status=none"});
    return run.status == 0 && run.err.empty();
}

// The digest md5sum or sha1sum prints for a file, in lower-case hex.
inline std::string DigestOf(const char* tool, const std::string& path)
{
    const testkit::ProgramRun run = testkit::RunProgram({tool, "--", path});
    if (run.status != 0)
        return std::string(tool) + " failed";
    return run.out.substr(0, run.out.find(' '));
}
inline std::string Md5sum(const std::string& path) { return DigestOf("md5sum", path); }
inline std::string Sha1sum(const std::string& path) { return DigestOf("sha1sum", path); }

} // namespace standardtools
