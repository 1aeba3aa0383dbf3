/*
 * Squeezes a progress control into the status bar and keeps it in place while a long operation
 * runs. The constructor finds the bar, creates the control and hangs an event filter on the status
 * bar; the filter and the constructor both go through Reposition, which measures the pane and the
 * label and lets Place do the arithmetic. The control is held by a QPointer, and a null one turns
 * the calls into no-ops, whether no status bar was found or the status bar has already deleted its
 * child.
 */
#include "app/CProgressBar.h"

#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMainWindow>
#include <QStatusBar>

#include <algorithm>

namespace {
// Re-places the bar whenever the status bar is resized or repainted, as the erase of the
// background did.
class CStatusWatcher : public QObject {
public:
    CStatusWatcher(CProgressBar* owner, QObject* parent) : QObject(parent), m_owner(owner) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // LayoutRequest matters as well as Resize: a permanent field that appears or changes width
        // moves the pane's right edge while the bar's own size stays the same.
        if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)
            m_owner->Reposition();
        // False lets the status bar handle the event itself; the filter only listens.
        return false;
    }

private:
    CProgressBar* m_owner;
};

QStatusBar* FindStatusBar(QMainWindow* frame)
{
    if (!frame) {
        CSimulatorApp* app = CSimulatorApp::GetApp();
        frame = app ? app->GetMainFrame() : nullptr;
    }
    // Only an existing bar: QMainWindow::statusBar() would make one.
    return frame ? frame->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The first pane: the status bar left of its permanent fields.
QRect PaneRect(QStatusBar* bar)
{
    int right = bar->width();
    for (QWidget* w : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The progress control is a direct child too, but lacks the property, so it never limits
        // its own pane.
        if (w->isVisible() && w->property("zarvoPermanent").toBool())
            right = std::min(right, w->x());
    }
    return QRect(0, 0, right, bar->height());
}
} // namespace

CProgressBar::Placement CProgressBar::Place(int paneLeft, int paneTop, int paneRight, int paneBottom, int labelWidth,
                                            int blankWidth, int nSize)
{
    // With a pane of 0..500 by 0..25, a label of 80, blanks of 5 and nSize 50, left is 80 + 20 =
    // 100, right is 100 + 400 * 50 / 100 - 1 = 299, and the inset of 2 gives top 2 and bottom 23.
    Placement p{};
    p.left = paneLeft + labelWidth + 4 * blankWidth;
    // When the label is wider than the pane the product turns negative; the maximum then gives a
    // width of zero instead of a reversed rectangle.
    p.right = std::max(p.left, p.left + (paneRight - p.left) * nSize / 100 - 1);
    const int inset = (paneBottom - paneTop) / 10;
    p.top = paneTop + inset;
    p.bottom = paneBottom - inset;
    return p;
}

CProgressBar::CProgressBar(const QString& label, int nSize, int nMax, QMainWindow* pFrame)
    : m_strLabel(label), m_nSize(nSize)
{
    m_pStatusBar = FindStatusBar(pFrame);
    if (!m_pStatusBar)
        return;
    m_pBar = new QProgressBar(m_pStatusBar);
    m_pBar->setRange(0, std::max(0, nMax));
    m_pBar->setValue(0);
    m_pBar->setTextVisible(false);
    m_pBar->setGeometry(QRect());
    m_pBar->show();
    // As a child of the control the watcher dies with it, and Qt drops the filter then, so no
    // event reaches a destroyed owner.
    m_pWatcher = new CStatusWatcher(this, m_pBar);
    m_pStatusBar->installEventFilter(m_pWatcher);
    Reposition();
}

CProgressBar::~CProgressBar()
{
    // This also guards m_pStatusBar, a plain pointer: if the status bar went first, it took the
    // control along and m_pBar is null.
    if (!m_pBar)
        return;
    // Hidden before the text changes, because Reposition writes the label only while the control
    // is visible and could otherwise replace "Ready" again.
    m_pBar->hide();
    if (m_pStatusBar)
        m_pStatusBar->showMessage(QStringLiteral("Ready"));
    delete m_pBar.data();
}

void CProgressBar::StepIt()
{
    if (!m_pBar)
        return;
    int v = m_pBar->value() + 1;
    // The control wraps to the start when a step passes the end, as the system's did.
    m_pBar->setValue(v > m_pBar->maximum() ? m_pBar->minimum() : v);
}

void CProgressBar::SetPos(int nPos)
{
    // QProgressBar ignores a value outside its range, so the bar then keeps its position.
    if (m_pBar)
        m_pBar->setValue(nPos);
}

void CProgressBar::Reposition()
{
    if (!m_pBar || !m_pStatusBar)
        return;
    // The comparison keeps an event caused by showing the label from showing it again. The repaint
    // draws it at once, as a long operation may not return to the event loop.
    if (m_pBar->isVisible() && m_pStatusBar->currentMessage() != m_strLabel) {
        m_pStatusBar->showMessage(m_strLabel);
        m_pStatusBar->repaint();
    }
    const QFontMetrics fm(m_pStatusBar->font());
    const QRect pane = PaneRect(m_pStatusBar);
    // Left plus width, not QRect::right(), which is one less than the exclusive edge Place
    // expects.
    const Placement p = Place(pane.left(), pane.top(), pane.left() + pane.width(), pane.top() + pane.height(),
                              fm.horizontalAdvance(m_strLabel), fm.horizontalAdvance(QLatin1Char(' ')), m_nSize);
    const QRect r(p.left, p.top, p.right - p.left, p.bottom - p.top);
    if (r == m_lastRect)
        return;
    m_pBar->setGeometry(r);
    m_lastRect = r;
}
