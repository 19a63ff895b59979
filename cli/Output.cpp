#include "cli/Output.h"

#include "core/database/DatabaseError.h"
#include "core/files/FileError.h"
#include "core/files/StandardStreams.h"
#include "core/plaintext/Utf8Text.h"
#include "core/tasks/DumpRename.h"

#include <cerrno>
#include <cstring>

namespace cli {

namespace {

bool outputClosed = false; // by the caller, before the program started
int outputError = 0;       // the first failure to write standard output, an errno
bool outputFailureSaid = false;

void NoteOutputError()
{
    if (outputError == 0)
        outputError = errno != 0 ? errno : EIO;
}

} // namespace

void StartOutput()
{
    outputClosed = core::HoldClosedStandardStreams().output;
}

void Out(std::string_view text)
{
    if (text.empty())
        return; // an empty view may hold no pointer at all, which fwrite must not get
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        NoteOutputError();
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
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        NoteOutputError();
    if (outputError == 0)
        return true;
    if (!outputFailureSaid) {
        outputFailureSaid = true;
        Complain({}, "standard output could not be written: "
                         + (outputClosed ? std::string("it is closed.")
                                         : core::DescribeCause(core::CauseOfSystemError(outputError, {}), outputError)));
    }
    return false;
}

void Complain(const std::string& file, std::string_view cause)
{
    // What was answered before stands before the complaint.
    if (std::fflush(stdout) != 0)
        NoteOutputError();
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
        Complain(file.empty() ? refused->fileName() : file, refused->Reason());
        return;
    }
    if (const auto* damaged = dynamic_cast<const core::DatabaseError*>(&failure)) {
        Complain(file.empty() ? damaged->fileName() : file,
                 core::DescribeDatabaseCause(damaged->cause(), damaged->line(), damaged->detail()));
        return;
    }
    Complain(file, failure.what());
}

} // namespace cli
