#include "SchematicTestSupport.h"

#include "model/CElectricObj.h"
#include "model/CSimEngine.h"
#include "model/CircuitCodes.h"
#include "model/CWireObj.h"
#include "platform/io/SafeSave.h"
#include "platform/doc/CScriptedPrompt.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitItem.h"
#include "schematic/commands/CDeleteCommand.h"
#include "schematic/commands/CInsertElementCommand.h"
#include "schematic/commands/CMoveCommand.h"
#include "schematic/commands/CUndoManager.h"

#include <gtest/gtest.h>
#include <cctype>
#include <algorithm>

#include <QTemporaryDir>

#include <fstream>

using namespace schematic_test;

namespace {

class CircuitDoc : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_doc = std::make_unique<CCircuitDoc>(&m_undo);
        m_doc->SetPrompt(&m_prompt);
    }
    std::string TempPath(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }

    CUndoManager m_undo;
    CScriptedPrompt m_prompt;
    QTemporaryDir m_dir;
    std::unique_ptr<CCircuitDoc> m_doc;
};

// The page of a new document as the file holds it, up to the tree.
CBytes& NewDocumentHeader(CBytes& b)
{
    b.I32(1).I32(3).I32(0x00FFFFFF).I32(5).I32(5).I32(5).I32(5).I32(1600).I32(1200).I32(-1);
    for (int i = 0; i < 5; ++i)
        b.U8(0);
    b.I32(-1).U8(0).U8(0);
    for (int i = 0; i < 7; ++i)
        b.I32(0);
    return b;
}

// A counted string of the CP949 bytes.
CBytes& Counted(CBytes& b, const std::string& cp949)
{
    return b.U8(static_cast<std::uint8_t>(cp949.size())).Raw(cp949);
}

} // namespace

