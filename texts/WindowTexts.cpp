#include "texts/WindowTexts.h"

#include <QCoreApplication>

namespace texts {

namespace {

QString Tr(const char* source)
{
    return QCoreApplication::translate("MainWindow", source);
}

} // namespace

QString InformationTitle()
{
    return Tr("Information");
}

QString CantOpenFileText()
{
    return Tr("Cant Open File !");
}

QString HeaderGateText()
{
    return Tr("Only 8 MiB and 16 MiB images can be edited here; the Cartridge window shows this one.");
}

} // namespace texts
