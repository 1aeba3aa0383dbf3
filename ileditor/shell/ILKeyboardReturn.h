#pragma once
// The keyboard handed back after a chain of the editor's dialogs (block selection, block call,
// function entry, label, operand, find, replace, go to line, print).
//
// A window manager activates the main window again once the last dialog is gone, but not every time:
// when one dialog closes right after another (the declaration dialog, then the block call it came
// from), it may still be busy with the first and activate nothing, and a window gets the keyboard
// only on its activation. So the entry activates its main window itself at the end of the chain.
class QWidget;

// One chain of dialogs, from its first dialog to its last, on the stack of whoever begins it (chains
// nest: the block call's dialog is part of the block selection's chain). The chain hands the
// keyboard back at its end only when the entry's window had it at the start of the outermost chain.
class CILDialogChain {
public:
    explicit CILDialogChain(const QWidget& entry);
    ~CILDialogChain();
    CILDialogChain(const CILDialogChain&) = delete;
    CILDialogChain& operator=(const CILDialogChain&) = delete;

    // Whether a chain is running that began with its entry's window active.
    static bool BeganActive();
};

// Gives entry (where the entry goes on: the line window, a statement box) the keyboard. While a
// dialog is still open the chain goes on, and entry only becomes its window's focus widget, for
// when that window is active again; the last dialog's end of a chain that began in the active
// window also activates the window again.
void ReturnILKeyboard(QWidget& entry);
