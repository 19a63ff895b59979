#pragma once

#include <functional>

class QWidget;

// Escape closes the window, as it closes a dialog: for the tool windows,
// which have no Cancel button of their own. Closing hides them.
void CloseOnEscape(QWidget* window);

// For a window with work of its own: Escape first stops the work that
// runs (stop() says whether there was any), and closes the window once
// nothing runs, so a hurried second Escape still closes it.
void StopOrCloseOnEscape(QWidget* window, std::function<bool()> stop);
