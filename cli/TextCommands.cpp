// cartwerk-cli text and find-text: the Text Finder's runs of an image, and
// a text found in every encoding at once or by relative search.

#include "cli/CommandParser.h"
#include "texts/FailureTexts.h"
#include "cli/Commands.h"
#include "cli/ImageArguments.h"
#include "cli/JsonArray.h"
#include "cli/Output.h"

#include "core/files/FileError.h"
#include "core/numbers/IntegerText.h"
#include "core/text/BigEndianImage.h"
#include "core/text/RelativeSearch.h"
#include "core/text/RunRecords.h"
#include "core/text/TextError.h"
#include "core/text/TextFind.h"
#include "core/text/TextRuns.h"
#include "core/text/TextTable.h"

#include <QJsonObject>
#include <QString>

#include <exception>
#include <optional>

namespace cli {

namespace {

// Two commands turn an image into a list of text runs and share everything around the search. Each
// parses its words, resolves the encodings, reads the image in big-endian form, so that offsets
// mean the same for every byte order, and passes the runs to one printer. That printer picks
// lines, TSV or JSON and derives the exit status from whether there are runs. Exceptions from
// reading or searching end in one reporter, which puts the failure under the right file name. A
// table read for the search stays owned by the command while the search holds a pointer to it.
const QString EncodingOption = QStringLiteral("encoding");
const QString JsonOption = QStringLiteral("json");
const QString TsvOption = QStringLiteral("tsv");

// What --encoding asks for: one encoding or all of them, and a table file's
// own table.
struct Encodings {
    // Holds the whole of CharacterSets for "all", and otherwise exactly one encoding.
    std::vector<core::TextEncoding> encodings;
    // Has a value only when encodings is just Table. The searches get a pointer to it, so this
    // object must outlive them.
    std::optional<core::TextTable> table;
    std::string tableName; // "table:FILE", as given
};

// Both commands add the option here, so they share its default. Because of "all", ChosenEncodings
// gets a usable name even when the option is not given.
void AddEncodingOption(QCommandLineParser& parser)
{
    parser.addOption({EncodingOption,
                      TrText(QT_TRANSLATE_NOOP(
                          "cli", "ascii, shift-jis, euc-jp, utf-8, utf-16be, utf-16le, all (the default: every one but "
                                 "a table at once, each line saying which), or table:FILE for a table file (.tbl, "
                                 "HEX=text lines).")),
                      QStringLiteral("ENCODING"), QStringLiteral("all")});
}

// The encodings asked for; a mistake's words where the name is none.
std::optional<Encodings> ChosenEncodings(const std::string& name, std::string& mistake)
{
    Encodings chosen;
    // The fixed words "all" and "table:" are tried before EncodingNamed, which is left with plain
    // names.
    if (name == "all") {
        chosen.encodings.assign(core::CharacterSets.begin(), core::CharacterSets.end());
        return chosen;
    }
    if (name.starts_with("table:")) {
        // The prefix "table:" has 6 characters, so "table:game.tbl" leaves the path "game.tbl".
        const std::string path = name.substr(6);
        chosen.encodings = {core::TextEncoding::Table};
        chosen.table = core::ReadTableFile(path); // throws, naming the file
        // Kept with its prefix, since this is the name handed on for the output, not a path to
        // open.
        chosen.tableName = name;
        return chosen;
    }
    const std::optional<core::TextEncoding> one = core::EncodingNamed(name);
    // Table without a file is refused like an unknown name, as there would be no table to read the
    // bytes with.
    if (!one || *one == core::TextEncoding::Table) {
        mistake =
            Tr(QT_TRANSLATE_NOOP(
                   "cli", "'%1' is no encoding (ascii, shift-jis, euc-jp, utf-8, utf-16be, utf-16le, all, table:FILE)"),
               {name});
        // The only way out without a value, and the only one that fills in mistake. A table file
        // that cannot be read throws instead.
        return std::nullopt;
    }
    chosen.encodings = {*one};
    return chosen;
}

// The size is passed along, so a NUL inside the text does not cut it short.
QString JsonText(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The offset is given twice, as a number for scripts to count with and as the text of HexAddress.
// "table" is added only for a run that carries letters, so a reader must not expect the key in
// every object.
QJsonObject RunJson(const core::TextRun& run, const std::string& tableName)
{
    QJsonObject object{
        {QStringLiteral("offset"), static_cast<qint64>(run.offset)},
        {QStringLiteral("address"), JsonText(core::HexAddress(run.offset))},
        {QStringLiteral("encoding"), JsonText(core::RunEncodingName(run, tableName))},
        {QStringLiteral("text"), JsonText(run.text)},
    };
    if (run.letters) {
        QJsonObject table;
        const core::TextTable letters = core::LetterTable(*run.letters);
        for (const core::TableEntry& entry : letters.Entries()) {
            static constexpr char Digits[] = "0123456789ABCDEF";
            // The code must be unsigned before it is shifted: where char is signed, 0x8F would be
            // negative and give an index before the start of Digits. As unsigned, 0x8F gives
            // indexes 8 and 15, hence "8F".
            const auto code = static_cast<unsigned char>(entry.code[0]);
            const char hex[2] = {Digits[code >> 4], Digits[code & 15]};
            // The length 2 is needed because hex has no terminating NUL. Codes are the keys, so a
            // later entry with the same code would replace the earlier one.
            table[QString::fromLatin1(hex, 2)] = JsonText(entry.text);
        }
        object[QStringLiteral("table")] = table;
    }
    return object;
}

// Prints the runs as lines ("OFFSET ADDRESS ENCODING TEXT"), as TSV with a
// line of titles, or as one JSON array; the status says whether any was found.
int PrintRuns(const std::vector<core::TextRun>& runs, const std::string& tableName, bool json, bool tsv, bool relative)
{
    if (json) {
        // An empty array has a piece of its own, since the opening and closing pieces are meant to
        // go around elements.
        if (runs.empty()) {
            Out(JsonArrayFrame().none);
        } else {
            Out(JsonArrayFrame().opening);
            for (std::size_t i = 0; i < runs.size(); ++i) {
                // The separator goes before each element but the first, so none trails. Three runs
                // give opening, A, between, B, between, C, closing.
                if (i > 0)
                    Out(JsonArrayFrame().between);
                Out(JsonArrayElement(RunJson(runs[i], tableName)));
            }
            Out(JsonArrayFrame().closing);
        }
    } else {
        // The titles come even when there are no runs, so TSV output has its first line in either
        // case.
        if (tsv)
            Out(core::TsvRecord(core::RunTitles(relative)) + "\n");
        std::string line;
        for (const core::TextRun& run : runs) {
            // AppendRunLine adds to what is there, so the line must be emptied for each run.
            // Keeping one string outside the loop lets its memory be used again.
            line.clear();
            core::AppendRunLine(line, run, tableName, relative, tsv ? '\t' : ' ');
            line += '\n';
            Out(line);
        }
    }
    // The status depends on the runs alone, so an empty JSON array or a lone line of titles still
    // ends in NotAllGood.
    return runs.empty() ? NotAllGood : Done;
}

// Both commands read through here, so an argument is resolved in the same way for each, and the
// searches get bytes in big-endian order.
std::optional<core::BigEndianImage> ImageOf(const std::string& argument)
{
    return core::ReadBigEndianImage(NamedLocation(argument));
}

// Under the name of the file the failure is about: the image, the archive,
// or the table file.
int Failure(const std::string& path, const std::exception& failure)
{
    // A TextError names its own file, which may be the table file, so path is not used for it.
    if (const auto* error = dynamic_cast<const core::TextError*>(&failure)) {
        Complain(error->fileName(), texts::FailureCause(failure).toStdString());
        return Failed;
    }
    const auto* error = dynamic_cast<const core::FileError*>(&failure);
    if (error && error->cause() == core::FileCause::SeveralImages) {
        Complain(error->fileName(), Tr(QT_TRANSLATE_NOOP("cli", "%1 Name one as ARCHIVE::MEMBER."),
                                       {texts::FileCauseText(error->cause()).toStdString()}));
        return Failed;
    }
    // The argument is the last resort, for exceptions that carry no file name.
    Complain(error ? error->fileName() : path, failure);
    return Failed;
}

} // namespace

// Usage is checked before anything is read. The encodings come next, then the image, so a wrong
// encoding name or a bad table file is reported without reading the image.
int RunText(const QStringList& words)
{
    CommandParser command(
        "text",
        QT_TRANSLATE_NOOP("cli",
                          "Lists the runs of text of FILE as the Text Finder does, one a line: the offset in the\n"
                          "big-endian image and the cartridge address (0xB0000000 + offset), both in hex, the\n"
                          "encoding and the text, whole. A .v64 or .n64 gives the same lines as its .z64. Control\n"
                          "characters of a text (a table's line breaks) show as \\xNN, C1 controls and marks that\n"
                          "reorder a line as \\uNNNN. Exit status 0 when any run is found, 1 when none is, 2 on\n"
                          "errors."),
        "FILE");
    QCommandLineParser& parser = command.Parser();
    AddEncodingOption(parser);
    parser.addOption({{QStringLiteral("n"), QStringLiteral("min")},
                      TrText(QT_TRANSLATE_NOOP("cli", "At least MIN characters a run (default 6).")),
                      QStringLiteral("MIN"),
                      QStringLiteral("6")});
    parser.addOption({QStringLiteral("drop-repeats"),
                      TrText(QT_TRANSLATE_NOOP(
                          "cli", "Leave out runs of nothing but white space, or of one character again and again."))});
    parser.addOption({JsonOption, TrText(QT_TRANSLATE_NOOP("cli", "One JSON array, an object per run."))});
    parser.addOption({TsvOption, TrText(QT_TRANSLATE_NOOP("cli", "Tab-separated, a line of titles first."))});
    if (const auto status = command.Parse(words))
        return *status;
    const auto paths = command.Paths();
    if (paths.size() != 1)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "one FILE is read at a time")));
    // PrintRuns looks at json first, so without this check --tsv would be dropped silently.
    if (command.IsSet(JsonOption) && command.IsSet(TsvOption))
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "--json and --tsv exclude each other")));
    const std::string minimumText = command.Value(QStringLiteral("min"));
    const std::optional<std::int32_t> minimum = core::ParseInteger(minimumText);
    // Negative numbers must be stopped here because the value becomes unsigned below, where -1
    // would turn into 4294967295. Zero passes.
    if (!minimum || *minimum < 0)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "'%1' is no number of characters"), {minimumText}));
    try {
        std::string mistake;
        const std::optional<Encodings> chosen = ChosenEncodings(command.Value(EncodingOption), mistake);
        // A name that is no encoding counts as a usage mistake, not as a failure of the file.
        if (!chosen)
            return command.Mistake(mistake);
        const std::optional<core::BigEndianImage> image = ImageOf(paths.front());
        core::RunSearch search;
        search.encodings = chosen->encodings;
        // Points into chosen, which lives to the end of the try block and so through the search
        // and the printing.
        search.table = chosen->table ? &*chosen->table : nullptr;
        search.minimum = static_cast<std::uint32_t>(*minimum);
        search.dropRepeats = command.IsSet(QStringLiteral("drop-repeats"));
        const std::optional<std::vector<core::TextRun>> runs = core::FindTextRuns(image->bytes, search);
        return PrintRuns(*runs, chosen->tableName, command.IsSet(JsonOption), command.IsSet(TsvOption), false);
    } catch (const std::exception& failure) {
        return Failure(paths.front(), failure);
    }
}

