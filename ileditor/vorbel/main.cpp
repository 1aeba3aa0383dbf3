// vorbel, the stand-in PLC programming environment that loads the instruction-list plug-in.
//   vorbel [--tarquil LIBRARY] [--environment FILE] [--action ACTIONFILE] [PROGRAM ...]
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "platform/ui/ToolkitTranslation.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The command line is read before the toolkit starts, so --help answers without a display.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    VorbelOptions options;
    QStringList programs;
    QString message;
    switch (CVorbelApp::ParseArguments(args, options, programs, message)) {
    case CVorbelApp::Arguments::help: std::fputs(message.toLocal8Bit().constData(), stdout); return 0;
    case CVorbelApp::Arguments::mistaken: std::fputs(message.toLocal8Bit().constData(), stderr); return 2;
    case CVorbelApp::Arguments::run: break;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vorbel");
    InstallToolkitTranslation();
    CVorbelApp vorbel;
    if (!vorbel.Start(options, QApplication::applicationDirPath().toStdString())) {
        QMessageBox::critical(nullptr, "Vorbel", vorbel.GetError());
        return 1;
    }
    // The plug-in's dialogs keep their settings in the user's configuration folder.
    const QString profiles = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!profiles.isEmpty() && QDir().mkpath(profiles))
        vorbel.GetHost().SetProfileFolder(profiles.toStdString());
    CVorbelMainFrame* frame = vorbel.GetMainFrame();
    frame->SetSampleProgram(
        QString::fromStdString(CVorbelApp::SampleProgramFile(QApplication::applicationDirPath().toStdString())));
    frame->PlaceOnScreen();
    frame->show();
    for (const QString& program : programs)
        frame->OpenProgram(program);
    for (const QString& action : options.actions)
        frame->OpenAction(action);
    return QApplication::exec();
}