TEST_F(CircuitDoc, NewDocumentWritesTheDesignBytes)
{
    CBytes expected;
    NewDocumentHeader(expected).I32(0).I32(0); // empty tree, no embedded items
    EXPECT_EQ(m_doc->StoreToBytes(), expected.Get());
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(CircuitDoc, EveryHeaderFieldRoundTripsWithKoreanTexts)
{
    m_doc->SetGridShown(0);
    m_doc->SetSymbolStandard(1);
    m_doc->SetBackgroundColor(RGB(0x12, 0x34, 0x56));
    m_doc->SetGrid(10, 20);
    m_doc->StorePaperPreset(-1);
    m_doc->SetPageSize(CSize(2000, 1500));
    const char* titles[] = {"전동기 회로", "홍길동", "A-001", "전기과", "2026-12-14"};
    for (int i = 0; i < 5; ++i)
        m_doc->SetTitleText(i, titles[i]);
    m_doc->SetTitleFlag(1);
    m_doc->SetDescription("자기유지 회로 설명");
    m_doc->SetPageName("첫 페이지");
    for (int i = 0; i < 7; ++i)
        m_doc->SetPrintOption(i, i % 2);

    const std::vector<std::uint8_t> bytes = m_doc->StoreToBytes();
    CUndoManager undo;
    CCircuitDoc loaded(&undo);
    std::string error;
    ASSERT_TRUE(loaded.LoadFromBytes(bytes, &error)) << error;
    EXPECT_EQ(loaded.GetGridShown(), 0);
    EXPECT_EQ(loaded.GetSymbolStandard(), 1);
    EXPECT_EQ(loaded.GetBackgroundColor(), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(loaded.GetGrid(), CSize(10, 20));
    EXPECT_EQ(loaded.GetSnapStep(), CSize(5, 5));
    EXPECT_EQ(loaded.GetPageSize(), CSize(2000, 1500));
    EXPECT_EQ(loaded.GetPaperPreset(), -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(loaded.GetTitleText(i), titles[i]);
    EXPECT_EQ(loaded.GetTitleFlag(), 1);
    EXPECT_EQ(loaded.GetDescription(), "자기유지 회로 설명");
    EXPECT_EQ(loaded.GetPageName(), "첫 페이지");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(loaded.GetPrintOption(i), i % 2);
    EXPECT_EQ(loaded.StoreToBytes(), bytes);
    EXPECT_FALSE(loaded.IsModified());
}

TEST_F(CircuitDoc, KoreanTextsAreStoredAsCountedCp949)
{
    m_doc->SetPageName("회로"); // CP949 C8 B8 B7 CE
    CBytes expected;
    expected.I32(1).I32(3).I32(0x00FFFFFF).I32(5).I32(5).I32(5).I32(5).I32(1600).I32(1200).I32(-1);
    for (int i = 0; i < 5; ++i)
        expected.U8(0);
    expected.I32(-1).U8(0);
    Counted(expected, "\xC8\xB8\xB7\xCE");
    for (int i = 0; i < 7; ++i)
        expected.I32(0);
    expected.I32(0).I32(0);
    EXPECT_EQ(m_doc->StoreToBytes(), expected.Get());
}

TEST_F(CircuitDoc, PaperPresetsSetTheirPageSizes)
{
    struct Case {
        std::int32_t preset;
        CSize size;
    };
    const Case cases[] = {{0, {1400, 990}}, {1, {990, 700}},  {2, {1213, 856}},
                          {3, {856, 606}},  {-1, {777, 555}}, {4, {777, 555}}};
    for (const Case& c : cases) {
        m_doc->SetPageSize(CSize(777, 555));
        m_doc->SetPaperPreset(c.preset);
        EXPECT_EQ(m_doc->GetPageSize(), c.size) << c.preset;
    }
}

TEST_F(CircuitDoc, LoadingAPresetReplacesTheStoredSize)
{
    struct Case {
        std::int32_t preset;
        CSize size;
    };
    const Case cases[] = {{2, {1213, 856}}, {-1, {1000, 800}}, {9, {1000, 800}}};
    for (const Case& c : cases) {
        CBytes file;
        file.I32(1).I32(3).I32(0x00FFFFFF).I32(5).I32(5).I32(5).I32(5).I32(1000).I32(800).I32(c.preset);
        for (int i = 0; i < 5; ++i)
            file.U8(0);
        file.I32(-1).U8(0).U8(0);
        for (int i = 0; i < 7; ++i)
            file.I32(0);
        file.I32(0).I32(0);
        CUndoManager undo;
        CCircuitDoc doc(&undo);
        ASSERT_TRUE(doc.LoadFromBytes(file.Get()));
        EXPECT_EQ(doc.GetPageSize(), c.size) << c.preset;
        EXPECT_EQ(doc.GetPaperPreset(), c.preset);
    }
}

TEST_F(CircuitDoc, UpdateViewSizesTouchesTheViewsOnlyWhenTheSizeChanged)
{
    CTestView view(m_doc.get());
    m_doc->SetPageSize(CSize(1000, 700));
    m_doc->UpdateViewSizes();
    m_doc->UpdateViewSizes();
    EXPECT_EQ(view.m_nInitialUpdates, 1);
    EXPECT_EQ(view.m_pageSize, CSize(1000, 700));
}

TEST_F(CircuitDoc, DamagedFilesLeaveTheDocumentAsItWas)
{
    m_doc->SetPageName("그대로");
    m_doc->AddObject(std::make_unique<CTreeTestObj>(1));
    m_doc->SetModifiedFlag(false);
    CBytes good;
    NewDocumentHeader(good).I32(0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"no item count", good.Get()});
    {
        CBytes b = good;
        b.I32(1);
        cases.push_back({"embedded items", b.Get()});
    }
    {
        CBytes b = good;
        b.I32(-7);
        cases.push_back({"item count of -7", b.Get()});
    }
    {
        CBytes b;
        NewDocumentHeader(b).I32(1).I32(0).I32(0).I32(1).U16(0xFFFF).U16(0).U16(6).Raw("CNoObj").I32(0).I32(0);
        cases.push_back({"unknown class", b.Get()});
    }
    cases.push_back({"empty file", {}});
    {
        CBytes b = good;
        b.I32(0).U8(0);
        cases.push_back({"a byte after the item count", b.Get()});
    }
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(m_doc->LoadFromBytes(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(m_doc->GetPageName(), "그대로") << c.what;
        EXPECT_EQ(RootTags(m_doc->GetObjectTree()), "1") << c.what;
    }
}

TEST_F(CircuitDoc, LeavesTheSaveQuestionToTheFrame)
{
    m_doc->AddObject(std::make_unique<CTreeTestObj>(1));
    ASSERT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_doc->SaveModified());
    EXPECT_EQ(m_prompt.GetCount(), 0u);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(CircuitDoc, OpeningADamagedFileTellsTheUser)
{
    const std::string path = TempPath("broken.CPG");
    ASSERT_TRUE(SafeSaveFile(path, std::string("\x01\x00\x00", 3)));
    EXPECT_FALSE(m_doc->OnOpenDocument(path));
    ASSERT_EQ(m_prompt.GetMessageTexts().size(), 1u);
    EXPECT_NE(m_prompt.GetMessageTexts()[0].find("broken.CPG"), std::string::npos);
    EXPECT_TRUE(m_doc->GetPathName().empty());
}

// The fault: the reader's own English reason ("unexpected end of archive") stood in the Korean
// message.
TEST_F(CircuitDoc, ADamagedFileIsRefusedWithoutAnEnglishReason)
{
    const std::string path = TempPath("broken.CPG");
    ASSERT_TRUE(SafeSaveFile(path, std::string("\x01\x00\x00", 3)));
    EXPECT_FALSE(m_doc->OnOpenDocument(path));
    ASSERT_EQ(m_prompt.GetMessageTexts().size(), 1u);
    const std::string message = m_prompt.GetMessageTexts()[0];
    const std::string words = message.substr(message.rfind('\'') + 1); // after the quoted path
    EXPECT_FALSE(std::any_of(words.begin(), words.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c));
    })) << message;
}

