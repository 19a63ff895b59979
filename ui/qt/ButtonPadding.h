#pragma once

class QPushButton;

// Keeps a push button of a laid-out window as roomy round its caption at a
// larger font as it is at the program's font. A style pads a caption by a
// fixed number of pixels, and a short caption gets a least width; both stay
// put when the font grows, and a larger caption then fills its button to
// the edges. The button's width grows with its caption instead, in the
// proportion the style gives it at the program's font, at every font the
// button gets; its height stays the style's.
void KeepDesignedPadding(QPushButton* button);
