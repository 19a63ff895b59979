#pragma once

namespace core {

// Which of the three standard streams the program's caller had closed
// (cartwerk-cli info x.z64 >&-).
struct ClosedStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Run first, before anything opens a file. A closed standard stream leaves
// its number free, and the next file the program opens takes it: an image
// opened for writing as number 2 would receive the complaints, as number 1
// the answers. Each closed one is opened on /dev/null, so that its number
// stays taken: standard input and standard error as usual, standard output
// for reading only, so that an answer written to it fails (and can be said)
// instead of vanishing.
ClosedStreams HoldClosedStandardStreams();

} // namespace core
