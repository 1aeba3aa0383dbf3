// The view's answers to the environment's messages: monitoring and debugging, breakpoints, the save
// question, compiling and the SFC run-time edit.
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/CILDoc.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILShellLink.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/files/ILSideFiles.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <algorithm>
#include <cstring>
#include <vector>

// Routes each environment message to its handler and returns the handler's result as the answer.
// Handlers reach the edit state through a CILStateLock, which may yield none, and several close
// the lock's block before calling the line window, so the state is looked up again afterwards.
// OnMMStart and OnMMEnd are a pair that share the saved column widths. The run-time edit answers
// send the frame those two messages with the self-request mark. The environment's breakpoint list
// is the source; hBreakMem, breakLines and breakCount are the window's copy and must change
// together.
std::intptr_t CILView::sendMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    // Tested before the switch, so that no handler runs on a view already marked destroyed.
    if (m_bDestroyed) {
        return 0;
    }
    switch (msg) {
    case ilmsg::kInsOver: return OnWMInsOver();
    case ilmsg::kMonitorStart: return OnMMStart(wParam, lParam);
    case ilmsg::kMonitorEnd: return OnMMEnd(wParam, lParam);
    case ilmsg::kMonitorData: return OnMMRetData();
    case ilmsg::kVarDrag: return OnWMVarDrag();
    case ilmsg::kDeleteBreak: return OnWMDeleteBreak(lParam);
    case ilmsg::kDeleteAllBreak: return OnWMDeleteAllBreak();
    case ilmsg::kDebugStart: return OnWMDebugStart();
    case ilmsg::kDebugEnd: return OnWMDebugEnd();
    case ilmsg::kBreaked: return OnWMBreaked();
    // The answer is 1 whatever the line window returns.
    case ilmsg::kBpReset: ToLineWindow(ilmsg::kLineRepaint, 0, 0); return 1;
    case ilmsg::kDebugMenuChange: return OnWMDebugMenuChange();
    case ilmsg::kQuerySave: return OnWMQuerySave();
    // These three go on under their own message number. Only wParam travels with them: lParam is
    // replaced by 0 and the line window's result is dropped.
    case ilmsg::kMoveToErr:
    case ilmsg::kDrawErrElements:
    case ilmsg::kMoveToFind: ToLineWindow(msg, wParam, 0); return 1;
    case ilmsg::kUpdateMPS: return OnWMUpdateMPS();
    case ilmsg::kDeletePCIMem: return OnWMDeletePCIMem();
    case ilmsg::kUpdatePCIMem: return OnWMUpdatePCIMem();
    case ilmsg::kVarDeleted: return OnWMVarDeleted(wParam, lParam);
    case ilmsg::kSaveSRCWhenCompile: return OnWMSaveSRCWhenCompile(lParam);
    case ilmsg::kSavePCIWhenCompile: return OnWMSavePCIWhenCompile();
    case ilmsg::kReloadSrc: return OnWMReloadSrc();
    case ilmsg::kLparamCommand: return ILShellRunCommand(*this, static_cast<int>(wParam), lParam);
    case ilmsg::kCommand: return ILShellRunCommand(*this, static_cast<int>(wParam), lParam);
    case ilmsg::kQueryClose: return OnWMQclose(wParam);
    case ilmsg::kClose: return OnClose();
    case ilmsg::kSFCStartOnLineEdit: return OnWMSFCStartOnLineEdit();
    case ilmsg::kSFCOnLineEditDone: return OnWMSFCOnLineEditDone();
    case ilmsg::kSFCEndOnLineEdit: return OnWMSFCEndOnLineEdit();
    // An unknown message gets the same 0 that some handlers use for a refusal, so a sender cannot
    // tell the two apart.
    default: return 0;
    }
}

// Without a line window the result is 0, which OnMMStart reads as a refusal to start monitoring.
std::intptr_t CILView::ToLineWindow(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    return m_pLineWindow ? m_pLineWindow->sendMessage(msg, wParam, lParam) : 0;
}

int CILView::OnWMInsOver()
{
    CILStateLock lock(m_host, m_window);
    ILEditState* pState = lock.State();
    if (!pState) {
        return 1;
    }
    // Whatever nonzero value was there becomes 0, and 0 becomes 1. The status text below is
    // formatted after the flip, so it shows the new mode.
    pState->insertMode = pState->insertMode ? 0 : 1;
    ILShellInsertModifyToggled(*pState);
    m_host.SetLineNumText(FormatILLineStatus(*pState));
    return 1;
}

