/*
 * Looks up the main window's sentences at each call, under the context "MainWindow", which
 * QT_TRANSLATE_NOOP must name as well or the English text comes back.
 */
#include "texts/WindowTexts.h"

#include <QCoreApplication>

namespace texts {

namespace {

QString Tr(const char* source) { return QCoreApplication::translate("MainWindow", source); }

} // namespace

QString InformationTitle() { return Tr(QT_TRANSLATE_NOOP("MainWindow", "Information")); }

QString CantOpenFileText() { return Tr(QT_TRANSLATE_NOOP("MainWindow", "Cant Open File !")); }

QString HeaderGateText()
{
    return Tr(QT_TRANSLATE_NOOP(
        "MainWindow", "Only 8 MiB and 16 MiB images can be edited here; the Cartridge window shows this one."));
}

} // namespace texts
