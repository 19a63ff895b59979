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

// One modal question with the application's title, belonging to the window
// as ShowModalMessage's box does, with two buttons: the one that does what
// is asked (its text given) and Cancel, which is both the default button and
// the one that Esc activates, so that no key pressed in haste does it. True
// when the user chose to do it.
bool AskModalQuestion(QWidget* window, const QString& text, const QString& doIt);
