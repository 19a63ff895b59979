#pragma once

#include <QObject>
#include <QString>

// A window's control by its object name, for the tests and the benchmarks:
// the windows keep their forms to themselves.
namespace testkit {

template <typename Control>
Control* FindControl(QObject& window, const char* objectName)
{
    auto* control = window.findChild<Control*>(QString::fromLatin1(objectName));
    if (!control)
        qFatal("no control %s in %s", objectName, window.metaObject()->className());
    return control;
}

} // namespace testkit
