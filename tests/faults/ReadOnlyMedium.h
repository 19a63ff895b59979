#pragma once

#include "../cli/CliRun.h"
#include "../common/ScopedMount.h"

#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>

// A folder seen through a read-only mount, as a CD or a write-protected
// card is: dir/medium shows dir/source, which holds one file. No write may
// reach it, whoever asks (root too).
struct ReadOnlyMedium {
    std::string source;                 // the folder behind it, writable
    std::string folder;                 // the read-only view
    std::unique_ptr<ScopedMount> mount; // none where mounting cannot be done,
    std::string whyNot;                 // and why, for the skip
};

inline ReadOnlyMedium MountReadOnly(const QTemporaryDir& dir, const QString& name, const std::string& bytes)
{
    ReadOnlyMedium medium;
    medium.source = dir.filePath(QStringLiteral("source")).toStdString();
    medium.folder = dir.filePath(QStringLiteral("medium")).toStdString();
    std::filesystem::create_directories(medium.source);
    testkit::WriteFile(QString::fromStdString(medium.source) + QLatin1Char('/') + name, bytes);
    medium.mount = ScopedMount::ReadOnlyBind(medium.source, medium.folder, medium.whyNot);
    return medium;
}
