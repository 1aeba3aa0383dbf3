#pragma once
// Keeps the environment's main menu and the plug-in's IL popup menu in step with an IL window: items
// are enabled and greyed in both together, the monitor items come and go with monitoring, and the F7
// and F8 items carry the text of the mode they switch to.
//
// Ownership: both menus are the caller's (the environment's main menu, the plug-in's popup); either
// may be null, and then only the other is kept.
#include <string>

class ILMenuItems;

// What a window's activation needs to know to set the menus.
struct ILActivationFacts {
    int offset = 0; // position offset of the main menu's submenus
    bool sfcAction = false;
    int mode = 0;
    bool undoAvailable = false;
    bool plcDebugRun = false;
    bool inProject = false;
    int programKindByte = 0; // byte 257 of the program-file block
    bool onlineEditOpen = false;
    bool thisFrameInEdit = false;
    bool blockSelected = false;
    int clipDataType = -1; // -1: the clip file does not open
};

class CILMenus {
public:
    // The submenu of the main menu (after the offset) that holds F2 to F8 and the monitor items.
    static constexpr int kEditSubmenu = 3;

    // The items' texts in the plug-in's string table.
    static constexpr int kStrCommentVariable = 16610; // "변수 설명문\tF7"
    static constexpr int kStrCommentLine = 16620;     // "행 설명문\tF7"
    static constexpr int kStrModify = 16621;          // "수정\tF8"
    static constexpr int kStrInsert = 16611;          // "삽입\tF8"
    static constexpr int kStrArrayElement = 15381;    // "배열 번호 선택(&I)..."
    static constexpr int kStrCurrentValue = 15380;    // "현재값 보기(&N)..."
    static std::string Text(int stringId);

    CILMenus(ILMenuItems* pMainMenu, ILMenuItems* pPopupMenu) : m_pMain(pMainMenu), m_pPopup(pPopupMenu) {}

    // The menus every IL window of the loaded plug-in shares (set by the plug-in, empty before).
    static CILMenus& Module();
    void SetMenus(ILMenuItems* pMainMenu, ILMenuItems* pPopupMenu)
    {
        m_pMain = pMainMenu;
        m_pPopup = pPopupMenu;
    }

    ILMenuItems* GetMainMenu() const { return m_pMain; }
    ILMenuItems* GetPopupMenu() const { return m_pPopup; }

    void EnableBoth(int nID, bool enabled);
    void EnableMain(int nID, bool enabled);
    void EnablePopup(int nID, bool enabled);

    // The monitor items at the end of the edit submenu; monitorMenuShown is the window's flag.
    void AppendMonitorMenu(int offset, int& monitorMenuShown);
    void RemoveMonitorMenu(int offset, int& monitorMenuShown);

    // The text of the F8 item names the mode that F8 switches to.
    static std::string InsertModifyText(int insertMode);
    // The comment mode was switched to newCommentMode: F7 and F8 are appended again with their texts.
    void SwitchCommentModeItems(int offset, int newCommentMode, int insertMode);
    // The insert/modify mode was toggled to newInsertMode: the F8 item is taken out and put back
    // with the text of the new mode, so that the menu keeps its F8 item.
    void InsertModifyToggled(int offset, int newInsertMode);

    // Cut, copy and paste by the selection and the clip file's data type (-1: it does not open).
    // Returns 1 for lines in the clip file or a clip file that does not open, else 0.
    int SetClipMenuState(bool blockSelected, int clipDataType);
    void SetFindMenuState(int mode);

    void OnViewActivate(ILActivationFacts& facts, int& monitorMenuShown);
    void OnViewDeactivate(int offset, bool sfcAction, int mode, int& monitorMenuShown);

private:
    ILMenuItems* m_pMain;
    ILMenuItems* m_pPopup;
};
