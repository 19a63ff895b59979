#pragma once

#include <cstdio>
#include <string>

// Logiqx DAT text made by the tests: a header and games, one rom each.
namespace datfixtures {

inline std::string Header(const std::string& name, const std::string& description = {})
{
    std::string text = "\t<header>\n";
    if (!name.empty())
        text += "\t\t<name>" + name + "</name>\n";
    if (!description.empty())
        text += "\t\t<description>" + description + "</description>\n";
    return text + "\t\t<version>20240101-000000</version>\n\t</header>\n";
}

// A game with one rom; the attributes are given as written (size="...").
inline std::string Game(const std::string& name, const std::string& romAttributes)
{
    return "\t<game name=\"" + name + "\">\n\t\t<description>" + name + "</description>\n\t\t<rom name=\"" + name
           + ".z64\" " + romAttributes + "/>\n\t</game>\n";
}

inline std::string Datafile(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n"
           "<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
           "\"http://www.logiqx.com/Dats/datafile.dtd\">\n"
           "<datafile>\n"
           + body + "</datafile>\n";
}

// The hashes of the i-th generated game: distinct, and each of its kind.
inline std::string Hex(unsigned long long value, int digits)
{
    std::string text;
    while (static_cast<int>(text.size()) < digits) {
        char part[17];
        std::snprintf(part, sizeof part, "%016llx", value * 0x9E3779B97F4A7C15ull + text.size());
        text += part;
    }
    return text.substr(0, static_cast<std::size_t>(digits));
}

inline std::string GeneratedGame(unsigned i)
{
    char name[64];
    std::snprintf(name, sizeof name, "Generated Game %06u (Europe) (En,Fr,De)", i);
    return Game(name, "size=\"" + std::to_string(8388608u * (1 + i % 4)) + "\" crc=\"" + Hex(i, 8) + "\" md5=\""
                          + Hex(i + 1000003, 32) + "\" sha1=\"" + Hex(i + 2000003, 40) + "\" status=\"verified\"");
}

} // namespace datfixtures
