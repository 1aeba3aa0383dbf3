// The main frame's furniture and the tables it is built from: the three menu sets (the frame's
// own, the schematic windows' and the wiring windows'), the accelerators, the status bar, the
// panes, the tool bars with their combo boxes and colour drop-downs, the bars' and panes' own menu,
// and the look-ups of bars, panes and colours.
#include "app/CMainFrame.h"

#include "app/CRecentFileList.h"
#include "app/CSimulatorApp.h"
#include "app/FrameWidgets.h"
#include "platform/doc/CCmdUI.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "platform/draw/FontMap.h"
#include "platform/ui/CCommandRouter.h"
#include "platform/ui/CWinAppBase.h"
#include "schematic/ui/CCircuitFrame.h"
#include "wiring/editor/ui/CRealFrame.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QFontComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {
// Command ids of buttons that only the drawing windows handle; the frame lists them so that the
// bars can be built.
enum : std::uint32_t {
    // A button, menu entry and handler meet only through these numbers: the bars and the wiring
    // menus bind an action to the id, and the active drawing gets the id. A value changed here
    // alone would cut the button off from its handler.
    CmdSelectTool = 33020,
    CmdConnect = 32934,
    CmdSplitLine = 33021,
    CmdArrowTool = 33030,
    CmdLineTool = 33014,
    CmdRectTool = 33016,
    CmdRoundRectTool = 33017,
    CmdCircleTool = 33024,
    CmdTextTool = 32889,
    CmdLineWidth = 32956,
    CmdLineType = 33088,
    CmdStartArrow = 33104,
    CmdEndArrow = 33105,
    CmdLoadTemplate = 32828,
    CmdSaveTemplate = 32827,
    CmdBold = 33093,
    CmdItalic = 33094,
    CmdUnderline = 33095,
    CmdAlignLeft = 33106,
    CmdAlignCentre = 33107,
    CmdAlignRight = 33108,
    CmdFontName = 32988,
    CmdFontSize = 32989,
    CmdLock = 32965,
    CmdUnlock = 33089,
    CmdRotateCw = 33012,
    CmdRotateCcw = 33013,
    CmdToFront = 32900,
    CmdToBack = 32901,
    CmdForward = 32902,
    CmdBackward = 32903,
    CmdBuildPartList = 32835,
    CmdSavePartList = 33011,
};

// One place on a tool bar. An entry with an id but no icon makes no button: CreateToolBars skips
// it and CreateCombos puts a combo box there. The tip serves as both the action's text and its
// tooltip.
struct Button {
    std::uint32_t nID; // 0: separator
    const char* icon;
    const char* tip;
    const char* theme = nullptr; // the desktop theme's name of a generic action
};
// A bar with its buttons from left to right. On the font and zoom bars the order also matters to
// CreateCombos, which finds the places of its boxes by counting the actions made from this list.
struct BarSpec {
    std::uint32_t nBarId;
    const char* title;
    std::vector<Button> buttons;
};