// Works in two locked stages. The first settles which resource and instance are monitored; then
// the line window is asked with that lock released; the second changes title, layout, header and
// menus. A 0 means the start was refused or failed.
int CILView::OnMMStart(std::intptr_t wParam, std::intptr_t lParam)
{
    // While this window is itself edited at run time, only a start marked as a self request gets
    // through. OnWMSFCOnLineEditDone and OnWMSFCEndOnLineEdit send that mark.
    if (InRunTimeEdit() && lParam != ilmsg::kSelfRequest) {
        return 0;
    }
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* pState = lock.State();
        if (!pState) {
            return 0;
        }
        // A start without an end in between keeps one block, not two.
        if (const ILBlockId old = GetILWindowData(m_host, m_window, kILSlotMonitorBlock)) {
            m_host.BlockFree(old);
            // The slot is zeroed along with the free, so a failed allocation below cannot leave
            // the id of a freed block behind.
            SetILWindowData(m_host, m_window, kILSlotMonitorBlock, 0);
        }
        const ILBlockId monitorBlock = m_host.BlockAlloc(kILMonitorBlockSize);
        if (!monitorBlock) {
            ShowMessage(kILStrNoMemory);
            return 0;
        }
        // Stored before the instance is chosen. If the choice is cancelled below, the block stays
        // in the slot, and the next start or OnMMEnd frees it.
        SetILWindowData(m_host, m_window, kILSlotMonitorBlock, monitorBlock);
        const ILBlockId programBlock = ProgramBlock();
        const bool library = ILBlockByte(m_host, programBlock, kILProgramKindOffset) != 0;
        // A nonzero kind byte marks a library, which takes its mode from the environment and has
        // no resource or instance to settle. The line window's start message and the title change
        // further down are skipped for it too.
        if (library) {
            pState->mode = m_host.gRnMode();
        } else {
            // A nonzero wParam is the resource number itself. With 0 the user is asked through
            // MonInstanceSelect, starting from the names now in the state.
            if (wParam != 0) {
                pState->resourceNo = static_cast<std::uint32_t>(wParam);
                // lParam 0 or the self-request mark carries no name; the instance stays as it was.
                if (lParam != 0 && lParam != ilmsg::kSelfRequest) {
                    const char* name = reinterpret_cast<const char*>(lParam);
                    // strnlen stops at the size of the instanceName field, so a name without a
                    // terminator is not read beyond that length.
                    ILSetText(pState->instanceName,
                              std::string_view(name, strnlen(name, sizeof(pState->instanceName))));
                }
                // Only the low byte selects the resource name: a resourceNo of 0x0102 is looked up
                // as 2.
                ILSetText(pState->resourceName, m_host.ResourceNumName(static_cast<int>(pState->resourceNo & 0xFF)));
            } else {
                std::string resourceName = ILGetText(pState->resourceName);
                std::string instanceName = ILGetText(pState->instanceName);
                if (!m_host.MonInstanceSelect(m_window, programBlock, resourceName, instanceName)) {
                    return 0;
                }
                ILSetText(pState->resourceName, resourceName);
                ILSetText(pState->instanceName, instanceName);
                // The number passes through a signed byte before it is widened. 5 stays 5, but a
                // low byte of 0xFF becomes -1 and is stored as 0xFFFFFFFF; the 0xFF mask used for
                // the name lookup above brings it back to 255.
                pState->resourceNo =
                    static_cast<std::uint32_t>(static_cast<std::int8_t>(m_host.ResourceNameNum(resourceName)));
            }
        }
        // The environment finds the breakpoints to move by this block's program, resource and
        // instance: it names the instance now monitored, or no breakpoint follows its line.
        FillMonitorInfo(*pState);
    }
    if (!ILBlockByte(m_host, ProgramBlock(), kILProgramKindOffset)) {
        // Asked before anything visible changes: when the line window answers 0, the title,
        // layout, header and menus are still those of editing.
        if (ToLineWindow(ilmsg::kMonitorStart, 0, 0) == 0) {
            return 0;
        }
    }
    CILStateLock lock(m_host, m_window);
    ILEditState* pState = lock.State();
    if (!pState) {
        return 0;
    }
    if (!ILBlockByte(m_host, ProgramBlock(), kILProgramKindOffset) && GetDocument()) {
        GetDocument()->SetTitle(ProgramPath() + "<" + ILGetText(pState->resourceName) + "-" +
                                ILGetText(pState->instanceName) + ">");
    }
    ShowEditingChildren(false);
    PlaceILLayout(true);
    // The flag keeps a second start without an end from inserting another column, and from
    // overwriting the saved widths with those of the monitoring layout.
    if (!m_bValueColumn && m_pHeader) {
        // The value column goes in before the line comment; what it displaces is kept so that the end
        // of monitoring puts the columns back exactly as they were.
        const int valueWidth = 10 * m_nCharWidth;
        std::copy(std::begin(pState->colWidth), std::end(pState->colWidth), m_colWidthBeforeValue.begin());
        m_colX7BeforeValue = pState->colX[7];
        // Raised around column changes the code makes itself. WidenValueColumn leaves it down,
        // because there the resize is meant to run OnHeaderTrack.
        m_bTrackingHeader = true;
        m_pHeaderModel->insertColumn(5);
        m_pHeaderModel->setHeaderData(5, Qt::Horizontal,
                                      QString::fromUtf8(ILStringUtf8(16758) ? ILStringUtf8(16758) : ""));
        m_pHeader->resizeSection(5, valueWidth);
        m_bTrackingHeader = false;
        pState->colWidth[5] = static_cast<std::uint32_t>(valueWidth);
        // Must come before the shift below, since the value column takes over the old position of
        // column 5. With a character width of 8 the column is 80 wide: if colX[5] was 300, colX[7]
        // becomes 300 and colX[5] moves to 380.
        pState->colX[7] = pState->colX[5];
        for (int i : {5, 6, 8}) {
            pState->colX[i] = static_cast<std::uint16_t>(pState->colX[i] + valueWidth);
        }
        m_bValueColumn = true;
    }
    PlaceILHeader(true);
    update();
    // Menu items are changed only when this frame is the active one. The popup item and the
    // toolbar below are set in either case.
    if (IsActiveFrame()) {
        ILShellEnableMenuItems({4034, 4198, 4029, 4030, 4031, 4032}, false, true);
        ILShellEnableMenuItems({3701, 3702, 3703, 3704, 3705, 3706, 3707}, false, false);
        // monitorMenuShown keeps a repeated start from showing the menu a second time.
        if (!pState->monitorMenuShown) {
            ILShellShowMonitorMenu(*pState, true);
        }
    }
    ILShellEnablePopupItems({5203}, true);
    m_host.MyShowToolbar(1, 0);
    return 1;
}

