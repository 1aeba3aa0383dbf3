#pragma once
// The module-wide values of the plug-in, one set per loaded library and shared by all IL windows:
// the IL window that menu commands and entry dialogs act on (set on activation, cleared when its
// frame is deactivated), the locked records of the window being handled (valid only while a handler
// runs), and the frames by window id, through which the environment's ids reach their windows.
//
// Ownership: the values only name windows and records; the frames own their widgets and the host
// owns the blocks. A frame registers itself when made and unregisters when destroyed.
#include "ileditor/host/ILHost.h"

#include <map>

class CILChildFrame;
class QComboBox;
class QWidget;
struct ILEditState;
struct ILChildWnds;

class CILModule {
public:
    static CILModule& Get();

    // The active IL window.
    CILChildFrame* m_pActiveFrame = nullptr;
    QComboBox* m_pActiveStatement = nullptr;
    QComboBox* m_pActiveComment = nullptr;
    QWidget* m_pActiveLineWindow = nullptr;

    // Locked records of the window being handled (CILStateLock).
    ILEditState* m_pCurEditState = nullptr;
    ILChildWnds* m_pCurChildWnds = nullptr;

    std::map<ILWindowId, CILChildFrame*> m_frames;

    void ClearActive();

private:
    CILModule() = default;
};
