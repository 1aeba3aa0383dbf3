// The line window's input: the scroll bars and the wheel, the tooltip under the mouse, the keys, the
// mouse, and the keys of the entry boxes above the window that move its caret.
#include "ileditor/linewindow/CILLineWindow.h"

#include "ileditor/linewindow/CILLineWindowInternal.h"
#include "ileditor/shell/CILFonts.h"
#include "ileditor/shell/CILMenus.h"
#include "ileditor/shell/CILPopupMenu.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/linewindow/ILBlockEdit.h"
#include "ileditor/entry/ILEntryControls.h"
#include "ileditor/entry/ILEntryMessages.h"
#include "ileditor/linewindow/ILLineWindowFeatures.h"
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILShellLink.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>

// ---- Scrolling.

void CILLineWindow::scrollContentsBy(int, int)
{
    if (m_bSyncingBars) {
        return;
    }
    // A move of a scroll bar by the user: the bar's value is the new position.
    CILStateLock lock(m_host, m_window);
    ILEditState* state = lock.State();
    if (!state) {
        return;
    }
    Impl::ScrollRows(*this, *state, verticalScrollBar()->value() - static_cast<int>(state->topLine));
    Impl::ScrollColumns(*this, *state, horizontalScrollBar()->value() - static_cast<int>(state->hScrollPos));
}

int CILLineWindow::ScrollByLines(int lines)
{
    CILStateLock lock(m_host, m_window);
    ILEditState* state = lock.State();
    return state ? Impl::ScrollRows(*this, *state, lines) : 0;
}

int CILLineWindow::ScrollByColumns(int columns)
{
    CILStateLock lock(m_host, m_window);
    ILEditState* state = lock.State();
    return state ? Impl::ScrollColumns(*this, *state, columns) : 0;
}

void CILLineWindow::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0) {
        ScrollByLines(delta > 0 ? -1 : 1);
    }
    event->accept();
}

bool CILLineWindow::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        std::string text;
        {
            CILStateLock lock(m_host, m_window);
            const ILEditState* state = lock.State();
            if (state && state->mode == 0 && state->caretLine + 1 < state->lineCount && help->pos().y() >= 0) {
                const std::uint32_t record = state->topLine + static_cast<std::uint32_t>(help->pos().y() / m_rowHeight);
                text = ILLineToolTipText(m_host, m_window, *state, record);
            }
        }
        if (text.empty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), QString::fromStdString(Cp949ToUtf8(text)), viewport());
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- Keys.

int CILLineWindow::VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_PageUp: return kILKeyPgUp;
    case Qt::Key_PageDown: return kILKeyPgDn;
    case Qt::Key_End: return kILKeyEnd;
    case Qt::Key_Home: return kILKeyHome;
    case Qt::Key_Up: return kILKeyUp;
    case Qt::Key_Down: return kILKeyDown;
    default: return 0;
    }
}

void CILLineWindow::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // With the keyboard back on the rows, what the statement box holds (a statement refused or left
    // to a cancelled dialog) is no longer being typed: the next key typed on the rows begins a new
    // statement in its place, as it does over the caret line the box shows.
    if (auto* edit = dynamic_cast<QLineEdit*>(Impl::ChildWindow(*this, ILChildWnds::kStatementEdit))) {
        edit->setModified(false);
    }
}

void CILLineWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The view hands on the keys it gets without their modifiers: for a key handed on, the keyboard's
    // own state tells whether Shift or Ctrl is held.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() | (event->spontaneous() ? Qt::NoModifier : QGuiApplication::queryKeyboardModifiers());
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    event->accept();
    // A modifier pressed alone is the start of a chord (Ctrl+C, Shift+Down), not a key of its own: taken
    // as a plain key it would drop the block that the chord is about to copy or extend.
    if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_AltGr ||
        key == Qt::Key_Meta) {
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Backspace || key == Qt::Key_Insert) {
        if (QWidget* edit = Impl::ChildWindow(*this, ILChildWnds::kStatementEdit)) {
            edit->setFocus();
            QKeyEvent press(QEvent::KeyPress, key, event->modifiers(), event->text());
            QApplication::sendEvent(edit, &press);
        }
        return;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && ctrl) {
        // While monitoring, Ctrl+Up and Ctrl+Down step the element a whole-array line shows.
        if (StepILLineWindowMonitorArrayIndex(*this, key == Qt::Key_Up ? kILKeyUp : kILKeyDown)) {
            RequestILLineWindowMonitorValues(*this);
        }
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7F && !ctrl) {
        // A character typed on the rows starts the statement entry, where the window takes one: while
        // it shows the PLC the statement box is hidden, and keys kept there would begin the next
        // statement typed after it.
        auto* edit = dynamic_cast<QLineEdit*>(Impl::ChildWindow(*this, ILChildWnds::kStatementEdit));
        if (edit && edit->isEnabled()) {
            TypeIntoILStatementBox(*edit, text);
        }
        return;
    }
    if (key == Qt::Key_Delete) {
        if (CILView* view = View()) {
            view->sendMessage(ilmsg::kCommand, ilcmd::kDelete, 0);
        }
    }
    int scroll = 0;
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* state = lock.State();
        if (!state || state->lineCount <= 1) {
            return;
        }
        // Only Shift with a paging or arrow key while editing extends the block; any other key moves
        // the caret (or acts) without it, so the block goes (also while monitoring, where a block
        // left from editing would outlive the session and take the next Delete).
        if (state->blockSelected && (!shift || state->mode != 0)) {
            Impl::DropSelection(*this, *state);
        }
        const std::uint32_t c = state->caretLine;
        const std::uint32_t n = state->lineCount;
        const int vk = VirtualKeyOf(key);
        switch (key) {
        case Qt::Key_Escape:
            if (state->blockSelected) {
                ClearILSelection(*state);
                viewport()->update();
            }
            break;
        case Qt::Key_Tab:
            if (QWidget* combo = Impl::ChildWindow(*this, ILChildWnds::kStatementEdit)) {
                combo->setFocus();
            }
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter: break; // below, after the lock
        case Qt::Key_Home:
        case Qt::Key_PageUp:
        case Qt::Key_End:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const bool towardsStart = key == Qt::Key_Home || key == Qt::Key_PageUp || key == Qt::Key_Up;
            if ((key == Qt::Key_Up || key == Qt::Key_Down) && ctrl) {
                return; // stepping a monitored array's index belongs to monitoring
            }
            if ((towardsStart && c == 0) || (!towardsStart && c >= n - 1)) {
                return;
            }
            const ILRecordShapes shapes = ReadILRecordShapes(m_host, m_window);
            if (shift && state->mode == 0) {
                if (ExtendILSelectionByKey(*state, shapes, vk) == 0) {
                    return;
                }
                Impl::SelectionChanged(*this, *state);
            }
            scroll = MoveILCaret(*state, shapes, vk);
            break;
        }
        default: break;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        int y = 0;
        {
            CILStateLock lock(m_host, m_window);
            const ILEditState* state = lock.State();
            if (state && state->mode != 0) {
                y = (static_cast<int>(state->caretLine) - static_cast<int>(state->topLine)) * m_rowHeight + 1;
            }
        }
        OnDoubleClick(y);
    }
    Impl::KeyEnd(*this, scroll);
}

// ---- Mouse.

void CILLineWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        auto* popup = dynamic_cast<CILPopupMenu*>(CILMenus::Module().GetPopupMenu());
        if (popup && popup->GetMenu() && m_host.ActiveILWindow() == m_window) {
            popup->GetMenu()->popup(event->globalPosition().toPoint());
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    OnLeftButtonDown(static_cast<int>(event->position().y()));
}

int CILLineWindow::OnLeftButtonDown(int y)
{
    ILDragState& drag = Impl::Drag();
    drag = ILDragState{};
    drag.dragging = true;
    m_frameRow = -1;
    int scroll = 0;
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* state = lock.State();
        if (!state || state->lineCount <= 1) {
            drag.dragging = false;
            setFocus();
            return 0;
        }
        if (state->blockSelected || state->selFirst != -1) {
            Impl::DropSelection(*this, *state);
            drag.direction = 0;
        }
        const long long record = static_cast<long long>(std::max(0, y) / m_rowHeight) + state->topLine;
        if (record > static_cast<long long>(state->lineCount)) {
            drag.dragging = false;
            return 0;
        }
        PlaceILCaret(m_host, m_window, *state, static_cast<std::uint32_t>(record));
        const long long below = static_cast<long long>(state->caretLine) - state->topLine + state->caretRows -
                                static_cast<long long>(state->visibleRows);
        if (below > 0) {
            scroll = static_cast<int>(below);
            drag.dragging = false;
        } else if (state->caretLine < state->topLine) {
            scroll = static_cast<int>(state->caretLine) - static_cast<int>(state->topLine);
        }
        Impl::ScrollRows(*this, *state, scroll);
    }
    viewport()->update();
    setFocus();
    ShowLineInInput();
    ShowLineStatus();
    return 1;
}

void CILLineWindow::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    OnMouseMove(static_cast<int>(event->position().y()), event->buttons().testFlag(Qt::LeftButton));
}

void CILLineWindow::OnMouseMove(int y, bool leftHeld)
{
    // C's division: a point just above the window is row 0 as well.
    int row = y / m_rowHeight;
    if (row != m_toolRow) {
        QToolTip::hideText();
        m_toolRow = row;
    }
    ILDragState& drag = Impl::Drag();
    if (!drag.dragging || !leftHeld) {
        return;
    }
    CILStateLock lock(m_host, m_window);
    ILEditState* state = lock.State();
    if (!state || state->mode >= 1 || state->caretLine + 1 >= state->lineCount) {
        return;
    }
    if (y < 0) {
        if (Impl::ScrollRows(*this, *state, -1) != 0 && m_frameRow >= 0) {
            ++m_frameRow;
        }
        row = 0;
    } else if (y >= m_clientHeight && m_clientHeight > 0) {
        if (Impl::ScrollRows(*this, *state, 1) != 0 && m_frameRow >= 0) {
            --m_frameRow;
        }
        row = std::max(0, static_cast<int>(state->visibleRows) - 1);
    }
    if (row != m_frameRow && m_frameRow >= 0) {
        viewport()->update(0, m_frameRow * m_rowHeight, viewport()->width(), m_rowHeight);
    }
    m_frameRow = TrackILDrag(drag, *state, row);
    if (m_frameRow >= 0) {
        viewport()->update(0, m_frameRow * m_rowHeight, viewport()->width(), m_rowHeight);
    }
}

void CILLineWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    OnLeftButtonUp();
}

int CILLineWindow::OnLeftButtonUp()
{
    ILDragState& drag = Impl::Drag();
    if (drag.dragging) {
        drag.dragging = false;
        m_frameRow = -1;
        bool selected = false;
        {
            CILStateLock lock(m_host, m_window);
            ILEditState* state = lock.State();
            if (state && state->blockSelected) {
                if (SelectILBlockByDrag(*state, ReadILRecordShapes(m_host, m_window), drag.direction, drag.distance) ==
                    0) {
                    viewport()->update();
                    return 0;
                }
                Impl::SelectionChanged(*this, *state);
                selected = true;
            }
        }
        viewport()->update();
        if (selected) {
            ScrollCaretIntoView();
            ShowLineInInput();
            ShowLineStatus();
        }
    }
    Impl::FocusView(*this);
    return 1;
}

void CILLineWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    OnDoubleClick(static_cast<int>(event->position().y()));
}

void CILLineWindow::SetDoubleClickHandler(DoubleClickHandler handler)
{
    DoubleClickHandlerSlot() = std::move(handler);
}

CILLineWindow::DoubleClickHandler& CILLineWindow::DoubleClickHandlerSlot()
{
    static DoubleClickHandler handler;
    return handler;
}

void CILLineWindow::OnDoubleClick(int y)
{
    const ILWindowId edited = m_host.gRhwndOnLineEdit();
    if (edited != 0 && edited != m_window) {
        return;
    }
    int mode = 0;
    std::uint32_t record = 0;
    {
        CILStateLock lock(m_host, m_window);
        const ILEditState* state = lock.State();
        if (!state || state->lineCount <= 1) {
            return;
        }
        mode = state->mode;
        record = state->topLine + static_cast<std::uint32_t>(std::max(0, y) / m_rowHeight);
    }
    if (mode != 0) {
        ForceILLineWindowOperand(*this, record);
        return;
    }
    if (DoubleClickHandlerSlot()) {
        DoubleClickHandlerSlot()(*this, mode, record);
    }
}

// ---- The entry boxes' edits.

namespace {

class CILComboEditFilter : public QObject {
public:
    CILComboEditFilter(CILView& view) : QObject(&view), m_view(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (type == QEvent::KeyRelease) {
            return k == Qt::Key_Tab || enter;
        }
        QComboBox* statementCombo = m_view.GetStatementCombo();
        QLineEdit* statement = statementCombo ? statementCombo->lineEdit() : nullptr;
        QLineEdit* comment = m_view.GetCommentCombo() ? m_view.GetCommentCombo()->lineEdit() : nullptr;
        const bool inStatement = watched == statementCombo || (statement && watched == statement);
        switch (k) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (inStatement && comment) {
                comment->setFocus(Qt::TabFocusReason);
            } else if (statement) {
                statement->setFocus(Qt::TabFocusReason);
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_view.sendMessage(ilmsg::kCommand, ilcmd::kEnterBoxes, 0);
            if (QWidget* lines = static_cast<QWidget*>(m_view.GetLineWindow())) {
                lines->setFocus();
            }
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down: ToView(k); return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            if (key->modifiers().testFlag(Qt::ControlModifier)) {
                ToView(k);
                return true;
            }
            return false;
        case Qt::Key_Insert:
            // The edit has no overwrite mode of its own: the view's insert/modify toggle is all.
            m_view.sendMessage(ilmsg::kInsOver, 0, 0);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Backspace:
            // The edit's own handling, and the key ends here: the view hands these keys to the edit, so
            // one the edit left unused must not travel back up to the view.
            static_cast<QObject*>(watched)->event(event);
            event->accept();
            return true;
        default: return false;
        }
    }

private:
    void ToView(int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&m_view, &press);
    }
    CILView& m_view;
};

} // namespace

void InstallILComboEditProc(CILView& view)
{
    // An editable combo box takes the focus for its edit and hands most keys to the edit directly, so
    // the keys are watched on both: on the box for typed keys, on the edit for keys sent to it.
    auto* filter = new CILComboEditFilter(view);
    for (QComboBox* combo : {view.GetStatementCombo(), view.GetCommentCombo()}) {
        if (combo) {
            combo->installEventFilter(filter);
            if (combo->lineEdit()) {
                combo->lineEdit()->installEventFilter(filter);
            }
        }
    }
}
