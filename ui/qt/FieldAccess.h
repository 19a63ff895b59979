#pragma once

#include <optional>
#include <string>
#include <string_view>

class QComboBox;
class QLineEdit;

// A field whose text goes into the header: letters the user types appear as
// capitals (texts set by the program, and what the field already holds,
// keep their case), and a character that the header's 8-bit set cannot
// store is refused, typed or pasted: it does not appear, and a tip says why.
void MakeHeaderTextEntry(QLineEdit* field);

// Field texts as 8-bit character strings. A character beyond the 8-bit set
// reads as '?', so a text that goes into a file is read with
// StorableFieldString, which gives nothing for such a text.
std::string FieldString(const QLineEdit* field);
std::string FieldString(const QComboBox* field);
std::optional<std::string> StorableFieldString(const QLineEdit* field);
void SetFieldString(QLineEdit* field, std::string_view text);
void SetFieldString(QComboBox* field, std::string_view text);
