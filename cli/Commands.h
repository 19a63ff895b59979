#pragma once

#include <QStringList>

#include <string_view>
#include <vector>

// The subcommands. Each reads its own words (its name first), answers
// --help itself and returns the process's exit status.
namespace cli {

struct Command {
    std::string_view name;
    const char* summary; // marked for translation
    int (*run)(const QStringList& words);
};

const std::vector<Command>& AllCommands();

int RunInfo(const QStringList& words);
int RunVerify(const QStringList& words);
int RunFix(const QStringList& words);
int RunConvert(const QStringList& words);
int RunStrings(const QStringList& words);
int RunText(const QStringList& words);
int RunFindText(const QStringList& words);
int RunIdentify(const QStringList& words);
int RunRename(const QStringList& words);
int RunLs(const QStringList& words);
int RunMissing(const QStringList& words);
int RunPatch(const QStringList& words);
int RunMakePatch(const QStringList& words);

} // namespace cli
