// cartwerk-cli identify: what the dump databases say of each file.

#include "cli/CommandParser.h"
#include "cli/Commands.h"
#include "cli/DatabaseOutput.h"
#include "cli/FileAnswers.h"
#include "cli/JsonArray.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace cli {

namespace {

FileAnswer IdentityOf(const ImageArgument& argument, bool json)
{
    const std::string& path = argument.name;
    // What this throws is not caught here: AnswerEveryFile turns it into the failure of this one
    // file and goes on with the next.
    const Identified identified = Identify(argument.location);
    const Status status = IdentifiedGood(identified.matches) ? Done : NotAllGood;
    if (json) {
        QJsonObject object = DatabaseJson(identified.matches);
        // Adding the path last does not put it last in the output: QJsonObject keeps its keys
        // sorted.
        object[QStringLiteral("path")] = QFile::decodeName(QByteArray::fromStdString(path));
        return Said(JsonArrayElement(object), status);
    }
    return Said(PrintedLine(QCoreApplication::translate("cli", "File").toStdString() + ": " + path)
                    + DatabaseText(identified.matches),
                status);
}

} // namespace

int RunIdentify(const QStringList& words)
{
    CommandParser command(
        "identify",
        QT_TRANSLATE_NOOP("cli",
                          "Says what the dump databases say of each FILE, as the Cartridge window's Database group\n"
                          "does: its name, its status and which database, entry, form and hash knew it. The\n"
                          "databases are the window's: the system's mupen64plus.ini and every .ini, .dat and .xml\n"
                          "file in $XDG_DATA_HOME/cartwerk/databases. Exit status 0 when every file is known and\n"
                          "no bad dump, 1 when any is unknown or a bad dump, 2 on errors (also a database file\n"
                          "that cannot be read, which is left out)."),
        "FILE...");
    command.Parser().addOption(
        {QStringLiteral("json"), TrText(QT_TRANSLATE_NOOP("cli", "One JSON array, an object per file."))});
    // A status here means the parser has settled the command, which then ends before a database is
    // loaded.
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.empty())
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "no FILE is given")));
    const bool json = command.IsSet(QStringLiteral("json"));
    CommandDatabases(); // loaded once, before the files, which share them
    // Each text answer ends with LF, so the LF between two answers leaves one empty line; the JSON
    // frame supplies what joins the elements into an array.
    const AnswerFrame frame = json ? JsonArrayFrame() : AnswerFrame{"", "\n", "", ""};
    // Runs on all cores by default, so several threads may be in IdentityOf at once; they share
    // the databases and the hash cache.
    const int status = AnswerEveryFile(
        paths, [&](const ImageArgument& image) { return IdentityOf(image, json); }, frame);
    // A database left out outweighs the files' own result: even with every file known, Done
    // becomes Failed. Taking the maximum relies on a worse status having a higher number.
    return std::max(status, DatabasesComplete() ? int(Done) : int(Failed));
}

} // namespace cli
