/*
 * Shows a window's line array as list rows and writes typed changes back to the host. Selecting a
 * row loads its record into the edit, and the return key passes the text to EnterRow, which stores
 * a record, has the host save and calls Reload. Records are reached through host blocks that are
 * locked, copied in or out and unlocked again. The array's last record counts as the empty
 * trailing line, so text entered there is inserted before it. sendMessage logs each message and
 * offers it to HandleILEntryMessage before its own cases.
 */
#include "ileditor/CILLineWindow.h"

#include "ileditor/CILStateLock.h"
#include "ileditor/ILEntryMessages.h"
#include "ileditor/ILRecords.h"
#include "ileditor/ILShellMessages.h"
#include "ileditor/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

CILLineWindow::CILLineWindow(ILHost& host, ILWindowId window, QWidget* parent)
    : QWidget(parent), m_host(host), m_window(window)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    m_pList = new QListWidget(this);
    // Hangul glyphs of the coding font fill their whole cell: rows need a little air between them.
    m_pList->setSpacing(1);
    m_pEdit = new QLineEdit(this);
    pLayout->addWidget(m_pList, 1);
    pLayout->addWidget(m_pEdit);
    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means that no row is current; the edit then keeps its text.
        if (row >= 0) {
            const ILBlockId block = m_host.MemRead(ILHost::kILLineArray, m_window, static_cast<std::uint32_t>(row), 1);
            const ILBlockView view = m_host.BlockLock(block);
            QString text;
            if (view.data && view.size >= sizeof(ILLine)) {
                const ILLine line = ILLoadRecord<ILLine>(view.data);
                std::string s = ILGetText(line.instruction);
                const std::string operand = ILGetText(line.operand);
                // Joined by one blank because EnterRow splits at the first blank, so an unchanged
                // line yields the same two parts again.
                if (!operand.empty()) {
                    s += " " + operand;
                }
                text = QString::fromStdString(Cp949ToUtf8(s));
            }
            if (view.data) {
                m_host.BlockUnlock(block);
            }
            m_pEdit->setText(text);
        }
    });
    connect(m_pEdit, &QLineEdit::returnPressed, this, [this] { EnterRow(m_pEdit->text()); });
}

int CILLineWindow::RowCount() const
{
    return m_pList->count();
}

QString CILLineWindow::RowText(int row) const
{
    const QListWidgetItem* pItem = m_pList->item(row);
    return pItem ? pItem->text() : QString();
}

void CILLineWindow::SelectRow(int row)
{
    m_pList->setCurrentRow(row);
}

void CILLineWindow::Reload()
{
    const int current = m_pList->currentRow();
    m_pList->clear();
    const std::uint32_t count = m_host.MemCount(ILHost::kILLineArray, m_window);
    // Records of another size cannot be read as ILLine, so the list stays empty.
    if (count == 0 || m_host.MemRecordSize(ILHost::kILLineArray, m_window) != sizeof(ILLine)) {
        return;
    }
    const ILBlockId block = m_host.MemRead(ILHost::kILLineArray, m_window, 0, count);
    const ILBlockView view = m_host.BlockLock(block);
    if (!view.data) {
        return;
    }
    // The block may hold fewer records than the count says: with a count of 10 and room for 8,
    // eight rows are shown.
    const std::size_t n = std::min<std::size_t>(count, view.size / sizeof(ILLine));
    for (std::size_t i = 0; i < n; ++i) {
        const ILLine line = ILLoadRecord<ILLine>(view.data + i * sizeof(ILLine));
        const std::string text =
            ILGetText(line.instruction) + "\t" + ILGetText(line.operand) + "\t" + ILGetText(line.comment);
        m_pList->addItem(QStringLiteral("%1\t").arg(i + 1) + QString::fromStdString(Cp949ToUtf8(text)));
    }
    m_host.BlockUnlock(block);
    // clear() dropped the selection, so it is set again unless the array has become too short for
    // that row.
    if (current >= 0 && current < m_pList->count()) {
        m_pList->setCurrentRow(current);
    }
}

