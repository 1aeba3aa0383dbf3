/*
 * Builds the inside of an IL window and handles its keys, layout, activation and closing. OnCreate
 * allocates the edit state and child-window blocks, makes the entry boxes, line window and header,
 * and loads the program; OnDestroy frees the blocks and clears their slots. In between, handlers
 * reach the edit state through a CILStateLock and must expect a null record. A window for an SFC
 * action takes its program block from the owner window, so the path, mode and online-edit checks
 * go through IsSfcAction first.
 */
#include "ileditor/shell/CILView.h"

#include "ileditor/shell/CILFonts.h"
#include "ileditor/shell/ILKeyboardReturn.h"

#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/CILDoc.h"
#include "ileditor/entry/ILEntryControls.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILMenus.h"
#include "ileditor/shell/CILModule.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/shell/ILShellLink.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/shell/ILMenuItems.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <cstring>
#include <optional>

namespace {

// The UTF-8 text of one of the plug-in's strings, "" when the table lacks it.
QString ILShellUiText(int id)
{
    const char* text = ILStringUtf8(id);
    return text ? QString::fromUtf8(text) : QString();
}

// Shows the wait cursor while a view is being made.
class CILWaitCursorScope {
public:
    // Qt stacks override cursors, so one restore must follow each set; the destructor sees to that
    // on every return from OnCreate.
    CILWaitCursorScope() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CILWaitCursorScope() { QApplication::restoreOverrideCursor(); }
    CILWaitCursorScope(const CILWaitCursorScope&) = delete;
    CILWaitCursorScope& operator=(const CILWaitCursorScope&) = delete;
};

} // namespace

