#pragma once

#include <QString>

class QWidget;

// Every window test program carries this watch (the build links it into
// each): a modal window left open for longer than any answerer in a test
// takes (ModalCatcher and the tests' own answerers close theirs within
// milliseconds) is one the test did not expect. The watch records its
// title and text, closes it and fails the running test with them, instead
// of leaving the test blocked until CTest's timeout; outside a test
// function it ends the program with them.
namespace uitest {

// How long a modal window may stay open before the watch takes it.
constexpr int UnexpectedModalMilliseconds = 1000;

// What the watch tells of a modal window: its title, then its text.
QString DescribeModal(const QWidget& modal);

} // namespace uitest
