/*
 * Writes answers to standard output and complaints to standard error, and keeps track of whether
 * the answers got through. StartOutput notes a closed stream before anything is written. Out and
 * Complain record the first write error, and FinishOutput flushes, reports that error once and
 * tells the caller. The state is held in plain globals without a lock.
 */
#include "cli/Output.h"

#include "core/files/FileError.h"
#include "core/files/StandardStreams.h"
#include "core/plaintext/Utf8Text.h"
#include "texts/FailureTexts.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace cli {

namespace {

bool outputClosed = false; // by the caller, before the program started
int outputError = 0;       // the first failure to write standard output, an errno
bool outputFailureSaid = false;

void NoteOutputError()
{
    // Only the first failure is kept. EIO stands in when errno is 0, because a stored 0 means that
    // nothing failed.
    if (outputError == 0)
        outputError = errno != 0 ? errno : EIO;
}

} // namespace

void StartOutput() { outputClosed = core::HoldClosedStandardStreams().output; }

QString TrText(const char* source) { return QCoreApplication::translate("cli", source); }

std::string Tr(const char* source) { return TrText(source).toStdString(); }

std::string Tr(const char* source, std::initializer_list<std::string_view> values)
{
    const std::string text = Tr(source);
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character below '0' gives a negative difference, which becomes a huge number and fails
        // the range test. A '%' at the very end gets 0 and is copied as it is.
        const std::size_t number = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '0') : 0;
        if (text[i] == '%' && number >= 1 && number <= values.size() && number <= 9) {
            // "'%1' is no order" with the value "abc" becomes "'abc' is no order". The value is
            // not searched again, so a "%2" inside a file name stays as it is.
            filled += values.begin()[number - 1];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

void Out(std::string_view text)
{
    if (text.empty())
        return; // an empty view may hold no pointer at all, which fwrite must not get
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        NoteOutputError();
}

std::string Printable(std::string_view text) { return core::PrintableText(text); }

std::string PrintedLine(std::string_view text) { return Printable(text) + '\n'; }

bool FinishOutput()
{
    // The flush brings out errors that buffering had held back, such as a full disk; ferror also
    // catches those of earlier writes.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        NoteOutputError();
    if (outputError == 0)
        return true;
    if (!outputFailureSaid) {
        outputFailureSaid = true;
        const QString cause = outputClosed
                                  ? TrText(QT_TRANSLATE_NOOP("cli", "it is closed."))
                                  : texts::FileCauseText(core::CauseOfSystemError(outputError, {}), outputError);
        Complain({},
                 TrText(QT_TRANSLATE_NOOP("cli", "standard output could not be written: %1")).arg(cause).toStdString());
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
    // The line is built whole and written with one call, so its parts stay together.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Complain(const std::string& file, const std::exception& failure)
{
    // A file given by the caller wins; otherwise the name is taken from the failure itself.
    Complain(file.empty() ? texts::FailureFile(failure) : file, texts::FailureCause(failure).toStdString());
}

} // namespace cli