CILView::CILView(ILHost& host, CILChildFrame& frame, QWidget* parent)
    : QWidget(parent), m_host(host), m_frame(frame), m_window(frame.GetWindowId())
{
    // Strong focus lets the view take the keyboard by click or Tab, so that keyPressEvent can pass
    // keys on to the children.
    setFocusPolicy(Qt::StrongFocus);
    // IL font 1 of the plug-in (the children take it from the view); the system's fixed font when
    // the environment made none.
    const CILFonts& fonts = CILFonts::Module();
    setFont(fonts.IsCreated() ? fonts.GetFont1() : QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

CILView::~CILView() = default;

CILDoc* CILView::GetDocument() const
{
    return m_frame.GetDocument();
}

int CILView::GetMode() const
{
    // Locking inside a handler that already holds the lock is fine: the inner lock puts the outer
    // one's records back when it ends. A window without an edit state counts as mode 0.
    CILStateLock lock(m_host, m_window);
    return lock.State() ? lock.State()->mode : 0;
}

bool CILView::IsSfcAction() const
{
    return GetILWindowData(m_host, m_window, kILSlotActionKind) != 0;
}

ILMonitoredInstance CILView::MonitoredInstance() const
{
    CILStateLock lock(m_host, m_window);
    ILMonitoredInstance instance;
    // The fields are read while the lock is held, as the record is valid only that long; without a
    // record the instance keeps its default values.
    if (lock.State()) {
        instance.resourceNo = lock.State()->resourceNo;
        instance.instanceName = ILGetText(lock.State()->instanceName);
    }
    return instance;
}

void CILView::SetILSize()
{
    const QFontMetrics metrics(font());
    // Kept at 1 or more, because column positions and the header's scroll shift are multiples of
    // this width.
    m_nCharWidth = std::max(1, metrics.averageCharWidth());
    // The same rows as the line window's, which the edit state's line height describes.
    m_nLineHeight = ILRowMetricsOf(metrics).height;
}

void CILView::SetCharSize()
{
    // 9 points in pixels, rounded like CILFonts::CellHeight: at 96 dpi (864 + 36) / 72 gives 12.
    m_nCharSize = (9 * logicalDpiY() + 36) / 72;
}

// The window of the SFC program that the action belongs to, read from the action block; 0 for an
// ordinary program.
ILWindowId CILView::OwnerWindow() const
{
    if (!IsSfcAction()) {
        return 0;
    }
    return ILBlockU32(m_host, GetILWindowData(m_host, m_window, kILSlotActionInfo), kILActionOwnerOffset);
}

// An action has no program block of its own to use here, so the owner's is taken; the path and
// kind read from it are then the SFC program's.
ILBlockId CILView::ProgramBlock() const
{
    if (IsSfcAction()) {
        return m_host.MyGetWindowLong(OwnerWindow(), kILSlotProgramInfo);
    }
    return GetILWindowData(m_host, m_window, kILSlotProgramInfo);
}

std::string CILView::ProgramPath() const
{
    return ILBlockText(m_host, ProgramBlock(), kILProgramPathOffset, kILProgramPathWidth);
}

std::string CILView::ActionName() const
{
    if (!IsSfcAction()) {
        return {};
    }
    return ILBlockText(m_host, GetILWindowData(m_host, m_window, kILSlotActionInfo), kILActionNameOffset,
                       kILActionNameWidth);
}

bool CILView::InRunTimeEdit() const
{
    const ILWindowId edited = m_host.gRhwndOnLineEdit();
    // No online edit is open. This must be ruled out first, since OwnerWindow can also be 0 and
    // would then compare equal.
    if (edited == 0) {
        return false;
    }
    // An action counts as being edited when its owner is the edited window.
    return IsSfcAction() ? edited == OwnerWindow() : edited == m_window;
}

bool CILView::IsActiveFrame() const
{
    return m_host.ActiveILWindow() == m_window;
}

int CILView::ProgramMode() const
{
    const ILBlockId block = ProgramBlock();
    const bool library = ILBlockByte(m_host, block, kILProgramKindOffset) != 0;
    // A program that is neither a library (kind byte not 0) nor a file of the project gets mode 0,
    // whatever mode the environment is in.
    return (library || m_host.IsSrcFileInPrj(ProgramPath())) ? m_host.gRnMode() : 0;
}

void CILView::ShowMessage(int stringId)
{
    m_host.ILMessageBox(stringId, ILLoadString(stringId), ILLoadString(kILStrCaption), kILMbOk | kILMbIconStop);
}

ILMonitorInfo CILView::MakeMonitorInfo(const ILEditState& state) const
{
    // Zeroed first, so the action text stays empty for an ordinary program.
    ILMonitorInfo info{};
    info.active = 0;
    // The record holds one byte: resource number 0x0102 would be stored as 0x02.
    info.resource = static_cast<std::uint8_t>(state.resourceNo & 0xFF);
    ILSetText(info.path, ProgramPath());
    ILSetText(info.instance, ILGetText(state.instanceName));
    const bool action = IsSfcAction();
    info.kind = action ? 5u : 2u;
    if (action) {
        ILSetText(info.action, ActionName());
    }
    return info;
}

void CILView::FillMonitorInfo(ILEditState& state)
{
    const ILMonitorInfo info = MakeMonitorInfo(state);
    const ILBlockView view = m_host.BlockLock(state.hMonitorInfo);
    // The record is written only when the block can hold all of it, but a block that gave data is
    // unlocked either way.
    if (view.data && view.size >= sizeof(ILMonitorInfo)) {
        ILStoreRecord(view.data, info);
    }
    if (view.data) {
        m_host.BlockUnlock(state.hMonitorInfo);
    }
}

void CILView::RestoreTitle()
{
    CILDoc* pDoc = GetDocument();
    if (!pDoc) {
        return;
    }
    if (!IsSfcAction()) {
        pDoc->SetTitle(ProgramPath());
        return;
    }
    const ILBlockId actionInfo = GetILWindowData(m_host, m_window, kILSlotActionInfo);
    const bool transition = ILBlockByte(m_host, actionInfo, kILActionTransitionOffset) != 0;
    // The string before the action name depends on the byte in the action block, 16623 when it is
    // set and 16622 when not; the bracket added at the end closes the title.
    pDoc->SetTitle(ProgramPath() + ILLoadString(transition ? 16623 : 16622) + ActionName() + "]");
}

// Returns 0 when the window is ready and -1 when it cannot be opened. The order matters: font
// sizes before the edit state, blocks in their slots before the lock, widgets before the load, and
// the layout and first display last.
int CILView::OnCreate()
{
    CILWaitCursorScope waitCursor;
    // An empty program slot marks a new window. The answer is taken once, before the environment's
    // calls, and used again at the end to decide on the undo history.
    const bool newWindow = GetILWindowData(m_host, m_window, kILSlotProgramInfo) == 0;
    if (newWindow) {
        if (m_host.gRbIsAction()) {
            m_host.EnvironmentCall(ILHost::Call::ZoomInfActivate, m_window, 0);
        } else {
            // Clears the slot that IsSfcAction reads, so that the window is handled as an ordinary
            // program.
            SetILWindowData(m_host, m_window, kILSlotActionKind, 0);
        }
        m_host.EnvironmentCall(ILHost::Call::OnProgWndCreate, m_window, 0);
    }
    SetILSize();
    SetCharSize();

    const ILBlockId stateBlock = m_host.BlockAlloc(sizeof(ILEditState));
    const ILBlockId wndsBlock = m_host.BlockAlloc(sizeof(ILChildWnds));
    if (!stateBlock || !wndsBlock) {
        // Either id may be 0 here; both are given back so that a half-made pair does not remain.
        m_host.BlockFree(stateBlock);
        m_host.BlockFree(wndsBlock);
        ShowMessage(kILStrNoMemory);
        return -1;
    }
    // The slots must be filled before the lock below, which finds both records through them.
    // OnDestroy also takes the blocks from here.
    SetILWindowData(m_host, m_window, kILSlotEditState, stateBlock);
    SetILWindowData(m_host, m_window, kILSlotChildWnds, wndsBlock);

    // Held until OnCreate returns, so the calls below find these records as the module's current
    // ones.
    CILStateLock lock(m_host, m_window);
    ILEditState* pState = lock.State();
    ILChildWnds* pWnds = lock.Wnds();
    if (!pState || !pWnds) {
        return -1;
    }
    ILInitEditState(*pState, m_nCharWidth, m_nLineHeight);
    std::memset(pWnds, 0, sizeof(ILChildWnds));
    ILShellCreateLineArray(m_host, m_window, *pState);

    m_leftMargin = 10;
    m_topMargin = 5;
    m_rightEdge = width() - 10;

    // The boxes are placed in character cells from the left margin. With 8-pixel cells the
    // statement box runs from 106 to 450 and the comment box from 530 to 738; paintEvent draws
    // their labels at cells 0 and 57, in the gaps before them.
    const int cw = m_nCharWidth;
    m_pStatement = new QComboBox(this);
    m_pStatement->setObjectName(QStringLiteral("ILStatementCombo"));
    m_pStatement->setEditable(true);
    m_pStatement->setInsertPolicy(QComboBox::NoInsert);
    m_pStatement->setGeometry(m_leftMargin + 12 * cw, m_topMargin, 43 * cw, m_pStatement->sizeHint().height());
    m_pStatement->lineEdit()->setMaxLength(730);
    m_pComment = new QComboBox(this);
    m_pComment->setObjectName(QStringLiteral("ILCommentCombo"));
    m_pComment->setEditable(true);
    m_pComment->setInsertPolicy(QComboBox::NoInsert);
    m_pComment->setGeometry(m_leftMargin + 65 * cw, m_topMargin, 26 * cw, m_pComment->sizeHint().height());
    m_pComment->lineEdit()->setMaxLength(24);
    // The boxes' lists hold what was entered, to be picked again; they complete nothing while a
    // text is typed, so that Enter enters what was typed, also where it begins an earlier entry.
    m_pStatement->setCompleter(nullptr);
    m_pComment->setCompleter(nullptr);
    // Enter in either box enters what they hold (the environment's command 8002) and gives the line
    // window the focus back. The boxes pass the keys they have the focus for straight to their edits,
    // past any filter on the edits, so the edits' own Enter signal is where the command starts.
    for (QComboBox* pBox : {m_pStatement, m_pComment}) {
        connect(pBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
            // What was typed may open dialogs (the block list, a declaration).
            std::optional<CILDialogChain> chain;
            // The line window is made further down, after this connection, so the pointer is read
            // when Enter is pressed, and again after the command has run.
            if (m_pLineWindow) {
                chain.emplace(*m_pLineWindow);
            }
            sendMessage(ilmsg::kCommand, ilcmd::kEnterBoxes, 0);
            if (m_pLineWindow) {
                // The chain is still alive here; it ends with the handler, after the keyboard has
                // gone back.
                ReturnILKeyboard(*m_pLineWindow);
            }
        });
    }

    m_pLineWindow = new CILLineWindow(m_host, m_window, this);
    m_pLineWindow->setObjectName(QStringLiteral("ILLineWindow"));

    m_pHeaderModel = new QStandardItemModel(0, 7, this);
    // The seven captions are strings 16751 to 16757, in column order.
    for (int i = 0; i < 7; ++i) {
        m_pHeaderModel->setHeaderData(i, Qt::Horizontal, ILShellUiText(16751 + i));
    }
    m_pHeader = new QHeaderView(Qt::Horizontal, this);
    m_pHeader->setObjectName(QStringLiteral("ILHeader"));
    m_pHeader->setModel(m_pHeaderModel);
    // Without this the style's own minimum could widen a narrow column, and the header would no
    // longer match colWidth.
    m_pHeader->setMinimumSectionSize(1);
    m_pHeader->setStretchLastSection(false);
    m_pHeader->setSectionResizeMode(QHeaderView::Interactive);
    m_bTrackingHeader = true;
    for (int i = 0; i < 7; ++i) {
        m_pHeader->resizeSection(i, static_cast<int>(pState->colWidth[i]));
    }
    m_bTrackingHeader = false;
    // Connected after the first sizing and silent while m_bTrackingHeader is set, so widths that
    // come from the edit state do not move the column borders a second time.
    connect(m_pHeader, &QHeaderView::sectionResized, this, [this](int item, int oldWidth, int newWidth) {
        if (!m_bTrackingHeader) {
            OnHeaderTrack(item, oldWidth, newWidth);
        }
    });
    m_pHeader->setGeometry(0, m_topMargin + m_nLineHeight * 3 / 2, width(), m_nLineHeight * 3 / 2);
    m_pHeader->show();

    // Other handlers find the widgets through this block, so it is filled before the program is
    // loaded.
    pWnds->wnd[ILChildWnds::kStatementCombo] = m_pStatement;
    pWnds->wnd[ILChildWnds::kStatementEdit] = m_pStatement->lineEdit();
    pWnds->wnd[ILChildWnds::kCommentCombo] = m_pComment;
    pWnds->wnd[ILChildWnds::kCommentEdit] = m_pComment->lineEdit();
    pWnds->wnd[ILChildWnds::kLineWindow] = m_pLineWindow;
    pWnds->wnd[ILChildWnds::kHeader] = m_pHeader;
    pWnds->wnd[ILChildWnds::kFrame] = &m_frame;
    pState->insertMode = 1;

    if (IsSfcAction()) {
        const ILBlockId actionInfo = GetILWindowData(m_host, m_window, kILSlotActionInfo);
        const ILWindowId owner = ILBlockU32(m_host, actionInfo, kILActionOwnerOffset);
        // Set before the load, which is given the edit state.
        pState->mode = ProgramMode();
        // A file that cannot be loaded closes the window: an empty program saved over it would lose it.
        if (!ILShellOpenActionProgram(m_host, m_window, *pState,
                                      ILBlockText(m_host, actionInfo, kILActionFileOffset, kILActionFileWidth))) {
            return -1;
        }
        // Kept in a variable because both messages below pass a pointer to its characters.
        const std::string name = ActionName();
        const std::intptr_t count =
            m_host.SendHostMessage(owner, ilmsg::kSFCMPSCount, 0, reinterpret_cast<std::intptr_t>(name.c_str()));
        // The owner's count sizes a block and a 16-bit field: anything outside them means none.
        const std::uint16_t mpsCount = (count > 0 && count <= 65535) ? static_cast<std::uint16_t>(count) : 0;
        pState->mpsCount = mpsCount;
        pState->hMPS = mpsCount ? m_host.BlockAlloc(static_cast<std::size_t>(mpsCount) * sizeof(MPSRecord)) : 0;
        if (pState->hMPS) {
            m_host.SendHostMessage(owner, ilmsg::kSFCMPSFill, static_cast<std::intptr_t>(pState->hMPS),
                                   reinterpret_cast<std::intptr_t>(name.c_str()));
        } else {
            // Without a block the count goes back to 0, so that no reader walks records that are
            // not there.
            pState->mpsCount = 0;
        }
    } else {
        m_host.EnvironmentCall(ILHost::Call::InitialBuild, m_window, 0);
        pState->mode = ProgramMode();
        // As with an action, a program that cannot be loaded ends the opening.
        if (!ILShellOpenProgram(m_host, m_window, *pState, ProgramPath())) {
            return -1;
        }
    }
    // An empty program still counts as one line, so there is a line for the caret to stand on.
    pState->lineCount = std::max<std::uint32_t>(1, m_host.MemCount(ILHost::kILLineArray, m_window));

    if (pState->mode >= 2) {
        const int line = FindILStopLine(*pState);
        // A negative result means that no stop line was found; otherwise this window becomes the
        // stopped one, and OnDestroy takes that back.
        if (line >= 0) {
            m_host.SetBreakedWindow(m_window);
            pState->breakedLine = line;
            ILShellEnableMenuItems({4142}, true, false);
        }
    }

    pState->hMonSel = m_host.BlockAlloc(4);
    // A failed allocation does not stop the opening; the handle just stays 0.
    if (pState->hMonSel) {
        ILBlockPutU32(m_host, pState->hMonSel, 0, 0xFFFFFFFFu);
    }

    if (pState->hMonitorInfo == 0) {
        pState->hMonitorInfo = m_host.BlockAlloc(sizeof(ILMonitorInfo));
        if (!pState->hMonitorInfo) {
            ShowMessage(kILStrNoMemory);
            return 0;
        }
        FillMonitorInfo(*pState);
    }
    if (newWindow) {
        m_host.EnvironmentCall(ILHost::Call::CreateHistory, m_window, 0);
    }
    ILShellFindEndLine(m_host, m_window, *pState);
    RestoreTitle();
    PlaceILLayout(false);
    // Comes last, when the lines are loaded and the line window has its size.
    m_pLineWindow->Reload();
    return 0;
}

// Ends monitoring and gives back what OnCreate allocated. Runs its work once; a second call
// returns at the flag.
void CILView::OnDestroy()
{
    if (m_bDestroyed) {
        return;
    }
    m_bDestroyed = true;
    const ILBlockId stateBlock = GetILWindowData(m_host, m_window, kILSlotEditState);
    const ILBlockId wndsBlock = GetILWindowData(m_host, m_window, kILSlotChildWnds);
    {
        // The inner block ends the lock before the two records are freed below; otherwise its
        // destructor would unlock blocks that no longer exist.
        CILStateLock lock(m_host, m_window);
        if (ILEditState* pState = lock.State()) {
            // Lets go of the stop only if it is this window's; another window's stop stays in
            // force.
            if (m_host.gRhwndBreaked() == m_window) {
                m_host.SetBreakedWindow(0);
                ILShellEnableMenuItems({4142}, false, false);
            }
            // These blocks are known only through the edit state, so they must go before it does.
            // Some may be 0, for instance when no action records were read.
            for (ILBlockId* pBlock : {&pState->hMonSel, &pState->hMPS, &pState->hMonitorInfo, &pState->hBreakMem}) {
                m_host.BlockFree(*pBlock);
                *pBlock = 0;
            }
            if (pState->mode >= 1) {
                m_host.SendHostMessage(ILHost::kILCommWindow, ilmsg::kMonitorEnd, static_cast<std::intptr_t>(m_window),
                                       0);
            }
        }
    }
    // A monitor block left by a cancelled instance choice goes with the window.
    if (const ILBlockId monitorBlock = GetILWindowData(m_host, m_window, kILSlotMonitorBlock)) {
        m_host.BlockFree(monitorBlock);
        SetILWindowData(m_host, m_window, kILSlotMonitorBlock, 0);
    }
    m_host.BlockFree(stateBlock);
    m_host.BlockFree(wndsBlock);
    // With the slots empty a later CILStateLock gets null records, and handlers that still arrive
    // do nothing with the state.
    SetILWindowData(m_host, m_window, kILSlotEditState, 0);
    SetILWindowData(m_host, m_window, kILSlotChildWnds, 0);
}

// Places the line window and then the header. While monitoring, the header sits at the top and the
// lines follow it; otherwise the entry boxes' row comes first. With 16-pixel lines the line window
// starts at 24 when monitoring and at 53 when editing.
void CILView::PlaceILLayout(bool monitoring)
{
    if (!m_pLineWindow) {
        return;
    }
    m_bMonitoringLayout = monitoring;
    const QRect client = rect();
    m_leftMargin = client.left() + 10;
    m_topMargin = client.top() + 5;
    m_rightEdge = client.right() - 10;
    const int y = monitoring ? client.top() + m_nLineHeight * 3 / 2 : m_topMargin + 3 * m_nLineHeight;
    // QRect::bottom() is the last row inside, hence the + 1; a window lower than y gives height 0
    // instead of a negative one.
    m_pLineWindow->setGeometry(client.left(), y, client.width(), std::max(0, client.bottom() + 1 - y));
    PlaceILHeader(monitoring);
}

void CILView::PlaceILHeader(bool monitoring)
{
    if (!m_pHeader) {
        return;
    }
    int hScrollPos = 0;
    {
        CILStateLock lock(m_host, m_window);
        if (lock.State()) {
            hScrollPos = static_cast<int>(lock.State()->hScrollPos);
        }
    }
    const QRect client = rect();
    const int shift = m_nCharWidth * hScrollPos;
    const int y = monitoring ? client.top() : client.top() + m_nLineHeight * 3 / 2 + 5;
    // The header is moved left by the scrolled cells and widened by the same amount, so its right
    // end still meets the window's edge. Scrolled by 3 cells of 8 pixels it starts at -24 and is
    // 24 wider.
    m_pHeader->setGeometry(client.left() - shift, y, client.width() + shift, m_nLineHeight * 3 / 2);
    m_pHeader->show();
}

void CILView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the layout last chosen. A resize that comes before the line window exists is ignored
    // by PlaceILLayout.
    PlaceILLayout(m_bMonitoringLayout);
}

