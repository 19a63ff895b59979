/*
 * Gives a refusal two texts: an untranslated what() with the enum's number and the file name, and
 * a translated sentence that leaves the file out.
 */
#include "ui/qt/WindowRefusal.h"

#include <QCoreApplication>

// The base class is built first, so the message copies fileName before it is moved into the
// member.
WindowRefusalError::WindowRefusalError(WindowRefusal refusal, std::string fileName)
    : std::runtime_error("window refusal " + std::to_string(static_cast<int>(refusal)) + ": " + fileName),
      refusal_(refusal), fileName_(std::move(fileName))
{
}

QString WindowRefusalText(WindowRefusal refusal)
{
    // In the failures' context: the same sentence as the core's empty name.
    const auto said = [](const char* source) { return QCoreApplication::translate("Failure", source); };
    switch (refusal) {
    case WindowRefusal::NoFileSelected: return said(QT_TRANSLATE_NOOP("Failure", "No file is selected."));
    case WindowRefusal::HeaderNotLoaded:
        return said(QT_TRANSLATE_NOOP("Failure", "The header of this file was not loaded; nothing was written."));
    case WindowRefusal::Unstorable:
        return said(QT_TRANSLATE_NOOP("Failure",
                                      "A field holds a character that the header cannot store; nothing was written."));
    }
    // Reached only by a value outside the enum; the caller then gets a null string.
    return {};
}
