// Start-up: the arguments, the look, the windows, the event loop.

#include "app/CommandLine.h"
#include "core/files/StandardStreams.h"
#include "texts/Translations.h"
#include "ui/qt/AppLook.h"
#include "ui/qt/WindowPlacement.h"
#include "ui/windows/Main.h"
#include "ui/windows/Windows.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Before anything opens a file: no image may take the number of a
    // standard stream the caller closed and receive Qt's warnings.
    core::HoldClosedStandardStreams();
    // --help and --version answer on the terminal, also where there is no
    // display to open a window on.
    const StartRequest asked = ReadStartRequest(argc, argv);
    if (asked.help || asked.version) {
        // Without a display: the help in the user's language needs only
        // QtCore. Made under the program's name, which its usage line shows.
        int words = 1;
        char name[] = "cartwerk";
        char* named[] = {name, nullptr};
        QCoreApplication answer(words, named);
        texts::LoadTranslations();
        std::fputs((asked.help ? HelpText() : VersionText()).c_str(), stdout);
        return 0;
    }

    QApplication application(argc, argv);
    texts::LoadTranslations();
    ApplyCartwerkLook(application);
    // The desktop entry the window belongs to (its icon and name in a dock).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Cartwerk"));
    // The main window ends the program; the small windows never do.
    application.setQuitOnLastWindowClosed(false);

    // QApplication took its own options out of argv; what is left is ours.
    const StartRequest request = ReadStartRequest(argc, argv);
    if (!request.error.empty()) {
        std::fprintf(stderr, "cartwerk: %s\n%s", request.error.c_str(), HelpText().c_str());
        return 2;
    }

    TWindows windows;
    CentreOnScreen(&windows.HauptF());
    windows.HauptF().show();
    if (request.path)
        windows.HauptF().OpenPath(*request.path);
    return application.exec();
}