// Undoes OnMMStart and also copes with an end that had no start: freeing the block, removing the
// column and hiding the menu each depend on their own mark, not on a start being assumed.
int CILView::OnMMEnd(std::intptr_t wParam, std::intptr_t lParam)
{
    (void)wParam;
    if (InRunTimeEdit() && lParam != ilmsg::kSelfRequest) {
        return 0;
    }
    {
        CILStateLock lock(m_host, m_window);
        if (lock.State()) {
            // Only the state forgets the instance. The monitor info block is not refilled here,
            // and KeepRunTimeEditBreakPoints relies on it still naming the last instance
            // monitored.
            ILSetText(lock.State()->instanceName, "");
        }
    }
    ToLineWindow(ilmsg::kMonitorEnd, 0, lParam);
    if (const ILBlockId monitorBlock = GetILWindowData(m_host, m_window, kILSlotMonitorBlock)) {
        m_host.BlockFree(monitorBlock);
    }
    // Zeroed so that a second end finds no block and frees nothing twice.
    SetILWindowData(m_host, m_window, kILSlotMonitorBlock, 0);
    RestoreTitle();

    CILStateLock lock(m_host, m_window);
    ILEditState* pState = lock.State();
    if (!pState) {
        return 1;
    }
    PlaceILLayout(false);
    // Only a header that holds the value column gives it back: an end without a start (a window made
    // read-only for another window's run-time edit) must not take the line comment's column away.
    if (m_bValueColumn && m_pHeader) {
        // The width is read as it is now, not as it was at the start. A column that began at 80
        // and was widened to 120 has pushed its neighbours by 120, so they must move back by 120.
        const std::uint32_t valueWidth = pState->colWidth[5];
        for (int i : {8, 6, 5}) {
            pState->colX[i] = static_cast<std::uint16_t>(pState->colX[i] - valueWidth);
        }
        m_bTrackingHeader = true;
        // Removed before the section sizes are read, because the sections renumber: only
        // afterwards do indexes 5 and 6 stand for editing columns again.
        m_pHeaderModel->removeColumn(5);
        m_bTrackingHeader = false;
        // The header keeps the true widths of the editing columns (the user may have dragged them
        // while monitoring); what the value column displaced comes back.
        for (int i = 0; i < 7; ++i) {
            pState->colWidth[i] = static_cast<std::uint32_t>(m_pHeader->sectionSize(i));
        }
        pState->colWidth[7] = m_colWidthBeforeValue[7];
        pState->colWidth[8] = m_colWidthBeforeValue[8];
        pState->colX[7] = m_colX7BeforeValue;
        m_bValueColumn = false;
    }
    PlaceILHeader(false);
    ShowEditingChildren(true);
    update();
    // The editing menus come back only when the window's mode is 0. Item 4198 additionally needs a
    // nonzero low byte in the undo id.
    if (pState->mode == 0 && IsActiveFrame()) {
        ILShellSetClipMenuStates(m_host, m_window, *pState);
        ILShellEnableMenuItems({4034, 3701, 3702, 3703, 3704, 3705, 3706, 3707}, true, false);
        ILShellEnableMenuItems({4198}, (m_host.GetUndoID(m_window) & 0xFF) != 0, false);
        if (pState->monitorMenuShown) {
            ILShellShowMonitorMenu(*pState, false);
        }
    }
    ILShellEnablePopupItems({5201, 5203}, false);
    const QWidget* pFocus = QApplication::focusWidget();
    // isAncestorOf does not count a widget as its own ancestor, so focus on the line window itself
    // needs its separate test.
    if (pFocus &&
        (pFocus == this || (m_pLineWindow && m_pLineWindow->isAncestorOf(pFocus)) || pFocus == m_pLineWindow)) {
        m_host.MyShowToolbar(1, 1);
    }
    // Applies when a different window is being edited at run time and this program's source
    // belongs to the project. It must stay after the block above, because it disables again the
    // items enabled there.
    if (lParam == ilmsg::kSelfRequest && m_host.gRhwndOnLineEdit() != 0 && !InRunTimeEdit() &&
        m_host.IsSrcFileInPrj(ProgramPath()) && IsActiveFrame()) {
        ILShellEnableMenuItems({3701, 3702, 3703, 3704, 3705, 3706, 3707, 4198, 4029, 4030, 4031, 4032, 4034}, false,
                               true);
    }
    return 1;
}

