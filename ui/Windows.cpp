#include "ui/Windows.h"

#include "ui/About.h"
#include "ui/Cartridge.h"
#include "ui/Main.h"
#include "ui/strbox.h"

TWindows::TWindows()
    : aboutBox_(std::make_unique<TAboutBox>())
    , stringBox_(std::make_unique<TStringBox>())
    , cartridgeBox_(std::make_unique<TCartridgeBox>())
    , hauptF_(std::make_unique<THauptF>(*stringBox_, *aboutBox_, *cartridgeBox_))
{
}

TWindows::~TWindows()
{
    // The main window first: it holds on to the others.
    hauptF_.reset();
    cartridgeBox_.reset();
    stringBox_.reset();
    aboutBox_.reset();
}
