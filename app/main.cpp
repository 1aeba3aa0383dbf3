/*
 * Starts Qt, passes the optional file argument to the simulator object, and ends at once or runs
 * the event loop, depending on the start result.
 */
#include "app/CSimulatorApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Zarvo"));
    app.setOrganizationName(QStringLiteral("Zarvo Software"));
    // Declared after the QApplication, so it is destroyed before it.
    CSimulatorApp theApp;
    const QStringList args = app.arguments();
    // The one optional argument: a drawing or project to open.
    const std::string file = args.size() > 1 ? args.at(1).toStdString() : std::string();
    switch (theApp.Start(file)) {
    case CSimulatorApp::StartResult::forwarded: return 0;
    case CSimulatorApp::StartResult::failed: return 1;
    case CSimulatorApp::StartResult::run: break;
    }
    return theApp.ExitInstance(app.exec());
}