// Carries a dragged header width into the edit state: the column's width is replaced, and the
// borders to its right move by the difference.
void CILView::OnHeaderTrack(int item, int oldWidth, int newWidth)
{
    if (item < 0 || item > 8) {
        return;
    }
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* pState = lock.State();
        if (!pState) {
            return;
        }
        pState->colWidth[item] = static_cast<std::uint32_t>(oldWidth);
        // The old width was stored just above, so the difference is measured from what the header
        // showed, not from an earlier value in the record.
        const int d = newWidth - static_cast<int>(pState->colWidth[item]);
        pState->colWidth[item] = static_cast<std::uint32_t>(newWidth);
        // The borders in their order across the window; each item moves the border that ends it and
        // every border after it.
        static constexpr int kEditOrder[] = {1, 2, 3, 4, 5, 6, 8};
        static constexpr int kEditEnd[] = {1, 2, 3, 4, 5, 6, 8};
        static constexpr int kMonitorOrder[] = {0, 1, 2, 3, 4, 7, 5, 6, 8};
        static constexpr int kMonitorEnd[] = {1, 2, 3, 4, 7, 5, 6, 8};
        const bool valueColumn = m_bValueColumn;
        const int lastMoving = valueColumn ? 7 : 6;
        // The end tables have 8 entries with the value column and 7 without, so this test also
        // keeps the index inside them; a higher item changes its width alone.
        if (item <= lastMoving) {
            const int* order = valueColumn ? kMonitorOrder : kEditOrder;
            const int n = valueColumn ? 9 : 7;
            const int end = valueColumn ? kMonitorEnd[item] : kEditEnd[item];
            int k = 0;
            // Finds where the moving borders begin. Without the value column, widening item 2 from
            // 80 to 100 starts at border 3 and adds 20 to borders 3, 4, 5, 6 and 8. With it, item
            // 4 ends at border 7, so 7, 5, 6 and 8 move.
            while (k < n && order[k] != end) {
                ++k;
            }
            for (; k < n; ++k) {
                pState->colX[order[k]] = static_cast<std::uint16_t>(pState->colX[order[k]] + d);
            }
        }
    }
    if (m_pLineWindow) {
        m_pLineWindow->update();
    }
}

