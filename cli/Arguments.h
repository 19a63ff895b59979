#pragma once

#include <QStringList>

#include <string>

// The command line as Qt's parser reads it, and back. Every byte travels as
// the Latin-1 character of the same value, so that a path that is no valid
// UTF-8 (an old Latin-1 collection) reaches the core as the bytes given.
namespace cli {

QStringList Words(int argc, char* argv[]);
std::string Bytes(const QString& word);

} // namespace cli