// Widens but never narrows: with the column at 80, a request for 60 or for 80 changes nothing.
void CILView::WidenValueColumn(int width)
{
    // The header's section 5 is the value column while it is shown; its resize runs OnHeaderTrack,
    // which sets the column's width and moves the columns after it, as a drag of its border does.
    if (!m_bValueColumn || !m_pHeader || width <= m_pHeader->sectionSize(5)) {
        return;
    }
    m_pHeader->resizeSection(5, width);
}

std::intptr_t CILView::OnMMRetData()
{
    return ToLineWindow(ilmsg::kMonitorData, 0, 0);
}

// Puts the dragged variable's name in place of the operand in the statement being typed, then
// gives the statement edit the focus.
int CILView::OnWMVarDrag()
{
    if (!m_pStatement) {
        return 1;
    }
    std::string text = Utf8ToCp949(m_pStatement->currentText().toStdString());
    // The limit is applied to the typed text before the dragged name is added, so the name's
    // length is not part of it.
    text.resize(ILFitCp949(text, 99));
    const std::string name = m_host.gRVarDragName();
    if (text.empty()) {
        text = name;
    } else {
        // Keeps the text up to the first space and replaces the rest: "LOAD A" with B dragged
        // becomes "LOAD B". Without a space, find returns npos and substr keeps the whole text, so
        // "LOAD" becomes "LOAD B" as well.
        text = text.substr(0, text.find(' ')) + " " + name;
    }
    m_pStatement->setEditText(QString::fromStdString(Cp949ToUtf8(text)));
    m_pStatement->setFocus();
    return 1;
}

bool CILView::BreakEntryIsOurs(const ILBreakRecord& entry, const ILEditState& state) const
{
    return BreakEntryIsOf(entry, MakeMonitorInfo(state));
}

// An entry matches when it is active, agrees in resource and instance, and has the same kind as
// the owner. Kind 2 is then compared by path, ignoring case, and kind 5 by exact action name.
// Entries of another kind do not match.
bool CILView::BreakEntryIsOf(const ILBreakRecord& entry, const ILMonitorInfo& ours)
{
    if (entry.active == 0 || entry.resource != ours.resource || ILGetText(entry.instance) != ILGetText(ours.instance)) {
        return false;
    }
    if (entry.kind == 2u && ours.kind == 2u) {
        return CompareCp949NoCase(ILGetText(entry.path), ILGetText(ours.path)) == 0;
    }
    if (entry.kind == 5u && ours.kind == 5u) {
        return ILGetText(entry.action) == ILGetText(ours.action);
    }
    return false;
}

// Like BreakEntryIsOf, but active must be exactly 1, and a library is recognised by its library
// name instead of by resource and instance.
bool CILView::StopIsOurs(const ILBreakRecord& stop, const ILEditState& state) const
{
    if (stop.active != 1) {
        return false;
    }
    const ILMonitorInfo ours = MakeMonitorInfo(state);
    const ILBlockId programBlock = ProgramBlock();
    const bool library = ILBlockByte(m_host, programBlock, kILProgramKindOffset) != 0;
    const bool sameSource =
        library ? ILGetText(stop.libName) ==
                      ILBlockText(m_host, programBlock, kILProgramLibNameOffset, kILProgramLibNameWidth)
                : (stop.resource == ours.resource && ILGetText(stop.instance) == ILGetText(ours.instance));
    if (stop.kind == 2u && ours.kind == 2u) {
        return CompareCp949NoCase(ILGetText(stop.path), ILGetText(ours.path)) == 0 && sameSource;
    }
    if (stop.kind == 5u && ours.kind == 5u) {
        return ILGetText(stop.action) == ILGetText(ours.action) && sameSource;
    }
    return false;
}

// Gives the position from the environment's stop record, or -1 when the block cannot be locked, is
// smaller than one record, or describes a stop in another program.
int CILView::FindILStopLine(const ILEditState& state) const
{
    const ILBlockId stopBlock = m_host.gRhBreaked();
    const ILBlockView view = m_host.BlockLock(stopBlock);
    int line = -1;
    if (view.data && view.size >= sizeof(ILBreakRecord)) {
        const ILBreakRecord stop = ILLoadRecord<ILBreakRecord>(view.data);
        if (StopIsOurs(stop, state)) {
            line = stop.position;
        }
    }
    // Unlocking depends on the lock having given data, not on the size test, so a block that is
    // too small is released as well.
    if (view.data) {
        m_host.BlockUnlock(stopBlock);
    }
    return line;
}

// Updates the window's copy after a breakpoint was deleted; the environment's own list is not
// touched here. lParam points to the ILBreakRecord, and a null one leads to nothing but the
// repaint.
int CILView::OnWMDeleteBreak(std::intptr_t lParam)
{
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* pState = lock.State();
        const auto* pEntry = reinterpret_cast<const ILBreakRecord*>(lParam);
        if (pState && pEntry) {
            const ILBreakRecord entry = ILLoadRecord<ILBreakRecord>(pEntry);
            const ILBlockView local = m_host.BlockLock(pState->hBreakMem);
            if (BreakEntryIsOurs(entry, *pState) && local.data &&
                local.size >= kILBreakEntries * sizeof(ILBreakRecord)) {
                const std::int32_t line = entry.position;
                for (int i = 0; i < kILBreakEntries; ++i) {
                    std::uint8_t* p = local.data + i * sizeof(ILBreakRecord);
                    ILBreakRecord mine = ILLoadRecord<ILBreakRecord>(p);
                    if (mine.active && mine.position == line) {
                        mine.active = 0;
                        ILStoreRecord(p, mine);
                        // Each cleared entry was counted when it was set, so each lowers the count.
                        if (pState->breakCount > 0) {
                            --pState->breakCount;
                        }
                    }
                }
                // breakLines repeats the positions held in the block, so the line must be cleared
                // here too; -1 marks a free place.
                for (std::int32_t& breakLine : pState->breakLines) {
                    if (breakLine == line) {
                        breakLine = -1;
                    }
                }
            }
            if (local.data) {
                m_host.BlockUnlock(pState->hBreakMem);
            }
        }
    }
    ToLineWindow(ilmsg::kLineRepaint, 0, 0);
    return 1;
}

