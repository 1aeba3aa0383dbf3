#pragma once
// A window of the fake host with the fixture environment's tables and a scripted program: the line
// records, a variable list whose records carry the fields the rows show (text flag and text, block
// type, comment), and an edit state laid out with 8-pixel characters and 16-pixel rows.
#include "tests/ileditor/host/FakeILHost.h"

#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// A variable of the scripted list (texts in UTF-8).
struct IlRenderVariable {
    std::string name;
    std::string fbType;
    std::string text; // drawn when set
    std::string comment;
};

class IlLineRenderFixture : public ::testing::Test {
protected:
    static constexpr int kCharWidth = 8;
    static constexpr int kRowHeight = 16;
    // The environment's variable records are longer than the plug-in's own view of them.
    static constexpr std::uint32_t kVariableRecordSize = 200;

    void SetUp() override
    {
        ASSERT_TRUE(m_host.LoadFixtureEnvironment());
        m_window = m_host.AddWindow();
        ASSERT_NE(m_host.InstallProjectTables(), 0u);
        ILInitEditState(m_state, kCharWidth, kRowHeight);
        m_state.visibleRows = 40;
        m_state.caretLine = 1000; // no caret row in view unless a test puts it there
    }

    void SetRecords(const std::vector<ILLine>& records)
    {
        const auto n = static_cast<std::uint32_t>(records.size());
        ASSERT_TRUE(m_host.MemCreate(ILHost::kILLineArray, m_window, n, sizeof(ILLine)));
        WriteArray(ILHost::kILLineArray, records.data(), n * sizeof(ILLine), n);
        m_state.lineCount = n;
    }

    void SetVariables(const std::vector<IlRenderVariable>& variables)
    {
        const auto n = static_cast<std::uint32_t>(variables.size());
        ASSERT_TRUE(m_host.MemCreate(ILHost::kVariableArray, m_window, n, kVariableRecordSize));
        std::vector<std::uint8_t> bytes(std::size_t{n} * kVariableRecordSize);
        for (std::size_t i = 0; i < variables.size(); ++i) {
            std::uint8_t* r = bytes.data() + i * kVariableRecordSize;
            PutText(r, 0, 20, variables[i].name);
            PutText(r, kILVarFbTypeOffset, 32, variables[i].fbType);
            if (!variables[i].text.empty()) {
                r[kILVarTextFlagOffset] = 1;
                PutText(r, kILVarTextOffset, 14, variables[i].text);
            }
            PutText(r, kILVarCommentOffset, kVariableRecordSize - kILVarCommentOffset, variables[i].comment);
        }
        WriteArray(ILHost::kVariableArray, bytes.data(), bytes.size(), n);
    }

    ILRowPaint Paint() { return ILRowPaint{m_host, m_window, m_state, kRowHeight, kCharWidth, 800, &m_parenRect}; }

    static std::string Cp(const char* utf8) { return Utf8ToCp949(utf8); }

    FakeILHost m_host;
    ILWindowId m_window = 0;
    ILEditState m_state{};
    QRect m_parenRect;

private:
    static void PutText(std::uint8_t* record, std::size_t offset, std::size_t width, const std::string& utf8)
    {
        const std::string text = Utf8ToCp949(utf8);
        std::memcpy(record + offset, text.data(), std::min(text.size(), width - 1));
    }
    void WriteArray(int array, const void* data, std::size_t size, std::uint32_t count)
    {
        const ILBlockId block = m_host.BlockAlloc(size);
        const ILBlockView view = m_host.BlockLock(block);
        ASSERT_NE(view.data, nullptr);
        std::memcpy(view.data, data, size);
        m_host.BlockUnlock(block);
        ASSERT_TRUE(m_host.MemWrite(array, m_window, 0, count, block));
        m_host.BlockFree(block);
    }
};
