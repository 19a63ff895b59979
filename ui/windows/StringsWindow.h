#pragma once

#include "core/strings/LineStore.h"
#include "ui/qt/WindowPlacement.h"

#include <QElapsedTimer>
#include <QWidget>

#include <memory>
#include <string_view>

namespace Ui {
class StringsWindow;
}
class DesignedLayout;
class StringListModel;

// The Strings window: the search's report lines in linesView, a list view
// over a compact line store. A tool window of fixed size that stays on top;
// closing it only hides it, with its lines. Its size and its rows are the
// designed ones at the program's font and grow with a larger one, so that
// a line shows as many characters whatever the font.
class StringsWindow : public QWidget {
    Q_OBJECT

public:
    explicit StringsWindow(QWidget* parent = nullptr);
    ~StringsWindow() override;

    // The main window, which the Strings window first opens beside.
    void openBeside(QWidget* main) { placement_.Beside(main); }

    // Shows the window without blocking (beside the main window the first
    // time, where it was left every later time), brings it to the front and
    // empties the list, on screen at once.
    void showEmpty();
    // Appends a line at the end of the list, or throws core::ListFullError
    // when the list has no room. The view catches up at most once a frame.
    void appendLine(std::string_view line)
    {
        lines_.Append(line);
        if (++linesSinceCheck_ >= LinesPerClockCheck)
            catchUpIfDue();
    }
    // If a frame has passed since the list was last painted, catches up.
    void catchUpIfDue();
    // Shows every line appended so far and repaints the list now, without
    // taking any other event.
    void catchUp();

    const core::LineStore& lines() const { return lines_; }
    // Lowers the list's room (tests use it to fill the list quickly).
    void limitLines(std::size_t maxLines, std::size_t maxChars) { lines_.SetLimits(maxLines, maxChars); }

private:
    // Lines between two looks at the clock, which costs more than a line.
    static constexpr unsigned LinesPerClockCheck = 1024;

    void paintNow();

    std::unique_ptr<Ui::StringsWindow> ui_;
    DesignedLayout* layout_;
    core::LineStore lines_;
    StringListModel* model_;
    QElapsedTimer sincePaint_;
    unsigned linesSinceCheck_ = 0;
    FirstShowPlacement placement_;
};
