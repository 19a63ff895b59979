#pragma once

#include <QString>

#include <string>
#include <string_view>

// Field texts are 8-bit characters, one byte each, taken unchanged: they
// travel to and from the widgets as Latin-1.
QString ToQt(std::string_view text);
// A character beyond Latin-1 becomes '?'; IsEightBit tells beforehand.
std::string FromQt(const QString& text);
bool IsEightBit(const QString& text);

// Paths travel in the file system's own encoding.
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);
