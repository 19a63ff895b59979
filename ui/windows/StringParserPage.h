#pragma once

#include "core/archive/ImageLocation.h"
#include "core/image/ByteOrder.h"
#include "core/tasks/ImageSearch.h"

#include <QObject>

class QCheckBox;
class QLineEdit;
class QPushButton;
class SpinEdit;

// The String Parser page of the main window: the search's options and its
// export name. The search itself runs where the window's other work runs
// (a file at once, an archive on the worker) and lists in the Strings window.
class StringParserPage : public QObject {
    Q_OBJECT

public:
    struct Controls {
        QCheckBox& numbers;
        QCheckBox& specialChars;
        QCheckBox& byteFlip;
        SpinEdit& minimumLength;
        QLineEdit& exportPath;
        QPushButton& search;
    };
    StringParserPage(QObject& owner, const Controls& controls);

    // The search of the image as the page's options ask for it.
    core::ImageSearch searchOf(const core::ImageLocation& image) const;
    // A file of a known order is read readably from the start; the user
    // may still tick or clear the box.
    void followFirstWord(core::ByteOrder firstWord);

Q_SIGNALS:
    // "&Search" was clicked.
    void searchWanted();

private:
    Controls form_;
};
