#pragma once

#include <string>
#include <string_view>

class QComboBox;
class QLineEdit;

// Letters the user types into the field appear as capitals; texts set by
// the program, and what the field already holds, keep their case.
void MakeUpperCaseEntry(QLineEdit* field);

// Field texts as 8-bit character strings.
std::string FieldString(const QLineEdit* field);
std::string FieldString(const QComboBox* field);
void SetFieldString(QLineEdit* field, std::string_view text);
void SetFieldString(QComboBox* field, std::string_view text);
