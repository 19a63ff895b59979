#pragma once

#include "core/database/DatabaseFiles.h"
#include "ui/qt/WindowPlacement.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>

#include <vector>

// The box that names the database files a load left out, and why. It
// blocks no window and leaves the keyboard where it was, so that the keys
// typed right after the start still reach the main window; it opens beside
// the main window, not over its fields; its "Databases..." shows the
// folder, as Tool, Databases... does. It goes when it is closed.
class DatabaseReport : public QMessageBox {
    Q_OBJECT

public:
    explicit DatabaseReport(QWidget* main);

    // Names the failures, in place of those it named before, and shows the
    // box where it is hidden.
    void Tell(const std::vector<core::DatabaseFailure>& failures);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> main_;
    FirstShowPlacement placement_;
    // The window the keys went to when the box came up, and since when.
    QPointer<QWidget> typingIn_;
    QElapsedTimer shownFor_;
};
