#pragma once

#include "core/database/DatabaseFiles.h"
#include "core/files/FileStamp.h"
#include "ui/qt/NewestJobWorker.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;
class DatabaseReport;

// The dump databases the windows identify files by, loaded on a worker
// thread at start and again whenever a database file, the system's ini or
// the user's folder changes (after a short settle, so that a file being
// written is read once it is whole); of loads that overlap, the newest
// alone is taken (see NewestJobWorker). The windows that need them are handed
// this one object; each load that left a damaged file out names every such
// file and its reason in one box beside the report window, which blocks
// nothing (see DatabaseReport.h); a load that reads them all closes it.
class DumpDatabases : public QObject {
    Q_OBJECT

public:
    // The system's ini and the user's folder, as the core names them.
    explicit DumpDatabases(QObject* parent = nullptr);
    // Other places, for tests: an empty systemIni reads none.
    DumpDatabases(std::string systemIni, std::string folder, QObject* parent = nullptr);
    ~DumpDatabases() override;

    // The newest load; null until the first one ends. A load keeps what it
    // holds alive for as long as anyone holds it, also past the next load.
    std::shared_ptr<const core::LoadedDatabases> Current() const { return current_; }

    // The window the failures of a load are reported beside (the main
    // window). A load that ended before there was one is reported once it
    // is set.
    void ReportFailuresOver(QWidget* window);

    // Loads again now, whether or not anything changed (the folder was just
    // made, say). A load that runs is followed by one more.
    void Reload();

    // How long changes must rest before they are read.
    static constexpr int SettleMilliseconds = 300;

Q_SIGNALS:
    // After each load, once Current() holds it.
    void Loaded();

private:
    // What the files looked like when they were read; a change that leaves
    // it the same (a file elsewhere in a watched directory) reads nothing.
    using Stamps = std::vector<std::pair<std::string, core::FileStamp>>;

    void StartLoad(bool evenUnchanged);
    void TakeLoad(std::shared_ptr<const core::LoadedDatabases> loaded, Stamps stamps);
    void WatchPlaces();
    void ShowPendingFailures();

    std::string systemIni_;
    std::string folder_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    bool evenUnchanged_ = false; // asked of a load since the last one was taken
    Stamps stamps_;              // of the newest load
    std::shared_ptr<const core::LoadedDatabases> current_;
    QPointer<QWidget> reportOver_;
    std::optional<std::vector<core::DatabaseFailure>> pendingFailures_;
    QPointer<DatabaseReport> report_; // on screen, until closed
    NewestJobWorker loader_{this};    // last: it ends before what its loads use
};
