#pragma once

#include <QObject>

// Esc as the cancel of work that runs on a worker while the windows go on:
// while armed, Esc pressed in any window of the program is taken for it,
// before a window's own use of the key (a tool window that Esc closes, a
// search filling the Strings window, which may have come to the front),
// but not in an open menu, list or dialog, which Esc closes. Disarmed, the
// key is left alone.
class CancelKey : public QObject {
    Q_OBJECT

public:
    explicit CancelKey(QObject* parent = nullptr) : QObject(parent) {}
    ~CancelKey() override;

    void Arm();
    void Disarm();
    bool Armed() const noexcept { return armed_; }

Q_SIGNALS:
    void Pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool armed_ = false;
};
