// Linked into every test program by cartwerk_add_test: its scratch home is
// in place before main, so that no test, and no program it starts, can read
// or change the user's own settings, databases or hash cache.
#include "ScratchSettings.h"

namespace {
const testkit::ScratchSettings home;
} // namespace
