#pragma once

#include <QString>

#include <cstddef>
#include <string>

// What is said about the dump databases themselves: the files that could
// not be read and why.
namespace texts {

// The sentence above the list of files a load left out.
QString DatabasesLeftOut(std::size_t count);
// "FILE: reason", one line of that list.
QString DatabaseFailureLine(const QString& fileName, const std::string& reason);

// Where the desktop has no program to show a folder in.
QString NoFileManager(const QString& folder);

} // namespace texts