int CILView::OnWMDeleteAllBreak()
{
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* pState = lock.State();
        if (pState) {
            const ILBlockView local = m_host.BlockLock(pState->hBreakMem);
            if (local.data) {
                // Steps by whole records and zeroes the first byte of each. A remainder shorter
                // than a record is left alone.
                for (std::size_t i = 0; i + sizeof(ILBreakRecord) <= local.size; i += sizeof(ILBreakRecord)) {
                    local.data[i] = 0;
                }
                m_host.BlockUnlock(pState->hBreakMem);
            }
            std::fill(std::begin(pState->breakLines), std::end(pState->breakLines), -1);
            pState->breakCount = 0;
        }
    }
    ToLineWindow(ilmsg::kLineRepaint, 0, 0);
    return 1;
}

// Rebuilds the window's breakpoint copy from the environment's list, so repeated starts do not add
// up. It returns 0 when there is no state or no memory for the copy.
int CILView::OnWMDebugStart()
{
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* pState = lock.State();
        if (!pState) {
            return 0;
        }
        pState->breakCount = 0;
        pState->mode = ProgramMode();
        // A block left from an earlier start is used again. OnWMDebugEnd frees it and sets the
        // handle to 0, which makes the next start allocate anew.
        if (!pState->hBreakMem) {
            pState->hBreakMem = m_host.BlockAlloc(kILBreakEntries * sizeof(ILBreakRecord));
            if (!pState->hBreakMem) {
                ShowMessage(kILStrNoMemory);
                return 0;
            }
        }
        const ILBlockView local = m_host.BlockLock(pState->hBreakMem);
        const ILBlockId envBlock = m_host.gRhBreakMem();
        const ILBlockView env = m_host.BlockLock(envBlock);
        if (local.data && local.size >= kILBreakEntries * sizeof(ILBreakRecord)) {
            std::memset(local.data, 0, kILBreakEntries * sizeof(ILBreakRecord));
            std::fill(std::begin(pState->breakLines), std::end(pState->breakLines), -1);
            // If the environment's list cannot be locked this is 0, and the window's copy stays
            // empty.
            const std::size_t envEntries = env.data ? env.size / sizeof(ILBreakRecord) : 0;
            int n = 0;
            for (std::size_t i = 0; i < std::min<std::size_t>(envEntries, kILBreakEntries); ++i) {
                const ILBreakRecord entry = ILLoadRecord<ILBreakRecord>(env.data + i * sizeof(ILBreakRecord));
                if (BreakEntryIsOurs(entry, *pState)) {
                    // Matching entries are packed to the front: if entries 0 and 3 of the
                    // environment are ours, they land in 0 and 1. n never gets ahead of i, so the
                    // writes stay within the kILBreakEntries records checked above.
                    ILStoreRecord(local.data + n * sizeof(ILBreakRecord), entry);
                    pState->breakLines[n] = entry.position;
                    ++n;
                    ++pState->breakCount;
                }
            }
        }
        if (env.data) {
            m_host.BlockUnlock(envBlock);
        }
        if (local.data) {
            m_host.BlockUnlock(pState->hBreakMem);
        }
        // Looks for a stop that is already recorded for this program, so that the window shows it
        // without waiting for a kBreaked message.
        if (pState->mode >= 2) {
            const int line = FindILStopLine(*pState);
            if (line >= 0) {
                m_host.SetBreakedWindow(m_window);
                pState->breakedLine = line;
            }
        }
        ILShellEnableMenuItems({4029, 4030, 4031, 4032}, false, true);
        ILShellEnableMenuItems({3701, 3702, 3703, 3704, 3705, 3706, 3707}, false, false);
        ILShellFindEndLine(m_host, m_window, *pState);
    }
    ToLineWindow(ilmsg::kLineRepaint, 0, 0);
    return 1;
}

