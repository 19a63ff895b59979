#pragma once

#include <chrono>

// One display frame: more repaints than this a person cannot see, and each
// Fusion paint costs a few hundred microseconds, so what repaints while a
// handler runs (the progress bar, the Strings list) does so at most once a
// frame.
inline constexpr std::chrono::milliseconds FrameInterval{16};

// The height of one line of the layouts at the designed font: a list row of
// the Strings window, a credit line of the About window, the directory
// list's icons. The layouts scale it with a larger font.
inline constexpr int LineHeight = 13;

// The room left between a tool window and the main window it opens beside.
inline constexpr int WindowGap = 8;
