#pragma once

#include <exception>
#include <utility>

class QWidget;

// The general error report: the failure's message in a modal box with the
// error icon, one OK button and the application's title, over the window
// whose handler failed. The program then goes on with the next event.
void ShowErrorReport(QWidget* window, const std::exception& failure);

// Runs a handler's body and hands any failure to the error report over the
// handler's window, so that no exception crosses Qt's event loop.
template <typename Body>
void RunGuarded(QWidget* window, Body&& body)
{
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& failure) {
        ShowErrorReport(window, failure);
    }
}