// Built at the first call and kept for the life of the program. The order of the bars here is the
// order of their creation, not their place on the screen, which the addToolBar calls at the end of
// CreateToolBars decide. Those calls look up all seven bar ids, so each needs an entry here.
const std::vector<BarSpec>& BarSpecs()
{
    static const std::vector<BarSpec> bars = {
        {CMainFrame::StandardBar,
         "표준 도구",
         {{ZarvoCmd::FileNew, "file-new", "새로운 파일", "document-new"},
          {ZarvoCmd::FileOpen, "file-open", "파일 열기", "document-open"},
          {ZarvoCmd::CloseDrawing, "drawing-close", "도면 닫기"},
          {ZarvoCmd::SaveDrawing, "drawing-save", "도면 저장", "document-save"},
          {ZarvoCmd::SaveAll, "save-all", "모두 저장"},
          {0, nullptr, nullptr},
          {ZarvoCmd::SaveMetafile, "save-metafile", "윈도우 메타파일로 저장"},
          {ZarvoCmd::DxfConvert, "dxf", "DXF 변환"},
          {ZarvoCmd::FilePrint, "print", "인쇄", "document-print"},
          {ZarvoCmd::FilePrintPreview, "print-preview", "인쇄 미리 보기", "document-print-preview"},
          {0, nullptr, nullptr},
          {ZarvoCmd::EditUndo, "undo", "실행 취소", "edit-undo"},
          {ZarvoCmd::EditRedo, "redo", "다시 실행", "edit-redo"},
          {0, nullptr, nullptr},
          {ZarvoCmd::EditCut, "cut", "잘라내기", "edit-cut"},
          {ZarvoCmd::EditCopy, "copy", "복사하기", "edit-copy"},
          {ZarvoCmd::EditPaste, "paste", "붙여넣기", "edit-paste"},
          {ZarvoCmd::FindText, "find", "찾기", "edit-find"},
          {ZarvoCmd::ObjectProperties, "properties", "객체속성"},
          {ZarvoCmd::Grid, "grid", "그리드"},
          {0, nullptr, nullptr},
          {ZarvoCmd::AppAbout, "about", "Zarvo 정보", "help-about"}}},
        {CMainFrame::DrawingBar,
         "그리기 도구",
         {{CmdSelectTool, "select", "선택"},
          {0, nullptr, nullptr},
          {CmdConnect, "wire", "회로 연결"},
          {CmdSplitLine, "split-line", "선 나누기"},
          {0, nullptr, nullptr},
          {CmdArrowTool, "arrow", "화살표"},
          {CmdLineTool, "line", "선"},
          {CmdRectTool, "rectangle", "사각형"},
          {CmdRoundRectTool, "rounded-rectangle", "둥근 사각형"},
          {CmdCircleTool, "circle", "원"},
          {CmdTextTool, "text", "문자"},
          {ZarvoCmd::FillColor, "fill-colour", "채우기 색"},
          {ZarvoCmd::LineColor, "line-colour", "선 색"},
          {0, nullptr, nullptr},
          {CmdLineWidth, "line-width", "선 굵기"},
          {CmdLineType, "line-type", "선 종류"},
          {CmdStartArrow, "arrow-start", "시작 화살표"},
          {0, nullptr, nullptr},
          {CmdEndArrow, "arrow-end", "끝 화살표"},
          {0, nullptr, nullptr},
          {CmdLoadTemplate, "template-load", "템플릿 라이브러리 열기"},
          {CmdSaveTemplate, "template-save", "템플릿 라이브러리 저장"}}},
        {CMainFrame::SimulationBar,
         "시뮬레이션 도구",
         {{ZarvoCmd::SimulationStart, "sim-start", "시뮬레이션 시작"},
          {ZarvoCmd::SimulationPause, "sim-pause", "시뮬레이션 일시 정지"},
          {ZarvoCmd::SimulationStop, "sim-stop", "시뮬레이션 정지"},
          {ZarvoCmd::SoundEffects, "sound", "효과음 사용"},
          {0, nullptr, nullptr},
          {ZarvoCmd::TimingChart, "timing-chart", "변위선도 보기"}}},
        {CMainFrame::FontBar,
         "글꼴 도구",
         {{CmdFontName, nullptr, "글꼴"},
          {0, nullptr, nullptr},
          {CmdFontSize, nullptr, "글꼴 크기"},
          {0, nullptr, nullptr},
          {CmdBold, "bold", "굵게", "format-text-bold"},
          {CmdItalic, "italic", "기울임꼴", "format-text-italic"},
          {CmdUnderline, "underline", "밑줄", "format-text-underline"},
          {ZarvoCmd::TextColor, "text-colour", "글자 색"},
          {0, nullptr, nullptr},
          {CmdAlignLeft, "align-left", "왼쪽 맞춤", "format-justify-left"},
          {CmdAlignCentre, "align-centre", "가운데 맞춤", "format-justify-center"},
          {CmdAlignRight, "align-right", "오른쪽 맞춤", "format-justify-right"}}},
        {CMainFrame::ZoomBar,
         "확대/축소 도구",
         {{ZarvoCmd::ZoomOut, "zoom-out", "Zoom Out", "zoom-out"},
          {ZarvoCmd::ZoomBox, nullptr, "확대/축소"},
          {ZarvoCmd::ZoomIn, "zoom-in", "Zoom In", "zoom-in"}}},
        {CMainFrame::ArrangeBar,
         "정렬 도구",
         {{ZarvoCmd::EditGroup, "group", "그룹만들기"},
          {ZarvoCmd::EditUngroup, "ungroup", "그룹해제"},
          {CmdLock, "lock", "잠금"},
          {CmdUnlock, "unlock", "잠금 해제"},
          {0, nullptr, nullptr},
          {CmdRotateCw, "rotate-cw", "90도 시계방향 회전"},
          {CmdRotateCcw, "rotate-ccw", "90도 반시계방향 회전"},
          {0, nullptr, nullptr},
          {CmdToFront, "to-front", "맨 앞으로"},
          {CmdToBack, "to-back", "맨 뒤로"},
          {CmdForward, "forward", "앞으로"},
          {CmdBackward, "backward", "뒤로"}}},
        {CMainFrame::PartListBar,
         "파트리스트 도구",
         {{CMainFrame::PartListPane, "part-list-pane", "파트리스트 보기"},
          {CmdBuildPartList, "part-list-create", "파트리스트 만들기"},
          {CmdSavePartList, "part-list-save", "파트리스트 저장"}}},
    };
    return bars;
}

// The three commands that get a CColourButton instead of a plain action. PickColour tests with it
// too, so a colour command left out here would get neither a drop-down nor a stored colour.
bool IsColourCommand(std::uint32_t nID)
{
    return nID == ZarvoCmd::LineColor || nID == ZarvoCmd::FillColor || nID == ZarvoCmd::TextColor;
}

// A menu of the bar as the frame builds it; the frame's own, the schematic's and the wiring
// window's sets are all given in this form.
struct MainFrameMenuItem {
    std::uint32_t nID; // 0: separator; 1 and 2: the recent-project and recent-file popups
    const char* text;
};
// A title of the menu bar and its entries from top to bottom. Ids 0, 1 and 2 have a special
// meaning in addMenus, so a real command needs an id above 2.
struct MainFrameMenu {
    const char* title;
    std::vector<MainFrameMenuItem> items;
};

