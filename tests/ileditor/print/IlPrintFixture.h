#pragma once
// Printing tests' environment: the fake host with the fixture tables, a printer that is a recording
// target the test keeps (the job ends the printer it was given, so it gets a stand-in that draws on
// the test's recording), the environment's page header, cover and variable list recorded instead
// of drawn, and a program window (records of array 0, a variable list) without a frame.
//
// The recording printer's page: 4800 x 1000 device units, a font of 50-unit characters and
// 100-unit rows: 96 characters a line and 1000 / 100 - 5 = 5 rows a page.
#include "tests/ileditor/host/FakeILHost.h"
#include "tests/ileditor/print/IlRecordingPrintTarget.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The printer that the host hands out: draws on the test's recording.
class IlBorrowedPrintTarget : public ILPrintTarget {
public:
    explicit IlBorrowedPrintTarget(ILPrintTarget& target) : m_target(target) {}
    int HorzRes() const override { return m_target.HorzRes(); }
    int VertRes() const override { return m_target.VertRes(); }
    ILPrintFont CurrentFont() const override { return m_target.CurrentFont(); }
    void SetFont(const ILPrintFont& font) override { m_target.SetFont(font); }
    ILTextMetrics GetTextMetrics() const override { return m_target.GetTextMetrics(); }
    std::uint32_t SetTextColor(std::uint32_t color) override { return m_target.SetTextColor(color); }
    void TextOut(int x, int y, std::string_view cp949) override { m_target.TextOut(x, y, cp949); }
    int StartDoc(std::string_view docName) override { return m_target.StartDoc(docName); }
    int StartPage() override { return m_target.StartPage(); }
    int EndPage() override { return m_target.EndPage(); }
    int EndDoc() override { return m_target.EndDoc(); }
    void SetAbortProc(std::function<bool()> proc) override { m_target.SetAbortProc(std::move(proc)); }

private:
    ILPrintTarget& m_target;
};

class IlPrintTestHost : public FakeILHost {
public:
    struct Header {
        int page = 0; // the recording's page it went on
        std::string name;
        std::string pageText;
    };
    IlRecordingPrintTarget* m_recording = nullptr;
    std::vector<Header> m_headers;
    int m_covers = 0;
    int m_variableLists = 0;
    int m_variablesResult = 1;
    int m_variablePages = 1; // the pages the list takes (it counts them into the running page number)
    // The cover, the variable list and the page header drawn as the stand-in environment draws them
    // (and still recorded), so that a test can read what a sheet shows.
    bool m_standInSheets = false;

    void PrintProgramCover(ILPrintTarget& dc, ILWindowId window) override
    {
        ++m_covers;
        if (m_standInSheets) {
            CMemoryHost::PrintProgramCover(dc, window);
        }
    }
    int PrintVariables(ILWindowId window, ILPrintTarget& dc) override
    {
        ++m_variableLists;
        if (m_standInSheets) {
            return CMemoryHost::PrintVariables(window, dc);
        }
        for (int p = 1; p < m_variablePages; ++p) {
            dc.EndPage();
            dc.StartPage();
            *gRnPrintTotalPage() += 1;
        }
        return m_variablesResult;
    }
    void GetPrintRect(ILPrintTarget& dc, ILPrintRect& rect) override
    {
        rect = {150, 40, 4650, 340};
        if (m_standInSheets) {
            CMemoryHost::GetPrintRect(dc, rect);
        }
    }
    void PrintPageHeader(ILPrintTarget& dc, std::string_view name, int flags, std::string_view pageText,
                         const ILPrintRect& rect) override
    {
        const int page = m_recording ? m_recording->CountOf(IlRecordingPrintTarget::Op::StartPage) : 0;
        m_headers.push_back({page, Cp949ToUtf8(std::string(name)), Cp949ToUtf8(std::string(pageText))});
        if (m_standInSheets) {
            CMemoryHost::PrintPageHeader(dc, name, flags, pageText, rect);
        }
    }
    std::vector<std::string> PageTexts() const
    {
        std::vector<std::string> out;
        for (const Header& h : m_headers) {
            out.push_back(h.pageText);
        }
        return out;
    }
};

