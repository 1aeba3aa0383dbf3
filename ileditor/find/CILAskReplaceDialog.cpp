/*
 * Asks about one found match and returns the answer as the dialog's result code. The constructor
 * builds the texts from the shared find options and ties each button to its code. Showing the
 * dialog queues MoveToHome, which asks the host to place it and works out a position itself only
 * when the host returns 0.
 */
#include "ileditor/find/CILAskReplaceDialog.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/find/ILFind.h"
#include "platform/text/CodePage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
enum : int { kIlAskFindText = 201, kIlAskReplaceText = 202, kIlAskSkip = 594, kIlAskAll = 592 };
} // namespace

CILAskReplaceDialog::CILAskReplaceDialog(CILLineWindow& lineWnd, bool replaceAll, const QRect& row, QWidget* parent)
    : QDialog(parent), m_lineWnd(lineWnd), m_row(row)
{
    setObjectName(replaceAll ? QStringLiteral("askreplace") : QStringLiteral("ask2replace"));
    setWindowTitle(QStringLiteral("바꾸기 확인"));
    const ILFindOptions& options = ILGetFindOptions();
    auto* pLayout = new QVBoxLayout(this);
    auto* pTexts = new QGridLayout;
    auto addText = [&](int rowIndex, const QString& label, int id, const std::string& text) {
        pTexts->addWidget(new QLabel(label, this), rowIndex, 0);
        auto* pText = new QLabel(QString::fromStdString(Cp949ToUtf8(text)), this);
        pText->setObjectName(ILControlName(id));
        pTexts->addWidget(pText, rowIndex, 1);
    };
    addText(0, QStringLiteral("찾을 문자열:"), kIlAskFindText, options.findText);
    addText(1, QStringLiteral("바꿀 문자열:"), kIlAskReplaceText, options.replaceText);
    pLayout->addLayout(pTexts);
    auto* pButtons = new QHBoxLayout;
    auto addButton = [&](const QString& text, int id, int result) {
        auto* pButton = new QPushButton(text, this);
        pButton->setObjectName(ILControlName(id));
        // Only Replace takes Enter; with autoDefault off, the other buttons don't become the
        // default when they get the focus.
        pButton->setAutoDefault(id == 1);
        pButton->setDefault(id == 1);
        connect(pButton, &QPushButton::clicked, this, [this, result] { done(result); });
        pButtons->addWidget(pButton);
    };
    addButton(QStringLiteral("바꾸기"), 1, 1);
    addButton(QStringLiteral("건너뛰기"), kIlAskSkip, 2);
    if (replaceAll) {
        addButton(QStringLiteral("모두 바꾸기"), kIlAskAll, 3);
    }
    // Here the control id is 2 but the result is 0, the same as QDialog's own reject, so Escape
    // also means stop.
    addButton(ILDialogText(17268), 2, 0);
    pLayout->addLayout(pButtons);
}

void CILAskReplaceDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placed once it is shown and has its size, as a message it posts to itself.
    QMetaObject::invokeMethod(
        this, [this] { MoveToHome(); }, Qt::QueuedConnection);
}

void CILAskReplaceDialog::MoveToHome()
{
    // Mapped at the time of the call, so the row is right even if the line window has moved since
    // construction.
    const QPoint topLeft = m_lineWnd.viewport()->mapToGlobal(m_row.topLeft());
    const QRect row(topLeft, m_row.size());
    if (m_lineWnd.Host().MoveDlgToHome(this, row.left(), row.top(), row.width(), row.height()) != 0) {
        return;
    }
    const QScreen* screen = m_lineWnd.screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    // A window manager may place the client area where it was asked and hang its title bar above it:
    // the title is kept off the row too, by the height of the main window's own.
    const QWidget* top = m_lineWnd.window();
    const int title = std::max(0, top->geometry().top() - top->frameGeometry().top());
    // When the frame is as high as the client area, no title bar is counted in it yet, and the
    // estimated one is added.
    const QSize size = frameGeometry().size() + QSize(0, frameGeometry().height() == height() ? title : 0);
    int y = row.bottom() + 1 + title;
    // Above the row only if it fits there; otherwise it stays below. With the row's top at 900, a
    // height of 230 and a title of 30, y becomes 700.
    if (y + size.height() > area.bottom() && row.top() - size.height() >= area.top()) {
        y = row.top() - size.height() + title;
    }
    // Centred on the row: left 100, width 600 and a dialog 300 wide give 250. The inner max keeps
    // the upper bound from falling under the lower one, which std::clamp requires, when the dialog
    // is wider than the screen.
    const int x = std::clamp(row.left() + (row.width() - size.width()) / 2, area.left(),
                             std::max(area.left(), area.right() - size.width()));
    move(x, std::max(area.top(), y));
}