// The menu a wiring window brings: every command its frame handles, with the texts of its own
// command table.
const std::vector<MainFrameMenu>& WiringMenus()
{
    // In Qt the part of a text after the tab is shown in the shortcut column and binds no key by
    // itself; the frame's keys come from the table in CreateAccelerators. The commands not named
    // by a constant stand here as plain numbers.
    static const std::vector<MainFrameMenu> menus = {
        {"파일(&F)",
         {{ZarvoCmd::FileNew, "새 파일\tCtrl+N"},
          {ZarvoCmd::FileOpen, "실배선 파일 열기"},
          {ZarvoCmd::CloseDrawing, "실배선 파일 닫기"},
          {ZarvoCmd::SaveDrawing, "실배선 파일 저장"},
          {33081, "다른 이름으로 저장"},
          {ZarvoCmd::SaveAll, "모두 저장"},
          {0, nullptr},
          {ZarvoCmd::SaveMetafile, "윈도우 메타파일 저장"},
          {0, nullptr},
          {33086, "페이지 설정"},
          {ZarvoCmd::FilePrint, "인쇄\tCtrl+P"},
          {ZarvoCmd::FilePrintPreview, "인쇄 미리 보기"},
          {0, nullptr},
          {1, "최근 프로젝트 파일"},
          {2, "최근  파일"},
          {0, nullptr},
          {ZarvoCmd::InternetUpdate, "Internet Update"},
          {0, nullptr},
          {ZarvoCmd::AppExit, "종료"}}},
        {"편집(&E)",
         {{ZarvoCmd::EditUndo, "실행 취소\tCtrl+Z"},
          {ZarvoCmd::EditRedo, "다시 샐행\tCtrl+Y"},
          {0, nullptr},
          {ZarvoCmd::EditCut, "잘라 내기\tCtrl+X"},
          {ZarvoCmd::EditCopy, "복사 하기\tCtrl+C"},
          {ZarvoCmd::EditPaste, "붙여 넣기\tCtrl+V"},
          {ZarvoCmd::EditDelete, "삭제\tDel"},
          {ZarvoCmd::EditSelectAll, "모두 선택\tCtrl+A"},
          {0, nullptr},
          {ZarvoCmd::EditGroup, "그룹 만들기\tCtrl+G"},
          {ZarvoCmd::EditUngroup, "그룹 해제\tCtrl+U"},
          {0, nullptr},
          {CmdRotateCw, "90도 시계 방향 회전"},
          {CmdRotateCcw, "90도 시계 반대 방향 회전"},
          {CmdLock, "선택요소 Lock"},
          {CmdUnlock, "선택요소 Unlock"},
          {0, nullptr},
          {CmdForward, "앞으로 가져오기"},
          {CmdBackward, "뒤로 보내기"},
          {CmdToFront, "맨앞으로 가져오기"},
          {CmdToBack, "맨뒤로 보내기"},
          {0, nullptr},
          {ZarvoCmd::ObjectProperties, "객체 속성"},
          {33063, "요소설명"}}},
        {"보기(&V)",
         {{32875, "50%"},
          {32873, "100%"},
          {32871, "200%"},
          {32870, "300%"},
          {ZarvoCmd::ZoomIn, "Zoom In"},
          {ZarvoCmd::ZoomOut, "Zoom Out"},
          {0, nullptr},
          {ZarvoCmd::Grid, "격자 보기"},
          {32816, "격자 설정"},
          {0, nullptr},
          {33022, "내부회로보기"},
          {33027, "객체이름"},
          {33028, "객체전류"},
          {33029, "객체전압"},
          {0, nullptr},
          {ZarvoCmd::SymbolsKs, "KS규격"},
          {ZarvoCmd::SymbolsIec, "IEC규격"}}},
        {"그리기(&D)",
         {{CmdSelectTool, "선택"},
          {CmdConnect, "회로 연결"},
          {0, nullptr},
          {CmdLineTool, "선"},
          {CmdRectTool, "사각형"},
          {CmdRoundRectTool, "둥근 사각형"},
          {CmdCircleTool, "원"},
          {CmdTextTool, "문자"},
          {CmdArrowTool, "화살표"},
          {0, nullptr},
          {CmdLineWidth, "라인 두께 변경"},
          {CmdLineType, "라인 타입 변경"},
          {0, nullptr},
          {CmdBold, "두껍게"},
          {CmdItalic, "기울이기"},
          {CmdUnderline, "글자 밑줄"}}},
        {"시뮬레이션",
         {{ZarvoCmd::SimulationStart, "시뮬레이션 시작"},
          {ZarvoCmd::SimulationPause, "시뮬레이션 일시 정지"},
          {ZarvoCmd::SimulationStop, "시뮬레이션 정지"},
          {0, nullptr},
          {ZarvoCmd::SoundEffects, "효과음 사용"},
          {33087, "라인연결 검사"}}},
        {"파트리스트", {{33055, "파트리스트 열기"}}},
        {"학습", {{32914, "실습 예제"}, {32915, "전자 교재"}, {0, nullptr}, {ZarvoCmd::RunVorbel, "Vorbel 실행"}}},
        {"도움말", {{ZarvoCmd::Manual, "사용 설명서"}, {ZarvoCmd::AppAbout, "Zarvo 정보..."}}},
    };
    return menus;
}
} // namespace

