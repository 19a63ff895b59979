#include "ui/strbox.h"

TStringBox* StringBox = nullptr;

TStringBox::TStringBox(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Strings"));
    setFixedSize(290, 273);
}
