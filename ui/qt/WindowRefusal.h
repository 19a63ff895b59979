#pragma once

#include <stdexcept>
#include <string>

#include <QString>

// What the main window refuses before it asks the core for anything: states
// of the window, not failures of a file.
enum class WindowRefusal {
    NoFileSelected,  // a header change while no file is selected
    HeaderNotLoaded, // a header change on a file whose header the last load did not show
    Unstorable,      // a field holds a character the header's 8-bit set cannot store
};

// A refusal and the file it is about, for the general error report.
class WindowRefusalError : public std::runtime_error {
public:
    WindowRefusalError(WindowRefusal refusal, std::string fileName);

    WindowRefusal refusal() const noexcept { return refusal_; }
    const std::string& fileName() const noexcept { return fileName_; }

private:
    WindowRefusal refusal_;
    std::string fileName_;
};

// "No file is selected."
QString WindowRefusalText(WindowRefusal refusal);
