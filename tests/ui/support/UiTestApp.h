#pragma once

#include <QTemporaryDir>
#include <QString>

#include <cstdint>
#include <string>

class TAboutBox;
class TCartridgeBox;
class TCollectionBox;
class TDumpDatabases;
class THauptF;
class TStringBox;

// Fixture helpers shared by the UI tests: the program's look, its four
// windows, and files made in a temporary directory.
namespace uitest {

// Points the user's configuration, data and cache directories at scratch
// directories of this test program's own, so that no test reads or writes
// the real ones; once, at the first call. A test that puts files there for
// the program to find at its start calls it first.
void UseScratchSettings();
// Applies the program's look and creates the program's windows, with the
// scratch settings.
void StartProgram();
// StartProgram, then shows the main window and waits until it is on
// screen; false when it never got there.
bool StartProgramShown();
// Destroys the windows again.
void StopProgram();

// The windows of the program under test.
THauptF& Main();
TAboutBox& About();
TStringBox& Strings();
TCartridgeBox& Cartridge();
TCollectionBox& Collection();
TDumpDatabases& Databases();

// Writes a file of the given bytes and returns its full path; a file that
// cannot be written ends the test program.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const std::string& bytes);
// Makes an image of the given size whose header bytes 0x20.. are as given.
QString WriteImage(const QTemporaryDir& dir, const QString& name, std::uint64_t size,
                   const std::string& headerFrom0x20 = {});
std::string ReadFile(const QString& path);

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
