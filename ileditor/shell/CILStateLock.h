#pragma once
// Locks the edit state and the child-window block of one IL window for the length of a handler and
// names them as the module's current records; the destructor unlocks them and gives the module back
// the records of the handler that was running before (handlers call each other: the frame passes a
// message to its view, the view to its line window).
//
// Ownership: the blocks stay the host's; the pointers are valid only while the lock lives.
#include "ileditor/host/ILHost.h"

struct ILEditState;
struct ILChildWnds;

class CILStateLock {
public:
    CILStateLock(ILHost& host, ILWindowId window);
    ~CILStateLock();
    CILStateLock(const CILStateLock&) = delete;
    CILStateLock& operator=(const CILStateLock&) = delete;

    // Null when the window has no such record (not created yet, or already destroyed).
    ILEditState* State() const { return m_pState; }
    ILChildWnds* Wnds() const { return m_pWnds; }

private:
    ILHost& m_host;
    ILBlockId m_stateBlock = 0;
    ILBlockId m_wndsBlock = 0;
    ILEditState* m_pState = nullptr;
    ILChildWnds* m_pWnds = nullptr;
    ILEditState* m_pPrevState = nullptr;
    ILChildWnds* m_pPrevWnds = nullptr;
};
