#pragma once
// The line window's shared helpers, used by its messages and painting (CILLineWindow.cpp) and by its
// input (CILLineWindowInput.cpp): the one drag and entry-box filler of all line windows, the
// selection dropped by a key or a click, the scrolling by rows and columns, the header that follows
// the horizontal position and the end of a key that moved the caret.
#include "ileditor/host/ILWindowState.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/linewindow/ILBlockSelection.h"
#include "ileditor/linewindow/ILLineWindowFeatures.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/shell/ILShellLink.h"

#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cstdint>

struct CILLineWindow::Impl {
    // One drag and one entry-box filler for all line windows: one window is worked at a time.
    static ILDragState& Drag()
    {
        static ILDragState drag;
        return drag;
    }
    static LineInputFiller& Filler()
    {
        static LineInputFiller filler;
        return filler;
    }
    static QWidget* ChildWindow(CILLineWindow& w, int index)
    {
        CILStateLock lock(w.m_host, w.m_window);
        return lock.Wnds() ? lock.Wnds()->wnd[index] : nullptr;
    }
    static void FocusView(CILLineWindow& w)
    {
        if (CILView* view = w.View()) {
            view->setFocus();
        }
    }
    // The selection dropped by a plain key or a click, as by every move of the caret that does not
    // extend it (CancelILSelection).
    static void DropSelection(CILLineWindow& w, ILEditState& state)
    {
        CancelILSelection(w.m_host, state);
        w.viewport()->update();
    }
    // A selection was made or changed: its copy rebuilt, Cut, Copy and Delete enabled.
    static void SelectionChanged(CILLineWindow& w, ILEditState& state)
    {
        if (state.blockSelected) {
            BuildILSelectionCopy(w.m_host, w.m_window, state);
            ILShellEnableMenuItems({ilcmd::kCut, ilcmd::kCopy, ilcmd::kDelete}, true, true);
        }
        w.viewport()->update();
    }
    // Scrolls the rows by s (clamped); the bar follows. Returns the rows scrolled.
    static int ScrollRows(CILLineWindow& w, ILEditState& state, int s)
    {
        const int top = static_cast<int>(state.topLine);
        s = std::clamp(s, -top, static_cast<int>(state.vScrollMax) - top);
        if (s != 0) {
            state.topLine = static_cast<std::uint32_t>(top + s);
            w.SyncBars(state);
            w.viewport()->update();
            RequestILLineWindowMonitorValues(w); // other rows, other operands
        }
        return s;
    }
    static int ScrollColumns(CILLineWindow& w, ILEditState& state, int s)
    {
        const int pos = static_cast<int>(state.hScrollPos);
        s = std::clamp(s, -pos, static_cast<int>(state.hScrollMax) - pos);
        if (s != 0) {
            state.hScrollPos = static_cast<std::uint32_t>(pos + s);
            w.SyncBars(state);
            w.viewport()->update();
            MoveHeader(w, state);
        }
        return s;
    }
    // The column header follows the horizontal position so that its columns stay over the rows'.
    static void MoveHeader(CILLineWindow& w, const ILEditState& state)
    {
        QWidget* header = nullptr;
        {
            CILStateLock lock(w.m_host, w.m_window);
            header = lock.Wnds() ? lock.Wnds()->wnd[ILChildWnds::kHeader] : nullptr;
        }
        CILView* view = w.View();
        if (!header || !view) {
            return;
        }
        const int shift = w.m_charWidth * static_cast<int>(state.hScrollPos);
        header->setGeometry(-shift, header->y(), view->width() + shift, header->height());
    }
    // The end of every key that moved or may have moved the caret.
    static void KeyEnd(CILLineWindow& w, int s)
    {
        {
            CILStateLock lock(w.m_host, w.m_window);
            if (ILEditState* state = lock.State()) {
                ScrollRows(w, *state, s);
            }
        }
        w.viewport()->update();
        w.ScrollCaretIntoView();
        w.ShowLineInInput();
        w.ShowLineStatus();
        FocusView(w);
    }
};
