#pragma once
// The one application object of the benchmark program, painting offscreen unless a platform is
// named. The view benchmarks share it: a second QApplication in the same process is not allowed.
#include <QApplication>

inline QApplication& OffscreenBenchApplication()
{
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *running;
    static int argc = 1;
    static char name[] = "zarvo_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return *new QApplication(argc, argv);
}
