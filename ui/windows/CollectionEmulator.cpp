#include "ui/windows/Collection.h"
void TCollectionBox::openInEmulator() {}