// Puts the three menu sets on the one menu bar side by side and then only switches their
// visibility, so nothing is rebuilt when another window comes to the front. m_pMdiArea must exist
// before this runs, because its activation signal drives the switch.
void CMainFrame::CreateMenuBar()
{
    using Item = MainFrameMenuItem;
    using Menu = MainFrameMenu;
    // The frame's own menu, shown while no drawing window is open; the drawing windows bring theirs.
    const Menu menus[] = {
        {"파일(&F)",
         {{ZarvoCmd::FileNew, "새로운 파일\tCtrl+N"},
          {ZarvoCmd::FileOpen, "파일 열기\tCtrl+O"},
          {ZarvoCmd::CloseProject, "프로젝트 파일 닫기\tCtrl+E"},
          {0, nullptr},
          {1, "최근 프로젝트 파일"},
          {2, "최근  파일"},
          {0, nullptr},
          {ZarvoCmd::InternetUpdate, "Internet Update"},
          {0, nullptr},
          {ZarvoCmd::AppExit, "종료"}}},
        {"학습", {{ZarvoCmd::Examples, "실습 예제"}, {ZarvoCmd::Textbook, "전자 교재"}}},
        {"도움말", {{ZarvoCmd::Manual, "사용 설명서"}, {ZarvoCmd::AppAbout, "Zarvo 정보..."}}},
    };
    // A schematic window brings its own menus: both sets are made once and the active window
    // decides which one shows.
    std::vector<Menu> schematicMenus;
    // Brings the schematic window's table into the frame's form so that addMenus can treat the
    // three sets alike. The ids pass unchanged, so 0, 1 and 2 mean separator and recent lists
    // there as well. Only the text pointers are copied; the texts must stay valid until addMenus
    // has made QStrings of them.
    for (const CCircuitFrame::CMenu& m : CCircuitFrame::GetMenus()) {
        Menu menu{m.m_pszTitle, {}};
        for (const CCircuitFrame::CMenuItem& item : m.m_items)
            menu.items.push_back({item.m_nID, item.m_pszText});
        schematicMenus.push_back(std::move(menu));
    }
    // A wiring window brings a third set.
    const std::vector<Menu>& wiringMenus = WiringMenus();
    // The title actions of each set, collected by addMenus. Hiding a menu's title action takes the
    // whole menu off the bar, which is how a set is switched.
    std::vector<QAction*> frameMenus;
    std::vector<QAction*> circuitMenus;
    std::vector<QAction*> realMenus;
    // Makes a menu for each description in the range [first, last) and appends its title action to
    // titles. Separators and the recent-file popups are dealt with first; what remains is an
    // ordinary command, bound to the router by its id. Without an application there is no router
    // and the entries are made but stay unbound.
    auto addMenus = [this](const Menu* first, const Menu* last, std::vector<QAction*>& titles) {
        CCommandRouter* router = m_pApp ? &m_pApp->GetCommandRouter() : nullptr;
        for (const Menu& m : std::vector<Menu>(first, last)) {
            QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.title));
            titles.push_back(menu->menuAction());
            for (const Item& item : m.items) {
                if (item.nID == 0) {
                    menu->addSeparator();
                    continue;
                }
                // Id 0 has left the loop already, so this takes exactly 1 and 2: 1 opens the
                // recent projects and 2 the recent files.
                if (item.nID <= 2) {
                    QMenu* popup = menu->addMenu(QString::fromUtf8(item.text));
                    const bool projects = item.nID == 1;
                    connect(popup, &QMenu::aboutToShow, this,
                            [this, popup, projects] { FillRecentMenu(popup, projects); });
                    // An empty list disables the popup, which then never shows: the menu holding it
                    // fills it afresh each time it opens, so a file opened or saved in this session
                    // is offered at once.
                    connect(menu, &QMenu::aboutToShow, this,
                            [this, popup, projects] { FillRecentMenu(popup, projects); });
                    // A first fill at once, so that the popup has the right enabled state even
                    // before its menu has been opened.
                    FillRecentMenu(popup, projects);
                    continue;
                }
                // The menu is the parent and deletes the action with itself. A command that stands
                // in several sets gets an action of its own in each, all bound to the same id.
                auto* action = new QAction(QString::fromUtf8(item.text), menu);
                menu->addAction(action);
                if (router)
                    router->Bind(item.nID, action);
            }
            if (router)
                router->WatchMenu(menu);
        }
    };
    addMenus(std::begin(menus), std::end(menus), frameMenus);
    addMenus(schematicMenus.data(), schematicMenus.data() + schematicMenus.size(), circuitMenus);
    addMenus(wiringMenus.data(), wiringMenus.data() + wiringMenus.size(), realMenus);
    // The three lists are captured by value because the connection below keeps this function long
    // after the local vectors are gone.
    auto showMenus = [frameMenus, circuitMenus, realMenus](QMdiSubWindow* w) {
        // A cast of a null pointer gives null, so no active window counts as neither kind. With a
        // wiring window in front schematic is false and wiring true: the frame's and the
        // schematic's sets are hidden and the wiring set shows.
        const bool schematic = dynamic_cast<CCircuitFrame*>(w) != nullptr;
        const bool wiring = dynamic_cast<CRealFrame*>(w) != nullptr;
        // The frame's own set also stands in for a window of any other kind, so the menu bar does
        // not go empty.
        for (QAction* a : frameMenus)
            a->setVisible(!schematic && !wiring);
        for (QAction* a : circuitMenus)
            a->setVisible(schematic);
        for (QAction* a : realMenus)
            a->setVisible(wiring);
    };
    // The signal comes only when a window is activated. Without this call all three sets would
    // show together until then.
    showMenus(nullptr);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, showMenus);
    // A drawing window brought to the front shows its own zoom in the box, not the one the window
    // before it left there.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        // The signal carries null when no window is active any more; the box then keeps its text.
        if (w)
            ShowActiveZoom();
    });
}

