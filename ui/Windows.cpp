#include "ui/Windows.h"

#include "ui/About.h"
#include "ui/Main.h"
#include "ui/strbox.h"

void CreateWindows()
{
    HauptF = new THauptF;
    AboutBox = new TAboutBox;
    StringBox = new TStringBox;
}

void DestroyWindows()
{
    delete StringBox;
    StringBox = nullptr;
    delete AboutBox;
    AboutBox = nullptr;
    delete HauptF;
    HauptF = nullptr;
}
