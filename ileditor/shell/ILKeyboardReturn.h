#pragma once
// The keyboard handed back after a chain of the editor's dialogs (block selection, block call,
// function entry, label, operand, find, replace, go to line, print).
//
// A window manager activates the main window again once the last dialog is gone, but not every time:
// when one dialog closes right after another (the declaration dialog, then the block call it came
// from), it may still be busy with the first and activate nothing, and a window toolkit gives a
// window the keyboard only on its activation. So the entry activates its main window itself at the
// end of the chain and, while no window is active, asks again until one is.
class QWidget;

// Gives entry (where the entry goes on: the line window, a statement box) the keyboard. While a
// dialog is still open the chain goes on, and entry only becomes its window's focus widget, for
// when that window is active again; the last dialog's end also activates the window.
void ReturnILKeyboard(QWidget& entry);
