#include "app/CCircuitGroup.h"
#include "app/CDocumentGroups.h"
#include "app/CDocumentRegistry.h"
#include "app/IPartListWorkbook.h"
#include "platform/archive/CArchive.h"
#include "platform/doc/CScriptedPrompt.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "wiring/editor/CRealDoc.h"

#include <gtest/gtest.h>

namespace {
class CFakeWorkbook : public IPartListWorkbook {
public:
    bool m_bResult = true;
    int m_nExports = 0;
    int m_nImports = 0;
    bool CreatePartListFile(const std::string&) override { return m_bResult; }
    bool ExportPartList(const std::string&, const CPartMap&) override
    {
        ++m_nExports;
        return m_bResult;
    }
    bool ImportPartList(const std::string&, CPartMap&) override
    {
        ++m_nImports;
        return m_bResult;
    }
};

class DocumentGroups : public ::testing::Test {
protected:
    CUndoManager undo;
    CCircuitDoc first{&undo};
    CCircuitDoc second{&undo};
    CDocumentGroups groups;
};
} // namespace

TEST_F(DocumentGroups, StoringUnderATitleMakesOneEntryForIt)
{
    for (int kind : {1, 3}) {
        for (int i = 0; i < 2; ++i) {
            CArchive ar;
            EXPECT_TRUE(groups.SerializeDocument(kind, ar, "a.CPG", &first));
            EXPECT_GT(ar.GetBuffer().size(), 0u);
        }
    }
    ASSERT_EQ(groups.m_circuits.GetItems().size(), 1u);
    EXPECT_EQ(groups.m_circuits.GetItems().at("a.CPG")->m_pDocument, &first);
    ASSERT_EQ(groups.m_registry.GetItems().size(), 1u);
    EXPECT_EQ(groups.m_registry.GetItems().at("a.CPG")->m_pDocument, &first);
}

TEST_F(DocumentGroups, LoadingUnderAnExistingTitleReplacesItsDocument)
{
    CArchive store;
    groups.SerializeDocument(1, store, "a.CPG", &first);
    CArchive load(store.GetBuffer());
    EXPECT_TRUE(groups.SerializeDocument(1, load, "a.CPG", &second));
    ASSERT_EQ(groups.m_circuits.GetItems().size(), 1u);
    EXPECT_EQ(groups.m_circuits.GetItems().at("a.CPG")->m_pDocument, &second);
    // A damaged archive loads nothing and leaves no new entry.
    CArchive bad(std::vector<std::uint8_t>{1, 2});
    EXPECT_THROW(groups.SerializeDocument(3, bad, "b.CPG", &second), CArchiveException);
    EXPECT_EQ(groups.m_registry.GetItems().count("b.CPG"), 0u);
    // A schematic is no wiring drawing.
    CArchive wiring;
    EXPECT_FALSE(groups.SerializeDocument(2, wiring, "w", &first));
    EXPECT_EQ(groups.m_reals.GetItems().count("w"), 0u);
}

TEST_F(DocumentGroups, WiringDrawingsGoThroughTheRealWiringGroup)
{
    CRealDoc drawing;
    drawing.SetGridStep(20);
    CArchive store;
    ASSERT_TRUE(groups.SerializeDocument(2, store, "[실배선] - 1", &drawing));
    ASSERT_EQ(groups.m_reals.GetItems().count("[실배선] - 1"), 1u);
    EXPECT_EQ(groups.m_reals.GetItems().at("[실배선] - 1")->m_pDocument, &drawing);
    EXPECT_EQ(store.GetBuffer(), drawing.StoreToBytes());

    CRealDoc read;
    CArchive load(store.GetBuffer());
    ASSERT_TRUE(groups.SerializeDocument(2, load, "/d/w.RPG", &read));
    EXPECT_EQ(read.GetGridStep(), 20);
    EXPECT_EQ(groups.m_reals.GetItems().at("/d/w.RPG")->m_pDocument, &read);
}

TEST_F(DocumentGroups, EntriesTellTheirSymbolStandard)
{
    groups.m_registry.Register("x", nullptr);
    EXPECT_EQ(groups.m_registry.GetItems().at("x")->GetStandard(), -1);
    groups.m_registry.Register("x", &first);
    EXPECT_EQ(groups.m_registry.GetItems().size(), 1u);
    EXPECT_EQ(groups.m_registry.GetItems().at("x")->GetStandard(), 3);
    groups.m_registry.GetItems().at("x")->SetStandard(1);
    EXPECT_EQ(first.GetSymbolStandard(), 1);
}

TEST_F(DocumentGroups, PartListExportReportsSuccessOnlyWhenWritten)
{
    CScriptedPrompt prompt;
    CFakeWorkbook workbook;
    groups.m_circuits.SetPrompt(&prompt);
    EXPECT_FALSE(groups.TransferPartList("/p/P.xls", 2)); // no workbook
    groups.SetWorkbook(&workbook);
    EXPECT_TRUE(groups.TransferPartList("/p/P.xls", 2));
    workbook.m_bResult = false;
    EXPECT_FALSE(groups.TransferPartList("/p/P.xls", 2));
    EXPECT_FALSE(groups.TransferPartList("/p/P.xls", 1));
    ASSERT_EQ(prompt.GetMessageTexts().size(), 3u);
    EXPECT_NE(prompt.GetMessageTexts()[0], "파트리스트 저장을 완료 했습니다.");
    EXPECT_EQ(prompt.GetMessageTexts()[1], "파트리스트 저장을 완료 했습니다.");
    EXPECT_NE(prompt.GetMessageTexts()[2], "파트리스트 저장을 완료 했습니다.");
    EXPECT_EQ(workbook.m_nExports, 2);
    EXPECT_EQ(workbook.m_nImports, 1);
}