TEST_F(CircuitDoc, SaveWritesTheFileAndClearsTheMark)
{
    const std::string path = TempPath("saved.CPG");
    m_doc->AddObject(std::make_unique<CTreeTestObj>(4));
    EXPECT_TRUE(m_doc->IsModified());
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetPathName(), path);

    CUndoManager undo;
    CCircuitDoc reopened(&undo);
    reopened.SetPrompt(&m_prompt);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(RootTags(reopened.GetObjectTree()), "4");
    EXPECT_FALSE(reopened.IsModified());
    EXPECT_EQ(reopened.GetObjectTree().GetFirstRoot()->GetDocument(), &reopened);
}

// Regression: a schematic saved now gave readers that know only whole amperes its trip points cut
// toward zero, so a 0.75 A fuse opened there as a 0 A fuse and blew at once. They get the whole
// amperes rounded up; this build reads the hundredths back.
TEST_F(CircuitDoc, ASavedSchematicGivesOlderReadersA075AFuseAs1AAndKeepsItsHundredths)
{
    const struct {
        std::int32_t category;
        std::int64_t hundredths;
        std::int32_t whole; // as an older reader takes it
    } cases[] = {{circuit::kCatFuse, 75, 1},
                 {circuit::kCatThermalRelay, 590, 6},
                 {circuit::kCatThermalRelay, 500, 5},
                 {circuit::kCatFuse, 1234, 13}};
    for (const auto& c : cases) {
        auto element = std::make_unique<CElectricObj>();
        element->SetCategory(c.category);
        element->SetName("F" + std::to_string(c.hundredths));
        element->SetMaxCurrentHundredths(c.hundredths);
        m_doc->AddObject(std::move(element));
    }
    const std::string path = TempPath("trip.CPG");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    CUndoManager undo;
    CCircuitDoc reopened(&undo);
    reopened.SetPrompt(&m_prompt);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CElectricObj* root = reopened.GetObjectTree().GetFirstRoot();
    for (const auto& c : cases) {
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetStoredValue(CCircuitObj::kMaxCurrent), c.whole) << c.hundredths;
        EXPECT_EQ(root->GetMaxCurrentHundredths(), c.hundredths);
        root = root->GetNextSibling();
    }
}

