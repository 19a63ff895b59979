#pragma once

#include <QString>

// The main window's own sentences, which no other front end says.
namespace texts {

// The title of the box that says the input of a conversion cannot be opened.
QString InformationTitle();
// Its line above the cause: "Cant Open File !", as the program always said it.
QString CantOpenFileText();
// Why the header page shows no fields for an image of another size.
QString HeaderGateText();

} // namespace texts