void CILView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    // drawText takes the baseline, so the font's ascent is added to the top of the text.
    const int y = m_topMargin + m_nCharWidth / 2 + QFontMetrics(font()).ascent();
    painter.drawText(m_leftMargin, y, ILShellUiText(16601));
    painter.drawText(m_leftMargin + 57 * m_nCharWidth, y, ILShellUiText(16602));
}

// Shares out the keys that reach the view itself. Editing keys go to the statement box together
// with the focus; movement keys, Enter, Tab and Escape go to the line window, whose focus is left
// as it is.
void CILView::OnKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Insert:
        if (m_pStatement) {
            m_pStatement->lineEdit()->setFocus();
            // sendEvent delivers at once and does not take the event over, so it can live on the
            // stack. It carries no modifiers, so Shift or Ctrl held with the key is not passed on.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(m_pStatement->lineEdit(), &press);
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_pLineWindow) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(m_pLineWindow, &press);
        }
        break;
    case Qt::Key_Delete: {
        const ILWindowId edited = m_host.gRhwndOnLineEdit();
        // While another window is in online edit, Delete does nothing here; with no online edit,
        // or this window's own, it runs the delete command.
        if (edited != 0 && edited != m_window) {
            break;
        }
        sendMessage(ilmsg::kCommand, ilmsg::kCmdDelete, 0);
        break;
    }
    default: break;
    }
}

