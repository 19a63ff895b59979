#pragma once

class QWidget;

// Tool, Databases...: the user's database folder in the desktop's file
// manager, made first where it is missing. What fails is reported over the
// window.
void ShowDatabaseFolder(QWidget* window);
