/*
 * Formats each object alone, so that elements can be made separately and joined by the frame into
 * one array.
 */
#include "cli/JsonArray.h"

#include <QJsonDocument>

namespace cli {

std::string JsonArrayElement(const QJsonObject& object)
{
    // toJson ends with a newline; untrimmed, the separating comma would land on a line of its own.
    const std::string text = QJsonDocument(object).toJson(QJsonDocument::Indented).trimmed().toStdString();
    std::string indented = "    ";
    for (const char c : text) {
        indented += c;
        if (c == '\n')
            indented += "    ";
    }
    return indented;
}

AnswerFrame JsonArrayFrame() { return {"[\n", ",\n", "\n]\n", "[]\n"}; }

} // namespace cli
