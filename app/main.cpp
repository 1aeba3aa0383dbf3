#include "app/CSimulatorApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CSimulatorApp theApp;
    if (!theApp.InitInstance()) return 1;
    return theApp.ExitInstance(app.exec());
}
