#include "QtTestApp.h"

#include <QApplication>

#include <cstdlib>

QApplication& EnsureQtApplication()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "zarvo-tests";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}
