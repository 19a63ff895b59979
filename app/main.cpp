// Start-up: the look, the three windows, the event loop.

#include "ui/qt/AppLook.h"
#include "ui/windows/Main.h"
#include "ui/qt/WindowPlacement.h"
#include "ui/windows/Windows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ApplyCartwerkLook(application);
    // The main window ends the program; the two small windows never do.
    application.setQuitOnLastWindowClosed(false);

    TWindows windows;
    CentreOnScreen(&windows.HauptF());
    windows.HauptF().show();
    return application.exec();
}
