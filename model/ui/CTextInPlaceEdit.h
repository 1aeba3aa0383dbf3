#pragma once
// The edit box the schematic view opens over a text box to type its caption. It grows with its
// text (never shrinks), Enter gives the focus back to the view instead of breaking the line, and
// Escape does the same and marks the edit cancelled. The view takes the text when it gets the
// focus back.
#include <cstdint>
#include <string>

#include <QPlainTextEdit>

class CTextInPlaceEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    CTextInPlaceEdit();

    // Makes the edit a visible, bordered child of the parent at the rectangle (parent client
    // coordinates), in the multi-line style unless told otherwise, with the parent's font; puts in
    // the initial text, takes the focus, fits the size and selects everything.
    void Create(QWidget* parent, const QRect& rect, bool multiLine = true);

    void SetText(const std::string& text);
    std::string GetText() const;
    bool IsCancelled() const { return m_bCancelled != 0; }
    bool IsMultiLine() const { return m_bMultiLine; }

    // Grows the edit to what its text needs: multi-line, the height of the wrapped text (up to 2
    // units above the parent's bottom, then with a vertical scroll bar) at least 70 wide;
    // single-line, the text's width (up to 2 units before the parent's right edge).
    void AdjustSize();

    std::string m_strInitText; // set before Create; empty when the creator sets the text after
    std::int32_t m_bCancelled = 0;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void GiveFocusBack();

    bool m_bMultiLine = true;
};
