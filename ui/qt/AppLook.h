#pragma once

class QApplication;

// The look every window is laid out for: the Fusion style and a condensed
// sans-serif font of 10 pixels, which lets every caption of the fixed
// layouts fit whole.
void ApplyCartwerkLook(QApplication& application);
