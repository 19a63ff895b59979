#pragma once

#include <chrono>

// One display frame: more repaints than this a person cannot see, and each
// Fusion paint costs a few hundred microseconds, so what repaints while a
// handler runs (the progress bar, the Strings list) does so at most once a
// frame.
inline constexpr std::chrono::milliseconds FrameInterval{16};

// The height of one line of the layouts: a list row of the Strings window,
// a credit line of the About window, the directory list's icons.
inline constexpr int LineHeight = 13;
