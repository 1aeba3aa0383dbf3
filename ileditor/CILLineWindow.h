#pragma once
// A plain line window: the records of the window's line array, one row each, and one line edit in
// which the selected row is changed (instruction, then operand after the first blank). A change is
// written back into the array and marks the program changed. It answers the messages the view sends
// its line window (monitoring start and end, values, repaint, go to a line) in the simplest form, and
// stands in until the full line window with its own drawing, caret and entry checks replaces it.
//
// Ownership: a child widget of the view; the records stay the host's.
#include "ileditor/ILHost.h"

#include <QWidget>
#include <cstdint>
#include <vector>

class QLineEdit;
class QListWidget;

class CILLineWindow : public QWidget {
public:
    CILLineWindow(ILHost& host, ILWindowId window, QWidget* parent);

    std::intptr_t sendMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);

    // What the entry requests and the row renderer use of the window.
    ILHost& Host() const { return m_host; }
    ILWindowId Window() const { return m_window; }
    // Repaints every row.
    void RepaintAll() { Reload(); }

    // Shows the records of the line array again.
    void Reload();
    int RowCount() const;
    // The text shown for a row (UTF-8).
    QString RowText(int row) const;
    // Selects a row and puts its text into the line edit.
    void SelectRow(int row);
    // Replaces the selected row by the typed text: "instruction operand"; on the trailing empty record
    // the text becomes a new line before it. 1 when a record was written.
    int EnterRow(const QString& text);
    QLineEdit* GetEdit() const { return m_pEdit; }
    // The messages this window received, oldest first.
    const std::vector<std::uint32_t>& ReceivedMessages() const { return m_received; }

private:
    ILHost& m_host;
    ILWindowId m_window;
    QListWidget* m_pList = nullptr;
    QLineEdit* m_pEdit = nullptr;
    std::vector<std::uint32_t> m_received;
};
