#pragma once

#include "cli/FileAnswers.h"

#include <QJsonObject>

#include <string>

// The commands' --json answers: one array, an object per file.
namespace cli {

// The object as an element of the array: indented one step in.
std::string JsonArrayElement(const QJsonObject& object);
// The brackets and commas around the elements, and "[]" for none.
AnswerFrame JsonArrayFrame();

} // namespace cli
