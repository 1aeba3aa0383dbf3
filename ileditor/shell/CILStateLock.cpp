#include "ileditor/shell/CILStateLock.h"

#include "ileditor/shell/CILModule.h"
#include "ileditor/host/ILWindowState.h"

#include <cstdint>

namespace {

// A block's bytes as a record of type T, or null when the block is missing, too small or not aligned
// for it (then it is left unlocked).
template <typename T> T* ILLockRecordBlock(ILHost& host, ILBlockId block)
{
    if (block == 0) {
        return nullptr;
    }
    const ILBlockView view = host.BlockLock(block);
    if (!view.data) {
        return nullptr;
    }
    if (view.size < sizeof(T) || reinterpret_cast<std::uintptr_t>(view.data) % alignof(T) != 0) {
        host.BlockUnlock(block);
        return nullptr;
    }
    return reinterpret_cast<T*>(view.data);
}

} // namespace

CILStateLock::CILStateLock(ILHost& host, ILWindowId window) : m_host(host)
{
    CILModule& module = CILModule::Get();
    m_pPrevState = module.m_pCurEditState;
    m_pPrevWnds = module.m_pCurChildWnds;
    m_stateBlock = GetILWindowData(host, window, kILSlotEditState);
    m_wndsBlock = GetILWindowData(host, window, kILSlotChildWnds);
    m_pState = ILLockRecordBlock<ILEditState>(host, m_stateBlock);
    m_pWnds = ILLockRecordBlock<ILChildWnds>(host, m_wndsBlock);
    module.m_pCurEditState = m_pState;
    module.m_pCurChildWnds = m_pWnds;
}

CILStateLock::~CILStateLock()
{
    if (m_pState) {
        m_host.BlockUnlock(m_stateBlock);
    }
    if (m_pWnds) {
        m_host.BlockUnlock(m_wndsBlock);
    }
    CILModule& module = CILModule::Get();
    module.m_pCurEditState = m_pPrevState;
    module.m_pCurChildWnds = m_pPrevWnds;
}
