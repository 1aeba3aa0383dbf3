// vorbel, the stand-in PLC programming environment that loads the instruction-list plug-in.
//   vorbel [--tarquil LIBRARY] [--environment FILE] [--action ACTIONFILE] [PROGRAM ...]
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vorbel");
    VorbelOptions options;
    QStringList programs;
    QStringList actions; // SFC action files
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--tarquil" && i + 1 < args.size())
            options.tarquilPath = args[++i].toStdString();
        else if (args[i] == "--environment" && i + 1 < args.size())
            options.environmentPath = args[++i].toStdString();
        else if (args[i] == "--action" && i + 1 < args.size())
            actions << args[++i];
        else
            programs << args[i];
    }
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
    frame->resize(1280, 800);
    frame->show();
    for (const QString& program : programs)
        frame->OpenProgram(program);
    for (const QString& action : actions)
        frame->OpenAction(action);
    return QApplication::exec();
}
