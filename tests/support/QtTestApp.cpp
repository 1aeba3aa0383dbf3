#include "QtTestApp.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

QApplication& EnsureQtApplication()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Each test program caches (the help collection and its indexes) in a folder of its own: test
    // programs run side by side, and two writers of one help collection corrupt each other.
    static QTemporaryDir cache;
    if (cache.isValid())
        setenv("XDG_CACHE_HOME", cache.path().toLocal8Bit().constData(), 1);
    static int argc = 1;
    static char name[] = "zarvo-tests";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}
