/*
 * Edits a caption inside its parent and grows with the text. Create sets the widget up and
 * connects textChanged to AdjustSize, which measures with the parent's font and enlarges the
 * window within the parent's area. Ending the edit is just a return of focus to the parent, with
 * m_bCancelled telling an Escape from an Enter.
 */
#include "model/ui/CTextInPlaceEdit.h"

#include <algorithm>
#include <climits>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>

CTextInPlaceEdit::CTextInPlaceEdit() : QPlainTextEdit(nullptr)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    // Measured sizes are those of the text alone.
    document()->setDocumentMargin(0);
}

void CTextInPlaceEdit::Create(QWidget* parent, const QRect& rect, bool multiLine)
{
    m_bMultiLine = multiLine;
    setLineWrapMode(multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setParent(parent);
    if (parent)
        setFont(parent->font());
    setGeometry(rect);
    // Put in before textChanged is connected, so that sizing first runs below, once the widget is
    // shown.
    setPlainText(QString::fromStdString(m_strInitText));
    connect(this, &QPlainTextEdit::textChanged, this, &CTextInPlaceEdit::AdjustSize);
    show();
    setFocus(Qt::OtherFocusReason);
    AdjustSize();
    selectAll();
    ensureCursorVisible();
}

void CTextInPlaceEdit::SetText(const std::string& text)
{
    setPlainText(QString::fromStdString(text));
    selectAll();
}

std::string CTextInPlaceEdit::GetText() const
{
    return toPlainText().toStdString();
}

void CTextInPlaceEdit::GiveFocusBack()
{
    if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

bool CTextInPlaceEdit::event(QEvent* event)
{
    // These keys belong to the edit, not to the menu accelerators or the dialog keys around it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Delete ||
            (key->modifiers() & Qt::ControlModifier)) {
            // An accepted ShortcutOverride comes back as an ordinary key press instead of firing a
            // shortcut, which is how keyPressEvent gets to see it.
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void CTextInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Set before the focus moves, since the parent's focus handler can run inside setFocus and
        // may read it.
        m_bCancelled = 1;
        GiveFocusBack();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        GiveFocusBack(); // never a line break
        return;
    default:
        QPlainTextEdit::keyPressEvent(event);
        AdjustSize();
        return;
    }
}

void CTextInPlaceEdit::AdjustSize()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    const QFontMetrics fm(parent->font());
    const QString text = toPlainText();
    const QRect area = parent->rect();
    QRect window = geometry();
    // The frame round the text area: what the window is larger than the text it shows.
    const int extraW = window.width() - viewport()->width();
    const int extraH = window.height() - viewport()->height();

    int needW = 0;
    int needH = 0;
    if (m_bMultiLine) {
        auto wrappedHeight = [&](int width) {
            const int flags = Qt::TextWordWrap | Qt::TextWrapAnywhere;
            return fm.boundingRect(QRect(0, 0, std::max(width, 1), INT_MAX / 4), flags, text).height();
        };
        const int h1 = wrappedHeight(viewport()->width());
        // Height at the widest the parent allows. This width can drop to zero or below when the
        // edit starts near the parent's right edge, hence the lower limit of 1 in the lambda.
        const int h2 = wrappedHeight(area.right() + 1 - window.left() - extraW);
        // The smaller height wins, and empty text still gets one line.
        needH = std::max(std::min(h1, h2), fm.height()) + 5;
        needW = 70;
    } else {
        needW = fm.horizontalAdvance(text) + 5;
        needH = fm.height();
    }

    bool changed = false;
    if (viewport()->width() < needW) {
        // With left 50, a text of 100, extraW 2 and a parent 200 wide, right is 50 + 105 + 2 =
        // 157; a text of 200 would reach 257 and stops at 198.
        const int right = std::min(window.left() + needW + extraW, area.right() + 1 - 2);
        if (right > window.left() + window.width()) {
            window.setWidth(right - window.left());
            changed = true;
        }
    }
    if (viewport()->height() < needH) {
        int bottom = window.top() + needH + extraH;
        if (bottom > area.bottom() + 1 - 2) {
            bottom = area.bottom() + 1 - 2;
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        // Compared after the clamp, so a window already reaching past the limit is left as it is
        // instead of shrinking.
        if (bottom > window.top() + window.height()) {
            window.setHeight(bottom - window.top());
            changed = true;
        }
    }
    if (changed)
        setGeometry(window);
}
