// cartwerk-cli: the program's rules for scripts, one subcommand a job.

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "texts/Translations.h"

#include "cartwerk_version.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Starts the program and passes control to the subcommand named by the first word. Output, the
// application object and the translations are set up in that order before any word is looked at.
// Version and help are answered here; other words are looked up in AllCommands, which also
// supplies the help's list. Where an answer went to standard output, FinishOutput has the last say
// on the exit status.
std::string Overview()
{
    std::string text =
        cli::Tr(QT_TRANSLATE_NOOP("cli", "Usage: cartwerk-cli COMMAND [options] FILE...\n"
                                         "The rules of Cartwerk for Nintendo 64 cartridge images, for scripts.\n\n"
                                         "Commands:\n"));
    for (const cli::Command& command : cli::AllCommands())
        text += "  " + std::string(command.name) + std::string(12 - command.name.size(), ' ') + cli::Tr(command.summary)
                + "\n";
    text +=
        cli::Tr(QT_TRANSLATE_NOOP("cli", "\n'cartwerk-cli COMMAND --help' tells more; --version shows the version.\n"));
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    cli::StartOutput(); // before Qt or anything else opens a file
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cartwerk-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CARTWERK_VERSION));
    texts::LoadTranslations();
    // Answers in large writes, whatever standard output is.
    static char buffer[1 << 16];
    // The buffer is static because stdout may still use it after main returns, and it must be set
    // before the first output.
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    const QStringList words = cli::Words(argc, argv);
    // With no argument, first is empty and takes the same branch as an empty argument.
    const std::string first = words.size() > 1 ? cli::Bytes(words[1]) : std::string();
    if (first == "--version" || first == "-v") {
        cli::Out(std::string("cartwerk-cli ") + CARTWERK_VERSION + "\n");
        return cli::FinishOutput() ? cli::Done : cli::Failed;
    }
    if (first.empty()) {
        std::fputs(Overview().c_str(), stderr);
        return cli::Usage;
    }
    if (first == "--help" || first == "-h" || first == "help") {
        cli::Out(Overview());
        return cli::FinishOutput() ? cli::Done : cli::Failed;
    }
    for (const cli::Command& command : cli::AllCommands()) {
        if (command.name == first) {
            const int status = command.run(words.mid(1));
            // A command that succeeded still ends in Failed when its output could not be finished.
            return cli::FinishOutput() ? status : cli::Failed;
        }
    }
    cli::Complain({}, cli::Tr(QT_TRANSLATE_NOOP("cli", "no command '%1' (see cartwerk-cli --help)"), {first}));
    return cli::Usage;
}