int CILView::OnWMDebugEnd()
{
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* pState = lock.State();
        if (!pState) {
            return 1;
        }
        pState->mode = m_host.gRnMode();
        std::fill(std::begin(pState->breakLines), std::end(pState->breakLines), -1);
        std::fill(std::begin(pState->stepLines), std::end(pState->stepLines), -1);
        std::fill(std::begin(pState->stepAddrs), std::end(pState->stepAddrs), -1);
        pState->breakedLine = -1;
        // The handle is zeroed right after the free, since OnWMDebugStart takes a nonzero handle
        // for a usable block.
        m_host.BlockFree(pState->hBreakMem);
        pState->hBreakMem = 0;
        FillMonitorInfo(*pState);
        if (ILBlockByte(m_host, ProgramBlock(), kILProgramKindOffset)) {
            m_host.SendHostMessage(ILHost::kILCommWindow, ilmsg::kMonitorEnd, static_cast<std::intptr_t>(m_window), 0);
        }
        // The environment may still be in another mode when debugging ends. With gRnMode 0 the
        // editing menus return; with 1 or more they stay disabled.
        if (pState->mode < 1) {
            ILShellSetClipMenuStates(m_host, m_window, *pState);
            ILShellEnableMenuItems({3701, 3702, 3703, 3704, 3705, 3706, 3707}, true, false);
        } else {
            ILShellEnableMenuItems({4029, 4030, 4031, 4032}, false, true);
            ILShellEnableMenuItems({3701, 3702, 3703, 3704, 3705, 3706, 3707}, false, false);
        }
    }
    ToLineWindow(ilmsg::kLineRepaint, 0, 0);
    return 1;
}

// Returns 0 when the stop is in this window's program and was taken, and 1 when it was not, the
// reverse of what many handlers here do.
int CILView::OnWMBreaked()
{
    int line = -1;
    {
        CILStateLock lock(m_host, m_window);
        if (!lock.State()) {
            return 1;
        }
        // Only the line number leaves the locked block, so the line window is called and the
        // window activated after the lock is released.
        line = FindILStopLine(*lock.State());
    }
    if (line < 0) {
        return 1;
    }
    // For an SFC action the owner window is recorded as the stopped one, while the window
    // activated below is the action's own.
    m_host.SetBreakedWindow(IsSfcAction() ? OwnerWindow() : m_window);
    ToLineWindow(ilmsg::kBreaked, 0, 0);
    m_host.ActivateILWindow(m_window);
    ILShellEnableMenuItems({5202}, true, true);
    return 0;
}

int CILView::OnWMDebugMenuChange()
{
    // The items change only in mode 2 or above and outside this window's run-time edit; they are
    // enabled while gRPLCDebugRun is 0.
    if (GetMode() >= 2 && !InRunTimeEdit()) {
        ILShellEnableMenuItems({4142, 4144, 4147}, m_host.gRPLCDebugRun() == 0, false);
    }
    return 1;
}

// 1 means the caller may go on: nothing needed saving, the save succeeded, or the user chose No. 0
// means stop: the save failed or the question was not answered with Yes or No.
int CILView::OnWMQuerySave()
{
    if (m_host.NeedSave(m_window) == 0) {
        return 1;
    }
    // The environment's question names the program; an action window has no program path to name.
    std::string question = m_host.MainFrameString(2005);
    if (question.empty()) {
        // Used when the main frame has no text under 2005. It is converted to CP949 because this
        // source holds it as UTF-8.
        question = Utf8ToCp949("'%s' 프로그램이 바뀌었습니다. 저장하시겠습니까?");
    }
    const std::string name = IsSfcAction() ? ActionName() : ProgramPath();
    // The path goes in as text, never as a format, so a "%" in it cannot reach the formatter.
    if (const std::size_t at = question.find("%s"); at != std::string::npos) {
        question.replace(at, 2, name);
    }
    const int answer = m_host.ILMessageBox(0, question, ILLoadString(16604), kILMbYesNoCancel | kILMbIconQuestion);
    if (answer == kILIdYes) {
        // The main frame does the saving, with this window's id in lParam. Its zero result is
        // taken as a failed save and keeps the window open to further work.
        return m_host.SendHostMessage(ILHost::kILMainFrame, ilmsg::kCommand, ilmsg::kCmdSaveProgram,
                                      static_cast<std::intptr_t>(m_window)) != 0
                   ? 1
                   : 0;
    }
    return answer == kILIdNo ? 1 : 0;
}

int CILView::OnWMUpdateMPS()
{
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* pState = lock.State();
        if (!pState) {
            return 1;
        }
        if (IsSfcAction()) {
            const ILWindowId owner = OwnerWindow();
            // Both messages to the owner carry a pointer into this string, so it must outlive the
            // second send.
            const std::string name = ActionName();
            const std::intptr_t count =
                m_host.SendHostMessage(owner, ilmsg::kSFCMPSCount, 0, reinterpret_cast<std::intptr_t>(name.c_str()));
            // A count outside 1 to 65535 becomes 0 and is not cut to 16 bits: 70000 would
            // otherwise turn into 4464.
            const std::uint16_t mpsCount = (count > 0 && count <= 65535) ? static_cast<std::uint16_t>(count) : 0;
            m_host.BlockFree(pState->hMPS);
            pState->hMPS = mpsCount ? m_host.BlockAlloc(static_cast<std::size_t>(mpsCount) * sizeof(MPSRecord)) : 0;
            // Follows the allocation's outcome, so a failed one leaves a count of 0 and not a
            // count without records.
            pState->mpsCount = pState->hMPS ? mpsCount : 0;
            if (pState->hMPS) {
                // The owner gets the block's id and fills the records itself, which is why the
                // block is allocated to the reported size beforehand.
                m_host.SendHostMessage(owner, ilmsg::kSFCMPSFill, static_cast<std::intptr_t>(pState->hMPS),
                                       reinterpret_cast<std::intptr_t>(name.c_str()));
            }
        } else {
            const std::string name = m_host.GetMPSFileName(ProgramPath());
            if (!name.empty()) {
                ILShellReadMpsFile(m_host, m_window, *pState, name);
            }
        }
    }
    update();
    if (m_pLineWindow) {
        m_pLineWindow->update();
    }
    return 1;
}

