#pragma once

#include "ui/qt/TextCodec.h"
#include "testkit/ProgramRun.h"
#include "ui/support/UiTestApp.h"

#include <QApplication>
#include <QTest>

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

// The fault programs start themselves a second time, with "--child", for
// the cases that need a second program or one that dies.
namespace faulttest {

// The program in a second process, for the cases that need one; beforeStart
// runs in the new process first (false ends it with 126). Its exit code, or
// 1000 plus the signal that ended it.
inline int RunChild(const QString& program, const QStringList& arguments, const std::function<bool()>& beforeStart = {})
{
    std::vector<std::string> words{PathFromQt(program), "--child"};
    for (const QString& argument : arguments)
        words.push_back(PathFromQt(argument));
    testkit::RunOptions options;
    options.out = options.err = testkit::Stream::Inherited; // what it says goes into the test's own log
    options.beforeStart = beforeStart;
    return testkit::RunProgram(std::move(words), options).status;
}

// The main of a fault program: with "--child" the second program, which
// childRun runs on the arguments (the windows go before the application
// does), else the cases of Suite.
template <typename Suite>
int FaultProgramMain(int argc, char* argv[], int (*childRun)(const QStringList& arguments))
{
    QApplication application(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--child") {
        const int code = childRun(application.arguments());
        uitest::StopProgram();
        return code;
    }
    Suite suite;
    return QTest::qExec(&suite, argc, argv);
}

} // namespace faulttest