void CILView::OnChar(int character)
{
    // Lets through single-byte characters from 32 to 127; others, and characters typed before the
    // box exists, are dropped.
    if (character < 32 || character > 127 || !m_pStatement) {
        return;
    }
    TypeIntoILStatementBox(*m_pStatement->lineEdit(), QString(QChar(character)));
}

void CILView::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Printable characters go to the statement box and stop there. Delete is left out because its
    // key event can carry character 127, which would pass the range test. Enter and Ctrl
    // combinations give characters below 32 and go on to OnKeyDown.
    if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() <= 127 && event->key() != Qt::Key_Delete) {
        OnChar(text[0].unicode());
        return;
    }
    OnKeyDown(event->key());
    QWidget::keyPressEvent(event);
}

void CILView::mousePressEvent(QMouseEvent* event)
{
    if (m_pLineWindow) {
        m_pLineWindow->setFocus();
    }
    QWidget::mousePressEvent(event);
}

void CILView::OnActivateView(bool activate)
{
    // The module's active pointers are set here on activation; deactivation through this method
    // leaves them as they are.
    CILModule& module = CILModule::Get();
    CILStateLock lock(m_host, m_window);
    ILEditState* pState = lock.State();
    if (activate) {
        // The environment is told before the module's pointers, the status line and the menus are
        // changed for this window.
        m_host.EnvironmentCall(ILHost::Call::OnProgWndActivate, m_window, 0);
        module.m_pActiveFrame = &m_frame;
        module.m_pActiveStatement = m_pStatement;
        module.m_pActiveComment = m_pComment;
        module.m_pActiveLineWindow = m_pLineWindow;
        if (pState) {
            ShowILLineStatus(m_host, m_window, true);
            ILShellActivationMenus(m_host, m_window, *pState, true);
            // Cleared after the menus are set, so that call still sees the first activation in the
            // state.
            pState->firstActivation = 0;
        }
    } else {
        ShowILLineStatus(m_host, m_window, false);
        if (pState) {
            ILShellActivationMenus(m_host, m_window, *pState, false);
        }
    }
}

