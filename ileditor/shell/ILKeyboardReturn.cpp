#include "ileditor/shell/ILKeyboardReturn.h"

#include <QApplication>
#include <QWidget>

namespace {

int g_ilDialogChainDepth = 0;
bool g_ilDialogChainBeganActive = false;

} // namespace

CILDialogChain::CILDialogChain(const QWidget& entry)
{
    if (g_ilDialogChainDepth++ == 0) {
        g_ilDialogChainBeganActive = QApplication::activeWindow() == entry.window();
    }
}

CILDialogChain::~CILDialogChain()
{
    if (--g_ilDialogChainDepth == 0) {
        g_ilDialogChainBeganActive = false;
    }
}

bool CILDialogChain::BeganActive()
{
    return g_ilDialogChainDepth > 0 && g_ilDialogChainBeganActive;
}

void ReturnILKeyboard(QWidget& entry)
{
    // The window gives the keyboard to its focus widget when it is activated.
    entry.setFocus(Qt::OtherFocusReason);
    QWidget* main = entry.window();
    // A dialog still open goes on with the chain, and a hidden window takes no keyboard; a chain
    // begun elsewhere (another program, no window active) leaves the activation to the user.
    if (!CILDialogChain::BeganActive() || QApplication::activeModalWidget() || !main->isVisible() ||
        QApplication::activeWindow() == main) {
        return;
    }
    // Asked for after the last dialog has gone, the activation reaches the window manager after
    // the dialogs' closing, whatever it made of that.
    main->activateWindow();
}
