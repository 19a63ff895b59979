#include "cli/Output.h"

#include "core/database/DumpRename.h"
#include "core/files/FileError.h"
#include "core/strings/Utf8Text.h"

#include <cerrno>
#include <cstring>

namespace cli {

void Out(std::string_view text)
{
    if (text.empty())
        return; // an empty view may hold no pointer at all, which fwrite must not get
    std::fwrite(text.data(), 1, text.size(), stdout);
}

std::string Printable(std::string_view text)
{
    return core::PrintableText(text);
}

std::string PrintedLine(std::string_view text)
{
    return Printable(text) + '\n';
}

bool FinishOutput()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    const int error = errno;
    Complain("standard output", core::DescribeCause(core::CauseOfSystemError(error, {}), error));
    return false;
}

void Complain(const std::string& file, std::string_view cause)
{
    std::fflush(stdout); // what was answered before stands before the complaint
    std::string line = "cartwerk-cli: ";
    if (!file.empty())
        line += Printable(file) + ": ";
    line += PrintedLine(cause);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Complain(const std::string& file, const std::exception& failure)
{
    if (const auto* error = dynamic_cast<const core::FileError*>(&failure)) {
        Complain(file.empty() ? error->fileName() : file, core::DescribeCause(error->cause(), error->systemCode()));
        return;
    }
    if (const auto* refused = dynamic_cast<const core::RenameError*>(&failure)) {
        Complain(file.empty() ? refused->fileName() : file, core::DescribeRenameCause(refused->cause(), refused->newName()));
        return;
    }
    Complain(file, failure.what());
}

} // namespace cli
