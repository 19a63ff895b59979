/*
 * Turns an image's matches in the dump databases into text or JSON, and holds the databases and
 * the hash cache that the run shares. Identify reads the image, gets its hashes with the help of
 * the cache and looks them up in the databases; its matches then go to DatabaseText, DatabaseJson
 * and IdentifiedGood. The shared state sits in function statics made at first use, plus one flag
 * that loading the databases sets.
 */
#include "cli/DatabaseOutput.h"

#include "cli/Output.h"
#include "core/database/DumpNames.h"
#include "texts/CacheTexts.h"
#include "texts/DatabaseTexts.h"
#include "texts/FailureTexts.h"

#include <QFile>
#include <QJsonArray>

#include <atomic>
#include <mutex>

namespace cli {

namespace {

// True until the databases are loaded, so DatabasesComplete tells something only after
// CommandDatabases has returned.
std::atomic<bool> complete{true};

QJsonValue Word(std::string_view english)
{
    return QString::fromLatin1(english.data(), static_cast<qsizetype>(english.size()));
}

QJsonValue Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The path is decoded as a file name, not as UTF-8 the way Text does it; an empty set name becomes
// null, not an empty string.
QJsonObject SourceJson(const core::DumpMatch& match)
{
    const core::DatabaseInfo& database = *match.database;
    return {
        {QStringLiteral("database"), QFile::decodeName(QByteArray::fromStdString(database.path))},
        {QStringLiteral("kind"),
         database.kind == core::DatabaseKind::MupenIni ? QStringLiteral("ini") : QStringLiteral("dat")},
        {QStringLiteral("set"), database.setName.empty() ? QJsonValue() : Text(database.setName)},
        {QStringLiteral("entry"), Text(match.entry->key)},
        {QStringLiteral("form"), Word(core::FormName(match.form))},
        {QStringLiteral("hash"), Word(core::HashName(match.hash))},
    };
}

} // namespace

const core::LoadedDatabases& CommandDatabases()
{
    // A local static is initialized once even when several threads arrive together: the others
    // wait, so each failure is said once and complete is set before any caller goes on.
    static const core::LoadedDatabases loaded = [] {
        core::LoadedDatabases databases = core::LoadDatabases();
        for (const core::DatabaseFailure& failure : databases.failures)
            Complain(failure.fileName, texts::FailureCause(failure.failure).toStdString());
        complete = databases.failures.empty();
        return databases;
    }();
    return loaded;
}

bool DatabasesComplete() { return complete; }

core::HashCache& CommandHashCache()
{
    static core::HashCache cache(core::HashCache::DefaultPath());
    // Said once, whatever the number of files: the cache is not used.
    static const bool told = [] {
        if (const QString why = texts::CacheNotUsed(cache); !why.isEmpty())
            Complain({}, why.toStdString());
        return true;
    }();
    (void)told;
    return cache;
}

Identified Identify(const core::ImageLocation& image)
{
    Identified identified;
    core::ReadCartridgeImage(image, identified.image);
    // Needs the read above, which fills the order passed here.
    const auto known = core::HashesOf(&CommandHashCache(), image, identified.image.order);
    identified.matches = CommandDatabases().index.Match(known->hashes);
    return identified;
}

std::string DatabaseText(const std::vector<core::DumpMatch>& matches)
{
    std::string text;
    for (const texts::Line& line : texts::DatabaseLines(matches))
        text += PrintedLine(texts::LineText(line).toStdString());
    return text;
}

QJsonObject DatabaseJson(const std::vector<core::DumpMatch>& matches)
{
    if (matches.empty()) {
        return {{QStringLiteral("name"), QJsonValue()},        {QStringLiteral("status"), Word(core::NotInAnyDatabase)},
                {QStringLiteral("save_type"), QJsonValue()},   {QStringLiteral("players"), QJsonValue()},
                {QStringLiteral("accessories"), QJsonValue()}, {QStringLiteral("source"), QJsonValue()}};
    }
    // There is a front, as the empty case has returned. Only this best match is shown, while
    // DatabaseText passes on the whole list.
    const core::DumpEntry& entry = *matches.front().entry;
    // Stays null where the entry has no accessories value; a value that yields no names gives an
    // empty array instead.
    QJsonValue accessories;
    if (entry.accessories) {
        QJsonArray names;
        for (const std::string_view name : core::AccessoryNames(*entry.accessories))
            names.append(Word(name));
        accessories = names;
    }
    return {
        {QStringLiteral("name"), entry.name.empty() ? QJsonValue() : Text(entry.name)},
        {QStringLiteral("status"), Word(core::StatusName(entry.status))},
        {QStringLiteral("save_type"), entry.saveType ? Word(core::SaveTypeName(*entry.saveType)) : QJsonValue()},
        {QStringLiteral("players"), entry.players ? QJsonValue(static_cast<int>(*entry.players)) : QJsonValue()},
        {QStringLiteral("accessories"), accessories},
        {QStringLiteral("source"), SourceJson(matches.front())},
    };
}

bool IdentifiedGood(const std::vector<core::DumpMatch>& matches)
{
    // The empty check must come first, as front() of an empty vector is undefined.
    return !matches.empty() && matches.front().entry->status != core::DumpStatus::BadDump;
}

} // namespace cli
