#include "app/CMainFrame.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_pMdiArea(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Zarvo"));
    setCentralWidget(m_pMdiArea);
    menuBar()->addMenu(QStringLiteral("파일(&F)"));
    statusBar()->showMessage(QStringLiteral("준비"));
    resize(1024, 768);
}
