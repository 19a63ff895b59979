/*
 * Builds a Logiqx XML datafile of the entries missing from one set, as a string or written to a
 * file. Both ways take their lines from FixDatLines; they differ in the version, the caller's or
 * today's date, and in the line ends, which FixDatText adds itself and WriteFixDat leaves to
 * TextWriter. Names and values from the database pass through XmlText on their way into a line,
 * and the header's name is chosen to tell the set's form when read back.
 */
#include "core/database/FixDat.h"

#include "core/database/LogiqxDat.h"
#include "core/files/ReplacementFile.h"
#include "core/plaintext/TextWriter.h"
#include "core/plaintext/Utf8Text.h"

#include <ctime>
#include <sstream>

namespace core {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

std::string Decimal(std::uint64_t value) { return std::to_string(value); }

// The set's name: its header's, or for an ini its file's.
std::string SetTitle(const DatabaseInfo& set)
{
    if (!set.setName.empty())
        return set.setName;
    const std::size_t slash = set.path.rfind('/');
    return slash == std::string::npos ? set.path : set.path.substr(slash + 1);
}

std::string FixDatName(const DatabaseInfo& set)
{
    std::string name = SetTitle(set) + " (missing)";
    // Read back, the header's name tells the form first.
    const SetForm told = FormOfSet(name, {});
    // A form is added only where the name would tell the wrong one, as for a byte-swapped set
    // whose description alone said so: "X" becomes "X (missing) (ByteSwapped)".
    if (told.form != set.form)
        name += set.form == DumpForm::ByteSwapped ? " (ByteSwapped)" : " (BigEndian)";
    return name;
}

// Prefers the name the DAT gave the rom; otherwise it makes one from the game's name, with the
// extension that fits the form of the listed hashes.
std::string RomName(const DumpEntry& entry, DumpForm form)
{
    if (!entry.romName.empty())
        return entry.romName;
    return entry.name.str() + (form == DumpForm::ByteSwapped ? ".v64" : ".z64");
}

// Starts with a space so that calls can be chained after a tag's name. The value is escaped here,
// so callers pass it raw; the key is not, and must be a plain attribute name.
std::string Attribute(std::string_view key, std::string_view value)
{
    std::string attribute(1, ' ');
    attribute.append(key).append("=\"").append(XmlText(value)).append(1, '"');
    return attribute;
}

// What the entry does not list is left out, so a reader does not take a zero for a real size or
// hash.
std::string RomLine(const DumpEntry& entry, DumpForm form)
{
    std::string rom = "\t\t<rom" + Attribute("name", RomName(entry, form));
    if (entry.size)
        rom += Attribute("size", Decimal(*entry.size));
    if (entry.crc32)
        rom += Attribute("crc", Crc32Hex(*entry.crc32));
    if (entry.md5)
        rom += Attribute("md5", ToHex(*entry.md5));
    if (entry.sha1)
        rom += Attribute("sha1", ToHex(*entry.sha1));
    // Only a bad dump gets a status attribute; the other statuses write none.
    if (entry.status == DumpStatus::BadDump)
        rom += Attribute("status", "baddump");
    return rom + "/>";
}

std::vector<std::string> FixDatLines(const DatabaseInfo& set, const std::vector<const DumpEntry*>& missing,
                                     std::string_view version)
{
    // Escaped once here for both header elements below, which do not go through Attribute.
    const std::string name = XmlText(FixDatName(set));
    std::vector<std::string> lines = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
        "\"http://www.logiqx.com/Dats/datafile.dtd\">",
        "<datafile>",
        "\t<header>",
        "\t\t<name>" + name + "</name>",
        "\t\t<description>" + name + "</description>",
        "\t\t<version>" + XmlText(version) + "</version>",
        "\t\t<author>Cartwerk</author>",
        "\t</header>",
    };
    // The inner loop advances i. It takes at least one entry each time, since missing[i] has its
    // own name, so the outer loop ends. Names A, A, B give two games; A, B, A would give three, so
    // entries of one game must stand together.
    for (std::size_t i = 0; i < missing.size();) {
        const std::string& game = missing[i]->name.str();
        lines.push_back("\t<game" + Attribute("name", game) + ">");
        lines.push_back("\t\t<description>" + XmlText(game) + "</description>");
        // The roms of one game follow one another in its set.
        for (; i < missing.size() && missing[i]->name.str() == game; ++i)
            lines.push_back(RomLine(*missing[i], set.form));
        lines.push_back("\t</game>");
    }
    lines.push_back("</datafile>");
    return lines;
}

// The date in UTC, so the local time zone does not change it; the buffer holds the eight digits
// and the terminating zero.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char date[16];
    std::strftime(date, sizeof date, "%Y%m%d", &utc);
    return date;
}

} // namespace

// Serves element text and attribute values alike, which is why quotes are escaped too. Each
// continue in the switch goes on with the next byte of the loop.
std::string XmlText(std::string_view text)
{
    const std::string valid = ValidUtf8(text);
    std::string xml;
    xml.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        switch (c) {
        case '&': xml += "&amp;"; continue;
        case '<': xml += "&lt;"; continue;
        case '>': xml += "&gt;"; continue;
        case '"': xml += "&quot;"; continue;
        case '\'': xml += "&apos;"; continue;
        // Tabs and line breaks become character references because an XML parser turns raw ones in
        // an attribute value into spaces.
        case '\t': xml += "&#9;"; continue;
        case '\n': xml += "&#10;"; continue;
        case '\r': xml += "&#13;"; continue;
        default: break;
        }
        // XML 1.0 does not allow the other control characters even as references. Without the
        // cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 text would be
        // replaced here.
        if (static_cast<unsigned char>(c) < 0x20) {
            xml += Replacement;
            continue;
        }
        // U+FFFE and U+FFFF are no characters of XML either.
        if (valid.compare(i, 3, "\xEF\xBF\xBE") == 0 || valid.compare(i, 3, "\xEF\xBF\xBF") == 0) {
            xml += Replacement;
            // Skips the second and third byte of the sequence; the loop's own step passes the
            // first.
            i += 2;
            continue;
        }
        xml += c;
    }
    return xml;
}

std::string FixDatText(const DatabaseInfo& set, const std::vector<const DumpEntry*>& missing, std::string_view version)
{
    std::string text;
    for (const std::string& line : FixDatLines(set, missing, version))
        text += line + "\r\n";
    return text;
}

void WriteFixDat(const std::string& name, const DatabaseInfo& set, const std::vector<const DumpEntry*>& missing)
{
    ReplacementFile output = ReplacementFile::Create(name);
    TextWriter text(output.File());
    for (const std::string& line : FixDatLines(set, missing, Today()))
        text.WriteLine(line);
    // Flushed before Commit, so that lines still buffered belong to the file when it is committed.
    // An exception on the way here skips Commit.
    text.Flush();
    output.Commit();
}

} // namespace core
