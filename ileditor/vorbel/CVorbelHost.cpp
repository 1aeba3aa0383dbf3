#include "ileditor/vorbel/CVorbelHost.h"

#include "ileditor/vorbel/CFakePlc.h"
#include "ileditor/vorbel/CVorbelVariableView.h"
#include "platform/text/CodePage.h"

#include "ileditor/ILRecords.h"
#include "ileditor/ILWindowState.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

CVorbelHost::LineStatus CVorbelHost::SplitLineStatus(std::string_view text)
{
    // The line part ends with the line number's digits; the mode follows straight after them. A
    // text without digits is all line part.
    const std::size_t firstDigit = text.find_first_of("0123456789");
    const std::size_t lineEnd =
        firstDigit == std::string_view::npos ? text.size() : text.find_first_not_of("0123456789", firstDigit);
    std::string_view line = text.substr(0, std::min(lineEnd, text.size()));
    std::string_view mode = text.substr(line.size());
    std::string_view key;
    if (const std::size_t tab = mode.find('\t'); tab != std::string_view::npos) {
        key = mode.substr(tab + 1);
        mode = mode.substr(0, tab);
    }
    auto toUtf8 = [](std::string_view part) { return QString::fromStdString(Cp949ToUtf8(std::string(part))); };
    return {toUtf8(line), toUtf8(mode), toUtf8(key)};
}

void CVorbelHost::SetLineNumText(std::string_view text)
{
    CMemoryHost::SetLineNumText(text);
    if (m_statusSink) {
        m_statusSink(SplitLineStatus(text));
    }
}