void CILView::ShowEditingChildren(bool show)
{
    // Either box may be missing before OnCreate has made it.
    for (QComboBox* pCombo : {m_pStatement, m_pComment}) {
        if (pCombo) {
            pCombo->setEnabled(show);
            pCombo->setVisible(show);
        }
    }
    // While the boxes were away the caret may have moved without them (a debugging stop takes it to
    // the stop line): back, they show the caret line.
    if (show && m_pLineWindow) {
        ShowILLineInInput(m_pLineWindow);
    }
}

// Answers whether the window may close: 1 lets it, 0 keeps it open. An action is written without a
// question and may close in every case; an ordinary program is held back by an online edit or by
// the answer to the save question.
int CILView::OnWMQclose(std::intptr_t wParam)
{
    CILStateLock lock(m_host, m_window);
    ILEditState* pState = lock.State();
    if (IsSfcAction()) {
        // A new action with the flag still set gets an empty section instead of its lines, and the
        // flag is cleared so that the next close saves the lines.
        if (pState && pState->newProgram == 1) {
            ILShellWriteEmptySection(m_host, m_window, 0);
            pState->newProgram = 0;
        } else {
            ILShellSaveLines(m_host, m_window, 0);
            m_host.NotSaveIt(m_window);
        }
        return 1;
    }
    if (InRunTimeEdit()) {
        ShowMessage(16835);
        return 0;
    }
    // At the end of the session the save question is skipped; otherwise it is asked only when the
    // host reports unsaved changes, and an answer of 0 keeps the window.
    if (wParam != ilmsg::kMyQueryEndSession && m_host.NeedSave(m_window)) {
        if (sendMessage(ilmsg::kQuerySave, 0, 0) == 0) {
            return 0;
        }
    }
    return 1;
}