// The two kinds of search differ only in how they fill hits and tableName; checking, printing and
// failure reporting are common to both.
int RunFindText(const QStringList& words)
{
    CommandParser command(
        "find-text",
        QT_TRANSLATE_NOOP("cli",
                          "Finds TEXT in FILE in every encoding at once (or the one --encoding names), one line a\n"
                          "hit: its offset in the big-endian image and its cartridge address, in hex, the\n"
                          "encoding and the run of text that holds it. With --relative, TEXT is a word of letters\n"
                          "found wherever the bytes rise and fall like its letters, as in games with codes of\n"
                          "their own; each hit adds the table it implies. Exit status 0 when found, 1 when not,\n"
                          "2 on errors."),
        "TEXT FILE",
        QT_TRANSLATE_NOOP("cli", "TEXT is the text to find (UTF-8), FILE an image, an archive or ARCHIVE::MEMBER."));
    QCommandLineParser& parser = command.Parser();
    AddEncodingOption(parser);
    parser.addOption({QStringLiteral("relative"),
                      TrText(QT_TRANSLATE_NOOP(
                          "cli", "Relative search: TEXT is a word of at least 3 letters A to Z (in capitals, the "
                                 "table it implies is in capitals too)."))});
    parser.addOption({JsonOption, TrText(QT_TRANSLATE_NOOP(
                                      "cli", "One JSON array, an object per hit; a relative hit adds \"table\"."))});
    parser.addOption({TsvOption, TrText(QT_TRANSLATE_NOOP("cli", "Tab-separated, a line of titles first."))});
    if (const auto status = command.Parse(words))
        return *status;
    const auto arguments = command.Paths();
    if (arguments.size() != 2)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "TEXT and one FILE are wanted")));
    if (command.IsSet(JsonOption) && command.IsSet(TsvOption))
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "--json and --tsv exclude each other")));
    const bool relative = command.IsSet(QStringLiteral("relative"));
    // The option has a default, so its value cannot tell whether it was given; IsSet can.
    if (relative && command.IsSet(EncodingOption))
        return command.Mistake(
            Tr(QT_TRANSLATE_NOOP("cli", "--relative reads the game's own codes; it takes no --encoding")));
    const std::string& text = arguments[0];
    const std::string& path = arguments[1];
    // Decoding replaces malformed bytes with U+FFFD, so they do not survive the way back. A lone
    // 0xFF returns as the three bytes EF BF BD, and the comparison fails.
    if (QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString() != text)
        return command.Mistake(Tr(QT_TRANSLATE_NOOP("cli", "TEXT is no UTF-8")));
    try {
        // Declared outside the branches, so that the result of either search reaches the one
        // PrintRuns call.
        std::optional<std::vector<core::TextRun>> hits;
        std::string tableName;
        if (relative) {
            core::RelativeLetters(text); // a word it cannot look for says so before the file is read
            const std::optional<core::BigEndianImage> image = ImageOf(path);
            hits = core::FindRelative(image->bytes, text);
        } else {
            std::string mistake;
            const std::optional<Encodings> chosen = ChosenEncodings(command.Value(EncodingOption), mistake);
            if (!chosen)
                return command.Mistake(mistake);
            core::TextQuery query;
            query.text = text;
            query.encodings = chosen->encodings;
            query.table = chosen->table ? &*chosen->table : nullptr;
            // Copied out because chosen ends with this block, while the name is still needed for
            // printing.
            tableName = chosen->tableName;
            const std::optional<core::BigEndianImage> image = ImageOf(path);
            hits = core::FindText(image->bytes, query);
        }
        return PrintRuns(*hits, tableName, command.IsSet(JsonOption), command.IsSet(TsvOption), relative);
    } catch (const std::exception& failure) {
        return Failure(path, failure);
    }
}

} // namespace cli
