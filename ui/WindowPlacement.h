#pragma once

class QWidget;

// Moves a top-level window to the centre of its screen, for its current
// outer size: left := (screen width - width) / 2, top likewise, each at
// least 0.
void CentreOnScreen(QWidget* window);
