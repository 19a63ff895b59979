#pragma once

#include "core/archive/ImageLocation.h"
#include "ui/qt/ArchiveWork.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QProcess;
class QWidget;

// Open in Emulator: runs the emulator on an image, as its program and
// arguments (never through a shell), the image's name one argument of its
// own. The emulator is the command the Preferences set (%f for the image),
// else the desktop's default application for the image's MIME type, else
// Debian's mupen64plus where it is installed. An image inside an archive is
// unpacked first, off the window's thread, to a private copy (a 0700
// folder, a 0600 file), which goes once the emulator has ended (or this
// program has). A missing emulator, or one that cannot start, is said in one
// sentence over the window.
class EmulatorLaunch : public QObject {
    Q_OBJECT

public:
    explicit EmulatorLaunch(QWidget* window);
    ~EmulatorLaunch() override;

    void open(const core::ImageLocation& image);
    // An image is being unpacked, or an emulator started here still runs.
    bool busy() const { return work_.Running() || !running_.empty(); }

Q_SIGNALS:
    // The emulator runs: its words as started.
    void started(const QStringList& words);
    // It has ended, its private copy (if any) gone.
    void ended();

private:
    struct Plan;
    void start(const Plan& plan);
    void say(const QString& sentence);

    QWidget* window_;
    ArchiveWork work_;
    struct Running {
        QProcess* process;
        std::string copy; // the private copy to take away, or empty
    };
    std::vector<Running> running_;
};
