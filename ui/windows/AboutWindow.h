#pragma once

#include "ui/qt/WindowPlacement.h"

#include <QWidget>

#include <memory>

namespace Ui {
class AboutWindow;
}
class DesignedLayout;

// The About window: logo, title, version, the scrolling credits and two
// buttons in a narrow left column, and the member panel that "About Him >>"
// brings into view. Created hidden at start-up; the menu shows it, beside
// the main window the first time. Its sizes are the designed ones at the
// program's font and grow with a larger one.
class AboutWindow : public QWidget {
    Q_OBJECT

public:
    // Outer widths, frame included, at the designed font: the left column
    // only, and the whole window.
    static constexpr int NarrowWidth = 179;
    static constexpr int WideWidth = 383;
    static constexpr int DesignedClientWidth = 377;
    static constexpr int DesignedClientHeight = 267;

    explicit AboutWindow(QWidget* parent = nullptr);
    ~AboutWindow() override;

    // The main window, which the About window first opens beside.
    void OpenBeside(QWidget* main) { placement_.Beside(main); }

public Q_SLOTS:
    // Runs each time the window goes from hidden to shown: the credits start
    // afresh from the bottom and the window narrows to its left column. A
    // failure to start the credits is reported, and the width stays.
    void restartNarrow();
    void showMemberPanel(); // "About Him >>": widen, the left edge stays
    void dismiss();         // "Ok": hide; the credits go on scrolling

protected:
    // Lays the credits out afresh and starts their timer; throws when the
    // platform gives no timer. A test window puts a failing one in its place.
    virtual void startScrollingCredits();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The size follows what it depends on: the outer width asked for (at
    // the showing and by the two buttons), the fonts (each fit of the
    // layout) and the frame (known once the window manager framed it).
    void setOuterWidth(int designedWidth);
    void fitToLayout();
    int frameWidthEstimate();
    void meetOuterWidth();

    std::unique_ptr<Ui::AboutWindow> ui_;
    DesignedLayout* layout_;
    // A window manager puts its frame around the window only after the window
    // is mapped, and may report it unknown again while the window is hidden.
    // The outer width asked for (as designed) is kept and met again once the
    // frame is known.
    int outerWidth_ = 0;
    int frameWidthUsed_ = 0;
    int knownFrameWidth_ = 0;
    FirstShowPlacement placement_;
};
