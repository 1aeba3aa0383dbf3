/*
 * Runs a drop-down picker from placement to its closing message. Mouse and key events go through
 * the public input methods to SetHover, which keeps the hovered item and the chosen value in step,
 * or to EndSelection, which settles the value, reports it and closes the window. The ways out
 * share m_bEnded, including a hide from outside, so that one selection reports its end once.
 * Subclasses supply item geometry, hit testing, key navigation and item content, and the window
 * appears once Create is called.
 */
#include "model/ui/CPickerPopup.h"

#include <climits>

#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace {
const QColor kMarkedFill(181, 189, 210);
const QColor kHoverFill(182, 192, 220);

// A raised 3D edge (inner and outer) around a rectangle.
void DrawRaisedEdge(QPainter& p, const QRect& r)
{
    const QRect outer = r.adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    auto frame = [&p](const QRect& box, const QColor& light, const QColor& dark) {
        p.setPen(light);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        // Dark goes on after light, so the bottom-left and top-right corners, shared by both, end
        // up dark.
        p.setPen(dark);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };
    frame(outer, QColor(227, 227, 227), QColor(105, 105, 105));
    frame(inner, Qt::white, QColor(160, 160, 160));
}

// A sunken outer edge around a rectangle.
void DrawSunkenEdge(QPainter& p, const QRect& r)
{
    const QRect box = r.adjusted(0, 0, -1, -1);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(box.topLeft(), box.topRight());
    p.drawLine(box.topLeft(), box.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(box.bottomLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomRight());
}
} // namespace

// Marks the initial value as current when it lies in 1..markLimit; 0 or less leaves no item
// marked. The chosen value starts at the initial value, so confirming before any hover reports
// that value unchanged.
CPickerPopup::CPickerPopup(int initialValue, QWidget* owner, Messages messages, int itemCount, int markLimit)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint), m_nItemCount(itemCount),
      m_nMarkedItem(initialValue >= 1 && initialValue <= markLimit ? initialValue : -1), m_nInitialValue(initialValue),
      m_nChosenValue(initialValue), m_messages(messages), m_pOwner(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Without tracking, Qt sends move events just while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            OnApplicationDeactivated();
    });
}

CPickerPopup::~CPickerPopup() = default;

void CPickerPopup::Create(int x, int y, QSize clientSize)
{
    QRect window(QPoint(x, y), clientSize);
    const QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        if (window.right() + 1 > area.right() + 1)
            window.moveLeft(window.left() - (window.right() - area.right()));
        // Checked after the right edge, so that a window wider than the screen keeps its left side
        // visible.
        if (window.left() < area.left())
            window.moveLeft(area.left());
        if (window.bottom() > area.bottom()) {
            // Above the button instead of below it; never off the top of the screen.
            const int ownerHeight = m_pOwner ? m_pOwner->height() : 0;
            // With y = 1000, height 112, owner height 24 and a screen bottom at 1079, the window
            // would end at 1111, so its top moves to 1000 - 112 - 24 = 864.
            window.moveTop(std::max(area.top(), window.top() - window.height() - ownerHeight));
        }
    }
    setGeometry(window);
    show();
    setFocus(Qt::PopupFocusReason);
}

void CPickerPopup::PaintItem(QPainter& p, int i)
{
    const QRect r = GetItemRect(i);
    if (r.isEmpty())
        return;
    const bool hovered = i == m_nHoveredItem;
    const bool marked = i == m_nMarkedItem;
    p.fillRect(r, marked && !hovered ? kMarkedFill : QColor(Qt::white));
    if (hovered)
        p.fillRect(r, kHoverFill);
    else if (marked)
        DrawSunkenEdge(p, r);
    // The saved state keeps a subclass's pen and font from leaking into the next item.
    p.save();
    PaintItemContent(p, i, r.adjusted(4, 4, -4, -4));
    p.restore();
}

void CPickerPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < m_nItemCount; ++i)
        PaintItem(p, i);
    DrawRaisedEdge(p, rect());
}

// Moves within one item are dropped here, so the hover message goes out on changes alone. The
// chosen value is updated first, so a receiver reads the new one. Items outside the range are kept
// and reported too; the range tests just skip repainting for them.
void CPickerPopup::SetHover(int item)
{
    if (item == m_nHoveredItem)
        return;
    const int old = m_nHoveredItem;
    m_nHoveredItem = item;
    m_nChosenValue = ValueOfHover(item);
    if (old >= 0 && old < m_nItemCount)
        update(GetItemRect(old));
    if (item >= 0 && item < m_nItemCount)
        update(GetItemRect(item));
    emit PickerMessage(m_messages.hover, item);
}

void CPickerPopup::OnPointerMove(QPoint client)
{
    if (!m_bEnded)
        SetHover(ItemFromPoint(client));
}

void CPickerPopup::OnButtonUp(QPoint global)
{
    EndSelection(frameGeometry().contains(global));
}

bool CPickerPopup::OnKey(int key)
{
    if (m_bEnded)
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: EndSelection(true); return true;
    case Qt::Key_Escape: EndSelection(false); return true;
    default: break;
    }
    const int item = ItemForKey(key);
    if (item == INT_MIN)
        return false;
    SetHover(item);
    return true;
}

void CPickerPopup::OnApplicationDeactivated()
{
    if (!m_bEnded)
        EndSelection(false);
}

void CPickerPopup::EndSelection(bool chosen)
{
    if (m_bEnded)
        return;
    // Set before the signal and close(), because close() hides the window and hideEvent would
    // otherwise send a second, cancelling message.
    m_bEnded = true;
    if (!chosen)
        m_nChosenValue = m_nInitialValue;
    emit PickerMessage(chosen ? m_messages.chosen : m_messages.cancelled, m_nChosenValue);
    close();
}

void CPickerPopup::mouseMoveEvent(QMouseEvent* event)
{
    OnPointerMove(event->position().toPoint());
}

void CPickerPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnButtonUp(event->globalPosition().toPoint());
}

void CPickerPopup::keyPressEvent(QKeyEvent* event)
{
    if (!OnKey(event->key()))
        QWidget::keyPressEvent(event);
}

void CPickerPopup::hideEvent(QHideEvent* event)
{
    // A press outside closes a popup before any release reaches it: that is a cancel.
    if (!m_bEnded) {
        m_bEnded = true;
        m_nChosenValue = m_nInitialValue;
        emit PickerMessage(m_messages.cancelled, m_nChosenValue);
        // Hiding without close() does not trigger WA_DeleteOnClose, so the deletion is requested
        // here; a second deleteLater does no harm.
        if (testAttribute(Qt::WA_DeleteOnClose))
            deleteLater();
    }
    QWidget::hideEvent(event);
}

bool CPickerPopup::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        for (int i = 0; i < m_nItemCount; ++i) {
            const QRect r = GetItemRect(i);
            if (r.contains(help->pos())) {
                // Passing the item rectangle makes Qt drop the tip once the pointer leaves that
                // item.
                QToolTip::showText(help->globalPos(), GetItemTip(i), this, r);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}