class IlPrintFixture : public ::testing::Test {
protected:
    static constexpr int kCw = 50;
    static constexpr int kRowHeight = 100;
    static constexpr const char* kPath = "/prg/MOTOR.SRC";

    void SetUp() override
    {
        ASSERT_TRUE(m_host.LoadFixtureEnvironment());
        ASSERT_NE(m_host.InstallProjectTables(), 0u);
        m_window = m_host.AddWindow();
        m_host.m_recording = &m_target;
        m_host.SetPrinter([this] { return std::make_unique<IlBorrowedPrintTarget>(m_target); });
        m_programBlock = m_host.BlockAlloc(512);
        const ILBlockView view = m_host.BlockLock(m_programBlock);
        std::memcpy(view.data, kPath, std::strlen(kPath));
        m_host.BlockUnlock(m_programBlock);
        m_host.MySetWindowLong(m_window, kILSlotProgramInfo, m_programBlock);
        ASSERT_TRUE(m_host.MemCreate(ILHost::kVariableArray, m_window, 0, sizeof(ILVariableRecord)));
    }

    void SetRecords(const std::vector<ILLine>& records)
    {
        const auto n = static_cast<std::uint32_t>(records.size());
        ASSERT_TRUE(m_host.MemCreate(ILHost::kILLineArray, m_window, n, sizeof(ILLine)));
        if (n == 0) {
            return;
        }
        const ILBlockId block = m_host.BlockAlloc(n * sizeof(ILLine));
        const ILBlockView view = m_host.BlockLock(block);
        std::memcpy(view.data, records.data(), n * sizeof(ILLine));
        m_host.BlockUnlock(block);
        ASSERT_TRUE(m_host.MemWrite(ILHost::kILLineArray, m_window, 0, n, block));
        m_host.BlockFree(block);
    }
    // Variables of the window: name and block type (a block instance's).
    void SetVariables(const std::vector<std::pair<std::string, std::string>>& variables)
    {
        const auto n = static_cast<std::uint32_t>(variables.size());
        ASSERT_TRUE(m_host.MemCreate(ILHost::kVariableArray, m_window, n, sizeof(ILVariableRecord)));
        std::vector<ILVariableRecord> records(n);
        for (std::size_t i = 0; i < n; ++i) {
            records[i] = ILVariableRecord{};
            ILSetText(records[i].name, variables[i].first);
            ILSetText(records[i].fbType, variables[i].second);
            records[i].typeCode = variables[i].second.empty() ? 1 : 27;
        }
        const ILBlockId block = m_host.BlockAlloc(n * sizeof(ILVariableRecord));
        const ILBlockView view = m_host.BlockLock(block);
        std::memcpy(view.data, records.data(), n * sizeof(ILVariableRecord));
        m_host.BlockUnlock(block);
        ASSERT_TRUE(m_host.MemWrite(ILHost::kVariableArray, m_window, 0, n, block));
        m_host.BlockFree(block);
    }
    // n plain rows "LD X<i>".
    void SetProgram(int n)
    {
        std::vector<ILLine> records;
        for (int i = 0; i < n; ++i) {
            records.push_back(ILMakeLine(1, "LD", "X" + std::to_string(i)));
        }
        SetRecords(records);
    }
    // The line numbers printed on a page of the recording (numbers at the line-number column, where
    // an SFC action's name goes too).
    std::vector<std::string> LineNumbersOnPage(int page, const IlRecordingPrintTarget* target = nullptr) const
    {
        const int cw = kCw;
        std::vector<std::string> out;
        for (const auto& op : (target ? *target : m_target).TextsOnPage(page)) {
            if (op.x == cw + 150 && !op.text.empty() && op.text.find_first_not_of("0123456789") == std::string::npos) {
                out.push_back(op.text);
            }
        }
        return out;
    }
    static std::vector<std::string> Numbers(int first, int last)
    {
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i) {
            out.push_back(std::to_string(i));
        }
        return out;
    }

    IlPrintTestHost m_host;
    ILWindowId m_window = 0;
    ILBlockId m_programBlock = 0;
    IlRecordingPrintTarget m_target{4800, 1000, {kCw, kRowHeight, 0}};
};