int CVorbelHost::ILMessageBox(int stringId, std::string_view text, std::string_view caption, unsigned style)
{
    if (!m_pMessageOwner)
        return CMemoryHost::ILMessageBox(stringId, text, caption, style);
    QMessageBox box(m_pMessageOwner);
    box.setWindowTitle(QString::fromStdString(Cp949ToUtf8(caption)));
    box.setText(QString::fromStdString(Cp949ToUtf8(text)));
    switch (style & 0xF0) {
    case kILMbIconStop: box.setIcon(QMessageBox::Critical); break;
    case kILMbIconQuestion: box.setIcon(QMessageBox::Question); break;
    case kILMbIconExclamation: box.setIcon(QMessageBox::Warning); break;
    case kILMbIconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (style & 0x0F) {
    case kILMbYesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case kILMbYesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return kILIdYes;
    case QMessageBox::No: return kILIdNo;
    case QMessageBox::Cancel: return kILIdCancel;
    default: return kILIdOk;
    }
}

int CVorbelHost::ShowILHelp(int context, QWidget* parent)
{
    if (CMemoryHost::ShowILHelp(context, parent) == 0)
        return 0;
    if (!m_pMessageOwner)
        return 1;
    const HelpPage page = GetHelpPage(context);
    QMessageBox box(parent ? parent : m_pMessageOwner);
    box.setObjectName(QStringLiteral("vorbelHelp"));
    box.setWindowTitle(QString::fromUtf8("Vorbel 도움말 - ") + QString::fromStdString(page.title));
    box.setIcon(QMessageBox::Information);
    box.setText(QString::fromStdString(page.title));
    box.setInformativeText(QString::fromStdString(page.text));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return 1;
}

int CVorbelHost::ChooseFromList(QWidget* owner, const QString& title, const QString& label,
                                const std::vector<std::string>& names)
{
    QStringList items;
    for (const std::string& name : names)
        items << QString::fromStdString(name);
    if (items.isEmpty())
        return -1;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(owner ? owner : m_pMessageOwner, title, label, items, 0, false, &ok);
    return ok ? static_cast<int>(items.indexOf(chosen)) : -1;
}

int CVorbelHost::ListFunDlg(ILWindowId view, QWidget* owner, std::uint32_t& value)
{
    if (!m_pMessageOwner)
        return CMemoryHost::ListFunDlg(view, owner, value);
    const int row =
        ChooseFromList(owner, QString::fromUtf8("함수 선택"), QString::fromUtf8("입력할 함수:"), FunctionNames());
    if (row < 0)
        return 0;
    value = static_cast<std::uint32_t>(row);
    return 1;
}

int CVorbelHost::ListFBDlg(ILWindowId view, QWidget* owner, std::uint32_t& value)
{
    if (!m_pMessageOwner)
        return CMemoryHost::ListFBDlg(view, owner, value);
    const int row = ChooseFromList(owner, QString::fromUtf8("펑션 블록 선택"), QString::fromUtf8("호출할 펑션 블록:"),
                                   FunctionBlockNames());
    if (row < 0)
        return 0;
    value = static_cast<std::uint32_t>(row);
    return 1;
}

CVorbelVariableView* CVorbelHost::GetVariableView(ILWindowId window) const
{
    auto it = m_variableViews.find(window);
    return it == m_variableViews.end() ? nullptr : it->second.data();
}

QWidget* CVorbelHost::CreateVariableView(ILWindowId window, QWidget* parent)
{
    auto* view = new CVorbelVariableView(parent);
    // The variables the environment declared for the window (record array 1).
    std::vector<std::string> names;
    const std::uint32_t count = MemCount(kVariableArray, window);
    if (count > 0 && MemRecordSize(kVariableArray, window) == sizeof(ILVariableRecord)) {
        const ILBlockId block = MemRead(kVariableArray, window, 0, count);
        const ILBlockView bytes = BlockLock(block);
        for (std::uint32_t i = 0; bytes.data && i < count; ++i) {
            const auto* record = bytes.data + std::size_t(i) * sizeof(ILVariableRecord);
            names.push_back(Cp949ToUtf8(std::string(reinterpret_cast<const char*>(record),
                                                    strnlen(reinterpret_cast<const char*>(record), 20))));
        }
        if (bytes.data)
            BlockUnlock(block);
    }
    view->SetNames(std::move(names));
    m_variableViews[window] = view;
    return view;
}

std::intptr_t CVorbelHost::SendToVariableView(ILWindowId window, std::uint32_t msg, std::intptr_t wParam,
                                              std::intptr_t lParam)
{
    (void)wParam, (void)lParam;
    CVorbelVariableView* view = GetVariableView(window);
    if (!view)
        return 0;
    // Monitoring start asks the PLC for the window's variables; new values show them; the end
    // leaves the names without values.
    if (msg == 0x465 && m_pPlc)
        m_pPlc->AnswerMonitorRequest(view->GetNames());
    if ((msg == 0x465 || msg == 0x468) && m_pPlc)
        view->Refresh(*m_pPlc);
    else if (msg == 0x466)
        view->ClearValues();
    return 1;
}

int CVorbelHost::EnvironmentCall(Call call, ILWindowId window, std::intptr_t arg)
{
    (void)arg;
    // A window that ends or reads its program again starts its undo history anew.
    if (call == Call::DestoryHistory)
        DestroyUndoHistory(window);
    if (call == Call::ZoomInfActivate && m_pendingAction) {
        const PendingAction& action = *m_pendingAction;
        if (action.name.size() >= kILActionNameWidth || action.file.size() >= kILActionFileWidth)
            return 0;
        const ILBlockId block = BlockAlloc(kILActionBlockSize);
        const ILBlockView bytes = BlockLock(block);
        if (!bytes.data) {
            BlockFree(block);
            return 0;
        }
        ILPutU32(bytes.data + kILActionOwnerOffset, action.owner);
        std::memcpy(bytes.data + kILActionNameOffset, action.name.data(), action.name.size());
        std::memcpy(bytes.data + kILActionFileOffset, action.file.data(), action.file.size());
        std::error_code error;
        const auto length = std::filesystem::file_size(action.file, error);
        ILPutU32(bytes.data + kILActionLengthOffset, error ? 0u : static_cast<std::uint32_t>(length));
        BlockUnlock(block);
        MySetWindowLong(window, kILSlotActionKind, 1);
        MySetWindowLong(window, kILSlotActionInfo, block);
    }
    return 1;
}

ILBlockId CVorbelHost::ActionBlockOf(ILWindowId window)
{
    return MyGetWindowLong(window, kILSlotActionKind) != 0 ? MyGetWindowLong(window, kILSlotActionInfo) : 0;
}

std::string CVorbelHost::ToTimeSaveFileName(std::string_view path)
{
    if (path.empty())
        return std::string();
    return std::string(path) + ".time";
}
