#pragma once
// The dialog in which the user chooses which element of a whole-array operand the monitored line
// shows: it names the array's largest index and the line's operand, takes an index of at most four
// digits, refuses one above the largest index with a message and stays open, and offers element 0
// at one press.
//
// A test replaces the modal run (SetRunner) to fill the edit and press the buttons offscreen.
#include "ileditor/host/ILHost.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;

class CILArrayIndexDialog : public QDialog {
public:
    // Control ids of the dialog's template, kept as the widgets' object names.
    static constexpr int kIdcIndex = 101;
    static constexpr int kIdcLargest = 201;
    static constexpr int kIdcOperand = 202;
    static constexpr int kIdcFirst = 1077;

    CILArrayIndexDialog(ILHost& host, std::uint32_t largest, const std::string& operand, QWidget* parent);

    // OK: an empty edit keeps the dialog open (the focus to the edit); an index above the largest is
    // refused with message 15473 and the dialog stays open; otherwise the dialog closes with 1.
    // Returns true when it closed.
    bool PressOk();
    // The button of element 0: closes with 1.
    void PressFirst();
    // The chosen index (valid after a close with 1).
    std::uint32_t Index() const { return m_index; }
    QLineEdit* IndexEdit() const { return m_pEdit; }
    QString LargestText() const;

    // Runs the dialog modally (or through the test's runner); 1 when an index was chosen.
    int Run();
    using Runner = std::function<int(CILArrayIndexDialog&)>;
    static void SetRunner(Runner runner);

private:
    ILHost& m_host;
    std::uint32_t m_largest;
    std::uint32_t m_index = 0;
    QLabel* m_pLargest = nullptr;
    QLineEdit* m_pEdit = nullptr;
};
