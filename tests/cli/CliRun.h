#pragma once

#include "core/files/FileError.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <string>

// The real cartwerk-cli, run as a script runs it, and the images it is run
// on, made here.
namespace clitest {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
    QStringList OutLines() const { return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QStringList ErrLines() const { return QString::fromUtf8(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// setUp prepares the process before it starts (its environment, what the
// child does before it runs the command).
inline Run RunCli(const QStringList& arguments, const QString& directory = {},
                  const std::function<void(QProcess&)>& setUp = {})
{
    QProcess process;
    if (!directory.isEmpty())
        process.setWorkingDirectory(directory);
    if (setUp)
        setUp(process);
    process.start(QStringLiteral(CARTWERK_CLI), arguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The array a --json run printed; an empty one, and a warning, when it
// printed none.
inline QJsonArray JsonOf(const Run& run)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        qWarning("no JSON array: %s\n%s", qPrintable(error.errorString()), run.out.constData());
    return document.array();
}

// fix on one file, or its dry run.
inline Run RunFix(const QString& path, bool dryRun)
{
    return RunCli(dryRun ? QStringList{QStringLiteral("fix"), QStringLiteral("--dry-run"), path}
                         : QStringList{QStringLiteral("fix"), path});
}

// The check code a 6102 computes over the public test image.
inline constexpr core::CheckPair VectorPair{0x31E282B9, 0xBA271CE1};

// A bootable 6102 image of the public test bytes, the rest up to size filled,
// in the given order; its stored check code is right or zero.
inline std::string Image(core::ByteOrder order, bool rightCheckCode, std::size_t size = 2u << 20,
                         const std::string& code = "NCWE")
{
    testbytes::Bytes image = testbytes::Bootable6102Image("CARTWERK DEMO       ", code);
    if (rightCheckCode) {
        const unsigned char pair[] = {0x31, 0xE2, 0x82, 0xB9, 0xBA, 0x27, 0x1C, 0xE1};
        std::copy(std::begin(pair), std::end(pair), image.begin() + core::CheckCodeStart);
    }
    image.resize(size, 0xA5);
    const testbytes::Bytes stored = testbytes::InOrder(image, order);
    return std::string(stored.begin(), stored.end());
}

// The image with a boot code no chip has: nothing may be guessed for it.
inline std::string WithUnknownBootCode(std::string image)
{
    image[0x500] ^= 0x55;
    return image;
}

// libdragon's development build, as the image's bytes make it: a boot code
// no source lists (its signed trampoline) and the open-source code, with its
// banner, from 0x1040.
inline std::string LibdragonDevelopment(const std::string& image)
{
    std::string development = WithUnknownBootCode(image);
    development.replace(0x1050, 14, "Libdragon IPL3");
    return development;
}

using testarchive::Packed;

// A zip that holds no image, only words: it is named as an archive, and
// shows nothing but its size and its hashes.
inline std::string ZipOfNoImage()
{
    return Packed(testarchive::Packing::ZipDeflate, {{"notes.txt", "no image, only words\n"}});
}

// The sentence the program says for a cause, without the file's name.
inline QString Sentence(core::FileCause cause)
{
    return QString::fromStdString(core::DescribeCause(cause));
}

inline QString WriteAt(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

inline QString Write(const QTemporaryDir& dir, const QString& name, const std::string& bytes)
{
    return WriteAt(dir.filePath(name), bytes);
}

inline std::string Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

} // namespace clitest
