/*
 * Brings the program up and takes it down in a fixed order. Start gives the host its environment
 * tables, loads the plug-in library, creates the plug-in on that host and then makes the fonts,
 * the line check and the main frame with its menus. It stops at the first failure with the reason
 * in m_error and leaves what was already set up to the destructor, which therefore copes with a
 * partial start. The static helpers only work out arguments and file paths and touch no member.
 */
#include "ileditor/vorbel/CVorbelApp.h"

#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/plugin/TarquilExports.h"
#include "ileditor/vorbel/CILEnvironment.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"

#include <QGuiApplication>
#include <QScreen>

#ifndef ZARVO_TARQUIL_LIBRARY
#define ZARVO_TARQUIL_LIBRARY ""
#endif
#ifndef ZARVO_IL_ENVIRONMENT_FILE
#define ZARVO_IL_ENVIRONMENT_FILE ""
#endif
#ifndef ZARVO_IL_SAMPLE_PROGRAM
#define ZARVO_IL_SAMPLE_PROGRAM ""
#endif

#include <cstdlib>
#include <filesystem>

CVorbelApp::CVorbelApp() = default;

CVorbelApp::~CVorbelApp()
{
    // The host is a member and outlives this body, so its pointers to the frame's menus and to the
    // frame itself are cleared before the frame is deleted.
    m_host.SetILMainMenu(nullptr);
    m_host.SetMessageOwner(nullptr);
    m_host.SetEntryFunctionName(nullptr);
    m_pMainFrame.reset();
    // The line check holds the plug-in's pointer. It stays set while the frame goes down and must
    // be cleared before the plug-in is destroyed.
    m_host.SetLineCheck(nullptr);
    // Null when Start failed before the plug-in was made. The fonts are deleted through the
    // plug-in, so that call comes before Destroy.
    if (m_pPlugin) {
        m_pPlugin->DeleteILFont();
        m_pPlugin->Destroy();
    }
}

CVorbelApp::Arguments CVorbelApp::ParseArguments(const QStringList& args, VorbelOptions& options, QStringList& programs,
                                                 QString& message)
{
    const QString usage =
        QString::fromUtf8("사용법: vorbel [--tarquil 라이브러리] [--environment 환경파일] [프로그램 ...]\n"
                          "  --tarquil 라이브러리    IL 편집기 플러그인(libtarquil.so)의 경로\n"
                          "  --environment 환경파일  PLC 환경 표 파일의 경로\n"
                          "  --action 액션파일       SFC 액션 파일을 액션 창으로 엽니다(여러 번 쓸 수 있습니다)\n"
                          "  -h, --help              이 도움말을 보이고 끝냅니다\n"
                          "프로그램: 열 IL 프로그램 파일(.src). 없는 파일은 새 프로그램으로 만듭니다.\n");
    bool optionsEnd = false;
    // Begins at 1 because the first argument is the program's own name.
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // After "--" a name may begin with a dash: "vorbel -- -x.src" opens "-x.src". A single "-"
        // counts as a program name too.
        if (optionsEnd || !arg.startsWith('-') || arg == "-") {
            programs << arg;
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--help" || arg == "-h") {
            message = usage;
            return Arguments::help;
        } else if ((arg == "--tarquil" || arg == "--environment") && i + 1 < args.size()) {
            (arg == "--tarquil" ? options.tarquilPath : options.environmentPath) = args[++i].toStdString();
        } else if (arg == "--action" && i + 1 < args.size()) {
            options.actions << args[++i];
        } else {
            // An option that takes a path lands here when it is the last argument, which is how a
            // missing path is told from an unknown option. The next argument is taken as the path
            // whatever it looks like: "--tarquil --help" makes "--help" the library path.
            message = (arg == "--tarquil" || arg == "--environment" || arg == "--action"
                           ? QString::fromUtf8("%1 다음에 경로가 없습니다.\n").arg(arg)
                           : QString::fromUtf8("알 수 없는 옵션입니다: %1\n").arg(arg)) +
                      usage;
            return Arguments::mistaken;
        }
    }
    return Arguments::run;
}

std::string CVorbelApp::SampleProgramFile(const std::string& programFolder)
{
    std::error_code ec;
    if (!programFolder.empty()) {
        const auto installed =
            std::filesystem::path(programFolder) / ".." / "share" / "zarvo" / "ileditor" / "sample" / "motor.src";
        // The overload with an error code does not throw; a path that cannot be examined simply
        // counts as no file.
        if (std::filesystem::is_regular_file(installed, ec))
            return installed.string();
    }
    return ZARVO_IL_SAMPLE_PROGRAM;
}

std::string CVorbelApp::EnvironmentFile(const VorbelOptions& options, const std::string& programFolder)
{
    // A path named by the user is returned without looking for the file, so a mistyped one fails
    // in Start with its name shown instead of falling through to another environment.
    if (!options.environmentPath.empty())
        return options.environmentPath;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("VORBEL_ENVIRONMENT"); env && *env)
        return env;
    std::error_code ec;
    if (!programFolder.empty()) {
        const auto installed =
            std::filesystem::path(programFolder) / ".." / "share" / "zarvo" / "ileditor" / "environment.txt";
        if (std::filesystem::is_regular_file(installed, ec))
            return installed.string();
    }
    return ZARVO_IL_ENVIRONMENT_FILE;
}

bool CVorbelApp::Start(const VorbelOptions& options, const std::string& programFolder)
{
    const std::string environmentFile = EnvironmentFile(options, programFolder);
    auto environment = std::make_shared<CILEnvironment>();
    std::string why;
    if (environmentFile.empty() || !environment->Load(environmentFile, &why)) {
        m_error = QString::fromUtf8("환경 파일을 읽을 수 없습니다: %1\n%2")
                      .arg(QString::fromStdString(environmentFile), QString::fromStdString(why));
        return false;
    }
    // The tables are in the host before the plug-in is created, since CreatePlugin hands the
    // plug-in this host.
    m_host.SetEnvironment(environment);
    m_host.InstallProjectTables();
    if (!m_library.Load(CTarquilLibrary::Candidates(options.tarquilPath, ZARVO_TARQUIL_LIBRARY, programFolder))) {
        m_error = QString::fromStdString(m_library.GetError());
        return false;
    }
    m_pPlugin = m_library.CreatePlugin(&m_host);
    if (!m_pPlugin) {
        m_error = QString::fromUtf8("IL 편집기 플러그인이 시작되지 않았습니다: %1")
                      .arg(QString::fromStdString(m_library.GetPath()));
        return false;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the fonts are made for 96 dots per inch. A fractional resolution is cut to
    // its whole part.
    m_pPlugin->CreateILFont(screen ? static_cast<int>(screen->logicalDotsPerInchY()) : 96);
    m_host.SetLineCheck([plugin = m_pPlugin](ILWindowId window) { return plugin->RefusedILLines(window); });
    m_pMainFrame = std::make_unique<CVorbelMainFrame>(m_host, m_pPlugin);
    m_host.SetILMainMenu(&m_pMainFrame->GetMenus());
    // The variable list asks which instruction it lists for (a store takes no block output).
    m_host.SetEntryFunctionName(m_library.Export<TarquilgRFUNNAMEFn>("gRFUNNAME"));
    // Left without an owner, the host lets CMemoryHost answer its message boxes and selection
    // dialogs, so a run can go on with nobody at the screen.
    if (options.realMessageBoxes)
        m_host.SetMessageOwner(m_pMainFrame.get());
    return true;
}