int CILView::OnWMDeletePCIMem()
{
    if (IsSfcAction()) {
        return 1;
    }
    ILShellFreePciRecords(m_host, m_window);
    CILStateLock lock(m_host, m_window);
    if (lock.State()) {
        // The count must go to 0 with the freed records, or a reader would still expect them.
        lock.State()->pciCount = 0;
    }
    return 1;
}

namespace {

// The compiled-range file's name: the program's (or action's) name with its last three characters
// replaced by "pci"; "" for a name too short to have them or that already is the pci file.
std::string ILShellPciName(const std::string& name)
{
    return ILSideFiles::SideFileName(name, "pci").value_or(std::string());
}

} // namespace

int CILView::OnWMUpdatePCIMem()
{
    const std::string name = IsSfcAction() ? ActionName() : ProgramPath();
    const std::string pciName = ILShellPciName(name);
    // With no usable pci name the records already loaded stay as they are.
    if (!pciName.empty()) {
        ILShellReloadPciFile(m_host, m_window, pciName, name);
    }
    return 1;
}

int CILView::OnWMSavePCIWhenCompile()
{
    const std::string pciName = ILShellPciName(IsSfcAction() ? ActionName() : ProgramPath());
    if (!pciName.empty()) {
        ILShellWritePciFile(m_host, m_window, pciName);
    }
    return 1;
}

int CILView::OnWMVarDeleted(std::intptr_t wParam, std::intptr_t lParam)
{
    if (IsSfcAction()) {
        // An action window hands the message to its owner with both parameters unchanged, and its
        // own line window is not told.
        m_host.SendHostMessage(OwnerWindow(), ilmsg::kVarDeleted, wParam, lParam);
    } else {
        ToLineWindow(ilmsg::kVarDeleted, wParam, lParam);
    }
    return 1;
}

// Writes the program's parts in a fixed order: file header, declaration part, then the IL section.
// lParam goes to each of these writing steps. An SFC action answers 1 and writes nothing.
int CILView::OnWMSaveSRCWhenCompile(std::intptr_t lParam)
{
    if (IsSfcAction()) {
        return 1;
    }
    m_host.EnvironmentCall(ILHost::Call::ProgramFileHeaderWrite, m_window, lParam);
    m_host.EnvironmentCall(ILHost::Call::DecPartSave, m_window, lParam);
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* pState = lock.State();
        // A program still marked new gets an empty section instead of its lines. The mark is
        // dropped here, so the next compile saves the lines.
        if (pState && pState->newProgram == 1) {
            ILShellWriteEmptySection(m_host, m_window, lParam);
            pState->newProgram = 0;
        } else {
            ILShellSaveLinesForCompile(m_host, m_window, lParam);
            if (lParam == 0) {
                m_host.NotSaveIt(m_window);
            }
        }
    }
    // The source time is changed last, after the sections have been written.
    m_host.EnvironmentCall(ILHost::Call::ChangeSRCTime, m_window, 0);
    return 1;
}

int CILView::OnWMReloadSrc()
{
    if (IsSfcAction()) {
        return 1;
    }
    if (GetMode() != 0) {
        // Sent before the program is reloaded, so that the request to leave monitoring does not
        // come after its lines have been replaced.
        m_frame.sendMessage(ilmsg::kMonitorEnd, 0, 0);
    }
    {
        CILStateLock lock(m_host, m_window);
        if (lock.State()) {
            ILShellReloadProgram(m_host, m_window, *lock.State(), ProgramPath());
        }
    }
    if (m_pLineWindow) {
        // The line window reloads after the program's records have been replaced and the lock
        // released; the other order would show the old lines.
        m_pLineWindow->Reload();
    }
    return 1;
}

// Returns 1 only in the window that is being edited at run time. Another window returns 0, and it
// turns read-only if gRnMode is 0.
int CILView::OnWMSFCStartOnLineEdit()
{
    {
        CILStateLock lock(m_host, m_window);
        if (lock.State()) {
            ILShellFindEndLine(m_host, m_window, *lock.State());
        }
    }
    if (InRunTimeEdit()) {
        if (m_host.gRnMode() != 0) {
            // The self-request mark is required here, because OnMMEnd turns away other ends while
            // this window is in run-time edit.
            m_frame.sendMessage(ilmsg::kMonitorEnd, 0, ilmsg::kSelfRequest);
        }
        m_host.EnvironmentCall(ILHost::Call::SaveUndoFiles, m_window, 0);
        return 1;
    }
    if (m_host.gRnMode() != 0) {
        return 0;
    }
    // Read-only while another program is edited at run time.
    ShowEditingChildren(false);
    PlaceILLayout(true);
    update();
    return 0;
}