int CILView::OnClose()
{
    if (IsSfcAction()) {
        // The result is not needed, since an action may close in every case; the call is made for
        // the saving it does.
        OnWMQclose(0);
    } else if (InRunTimeEdit()) {
        ShowMessage(16835);
        return 0;
    }
    m_frame.CloseWithoutAsking();
    return 1;
}

void CILView::contextMenuEvent(QContextMenuEvent* event)
{
    // The line window has its own popup menu.
    QWidget* under = childAt(event->pos());
    // childAt gives the innermost widget, which can be a child of the line window, hence the
    // ancestor test.
    if (m_pLineWindow && under && (under == m_pLineWindow || m_pLineWindow->isAncestorOf(under))) {
        return;
    }
    ShowILContextMenu(event->globalPos());
}

// Opens a submenu of the main menu at the mouse position, with an entry for adding the program put
// in for the time of the popup. Without a main menu, or when another IL window is active, nothing
// is shown.
void CILView::ShowILContextMenu(const QPoint& globalPos)
{
    ILMenuItems* pMenu = CILMenus::Module().GetMainMenu();
    if (!pMenu || !IsActiveFrame()) {
        return;
    }
    // The project submenu follows the IL windows' edit submenu's offset (0 in every window).
    constexpr int kProjectSubmenu = CILMenus::kEditSubmenu - 1;
    constexpr int kAddProgramText = 17258;
    int mode = 0;
    {
        // The lock ends before the menu opens, so it is not held while the user chooses.
        CILStateLock lock(m_host, m_window);
        mode = lock.State() ? lock.State()->mode : 0;
    }
    // A menu that lists the item already keeps it; a second copy would only repeat it.
    const bool addProgram = mode == 0 && ILBlockByte(m_host, ProgramBlock(), kILProgramKindOffset) == 0 &&
                            !pMenu->HasItem(ilcmd::kAddProgram);
    if (addProgram) {
        pMenu->InsertItem(kProjectSubmenu, 0, ilcmd::kAddProgram, CILMenus::Text(kAddProgramText), true);
    }
    pMenu->PopupSubmenu(kProjectSubmenu, globalPos.x(), globalPos.y());
    // Uses the same condition as the insertion, so an entry that was in the menu before stays
    // there.
    if (addProgram) {
        pMenu->DeleteItem(kProjectSubmenu, ilcmd::kAddProgram);
    }
}
