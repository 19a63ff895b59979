#pragma once

#include <memory>

class AboutWindow;
class CartridgeWindow;
class TCollectionBox;
class TDumpDatabases;
class THauptF;
class PatchWindow;
class StringsWindow;
class TextFinderWindow;

// The program's windows, owned together for the life of the program, and
// the dump databases they share, which come first and go last. The About
// window AboutBox, the Strings window StringBox and the Cartridge window
// come next, hidden, because the main window HauptF is handed all three;
// they go in the reverse order.
class TWindows {
public:
    TWindows();
    ~TWindows();
    TWindows(const TWindows&) = delete;
    TWindows& operator=(const TWindows&) = delete;

    THauptF& HauptF() { return *hauptF_; }
    AboutWindow& AboutBox() { return *aboutBox_; }
    StringsWindow& StringBox() { return *stringBox_; }
    CartridgeWindow& CartridgeBox() { return *cartridgeBox_; }
    TDumpDatabases& Databases() { return *databases_; }
    TCollectionBox& CollectionBox() { return *collectionBox_; }
    PatchWindow& Patch() { return *patchWindow_; }
    TextFinderWindow& TextFinder() { return *textFinder_; }

private:
    std::unique_ptr<TDumpDatabases> databases_;
    std::unique_ptr<AboutWindow> aboutBox_;
    std::unique_ptr<StringsWindow> stringBox_;
    std::unique_ptr<CartridgeWindow> cartridgeBox_;
    std::unique_ptr<THauptF> hauptF_;
    // Made last: it follows the main window's directory from the start.
    std::unique_ptr<TCollectionBox> collectionBox_;
    std::unique_ptr<PatchWindow> patchWindow_;
    // Asks the main window for its selection at each search.
    std::unique_ptr<TextFinderWindow> textFinder_;
};