int CILView::OnWMSFCOnLineEditDone()
{
    if (InRunTimeEdit()) {
        m_host.EnvironmentCall(ILHost::Call::DeleteUndoFiles, m_window, 0);
        // Monitoring resumes only in mode 1. wParam 0 makes OnMMStart settle the instance through
        // MonInstanceSelect for a program that is not a library.
        if (m_host.gRnMode() == 1) {
            m_frame.sendMessage(ilmsg::kMonitorStart, 0, ilmsg::kSelfRequest);
        }
        return 1;
    }
    if (m_host.gRnMode() != 0) {
        return 0;
    }
    // Gives back the editing layout that OnWMSFCStartOnLineEdit took away. OnMMEnd can run here
    // without a start before it, since it removes the value column only if there is one.
    m_frame.sendMessage(ilmsg::kMonitorEnd, 0, ilmsg::kSelfRequest);
    return 0;
}

int CILView::OnWMSFCEndOnLineEdit()
{
    if (InRunTimeEdit()) {
        // The files are restored first, then the lines are reloaded from them and painted at once
        // by repaint, and only then is monitoring asked for again.
        m_host.EnvironmentCall(ILHost::Call::RestoreUndoFiles, m_window, 0);
        if (m_pLineWindow) {
            m_pLineWindow->Reload();
            m_pLineWindow->repaint();
        }
        if (m_host.gRnMode() == 1) {
            m_frame.sendMessage(ilmsg::kMonitorStart, 0, ilmsg::kSelfRequest);
        }
        return 1;
    }
    // A window that was not the edited one has nothing to restore, so giving up the edit ends for
    // it like completing it.
    return OnWMSFCOnLineEditDone();
}

// Returns copies and releases the list before returning, so a caller may delete or register
// breakpoints while going through the result. If the list cannot be locked the result is empty.
std::vector<ILBreakRecord> CILView::OurBreakPoints(const ILMonitorInfo& owner) const
{
    std::vector<ILBreakRecord> ours;
    const ILBlockId envBlock = m_host.gRhBreakMem();
    if (const ILBlockView env = m_host.BlockLock(envBlock); env.data) {
        for (std::size_t at = 0; at + sizeof(ILBreakRecord) <= env.size; at += sizeof(ILBreakRecord)) {
            const ILBreakRecord entry = ILLoadRecord<ILBreakRecord>(env.data + at);
            if (BreakEntryIsOf(entry, owner)) {
                ours.push_back(entry);
            }
        }
        m_host.BlockUnlock(envBlock);
    }
    return ours;
}

void CILView::KeepRunTimeEditBreakPoints()
{
    // Cleared before the state is asked for, so without a state no breakpoints of an earlier edit
    // remain to be put back.
    m_runTimeEditBreaks.clear();
    CILStateLock lock(m_host, m_window);
    if (const ILEditState* pState = lock.State()) {
        // Whose they are as the environment tells them when it moves them: the monitor info block,
        // which names the instance last monitored even after a monitoring's end forgot it.
        m_runTimeEditOwner = MakeMonitorInfo(*pState);
        if (const ILBlockView info = m_host.BlockLock(pState->hMonitorInfo); info.data) {
            // A block too small for the record leaves the owner built from the state above.
            if (info.size >= sizeof(ILMonitorInfo)) {
                m_runTimeEditOwner = ILLoadRecord<ILMonitorInfo>(info.data);
            }
            m_host.BlockUnlock(pState->hMonitorInfo);
        }
        m_runTimeEditBreaks = OurBreakPoints(m_runTimeEditOwner);
    }
}

// Needs an earlier KeepRunTimeEditBreakPoints, which supplies both the owner and the kept list.
// Without it the owner's current breakpoints would be deleted and none would return.
void CILView::PutBackRunTimeEditBreakPoints()
{
    CILStateLock lock(m_host, m_window);
    ILEditState* pState = lock.State();
    if (!pState) {
        return;
    }
    // The breakpoints the edit moved, set or dropped go; those of the program as it is again come back.
    for (ILBreakRecord& entry : OurBreakPoints(m_runTimeEditOwner)) {
        m_host.DeleteBreakPoint(m_window, entry);
    }
    // Registering has to follow the deletion: the kept entries have the same owner and would
    // otherwise be deleted with the rest.
    for (ILBreakRecord& entry : m_runTimeEditBreaks) {
        m_host.RegisterBreakPoint(m_window, entry);
    }
    m_runTimeEditBreaks.clear();
    // The window's own copy follows the environment's list again.
    const ILBlockView local = m_host.BlockLock(pState->hBreakMem);
    // No data means the window has no breakpoint copy to refresh; the environment's list has
    // already been put right.
    if (!local.data) {
        return;
    }
    std::fill(std::begin(pState->breakLines), std::end(pState->breakLines), -1);
    pState->breakCount = 0;
    if (local.size >= kILBreakEntries * sizeof(ILBreakRecord)) {
        std::memset(local.data, 0, kILBreakEntries * sizeof(ILBreakRecord));
        // Read again from the environment instead of taken from the kept list, so the copy holds
        // what is really registered now.
        const std::vector<ILBreakRecord> ours = OurBreakPoints(m_runTimeEditOwner);
        // Entries beyond kILBreakEntries are left out of the copy, because the block and the size
        // test above cover only that many.
        for (std::size_t n = 0; n < ours.size() && n < static_cast<std::size_t>(kILBreakEntries); ++n) {
            ILStoreRecord(local.data + n * sizeof(ILBreakRecord), ours[n]);
            pState->breakLines[n] = ours[n].position;
            ++pState->breakCount;
        }
    }
    m_host.BlockUnlock(pState->hBreakMem);
}
