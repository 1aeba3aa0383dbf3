#pragma once
// An IL window on the test host with the environment's tables and variables, for the entry tests:
// its records written and read directly, typed entries sent as the view sends them, and the entry
// dialogs answered by scripts instead of a modal loop.
#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/linewindow/ILBlockEdit.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/entry/ILEntryControls.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CILEnvironment.h"
#include "tests/ileditor/shell/IlShellTestHost.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

struct IlEntryRecord {
    std::string instruction;
    std::string operand;
    int rows = 1;
    bool operator==(const IlEntryRecord& o) const
    {
        return instruction == o.instruction && operand == o.operand && rows == o.rows;
    }
};
// The trailing record of every program.
inline const IlEntryRecord kIlEntryNop{"NOP", "", 1};
inline std::ostream& operator<<(std::ostream& out, const IlEntryRecord& r)
{
    return out << "{" << r.instruction << " " << r.operand << " " << r.rows << "}";
}

// Scripts for the entry dialogs, answered in the order they open; a dialog without a script left
// is cancelled (and counted).
class CIlDialogScripts {
public:
    using Script = std::function<int(QDialog&)>;
    CIlDialogScripts()
    {
        SetILEntryDialogRunner([this](QDialog& dialog) {
            m_opened.push_back(dialog.objectName().toStdString());
            if (m_scripts.empty()) {
                return 0;
            }
            Script script = std::move(m_scripts.front());
            m_scripts.pop_front();
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QApplication::processEvents();
            const int result = script(dialog);
            dialog.hide();
            return result;
        });
    }
    ~CIlDialogScripts() { SetILEntryDialogRunner({}); }
    void Add(Script script) { m_scripts.push_back(std::move(script)); }
    const std::vector<std::string>& Opened() const { return m_opened; }

private:
    std::deque<Script> m_scripts;
    std::vector<std::string> m_opened;
};

class IlEntryWindowTest : public ::testing::Test {
protected:
    // Extra lines for the environment file of a test (functions, variables).
    virtual const char* ExtraEnvironment() const { return ""; }

    void SetUp() override
    {
        std::ifstream in(ZARVO_SOURCE_DIR "/content/ileditor/environment.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf() << ExtraEnvironment();
        auto environment = std::make_shared<CILEnvironment>();
        std::string error;
        ASSERT_TRUE(environment->Parse(text.str(), &error)) << error;
        host.SetEnvironment(environment);
        ASSERT_NE(host.InstallProjectTables(), 0u);
        window = std::make_unique<CIlShellWindow>(host);
        ASSERT_EQ(host.DeclareVariables(window->id), 1);
        ASSERT_NE(window->Open(), nullptr);
        line = window->frame->GetILView()->GetLineWindow();
        ASSERT_NE(line, nullptr);
        ILGetEntryBuffers() = ILEntryBuffers{};
        ILGetEntryBuffers().callInstruction = "CAL";
        ILGetPendingOperandEdit() = {};
        host.ClearCalls();
    }
    void TearDown() override
    {
        window.reset();
        ILGetEntryBuffers() = ILEntryBuffers{};
        ILGetPendingOperandEdit() = {};
    }

    ILWindowId Id() const { return window->id; }
    // The window's records, the trailing one included.
    std::vector<IlEntryRecord> Records()
    {
        std::vector<ILLine> lines;
        std::vector<IlEntryRecord> out;
        if (ILLineStore::ReadILLines(host, Id(), 0, host.MemCount(ILHost::kILLineArray, Id()), lines)) {
            for (const ILLine& l : lines) {
                out.push_back({ILGetText(l.instruction), ILGetText(l.operand), l.rows.get()});
            }
        }
        return out;
    }
    // Replaces the program by these lines (each {instruction, operand, rows}) and the trailing record.
    void SetProgram(const std::vector<IlEntryRecord>& records)
    {
        std::vector<ILLine> lines;
        for (const IlEntryRecord& r : records) {
            lines.push_back(ILMakeLine(static_cast<std::int16_t>(r.rows), r.instruction, r.operand));
        }
        lines.push_back(ILMakeLine(1, "NOP"));
        ASSERT_EQ(host.MemCreate(ILHost::kILLineArray, Id(), static_cast<std::uint32_t>(lines.size()), sizeof(ILLine)),
                  1);
        ASSERT_TRUE(ILLineStore::WriteILLines(host, Id(), 0, lines.data(), static_cast<std::uint32_t>(lines.size())));
        CILStateLock lock(host, Id());
        lock.State()->lineCount = static_cast<std::uint32_t>(lines.size());
        lock.State()->caretLine = 0;
        lock.State()->caretRows = static_cast<std::uint32_t>(lines.front().rows.get());
        lock.State()->endLine = ILLineStore::kNoEndLine;
    }
    void SetCaret(std::uint32_t caret)
    {
        CILStateLock lock(host, Id());
        lock.State()->caretLine = caret;
    }
    void SetInsertMode(bool insert)
    {
        CILStateLock lock(host, Id());
        lock.State()->insertMode = insert ? 1 : 0;
    }
    ILEditState State()
    {
        CILStateLock lock(host, Id());
        return *lock.State();
    }
    // What the view sends for a typed statement (Enter in the statement box).
    std::intptr_t Type(const std::string& statement)
    {
        ILGetEntryBuffers().statementText = statement;
        return line->sendMessage(State().insertMode ? 0x447 : 0x463, 0, 0);
    }
    // Puts bytes into the clip file as IL records.
    void SetClip(const std::vector<std::uint8_t>& bytes)
    {
        const ILBlockId block = host.BlockAlloc(bytes.size());
        const ILBlockView view = host.BlockLock(block);
        std::memcpy(view.data, bytes.data(), bytes.size());
        host.BlockUnlock(block);
        ASSERT_EQ(host.OpenClipFile(Id()), 1);
        host.EmptyClipFile(Id());
        host.SetClipFileData(Id(), ILBlockEdit::kClipTypeLines, block, static_cast<std::uint32_t>(bytes.size()));
        host.CloseClipFile(Id());
        host.BlockFree(block);
    }
    // A clip block of the records, its count field saying count.
    static std::vector<std::uint8_t> ClipBytes(std::uint32_t count, const std::vector<ILLine>& lines)
    {
        std::vector<std::uint8_t> bytes(sizeof(ILClipBlockHeader) + lines.size() * sizeof(ILLine), 0);
        std::memcpy(bytes.data() + 4, "IL", 2);
        ILPutU32(bytes.data() + 21, count);
        std::memcpy(bytes.data() + 25, lines.data(), lines.size() * sizeof(ILLine));
        return bytes;
    }
    std::vector<int> MessageIds() const
    {
        std::vector<int> ids;
        for (const auto& m : host.Messages()) {
            ids.push_back(m.stringId);
        }
        return ids;
    }

    CIlShellTestHost host;
    std::unique_ptr<CIlShellWindow> window;
    CILLineWindow* line = nullptr;
};

// A control of a dialog by its id.
template <typename T> T* IlDialogControl(QDialog& dialog, int id)
{
    return dialog.findChild<T*>(ILControlName(id));
}
