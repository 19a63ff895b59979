#include "ui/qt/DumpDatabases.h"

#include "core/files/PathRules.h"
#include "ui/qt/DatabaseReport.h"
#include "ui/qt/TextCodec.h"

#include <QStringList>
#include <QWidget>

#include <exception>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// A place that is not there yet is watched through the nearest directory
// above it that is, so that its making is seen.
std::string NearestExisting(std::string path)
{
    while (!path.empty() && !Exists(path)) {
        const std::string up = core::DirectoryPart(path);
        if (up == path)
            break;
        path = up;
    }
    return path;
}

} // namespace

DumpDatabases::DumpDatabases(QObject* parent) : DumpDatabases(core::SystemMupenIni, core::UserDatabaseFolder(), parent)
{
}

DumpDatabases::DumpDatabases(std::string systemIni, std::string folder, QObject* parent)
    : QObject(parent), systemIni_(std::move(systemIni)), folder_(std::move(folder))
{
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] { StartLoad(false); });
    const auto changed = [this] { settle_.start(); };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    WatchPlaces();
    StartLoad(true);
}

// A load cannot be stopped half-way; it is short, and the loader waits for
// it and drops what it would tell.
DumpDatabases::~DumpDatabases() = default;

void DumpDatabases::Reload() { StartLoad(true); }

void DumpDatabases::StartLoad(bool evenUnchanged)
{
    // A load that runs is followed by this one, which takes its place.
    evenUnchanged_ = evenUnchanged_ || evenUnchanged;
    std::optional<Stamps> before = evenUnchanged_ ? std::optional<Stamps>() : std::optional<Stamps>(stamps_);
    loader_.Start([this, systemIni = systemIni_, folder = folder_, before = std::move(before)](
                      std::uint64_t, const std::function<bool()>&) -> NewestJobWorker::Outcome {
        Stamps stamps;
        for (const std::string& file : core::ListDatabaseFiles(systemIni, folder)) {
            struct stat st {};
            stamps.emplace_back(file, ::stat(file.c_str(), &st) == 0 ? core::StampOf(st) : core::FileStamp{});
        }
        std::shared_ptr<const core::LoadedDatabases> loaded;
        if (!before || *before != stamps) {
            std::vector<std::string> files;
            for (const auto& [file, stamp] : stamps)
                files.push_back(file);
            try {
                loaded = std::make_shared<const core::LoadedDatabases>(core::LoadDatabases(files));
            } catch (const std::exception& failure) { // out of memory: nothing is known
                auto none = std::make_shared<core::LoadedDatabases>();
                none->failures.push_back({folder, std::current_exception()});
                loaded = std::move(none);
            }
        }
        return [this, loaded = std::move(loaded), stamps = std::move(stamps)]() mutable {
            TakeLoad(std::move(loaded), std::move(stamps));
        };
    });
}

void DumpDatabases::TakeLoad(std::shared_ptr<const core::LoadedDatabases> loaded, Stamps stamps)
{
    evenUnchanged_ = false;
    stamps_ = std::move(stamps);
    // A file replaced by a rename is no longer watched; the places are
    // looked at afresh after every look at the files.
    WatchPlaces();
    if (!loaded)
        return; // nothing changed
    current_ = std::move(loaded);
    Q_EMIT Loaded();
    pendingFailures_ = current_->failures;
    ShowPendingFailures();
}

void DumpDatabases::WatchPlaces()
{
    QStringList wanted;
    const auto add = [&wanted](const std::string& path) {
        if (!path.empty() && Exists(path) && !wanted.contains(PathToQt(path)))
            wanted.append(PathToQt(path));
    };
    if (!systemIni_.empty()) {
        add(systemIni_);
        add(NearestExisting(core::DirectoryPart(systemIni_)));
    }
    add(NearestExisting(folder_));
    for (const auto& [file, stamp] : stamps_)
        add(file);
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    if (!wanted.isEmpty())
        watcher_.addPaths(wanted);
}

void DumpDatabases::ReportFailuresOver(QWidget* window)
{
    reportOver_ = window;
    ShowPendingFailures();
}

void DumpDatabases::ShowPendingFailures()
{
    if (!pendingFailures_ || !reportOver_)
        return;
    const std::vector<core::DatabaseFailure> failures = std::move(*pendingFailures_);
    pendingFailures_.reset();
    // The newest load's failures take the place of the earlier ones; one
    // that reads every file takes back what an earlier one said.
    if (failures.empty()) {
        if (report_)
            report_->close();
        return;
    }
    if (!report_)
        report_ = new DatabaseReport(reportOver_->window());
    report_->Tell(failures);
}