// Fills a recent-file popup afresh from the application's list. It can run twice for one opening,
// first when the menu holding the popup opens and again when the popup itself does, so it has to
// start from an empty menu each time.
void CMainFrame::FillRecentMenu(QMenu* menu, bool bProjects)
{
    // QMenu::clear also deletes the actions that belong to the menu and are used nowhere else, so
    // repeated fills leave no old entries behind.
    menu->clear();
    CSimulatorApp* app = SimApp();
    const CRecentFileList* list = app ? (bProjects ? &app->GetRecentProjects() : &app->GetRecentFiles()) : nullptr;
    // The position in the list is added to this base to give the entry's command: the third entry
    // has i = 2 and gets first + 2. The ids after each base must therefore stay free for as many
    // entries as its list can hold.
    const std::uint32_t first = bProjects ? CSimulatorApp::kFirstRecentProject : CSimulatorApp::kFirstRecentFile;
    // The popup is enabled exactly when its list has a first entry.
    menu->setEnabled(list && !list->GetEntries().empty());
    // Without a CSimulatorApp there is no list: the popup stays empty and disabled.
    if (!list)
        return;
    CCommandRouter* router = m_pApp ? &m_pApp->GetCommandRouter() : nullptr;
    for (std::size_t i = 0; i < list->GetEntries().size(); ++i) {
        auto* action = new QAction(QString::fromStdString(list->GetDisplayName(i)), menu);
        menu->addAction(action);
        if (router)
            router->Bind(first + std::uint32_t(i), action);
    }
}

// Makes one invisible action for each key and binds it to the same command id as the menus and
// buttons, so a key takes the same route as a click. Without a router the keys would have nothing
// to run, and none are made.
void CMainFrame::CreateAccelerators()
{
    CCommandRouter* router = m_pApp ? &m_pApp->GetCommandRouter() : nullptr;
    if (!router)
        return;
    // The accelerator table of the main window; the keys reach whichever drawing is active.
    const struct {
        QKeySequence key;
        std::uint32_t nID;
    } accelerators[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_A), ZarvoCmd::EditSelectAll},
        {QKeySequence(Qt::CTRL | Qt::Key_C), ZarvoCmd::EditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_G), ZarvoCmd::EditGroup},
        {QKeySequence(Qt::CTRL | Qt::Key_N), ZarvoCmd::FileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ZarvoCmd::FileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ZarvoCmd::FilePrint},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ZarvoCmd::FileSave},
        {QKeySequence(Qt::CTRL | Qt::Key_U), ZarvoCmd::EditUngroup},
        {QKeySequence(Qt::CTRL | Qt::Key_V), ZarvoCmd::EditPaste},
        {QKeySequence(Qt::CTRL | Qt::Key_X), ZarvoCmd::EditCut},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), ZarvoCmd::EditRedo},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ZarvoCmd::EditUndo},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), ZarvoCmd::ZoomIn},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), ZarvoCmd::ZoomOut},
        {QKeySequence(Qt::Key_Delete), ZarvoCmd::EditDelete},
        {QKeySequence(Qt::Key_Up), ZarvoCmd::NudgeUp},
        {QKeySequence(Qt::Key_Down), ZarvoCmd::NudgeDown},
        {QKeySequence(Qt::Key_Left), ZarvoCmd::NudgeLeft},
        {QKeySequence(Qt::Key_Right), ZarvoCmd::NudgeRight},
    };
    // Qt tries a window shortcut before the focused widget gets the key, unless that widget claims
    // it through the ShortcutOverride event, as line edits do for Delete. This matters for Delete
    // and the arrows, which have no modifier and are also editing keys.
    for (const auto& a : accelerators) {
        auto* action = new QAction(this);
        action->setShortcut(a.key);
        // Whole window, so the keys work whichever pane or drawing has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
        // Qt matches an action's shortcut only when the action has been added to a widget; being a
        // child of the frame is not enough.
        addAction(action);
        router->Bind(a.nID, action);
    }
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // The lock-key fields of the classic status bar; this system does not tell the lock states,
    // so they stay greyed.
    for (const char* text : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(QString::fromLatin1(text), bar);
        label->setEnabled(false);
        label->setAlignment(Qt::AlignCenter);
        // Every field is measured by the longest of the three texts plus 10 pixels, so that CAP,
        // NUM and SCRL come out equally wide.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 10);
        label->setProperty("zarvoPermanent", true);
        // Permanent widgets stand at the right end and are not covered by the status bar's
        // temporary messages.
        bar->addPermanentWidget(label);
    }
}

