/*
 * Runs an emulator on an image, in two steps joined by a shared Plan. A job handed to work_ first
 * unpacks an archive member into a private copy, if need be, and settles the command words; the
 * follow-up then reports what went wrong or starts the process. Each started process stands in
 * running_ with its copy, so that the copy can be removed when the process ends, fails to start or
 * this object goes.
 */
#include "ui/qt/EmulatorLaunch.h"

#include "core/files/FileError.h"
#include "core/launch/EmulatorCommand.h"
#include "core/launch/PrivateCopy.h"
#include "ui/qt/ErrorReport.h"
#include "ui/qt/MessageBoxes.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

// What the desktop opens files of the MIME type with: its default
// application's Exec line, as xdg-mime and the applications' folders name it.
std::optional<std::vector<std::string>> DesktopCommand(const QString& mimeType, const std::string& file)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty() || mimeType.isEmpty())
        return std::nullopt;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // Waits at most five seconds; a timeout, a crash or a non-zero exit code leaves the choice to
    // the caller's fallback.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return std::nullopt;
    const QString entry = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    const QString path =
        entry.isEmpty() ? QString() : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    QFile desktop(path);
    if (path.isEmpty() || !desktop.open(QIODevice::ReadOnly) || desktop.size() > (1 << 20))
        return std::nullopt;
    bool inEntry = false;
    for (const QByteArray& raw : desktop.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        // Other groups of a desktop entry, such as its actions, can have Exec lines of their own;
        // only the main group's first one counts.
        if (line.startsWith('['))
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.startsWith("Exec="))
            return core::CommandWords(line.mid(5).toStdString(), file, core::CommandSource::DesktopEntry);
    }
    return std::nullopt;
}

} // namespace

// What the worker found: the words to run, the copy they name.
struct EmulatorLaunch::Plan {
    std::vector<std::string> words;
    // Empty when the image is a plain file, so that the removals, which test for this, never touch
    // the user's own file.
    std::string copy;
    bool userCommandUnreadable = false;
};

EmulatorLaunch::EmulatorLaunch(QWidget* window) : QObject(window), window_(window) {}

EmulatorLaunch::~EmulatorLaunch()
{
    work_.Drop();
    // The emulators go on; their copies, read through what they opened, go now.
    for (Running& running : running_) {
        running.process->disconnect(this);
        if (!running.copy.empty())
            core::RemovePrivateCopy(running.copy);
    }
}

void EmulatorLaunch::open(const core::ImageLocation& image)
{
    if (work_.Running())
        return; // one unpacking at a time
    const std::string userCommand = settings::EmulatorCommand();
    // For an archive member the type comes from the member's name, since the archive's own name
    // would give the type of the archive. The match goes by the name alone and reads no content.
    const QString named = PathToQt(image.member ? image.member->fileName : image.path);
    const QString mimeType = QMimeDatabase().mimeTypeForFile(named, QMimeDatabase::MatchExtension).name();
    const QString temporary = QDir::tempPath();
    auto plan = std::make_shared<Plan>();
    work_.Start(
        [plan, image, userCommand, mimeType, temporary](ArchiveWork::Job&) {
            const std::string file = image.member ? core::MakePrivateCopy(image, PathFromQt(temporary)) : image.path;
            if (image.member)
                plan->copy = file;
            std::optional<std::vector<std::string>> words;
            if (!userCommand.empty()) {
                words = core::CommandWords(userCommand, file);
                // A command the user set but that cannot be split is reported, not replaced by the
                // desktop's choice.
                plan->userCommandUnreadable = !words;
            } else {
                words = DesktopCommand(mimeType, file);
                if (!words) {
                    const QString mupen = QStandardPaths::findExecutable(QStringLiteral("mupen64plus"));
                    if (!mupen.isEmpty())
                        words = std::vector<std::string>{PathFromQt(mupen), file};
                }
            }
            if (words)
                plan->words = std::move(*words);
            else if (!plan->copy.empty()) {
                // No process will start, so none would remove the copy at its end.
                core::RemovePrivateCopy(plan->copy);
                plan->copy.clear();
            }
        },
        [this, plan](std::exception_ptr failure) {
            if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& error) {
                    ShowErrorReport(window_, error);
                }
                return;
            }
            // Tested before the empty words, because an unreadable command leaves those empty too
            // and would get the wrong message.
            if (plan->userCommandUnreadable)
                say(tr("The emulator command of the Preferences cannot be read: a quote is not closed."));
            else if (plan->words.empty())
                say(tr("No emulator is set for this image: name one in Preferences, or install mupen64plus."));
            else
                start(*plan);
        });
}

// Needs at least one word: the first is the program, the rest are its arguments.
void EmulatorLaunch::start(const Plan& plan)
{
    auto* process = new QProcess(this);
    process->setProgram(PathToQt(plan.words.front()));
    QStringList arguments;
    for (std::size_t i = 1; i < plan.words.size(); ++i)
        arguments << PathToQt(plan.words[i]);
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // Entered before the start, since finish looks the process up here to find its copy.
    running_.push_back({process, plan.copy});
    const auto finish = [this, process] {
        for (auto it = running_.begin(); it != running_.end(); ++it) {
            if (it->process != process)
                continue;
            if (!it->copy.empty())
                core::RemovePrivateCopy(it->copy);
            running_.erase(it);
            // The erase has made the iterator invalid, so the loop must not go on.
            break;
        }
        // Deleted later, because this runs inside a signal of the process itself.
        process->deleteLater();
        Q_EMIT ended();
    };
    connect(process, &QProcess::finished, this, finish);
    connect(process, &QProcess::errorOccurred, this, [this, process, finish](QProcess::ProcessError error) {
        // A crash also brings the finished signal, which does the clearing up; a failed start does
        // not, so finish is called here.
        if (error != QProcess::FailedToStart)
            return;
        say(tr("The emulator %1 could not be started: %2.").arg(process->program(), process->errorString()));
        finish();
    });
    // Does not wait for the program to come up; its end or failure arrives through the handlers
    // connected above.
    process->start();
    QStringList words{process->program()};
    words += arguments;
    Q_EMIT started(words);
}

void EmulatorLaunch::say(const QString& sentence)
{
    ShowModalMessage(window_, MessageKind::Error, ApplicationTitle(), sentence);
}
