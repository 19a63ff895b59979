#pragma once

#include <memory>

class AboutWindow;
class CartridgeWindow;
class CollectionWindow;
class DumpDatabases;
class MainWindow;
class PatchWindow;
class StringsWindow;
class TextFinderWindow;

// The program's windows, owned together for the life of the program, and
// the dump databases they share, which come first and go last. The About,
// Strings and Cartridge windows come next, hidden, because the main window
// is handed all three; they go in the reverse order.
class ProgramWindows {
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    MainWindow& mainWindow() { return *mainWindow_; }
    AboutWindow& aboutWindow() { return *aboutWindow_; }
    StringsWindow& stringsWindow() { return *stringsWindow_; }
    CartridgeWindow& cartridgeWindow() { return *cartridgeWindow_; }
    DumpDatabases& databases() { return *databases_; }
    CollectionWindow& collectionWindow() { return *collectionWindow_; }
    PatchWindow& patchWindow() { return *patchWindow_; }
    TextFinderWindow& textFinder() { return *textFinder_; }

private:
    std::unique_ptr<DumpDatabases> databases_;
    std::unique_ptr<AboutWindow> aboutWindow_;
    std::unique_ptr<StringsWindow> stringsWindow_;
    std::unique_ptr<CartridgeWindow> cartridgeWindow_;
    std::unique_ptr<MainWindow> mainWindow_;
    // Made last: it follows the main window's directory from the start.
    std::unique_ptr<CollectionWindow> collectionWindow_;
    std::unique_ptr<PatchWindow> patchWindow_;
    // Asks the main window for its selection at each search.
    std::unique_ptr<TextFinderWindow> textFinder_;
};
