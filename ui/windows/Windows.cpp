#include "ui/windows/Windows.h"

#include "ui/qt/DumpDatabases.h"
#include "ui/windows/About.h"
#include "ui/windows/Cartridge.h"
#include "ui/windows/Main.h"
#include "ui/windows/strbox.h"

TWindows::TWindows()
    : databases_(std::make_unique<TDumpDatabases>())
    , aboutBox_(std::make_unique<TAboutBox>())
    , stringBox_(std::make_unique<TStringBox>())
    , cartridgeBox_(std::make_unique<TCartridgeBox>(*databases_))
    , hauptF_(std::make_unique<THauptF>(*stringBox_, *aboutBox_, *cartridgeBox_))
{
    // The tool windows open beside the main window, not on top of it.
    aboutBox_->OpenBeside(hauptF_.get());
    stringBox_->OpenBeside(hauptF_.get());
    cartridgeBox_->OpenBeside(hauptF_.get());
    // A database file that cannot be read is named over the main window.
    databases_->ReportFailuresOver(hauptF_.get());
}

TWindows::~TWindows()
{
    // The main window first: it holds on to the others.
    hauptF_.reset();
    cartridgeBox_.reset();
    stringBox_.reset();
    aboutBox_.reset();
    databases_.reset();
}
