// "&Convert": the byte-pair conversion.

#include "ui/Main.h"

void THauptF::Button1Click()
{
}