// Makes the three docks with empty contents, enters them in m_panes and then arranges them. The
// arrangement looks the docks up by id, so it has to follow the loop.
void CMainFrame::CreatePanes()
{
    struct PaneSpec {
        std::uint32_t nID;
        const char* title;
        Qt::DockWidgetArea area;
        QSize size;
    };
    const PaneSpec specs[] = {
        {WorkspacePane, "Workspace", Qt::LeftDockWidgetArea, {200, 150}},
        {ElementPane, "Element Tree - View", Qt::LeftDockWidgetArea, {200, 150}},
        {PartListPane, "Part List", Qt::RightDockWidgetArea, {350, 100}},
    };
    for (const PaneSpec& s : specs) {
        auto* dock = new QDockWidget(QString::fromLatin1(s.title), this);
        // QMainWindow's saveState and restoreState recognise a dock by its object name, so the
        // name must be unique and the same in every run. It is built from the id: the Workspace
        // pane is "Pane59505".
        dock->setObjectName(QStringLiteral("Pane%1").arg(s.nID));
        dock->setAllowedAreas(Qt::AllDockWidgetAreas);
        // The project tree, the symbol and part palettes and the parts list fill these panes as
        // they are built; until then each holds an empty place.
        auto* placeholder = new QWidget(dock);
        placeholder->setObjectName(QStringLiteral("Placeholder%1").arg(s.nID));
        // Half the intended size is the lower limit, so the user can still make a pane smaller:
        // 200 x 150 gives at least 100 x 75, and the Part List's 350 x 100 gives 175 x 50.
        placeholder->setMinimumSize(s.size.width() / 2, s.size.height() / 2);
        dock->setWidget(placeholder);
        m_panes[s.nID] = dock;
    }
    // The Element Tree pane goes in first because splitDockWidget needs a dock that already has
    // its place. The vertical split then gives the Workspace pane the lower part of the same
    // column.
    addDockWidget(Qt::LeftDockWidgetArea, m_panes[ElementPane]);
    addDockWidget(Qt::RightDockWidgetArea, m_panes[PartListPane]);
    // The Workspace pane beside the Element Tree pane, on the same side.
    splitDockWidget(m_panes[ElementPane], m_panes[WorkspacePane], Qt::Vertical);
    // Widths are matched to docks by position: 200 for the Element Tree pane and 350 for the Part
    // List. The Workspace pane shares the first one's column and needs no width of its own.
    resizeDocks({m_panes[ElementPane], m_panes[PartListPane]}, {200, 350}, Qt::Horizontal);
}

// Builds each bar from its description, has the combo boxes put in, and only then places the bars
// in their rows. The colours in m_colours should be set before this runs, since the colour buttons
// take their first colour from there.
void CMainFrame::CreateToolBars()
{
    CCommandRouter* router = m_pApp ? &m_pApp->GetCommandRouter() : nullptr;
    const std::string folder = SimApp() ? SimApp()->GetInstallFolder() : std::string();
    for (const BarSpec& spec : BarSpecs()) {
        auto* bar = new QToolBar(QString::fromUtf8(spec.title), this);
        // As with the panes, Qt's saved window state finds a bar by this name, for example
        // "Bar59392", so it must not change with the title or the language.
        bar->setObjectName(QStringLiteral("Bar%1").arg(spec.nBarId));
        bar->setIconSize(QSize(20, 20));
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        m_toolBars[spec.nBarId] = bar;
        for (const Button& b : spec.buttons) {
            if (b.nID == 0) {
                bar->addSeparator();
                continue;
            }
            const QString tip = QString::fromUtf8(b.tip);
            if (!b.icon)
                continue; // the combo boxes are placed by CreateCombos
            const QIcon icon =
                LoadFrameIcon(folder, QString::fromLatin1(b.icon), b.theme ? QString::fromLatin1(b.theme) : QString());
            if (IsColourCommand(b.nID)) {
                // A colour button is not bound to the router. A pick calls PickColour with the id
                // and the colour, because a plain command could not carry the colour. The lookup
                // in m_colours adds an entry of 0 for an id it does not hold, which is not
                // kAutomaticColour.
                auto* button = new CColourButton(
                    b.nID, icon, tip, m_colours[b.nID],
                    [this](std::uint32_t id, std::uint32_t c) { PickColour(id, c); }, bar);
                button->setObjectName(QStringLiteral("Colour%1").arg(b.nID));
                bar->addWidget(button);
                m_colourButtons[b.nID] = button;
                continue;
            }
            // The part list bar's first button has the pane's own id as its command, so it shows
            // and hides that pane through the same path as the other buttons.
            QAction* action = bar->addAction(icon, tip);
            action->setToolTip(tip);
            if (router)
                router->Bind(b.nID, action);
        }
        // Runs when the bar's separators and buttons are in place, because the boxes are inserted
        // relative to them. The font bar comes first in the table, so the first call makes the two
        // font boxes and the second the zoom box.
        if (spec.nBarId == FontBar || spec.nBarId == ZoomBar)
            CreateCombos();
    }
    // Standard and drawing bars on the first row; simulation, font, zoom, arrange and parts list
    // on the second.
    addToolBar(Qt::TopToolBarArea, m_toolBars[StandardBar]);
    // The two bars before the break make up the first row. Those added after it follow from left
    // to right in the order of the list.
    addToolBar(Qt::TopToolBarArea, m_toolBars[DrawingBar]);
    addToolBarBreak(Qt::TopToolBarArea);
    for (std::uint32_t id : {FontBar, SimulationBar, ZoomBar, ArrangeBar, PartListBar})
        addToolBar(Qt::TopToolBarArea, m_toolBars[id]);
}

