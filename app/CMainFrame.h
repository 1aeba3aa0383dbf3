#pragma once
#include <QMainWindow>

class QMdiArea;

// The main window: an MDI area for the drawing windows, a menu bar and a status bar.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    QMdiArea* GetMdiArea() const { return m_pMdiArea; }

private:
    QMdiArea* m_pMdiArea;
};
