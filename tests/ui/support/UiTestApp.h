#pragma once

#include "testkit/FileBytes.h"

#include <QTemporaryDir>
#include <QString>

#include <cstdint>
#include <string>

class AboutWindow;
class CartridgeWindow;
class CollectionWindow;
class PatchWindow;
class DumpDatabases;
class MainWindow;
class StringsWindow;
class TextFinderWindow;

// Fixture helpers shared by the UI tests: the program's look, its four
// windows, and images made in a temporary directory (any other file with
// testkit/FileBytes.h).
namespace uitest {

// Applies the program's look and creates the program's windows (in the
// test program's scratch home, testkit/ScratchHome.cpp).
void StartProgram();
// StartProgram, then shows the main window and waits until it is on
// screen; false when it never got there.
bool StartProgramShown();
// Destroys the windows again.
void StopProgram();

// The windows of the program under test.
MainWindow& Main();
AboutWindow& About();
StringsWindow& Strings();
CartridgeWindow& Cartridge();
CollectionWindow& Collection();
PatchWindow& Patch();
DumpDatabases& Databases();
TextFinderWindow& TextFinder();

// Makes an image of the given size whose header bytes 0x20.. are as given.
QString WriteImage(const QTemporaryDir& dir, const QString& name, std::uint64_t size,
                   const std::string& headerFrom0x20 = {});

// Waits while the main window reads an archive on its worker (a selection
// of one, a conversion or search of an image inside one), as a user waits
// for it; the selection helpers below wait so themselves. Fails the test
// when the work has not ended within a minute.
void WaitForArchiveWork();

// Shows the directory in the main window's browser and selects the named
// file with the keyboard (Home, then Down until it is current), as a person
// moving through the list would. Every file passed is loaded.
void SelectWithKeyboard(const QString& directory, const QString& name);
// Shows the directory and selects the named file with a mouse click.
void SelectWithMouse(const QString& directory, const QString& name);
// Clicks the named entry of the file list as it stands, without re-reading it.
void ClickEntry(const QString& name);

} // namespace uitest
