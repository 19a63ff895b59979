#pragma once

#include <QString>
#include <QStringList>

// The user's language, from the desktop's locale, and the program's
// translation of it, loaded at start by the windows and the command line.
namespace texts {

// The languages the user asks for, first choice first: each of LANGUAGE's
// colon-separated list, then the first of LC_ALL, LC_MESSAGES and LANG that
// is set, each as "de_DE" and then "de" ("de_DE.UTF-8@euro" names de_DE).
// English ("en", "C", "POSIX") ends the list: the program's own texts are
// English.
QStringList WantedLanguages();

// Installs the first of WantedLanguages that has a translation, with Qt's
// own for its standard buttons and the command line's usage words where Qt
// has one; the language's name ("de"), or empty when the texts stay
// English. Looked for in the build tree (translations/ beside the
// programs' folders) and where cmake --install puts them.
QString LoadTranslations();

} // namespace texts