// Makes the boxes whose bar exists and which are not made yet. The null checks let it be called
// once for each bar without making a box twice, and count() is asked before the [] lookup so that
// no null bar enters the map.
void CMainFrame::CreateCombos()
{
    if (!m_pFontNameCombo && m_toolBars.count(FontBar)) {
        QToolBar* bar = m_toolBars[FontBar];
        // Taken before anything is inserted. On an empty bar it is null, and insertWidget then
        // appends the box at the end.
        QAction* first = bar->actions().isEmpty() ? nullptr : bar->actions().first();
        m_pFontNameCombo = new QFontComboBox(bar);
        m_pFontNameCombo->setObjectName(QStringLiteral("FontName"));
        m_pFontNameCombo->setEditable(true);
        m_pFontNameCombo->setFixedWidth(150);
        m_pFontNameCombo->setMaxVisibleItems(10);
        m_pFontNameCombo->setToolTip(QStringLiteral("글꼴"));
        // The saved face name ("@굴림") stands for a Windows font: show the font it maps to.
        m_pFontNameCombo->setCurrentFont(MakeFont(m_strFontName, 9));
        m_pFontSizeCombo = new QComboBox(bar);
        m_pFontSizeCombo->setObjectName(QStringLiteral("FontSize"));
        m_pFontSizeCombo->setEditable(true);
        m_pFontSizeCombo->setFixedWidth(50);
        m_pFontSizeCombo->setToolTip(QStringLiteral("글꼴 크기"));
        for (const char* s : {"8", "10", "12", "14", "18", "24", "36"})
            m_pFontSizeCombo->addItem(QString::fromLatin1(s));
        // The first entry is "8", so the text and the box agree. Both start values are set before
        // the signals below are connected: otherwise showing the mapped font would replace the
        // saved face name in m_strFontName with the name of its substitute.
        m_strFontSize = "8";
        m_pFontSizeCombo->setCurrentIndex(0);
        // The texts kept in the settings follow what the learner picks.
        connect(m_pFontNameCombo, &QFontComboBox::currentFontChanged, this,
                [this](const QFont& font) { m_strFontName = font.family().toStdString(); });
        connect(m_pFontSizeCombo, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            // The signal comes with each change of the text while the user types. When the box is
            // emptied to type a new size, the last text is kept, so GetFontSizeText does not
            // become empty through typing.
            if (!text.isEmpty())
                m_strFontSize = text.toStdString();
        });
        // A face or size chosen from the list, or typed and confirmed with Enter, goes to the active
        // drawing as the font commands; what it does there is the drawing's own.
        connect(m_pFontNameCombo, qOverload<int>(&QComboBox::activated), this,
                [this](int) { ExecuteCommand(CmdFontName); });
        // The activated signal comes only from a choice by the user, while currentTextChanged also
        // follows changes made by code. Setting the box from code therefore updates the stored
        // size but sends no command to the drawing. The size is stored before the command runs.
        connect(m_pFontSizeCombo, qOverload<int>(&QComboBox::activated), this,
                [this](int) { ExecuteCommand(CmdFontSize); });
        // Runs when Enter confirms a typed name. The text is stored before the command goes out,
        // so that a handler reading GetFontNameText gets the new name; with an empty box the last
        // name stays and is applied again.
        new CComboKeyFilter(m_pFontNameCombo, [this] {
            if (!m_pFontNameCombo->currentText().isEmpty())
                m_strFontName = m_pFontNameCombo->currentText().toStdString();
            ExecuteCommand(CmdFontName);
        });
        // Nothing to store here: currentTextChanged has already kept the typed size.
        new CComboKeyFilter(m_pFontSizeCombo, [this] { ExecuteCommand(CmdFontSize); });
        // Placed where the spec'd buttons are: before the first separator and after it.
        QList<QAction*> acts = bar->actions();
        // The two box entries made no action, so the bar begins with separator, separator, bold.
        // The name box goes before the first separator. The list was copied before that, so its
        // index 1 is still the second separator, and the size box lands between the two.
        bar->insertWidget(first, m_pFontNameCombo);
        if (acts.size() > 1)
            bar->insertWidget(acts.at(1), m_pFontSizeCombo);
        else
            bar->addWidget(m_pFontSizeCombo);
    }
    // With the box's entry skipped, the bar holds Zoom Out and Zoom In, and the box goes before
    // index 1, between them. The test for two actions keeps that index valid.
    if (!m_pZoomCombo && m_toolBars.count(ZoomBar) && m_toolBars[ZoomBar]->actions().size() >= 2) {
        QToolBar* bar = m_toolBars[ZoomBar];
        m_pZoomCombo = new QComboBox(bar);
        m_pZoomCombo->setObjectName(QStringLiteral("Zoom"));
        m_pZoomCombo->setEditable(true);
        // By default an editable combo box adds a typed text to its list on Enter. This keeps the
        // list at the four fixed percentages.
        m_pZoomCombo->setInsertPolicy(QComboBox::NoInsert);
        m_pZoomCombo->setFixedWidth(60);
        m_pZoomCombo->setToolTip(QStringLiteral("확대/축소"));
        for (const char* s : {"300", "200", "100", "50"})
            m_pZoomCombo->addItem(QString::fromLatin1(s));
        // With no entry selected the edit field can show a text that is not in the list. "SIZE"
        // stands there until a zoom is shown or chosen.
        m_pZoomCombo->setCurrentIndex(-1);
        m_pZoomCombo->setEditText(QStringLiteral("SIZE"));
        // A choice from the list and a value confirmed with Enter have separate handlers.
        connect(m_pZoomCombo, qOverload<int>(&QComboBox::activated), this, [this](int) { OnZoomChosen(); });
        new CComboKeyFilter(m_pZoomCombo, [this] { OnZoomEntered(); });
        bar->insertWidget(bar->actions().at(1), m_pZoomCombo);
    }
}

