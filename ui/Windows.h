#pragma once

#include <memory>

class TAboutBox;
class THauptF;
class TStringBox;

// The program's three windows, owned together for the life of the program.
// The About window AboutBox and the Strings window StringBox come first,
// hidden, because the main window HauptF is handed both; they go in the
// reverse order.
class TWindows {
public:
    TWindows();
    ~TWindows();
    TWindows(const TWindows&) = delete;
    TWindows& operator=(const TWindows&) = delete;

    THauptF& HauptF() { return *hauptF_; }
    TAboutBox& AboutBox() { return *aboutBox_; }
    TStringBox& StringBox() { return *stringBox_; }

private:
    std::unique_ptr<TAboutBox> aboutBox_;
    std::unique_ptr<TStringBox> stringBox_;
    std::unique_ptr<THauptF> hauptF_;
};
