// "&Search": the string search.

#include "ui/Main.h"

void THauptF::Button3Click()
{
}