TEST_F(CircuitDoc, FailedSaveKeepsTheOldFileAndSaysSo)
{
    const std::string path = TempPath("keep.CPG");
    ASSERT_TRUE(SafeSaveFile(path, std::string("old")));
    // A folder where the file should be: the rename over it cannot succeed.
    const std::string blocked = TempPath("folder.CPG");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(blocked + "/inner")));
    m_doc->AddObject(std::make_unique<CTreeTestObj>(1));
    EXPECT_FALSE(m_doc->OnSaveDocument(blocked));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_prompt.GetMessageTexts().size(), 1u);
    const std::string missing = TempPath("no/such/folder/x.CPG");
    EXPECT_FALSE(m_doc->SaveToFile(missing));
    EXPECT_EQ(ReadWholeFile(path).value(), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

TEST_F(CircuitDoc, AddAndRemoveMarkTheDocument)
{
    auto* obj = new CTreeTestObj(1);
    m_doc->AddObject(std::unique_ptr<CElectricObj>(obj));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(obj->GetDocument(), m_doc.get());
    m_doc->SetModifiedFlag(false);
    CTreeTestObj stranger(2);
    m_doc->RemoveObject(&stranger); // not in the tree: nothing moves, still a change
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(RootTags(m_doc->GetObjectTree()), "1");
}

TEST_F(CircuitDoc, DialogChangesMarkTheDocumentAndUnchangedValuesDoNot)
{
    m_doc->SetGrid(5, 5);
    m_doc->SetTitleText(0, "");
    EXPECT_FALSE(m_doc->IsModified());
    m_doc->SetTitleText(0, "도명");
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(CircuitDoc, UndoingBackToTheSaveClearsTheMark)
{
    CTestView view(m_doc.get());
    view.Run(std::make_unique<CInsertElementCommand>(&view, 10001, std::make_unique<CTreeTestObj>(1)));
    EXPECT_TRUE(m_doc->IsModified());
    m_undo.Undo(m_doc->GetUndoOwner(), 1);
    EXPECT_FALSE(m_doc->IsModified());
    m_undo.Redo(m_doc->GetUndoOwner(), 1);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(CircuitDoc, SavingMovesTheSavePoint)
{
    CTestView view(m_doc.get());
    view.Run(std::make_unique<CInsertElementCommand>(&view, 10001, std::make_unique<CTreeTestObj>(1)));
    ASSERT_TRUE(m_doc->SaveToFile(TempPath("a.CPG")));
    EXPECT_FALSE(m_doc->IsModified());
    m_undo.Undo(m_doc->GetUndoOwner(), 1);
    EXPECT_TRUE(m_doc->IsModified()); // the file still holds the element
    m_undo.Redo(m_doc->GetUndoOwner(), 1);
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(CircuitDoc, ChangesOutsideTheHistoryStayMarkedThroughUndo)
{
    CTestView view(m_doc.get());
    m_doc->AddObject(std::make_unique<CTreeTestObj>(1)); // a drawn shape: not undoable
    view.Run(std::make_unique<CInsertElementCommand>(&view, 10001, std::make_unique<CTreeTestObj>(2)));
    m_undo.Undo(m_doc->GetUndoOwner(), 1);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(CircuitDoc, WireListHoldsTheTreesWiresOnly)
{
    CTestView view(m_doc.get());
    auto* wire = new CWireObj;
    wire->SetCategory(257);
    auto* element = new CTreeTestObj(1);
    view.Run(std::make_unique<CInsertElementCommand>(&view, 10001, std::unique_ptr<CElectricObj>(element)));
    view.Run(std::make_unique<CInsertElementCommand>(&view, 10001, std::unique_ptr<CElectricObj>(wire)));
    EXPECT_EQ(m_doc->GetWireList(), (std::vector<CWireObj*>{wire}));

    view.Run(std::make_unique<CDeleteCommand>(&view, 10006, CElectricObjList{wire}));
    EXPECT_TRUE(m_doc->GetWireList().empty());
    m_undo.Undo(m_doc->GetUndoOwner(), 1);
    EXPECT_EQ(m_doc->GetWireList(), (std::vector<CWireObj*>{wire}));
    m_undo.Undo(m_doc->GetUndoOwner(), 1); // the insertion of the wire
    EXPECT_TRUE(m_doc->GetWireList().empty());
    // A stray entry someone added for an object that never reached the tree does not stay.
    CWireObj stray;
    m_doc->GetWireList().push_back(&stray);
    EXPECT_TRUE(m_doc->GetWireList().empty());
}

TEST_F(CircuitDoc, RebuildEngineListLeavesOutDrawnShapes)
{
    auto* a = new CTreeTestObj(1);
    auto* shape = new CTreeTestObj(2);
    shape->SetCategory(355);
    m_doc->AddObject(std::unique_ptr<CElectricObj>(a));
    m_doc->AddObject(std::unique_ptr<CElectricObj>(shape));
    m_doc->RebuildEngineList();
    EXPECT_EQ(m_doc->GetSimEngine().GetObjectList(), (std::vector<CCircuitObj*>{a}));
}

TEST_F(CircuitDoc, ClipboardPayloadPastesCopiesOfTheRoots)
{
    auto* a = new CTreeTestObj(1, CRect(0, 0, 10, 10));
    m_doc->AddObject(std::unique_ptr<CElectricObj>(a));
    const std::vector<std::uint8_t> payload = m_doc->MakeClipboardPayload({a});
    CElectricObjList pasted;
    ASSERT_TRUE(m_doc->PasteFromPayload(payload, pasted));
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NE(pasted[0], a);
    EXPECT_EQ(m_doc->GetObjectTree().GetRoots().size(), 2u);
    CElectricObjList none;
    EXPECT_FALSE(m_doc->PasteFromPayload({1, 0, 0}, none));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(m_doc->GetObjectTree().GetRoots().size(), 2u);
}

TEST_F(CircuitDoc, CircuitItemReadsAndSetsTheSymbolStandard)
{
    CCircuitItem item;
    EXPECT_EQ(item.GetStandard(), -1);
    item.SetStandard(0); // no document: nothing happens
    item.m_pDocument = m_doc.get();
    EXPECT_EQ(item.GetStandard(), 3);
    item.SetStandard(1);
    EXPECT_EQ(m_doc->GetSymbolStandard(), 1);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(CircuitDoc, CollectPartsPlacesNewRecordsSixToARow)
{
    const CPartCatalogue catalogue{{7, "푸시버튼"}};
    m_doc->SetCatalogue(&catalogue);
    struct Part {
        const char* name;
        std::int32_t category;
        std::int32_t type;
    };
    const Part parts[] = {{"PB1", 1, 7}, {"PB2", 1, 7}, {"PB3", 1, 8}, {"W1", 257, 7}, {"S1", 355, 7}, {"", 1, 7},
                          {"X", 1, -1},  {"PB4", 1, 7}, {"PB5", 1, 7}, {"PB6", 1, 7},  {"PB7", 1, 7},  {"PB1", 1, 7}};
    for (const Part& p : parts) {
        auto* obj = new CTreeTestObj(0);
        obj->SetName(p.name);
        obj->SetCategory(p.category);
        obj->SetType(p.type);
        obj->SetMaxCurrent(3);
        obj->SetSetValue(9);
        m_doc->AddObject(std::unique_ptr<CElectricObj>(obj));
    }
    CPartMap map;
    std::vector<std::string> names;
    m_doc->CollectParts(map, names);
    EXPECT_EQ(names, (std::vector<std::string>{"PB1", "PB2", "PB3", "PB4", "PB5", "PB6", "PB7", "PB1"}));
    ASSERT_EQ(map.size(), 7u);
    const CPartRecord& seventh = *map.at("PB7");
    EXPECT_EQ(seventh.m_nValues[CPartRecord::valueX], 0);
    EXPECT_EQ(seventh.m_nValues[CPartRecord::valueY], 200);
    EXPECT_EQ(map.at("PB2")->m_nValues[CPartRecord::valueX], 200);
    EXPECT_EQ(map.at("PB1")->m_strTexts[CPartRecord::textKind], "푸시버튼");
    EXPECT_EQ(map.at("PB3")->m_strTexts[CPartRecord::textKind], "");
    EXPECT_EQ(map.at("PB3")->m_strTexts[CPartRecord::textDisplayName], "NULL");
    EXPECT_EQ(map.at("PB1")->m_nValues[CPartRecord::valueMaxCurrent], 3);
    EXPECT_EQ(map.at("PB1")->m_nValues[CPartRecord::valueSetValue], 9);
}

// Regression: a list built again after a revision gave its new and renamed rows the places 0, 200,
// 400 ... counted from 0 for this build alone, on top of the rows kept from the earlier build: in
// the wiring window RL1 lay on PS1, and after each revision the pile grew.
TEST_F(CircuitDoc, ANewRowOfAListBuiltAgainTakesAPlaceNoKeptRowHolds)
{
    const auto draw = [this](const char* name) {
        auto* obj = new CTreeTestObj(0);
        obj->SetName(name);
        obj->SetCategory(1);
        obj->SetType(7);
        m_doc->AddObject(std::unique_ptr<CElectricObj>(obj));
    };
    // The rows of the earlier build, at the places it gave them; OFF was moved off the grid.
    struct Kept {
        const char* name;
        std::int32_t x, y;
    };
    const Kept kept[] = {{"C1", 0, 0}, {"PS1", 200, 0}, {"PB0", 0, 200}, {"OFF", 1500, 0}};
    CPartMap map;
    for (const Kept& k : kept) {
        auto record = std::make_unique<CPartRecord>();
        record->m_strTexts[CPartRecord::textName] = k.name;
        record->m_nValues[CPartRecord::valueX] = k.x;
        record->m_nValues[CPartRecord::valueY] = k.y;
        map.emplace(k.name, std::move(record));
        draw(k.name);
    }
    struct Revision {
        std::vector<const char*> drawn;
        std::vector<CPoint> places; // the new rows', in drawing order: the free cells, six to a row
    };
    const Revision revisions[] = {
        {{"RL1", "YL", "T1"}, {{400, 0}, {600, 0}, {800, 0}}},
        {{"T2", "PL1"}, {{1000, 0}, {200, 200}}},
    };
    for (const Revision& revision : revisions) {
        for (const char* name : revision.drawn)
            draw(name);
        std::vector<std::string> names;
        m_doc->CollectParts(map, names);
        for (std::size_t i = 0; i < revision.drawn.size(); ++i) {
            SCOPED_TRACE(revision.drawn[i]);
            ASSERT_EQ(map.count(revision.drawn[i]), 1u);
            const CPartRecord& record = *map.at(revision.drawn[i]);
            EXPECT_EQ(CPoint(record.m_nValues[CPartRecord::valueX], record.m_nValues[CPartRecord::valueY]),
                      revision.places[i]);
        }
    }
    for (const Kept& k : kept) {
        const CPartRecord& record = *map.at(k.name);
        EXPECT_EQ(CPoint(record.m_nValues[CPartRecord::valueX], record.m_nValues[CPartRecord::valueY]),
                  CPoint(k.x, k.y))
            << k.name << " keeps its place";
    }
}

namespace {

// A contactor's elements as the libraries give them: its plain a contact (a relay contact, type
// 18), its main contact (type 16) and its coil (type 16: 5 A, 250 V, 10 W); contacts carry no ratings.
struct SNamesake {
    char id;
    std::int32_t category;
    std::int32_t type;
    std::int32_t hundredths, volts, watts;
};
constexpr SNamesake kPlainContact{'a', circuit::kCatContact, circuit::kTypeRelay, 0, 0, 0};
constexpr SNamesake kMainContact{'m', circuit::kCatContact, circuit::kTypeMc, 0, 0, 0};
constexpr SNamesake kContactorCoil{'c', circuit::kCatCoil, circuit::kTypeMc, 500, 250, 10};

void AddNamesake(CCircuitDoc& doc, const std::string& name, const SNamesake& e)
{
    auto* obj = new CTreeTestObj(0);
    obj->SetName(name);
    obj->SetCategory(e.category);
    obj->SetType(e.type);
    obj->SetMaxCurrentHundredths(e.hundredths);
    obj->SetMaxVoltage(e.volts);
    obj->SetPower(e.watts);
    doc.AddObject(std::unique_ptr<CElectricObj>(obj));
}

const CPartCatalogue kNamesakeCatalogue{{circuit::kTypeMc, "전자접촉기"}, {circuit::kTypeRelay, "계전기"}};

} // namespace

// Regression: a contactor whose a contact was drawn before its coil went into the parts list as
// that contact: "계전기" with 0 A and 0 V. Its coil, its main contact and its a contact in every
// order of drawing: the record is the coil's, at the place of the first name met.
TEST_F(CircuitDoc, AContactorDrawnContactFirstIsListedAsAContactorWithItsCoilsRatings)
{
    std::vector<SNamesake> elements = {kContactorCoil, kMainContact, kPlainContact};
    std::sort(elements.begin(), elements.end(), [](const SNamesake& a, const SNamesake& b) { return a.id < b.id; });
    do {
        std::string order;
        for (const SNamesake& e : elements)
            order += e.id;
        SCOPED_TRACE(order);
        CUndoManager undo;
        CCircuitDoc doc(&undo);
        doc.SetCatalogue(&kNamesakeCatalogue);
        AddNamesake(doc, "PB1", SNamesake{'p', circuit::kCatSwitch, circuit::kTypePushSwitch, 100, 0, 0});
        for (const SNamesake& e : elements)
            AddNamesake(doc, "MCF", e);
        CPartMap map;
        std::vector<std::string> names;
        doc.CollectParts(map, names);
        EXPECT_EQ(map.size(), 2u);
        EXPECT_EQ(names, (std::vector<std::string>{"PB1", "MCF", "MCF", "MCF"}));
        ASSERT_EQ(map.count("MCF"), 1u);
        const CPartRecord& record = *map.at("MCF");
        EXPECT_EQ(record.m_strTexts[CPartRecord::textName], "MCF");
        EXPECT_EQ(record.m_strTexts[CPartRecord::textKind], "전자접촉기");
        EXPECT_EQ(record.GetMaxCurrentHundredths(), 500);
        EXPECT_EQ(record.m_nValues[CPartRecord::valueMaxVoltage], 250);
        EXPECT_EQ(record.m_nValues[CPartRecord::valuePower], 10);
        EXPECT_EQ(record.m_nValues[CPartRecord::valueX], 200) << "the second name met";
        EXPECT_EQ(record.m_nValues[CPartRecord::valueY], 0);
    } while (std::next_permutation(elements.begin(), elements.end(),
                                   [](const SNamesake& a, const SNamesake& b) { return a.id < b.id; }));
}

// A contactor's contacts on the first page of a project and its coil on the second: one run over
// both pages records the coil, and so does a record the map held before the run (an earlier build's
// relay, its kind offered by the list): it is filled again from the coil, its kind left for the list
// to offer again. A name with contacts alone takes the contact that tells its family.
TEST_F(CircuitDoc, AContactorWhoseCoilIsOnALaterPageIsListedAsAContactor)
{
    CUndoManager undo;
    CCircuitDoc first(&undo), second(&undo);
    first.SetCatalogue(&kNamesakeCatalogue);
    second.SetCatalogue(&kNamesakeCatalogue);
    AddNamesake(first, "MCR", kPlainContact);
    AddNamesake(first, "KEPT", kPlainContact);
    AddNamesake(first, "MCS", kPlainContact);
    AddNamesake(second, "MCR", kMainContact);
    AddNamesake(second, "MCR", kContactorCoil);
    AddNamesake(second, "KEPT", kContactorCoil);
    AddNamesake(second, "MCS", kMainContact);
    AddNamesake(second, "MCS", kPlainContact);

    CPartMap map;
    auto kept = std::make_unique<CPartRecord>();
    kept->m_strTexts[CPartRecord::textKind] = "계전기";
    kept->m_strTexts[CPartRecord::textDisplayName] = "계전기(8핀)";
    map.emplace("KEPT", std::move(kept));
    std::vector<std::string> names;
    CPartSources sources;
    first.CollectParts(map, names, &sources);
    second.CollectParts(map, names, &sources);
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.at("MCR")->m_strTexts[CPartRecord::textKind], "전자접촉기");
    EXPECT_EQ(map.at("MCR")->GetMaxCurrentHundredths(), 500);
    EXPECT_EQ(map.at("MCR")->m_nValues[CPartRecord::valueMaxVoltage], 250);
    // KEPT holds the first cell: the new records take the next ones.
    EXPECT_EQ(map.at("MCR")->m_nValues[CPartRecord::valueX], 200);
    EXPECT_EQ(map.at("MCS")->m_strTexts[CPartRecord::textKind], "전자접촉기") << "its main contact's family";
    EXPECT_EQ(map.at("MCS")->m_nValues[CPartRecord::valueX], 400);
    EXPECT_EQ(map.at("KEPT")->m_strTexts[CPartRecord::textKind], "전자접촉기");
    EXPECT_EQ(map.at("KEPT")->GetMaxCurrentHundredths(), 500);
    EXPECT_EQ(map.at("KEPT")->m_strTexts[CPartRecord::textDisplayName], "NULL") << "a relay's kind is no contactor's";
}

// Regression: a list built again kept every row as the first build made it: a coil or heater drawn
// after its contact, a rating changed or a device deleted after the first build never reached the
// list. Two builds with an edit between: each row is the element that defines its name as the
// drawing is after the edit, at the place the first build gave it.
TEST_F(CircuitDoc, AListBuiltAgainTakesEachRowFromTheElementThatDefinesItNow)
{
    constexpr SNamesake kHeaterContact{'h', circuit::kCatContact, circuit::kTypeThermalRelay, 0, 0, 0};
    constexpr SNamesake kHeater{'H', circuit::kCatThermalRelay, circuit::kTypeThermalRelay, 450, 600, 0};
    constexpr SNamesake kMotor{'M', circuit::kCatMotor, circuit::kTypeAcMotor28, 0, 380, 1500};
    struct SEdit {
        const char* what;
        std::vector<SNamesake> first; // drawn before the first build
        std::vector<SNamesake> added; // drawn after it
        int removed;                  // index into first of an element deleted after it, or -1
        std::int64_t hundredths;      // set on the last element drawn after it, or -1
        std::int32_t watts;           // the same, or -1
        const char* type;             // by hand: the second build's row
        std::int64_t listedHundredths;
        std::int32_t listedVolts, listedWatts;
    };
    const SEdit edits[] = {
        {"a coil after its contact", {kPlainContact}, {kContactorCoil}, -1, -1, -1, "전자접촉기", 500, 250, 10},
        {"a coil after its two contacts",
         {kPlainContact, kMainContact},
         {kContactorCoil},
         -1,
         -1,
         -1,
         "전자접촉기",
         500,
         250,
         10},
        {"a heater after its contact", {kHeaterContact}, {kHeater}, -1, -1, -1, "열동과전류계전기", 450, 600, 0},
        {"a heater set from 4.5 A to 3.5 A",
         {kHeaterContact, kHeater},
         {},
         -1,
         350,
         -1,
         "열동과전류계전기",
         350,
         600,
         0},
        {"a motor set from 1500 W to 2200 W", {kMotor}, {}, -1, -1, 2200, "AC 3상 전동기", 0, 380, 2200},
        {"a coil deleted", {kContactorCoil, kPlainContact}, {}, 0, -1, -1, "계전기", 0, 0, 0},
    };
    const CPartCatalogue catalogue{{circuit::kTypeMc, "전자접촉기"},
                                   {circuit::kTypeRelay, "계전기"},
                                   {circuit::kTypeThermalRelay, "열동과전류계전기"},
                                   {circuit::kTypeAcMotor28, "AC 3상 전동기"}};
    for (const SEdit& edit : edits) {
        SCOPED_TRACE(edit.what);
        CUndoManager undo;
        CCircuitDoc doc(&undo);
        doc.SetCatalogue(&catalogue);
        AddNamesake(doc, "PB1", SNamesake{'p', circuit::kCatSwitch, circuit::kTypePushSwitch, 0, 0, 0});
        for (const SNamesake& e : edit.first)
            AddNamesake(doc, "K1", e);
        std::vector<CElectricObj*> firstDrawn;
        for (CElectricObj* e : doc.GetObjectTree().GetRoots())
            if (e->GetName() == "K1")
                firstDrawn.push_back(e);
        CPartMap map;
        const auto build = [&]() {
            std::vector<std::string> names;
            doc.CollectParts(map, names);
        };
        build();
        ASSERT_EQ(map.count("K1"), 1u);
        // The list offered the first build's row a kind, as the pane does.
        map.at("K1")->m_strTexts[CPartRecord::textDisplayName] = "계전기(8핀)";

        for (const SNamesake& e : edit.added)
            AddNamesake(doc, "K1", e);
        std::unique_ptr<CElectricObj> deleted; // unlinked from the tree, it is the deleter's
        if (edit.removed >= 0) {
            deleted.reset(firstDrawn.at(static_cast<std::size_t>(edit.removed)));
            doc.RemoveObject(deleted.get());
        }
        CElectricObj* last = doc.GetObjectTree().GetRoots().back();
        if (edit.hundredths >= 0)
            last->SetMaxCurrentHundredths(edit.hundredths);
        if (edit.watts >= 0)
            last->SetPower(edit.watts);
        build();

        ASSERT_EQ(map.size(), 2u);
        const CPartRecord& record = *map.at("K1");
        EXPECT_EQ(record.m_strTexts[CPartRecord::textKind], edit.type);
        EXPECT_EQ(record.GetMaxCurrentHundredths(), edit.listedHundredths);
        EXPECT_EQ(record.m_nValues[CPartRecord::valueMaxVoltage], edit.listedVolts);
        EXPECT_EQ(record.m_nValues[CPartRecord::valuePower], edit.listedWatts);
        EXPECT_EQ(record.m_nValues[CPartRecord::valueX], 200) << "the place the first build gave it";
        EXPECT_EQ(record.m_strTexts[CPartRecord::textDisplayName], "NULL") << "an offered kind is offered again";
    }
}

// Regression: a drawing saved by an earlier build holds type code 0, the DC supply's, on its
// terminal blocks, meters, inductances and transformers, which then went into the parts list as
// "DC 전원". Read back, a terminal block is listed as a terminal block and the others not at all;
// a DC supply stays one.
TEST_F(CircuitDoc, AnEarlierBuildsTerminalBlockIsListedAsATerminalBlockAndItsMetersNotAtAll)
{
    struct Case {
        const char* name;
        std::int32_t category;
        const char* listedAs; // null: not listed
    };
    const Case cases[] = {
        {"TB1", circuit::kCatTerminalBlock, "단자대"}, {"A1", circuit::kCatAmmeter, nullptr},
        {"V1", circuit::kCatVoltmeter, nullptr},       {"L1", circuit::kCatPassOnly13, nullptr},
        {"TR1", circuit::kCatPassOnly14, nullptr},     {"DC1", circuit::kCatSource, "DC 전원"},
    };
    // The elements as an earlier build wrote them: plain library elements with type code 0.
    CUndoManager undo;
    CCircuitDoc earlier(&undo);
    for (const Case& c : cases) {
        auto element = std::make_unique<CElectricObj>();
        element->SetName(c.name);
        element->SetCategory(c.category);
        element->SetType(0);
        element->SetSymbolRect(CRect(0, 0, 90, 90));
        earlier.AddObject(std::move(element));
    }
    const std::vector<std::uint8_t> bytes = earlier.StoreToBytes();
    std::string error;
    ASSERT_TRUE(m_doc->LoadFromBytes(bytes, &error)) << error;
    const CPartCatalogue catalogue{{0, "DC 전원"}, {35, "단자대"}};
    m_doc->SetCatalogue(&catalogue);
    CPartMap map;
    std::vector<std::string> names;
    m_doc->CollectParts(map, names);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.listedAs) {
            EXPECT_EQ(map.count(c.name), 0u);
            continue;
        }
        ASSERT_EQ(map.count(c.name), 1u);
        EXPECT_EQ(map.at(c.name)->m_strTexts[CPartRecord::textKind], c.listedAs);
    }
    EXPECT_EQ(map.size(), 2u);
}