// Replaces the menu QMainWindow would offer for its bars and docks. Each call makes a new menu and
// the caller has to dispose of it; the actions are its children and go with it.
QMenu* CMainFrame::createPopupMenu()
{
    // The bars' and panes' own menu: the same commands as the drawing windows' View menu.
    auto* menu = new QMenu(this);
    CCommandRouter* router = m_pApp ? &m_pApp->GetCommandRouter() : nullptr;
    const struct {
        std::uint32_t nID;
        const char* text;
    } items[] = {{StandardBar, "표준 도구"},         {DrawingBar, "그리기 도구"},
                 {ArrangeBar, "정렬 도구"},          {FontBar, "글꼴 도구"},
                 {SimulationBar, "시뮬레이션 도구"}, {PartListBar, "파트리스트 도구"},
                 {ZoomBar, "확대 축소 도구"},        {StatusBarId, "상태 도구"},
                 {WorkspacePane, "프로젝트 창"},     {ElementPane, "요소 라이브러리 창"},
                 {PartListPane, "파트리스트 보기"}};
    for (const auto& item : items) {
        QAction* a = menu->addAction(QString::fromUtf8(item.text));
        a->setCheckable(true);
        // Without a router the action is connected straight to ExecuteCommand, so the entries work
        // in a frame made without an application. The id is copied because the table is local and
        // gone by the time an entry is chosen.
        if (router) {
            router->Bind(item.nID, a);
        } else {
            const std::uint32_t id = item.nID;
            connect(a, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        }
        // Asks the frame's own update rule for the state now, so that the check marks are right
        // when the menu first appears.
        CCmdUI ui(item.nID);
        OnUpdateCmdUI(item.nID, ui);
        a->setChecked(ui.IsChecked());
    }
    return menu;
}

// Null for an unknown id and for a bar that has not been made yet; callers have to check.
QToolBar* CMainFrame::GetToolBar(std::uint32_t nBarId) const
{
    auto it = m_toolBars.find(nBarId);
    return it == m_toolBars.end() ? nullptr : it->second;
}

// Searches the drawing, font and standard bars in that order, and the first match wins. The
// rectangle is in screen coordinates, so a frame can open a popup at it without knowing where the
// bar is docked or floating.
QRect CMainFrame::GetToolbarButtonRect(std::uint32_t command) const
{
    for (std::uint32_t bar : {DrawingBar, FontBar, StandardBar}) {
        QToolBar* toolbar = GetToolBar(bar);
        if (!toolbar)
            continue;
        for (QAction* action : toolbar->actions()) {
            if (CCommandRouter::GetCommandId(action) != command)
                continue;
            // An action for which the bar has no widget is passed over and the search goes on.
            if (QWidget* button = toolbar->widgetForAction(action))
                return QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        }
    }
    return QRect();
}

QDockWidget* CMainFrame::GetPane(std::uint32_t nPaneId) const
{
    auto it = m_panes.find(nPaneId);
    return it == m_panes.end() ? nullptr : it->second;
}

QToolButton* CMainFrame::GetColourButton(std::uint32_t nID) const
{
    auto it = m_colourButtons.find(nID);
    return it == m_colourButtons.end() ? nullptr : it->second;
}

// A colour that was never set reads as automatic, and asking for it adds no entry to the map.
std::uint32_t CMainFrame::GetColour(std::uint32_t nID) const
{
    auto it = m_colours.find(nID);
    return it == m_colours.end() ? kAutomaticColour : it->second;
}

// Takes a colour from a drop-down or from other code, and stores it, shows it and sends it on, in
// that order. A handler of the message that asks GetColour therefore already gets the new value.
void CMainFrame::PickColour(std::uint32_t nID, std::uint32_t colour)
{
    // Keeps other ids out of m_colours and stops them from reaching the drawing as a colour.
    if (!IsColourCommand(nID))
        return;
    m_colours[nID] = colour;
    // Brings the button into line when the colour came from elsewhere, and leaves it alone when it
    // already shows it. Before the bars are built there is no button; the stored colour then
    // becomes its first one in CreateToolBars.
    if (auto* button = dynamic_cast<CColourButton*>(GetColourButton(nID)); button && button->GetColour() != colour)
        button->SetColour(colour);
    // Sent even when the colour is the same as before, so that picking it again applies it to what
    // is selected now. The second parameter is the command id, which tells the receiver whether
    // the line, the fill or the text is meant.
    SendMessage(ZarvoMsg::ApplyColor, colour, std::intptr_t(nID));
}
