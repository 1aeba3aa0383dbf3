#pragma once
// Progress of a long operation (loading a parts list or a drawing's objects, turning a picture)
// shown in the first pane of the main window's status bar, right of a short label. The caller makes
// one on the stack, steps it, and its end puts the idle text "Ready" back.
//
// Ownership: the bar is a child widget of the status bar while it lives and deletes itself with
// this object; without a main window with a status bar it has no window at all.
#include <QPointer>
#include <QProgressBar>
#include <QRect>
#include <QString>

class QMainWindow;
class QStatusBar;

class CProgressBar {
public:
    // label: shown in front of the bar; nSize: percent of the space right of the label the bar
    // takes; nMax: the range is 0 .. nMax, step 1. pFrame null: the program's main frame.
    CProgressBar(const QString& label, int nSize, int nMax, QMainWindow* pFrame = nullptr);
    ~CProgressBar();
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    // The progress control, or null when there is no status bar.
    QProgressBar* GetControl() const { return m_pBar; }
    void StepIt();
    void SetPos(int nPos);

    // Where the bar goes: the pane spans paneLeft up to (not including) paneRight and paneTop up
    // to paneBottom; widths in pixels. The result's right edge is exclusive, as the pane's.
    struct Placement {
        int left, top, right, bottom;
        bool operator==(const Placement&) const = default;
    };
    static Placement Place(int paneLeft, int paneTop, int paneRight, int paneBottom, int labelWidth, int blankWidth,
                           int nSize);

    // Places the bar again (after the status bar changed size); no move when nothing changed.
    void Reposition();
    QRect GetLastRect() const { return m_lastRect; }

private:
    QStatusBar* m_pStatusBar = nullptr;
    QPointer<QProgressBar> m_pBar;
    QObject* m_pWatcher = nullptr; // child of the bar
    QString m_strLabel;
    int m_nSize = 100;
    QRect m_lastRect;
};
