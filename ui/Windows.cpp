#include "ui/Windows.h"

#include "ui/About.h"
#include "ui/Main.h"
#include "ui/strbox.h"

TWindows::TWindows()
    : aboutBox_(std::make_unique<TAboutBox>())
    , stringBox_(std::make_unique<TStringBox>())
    , hauptF_(std::make_unique<THauptF>(*stringBox_, *aboutBox_))
{
}

TWindows::~TWindows()
{
    // The main window first: it holds on to the other two.
    hauptF_.reset();
    stringBox_.reset();
    aboutBox_.reset();
}
