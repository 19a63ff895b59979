#pragma once

class QApplication;
class QFont;

// The font every window is laid out for: a condensed sans-serif font of 10
// pixels, which lets every caption of the fixed layouts fit whole at their
// designed coordinates. The layouts grow with any larger font a window ends
// up with.
QFont DesignedFont();

// The look every window is made for: the Fusion style and the designed
// font. A platform theme that puts the desktop's font in its place does so
// here already, before the windows are made.
void ApplyCartwerkLook(QApplication& application);
