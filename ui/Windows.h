#pragma once

// Creates the three windows in their order: the main window HauptF, then the
// About window AboutBox and the Strings window StringBox, both hidden.
void CreateWindows();
// Destroys them again, in the reverse order.
void DestroyWindows();
