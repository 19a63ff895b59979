#pragma once

#include <QString>

class QWidget;

enum class MessageKind { Information, Error };

// The program's name as the title of its message boxes.
QString ApplicationTitle();

// One modal message box with a single OK button, which is both the default
// button and the one that Esc activates. The details, when given, stand
// below the text. Returns when the user closes it. The box belongs to the
// window that acted, which need not be the active one: after a drop from a
// file manager no window of ours is active.
void ShowModalMessage(QWidget* window, MessageKind kind, const QString& title, const QString& text,
                      const QString& details = QString());