int CILLineWindow::EnterRow(const QString& text)
{
    const int row = m_pList->currentRow();
    const std::uint32_t count = m_host.MemCount(ILHost::kILLineArray, m_window);
    // Past this check count is at least 1, so `count - 1` below cannot wrap around.
    if (row < 0 || static_cast<std::uint32_t>(row) >= count) {
        return 0;
    }
    // pState is used until the end of the function, so the lock has to live at function scope.
    CILStateLock lock(m_host, m_window);
    ILEditState* pState = lock.State();
    if (!pState || pState->mode != 0) {
        return 0;
    }
    const std::string entry = Utf8ToCp949(text.trimmed().toStdString());
    // "LD X1 Y" becomes "LD" and "X1 Y"; without a blank the whole entry is the instruction and
    // the operand stays empty.
    const std::size_t blank = entry.find(' ');
    const std::string instruction = entry.substr(0, blank);
    const std::string operand = blank == std::string::npos ? std::string() : entry.substr(blank + 1);
    if (instruction.empty()) {
        return 0;
    }
    const ILLine line = ILMakeLine(1, instruction, operand);
    const bool trailing = static_cast<std::uint32_t>(row) == count - 1;
    // Only an insertion makes the array longer, so replacing a record is still possible at the
    // limit.
    if (trailing && count >= kILMaxLineRecords) {
        return 0;
    }
    const ILBlockId block = trailing
                                ? m_host.BlockAlloc(sizeof(ILLine))
                                : m_host.MemRead(ILHost::kILLineArray, m_window, static_cast<std::uint32_t>(row), 1);
    const ILBlockView view = m_host.BlockLock(block);
    if (!view.data || view.size < sizeof(ILLine)) {
        if (view.data) {
            m_host.BlockUnlock(block);
        }
        return 0;
    }
    ILStoreRecord(view.data, line);
    m_host.BlockUnlock(block);
    int done = 0;
    if (trailing) {
        done = m_host.MemInsert(ILHost::kILLineArray, m_window, static_cast<std::uint32_t>(row), 1, block, 0);
        m_host.BlockFree(block);
        if (done) {
            pState->lineCount = count + 1;
        }
    } else {
        done = m_host.MemWrite(ILHost::kILLineArray, m_window, static_cast<std::uint32_t>(row), 1, block);
    }
    if (done) {
        pState->newProgram = 0;
        m_host.SaveIt(m_window);
        Reload();
        // An insertion pushes the trailing record down one row. With 5 records and row 4 selected,
        // the new line takes row 4 and row 5 is selected, ready for the next line.
        m_pList->setCurrentRow(trailing ? row + 1 : row);
    }
    return done;
}

std::intptr_t CILLineWindow::sendMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    m_received.push_back(msg);
    std::intptr_t entryResult = 0;
    if (HandleILEntryMessage(*this, msg, wParam, lParam, entryResult)) {
        return entryResult;
    }
    switch (msg) {
    case ilmsg::kMonitorStart: {
        {
            // The inner block ends the lock's life before the host message is sent.
            CILStateLock lock(m_host, m_window);
            if (lock.State()) {
                lock.State()->mode = m_host.gRnMode();
            }
        }
        m_host.SendHostMessage(ILHost::kILCommWindow, ilmsg::kMonitorRequest, static_cast<std::intptr_t>(m_window), 0);
        update();
        return 1;
    }
    case ilmsg::kMonitorEnd: {
        {
            CILStateLock lock(m_host, m_window);
            if (lock.State()) {
                // The mode drops to 0 only when a line edit is open and the window itself asked
                // for the end; otherwise it follows the host's current mode.
                lock.State()->mode =
                    (m_host.gRhwndOnLineEdit() != 0 && lParam == ilmsg::kSelfRequest) ? 0 : m_host.gRnMode();
                lock.State()->monSelCount = 0;
            }
        }
        m_host.SendHostMessage(ILHost::kILCommWindow, ilmsg::kMonitorEnd, static_cast<std::intptr_t>(m_window), 0);
        update();
        return 1;
    }
    default: Reload(); return 1;
    }
}
