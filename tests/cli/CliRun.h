#pragma once

#include "core/files/FileError.h"
#include "texts/FailureTexts.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/FileBytes.h"
#include "testkit/ProgramRun.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include <chrono>
#include <string>
#include <vector>

// The real cartwerk-cli, run as a script runs it, and the images it is run
// on, made here.
namespace clitest {

// A run of the command line, its output as Qt holds bytes.
struct Run {
    int status = -1; // its exit status, 1000 + the signal that ended it, -1 when it did not end in time
    QByteArray out;
    QByteArray err;
    QStringList OutLines() const { return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QStringList ErrLines() const { return QString::fromUtf8(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// The command run on the arguments, named as QFile names files; options
// as for any program (its directory, its environment, where its output
// goes), and two minutes at most unless they say otherwise.
inline Run RunCli(const QStringList& arguments, testkit::RunOptions options = {})
{
    std::vector<std::string> words{CARTWERK_CLI};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument).toStdString());
    if (options.timeout.count() == 0)
        options.timeout = std::chrono::minutes(2);
    const testkit::ProgramRun run = testkit::RunProgram(std::move(words), std::move(options));
    return {run.status, QByteArray::fromStdString(run.out), QByteArray::fromStdString(run.err)};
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
inline QString Sentence(core::FileCause cause) { return texts::FileCauseText(cause); }

} // namespace clitest
