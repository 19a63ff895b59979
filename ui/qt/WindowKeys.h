#pragma once

class QWidget;

// Escape closes the window, as it closes a dialog: for the tool windows,
// which have no Cancel button of their own. Closing hides them.
void CloseOnEscape(QWidget* window);
