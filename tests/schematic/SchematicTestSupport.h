#pragma once
// Small stand-ins for the schematic tests: a Qt application for fonts, a view without a window that
// records what the document and the commands tell it, and elements that report their own deletion.
#include "model/CDrawPlug.h"
#include "model/CDrawRect.h"
#include "model/CElectricObj.h"
#include "platform/archive/CArchive.h"
#include "platform/doc/IDocumentView.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/ISchematicView.h"
#include "schematic/commands/CUndoManager.h"
#include "tests/support/QtTestApp.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// An element with a one-number record, so that tree archives can be written out by hand:
// new class FFFF 0000 000C "CTreeTestObj", then the number; later objects refer to class 1 (8001).
class CTreeTestObj : public CElectricObj {
    DECLARE_SERIAL(CTreeTestObj)
public:
    CTreeTestObj() = default;
    explicit CTreeTestObj(std::int32_t tag, const CRect& rect = CRect(0, 0, 10, 10)) : m_nTag(tag)
    {
        SetSymbolRect(rect);
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nTag;
        else
            ar >> m_nTag;
    }
    bool HitTest(int x, int y) override { return GetSymbolRect().Normalized().PtInRect(CPoint(x, y)); }
    std::int32_t m_nTag = 0;
};

namespace schematic_test {

inline void EnsureApplication()
{
    EnsureQtApplication();
}

// A view that shows one schematic document and remembers what it was told. It has no window: the
// document and the commands know their views only through IDocumentView and ISchematicView.
class CTestView : public IDocumentView, public ISchematicView {
public:
    explicit CTestView(CCircuitDoc* document) : m_pDoc(document)
    {
        document->AddView(this);
        document->SetView(this);
    }
    ~CTestView() override
    {
        if (m_pDoc)
            m_pDoc->RemoveView(this);
    }

    struct Update {
        std::intptr_t hint;
        void* pHint;
    };

    // IDocumentView
    void OnUpdate(IDocumentView*, std::intptr_t lHint, void* pHint) override { m_updates.push_back({lHint, pHint}); }
    void OnDocumentTitleChanged() override {}
    void OnDocumentGone() override { m_pDoc = nullptr; }

    // ISchematicView
    CCircuitDoc* GetCircuitDocument() override { return m_pDoc; }
    void UpdateView(std::intptr_t hint, void* pHint) override { m_updates.push_back({hint, pHint}); }
    CElectricObjList& GetSelection() override { return m_selection; }
    CElectricObjList& GetPastedObjects() override { return m_pasted; }
    CUndoCommand* GetLastCommand() const override { return m_pLastCommand; }
    void SetFocusToView() override { ++m_nFocus; }
    void SetPageSize(CSize size) override { m_pageSize = size; }
    void RunInitialUpdate() override { ++m_nInitialUpdates; }
    bool IsSimulatingPainter() const override { return m_bSimulating; }

    // IElementView
    int GetZoomPercent() const override { return 100; }
    bool IsActiveView() const override { return true; }
    bool IsPrinting() const override { return false; }
    bool IsSelected(const CObject*) const override { return false; }
    IElementDocument* GetElementDocument() override { return m_pDoc; }
    std::int32_t GetSimulationFlag() const override { return 0; }
    void InvalidateObject(CElectricObj*) override {}
    void InvalidateView(bool) override { ++m_nInvalidated; }
    void InvalidatePageRect(const CRect&, bool) override {}
    void ShowRubberBand(const std::vector<CPoint>&, int) override {}
    void ClearSelection() override { m_selection.clear(); }
    CPoint ClientToDoc(CPoint point) override { return point; }
    CElectricObj* InsertObject(std::unique_ptr<CElectricObj> object) override;
    void BeginTextEdit(CPoint, const std::string&, CElectricObj*) override {}
    bool RunElementDialog(ElementDialog, CElectricObj&) override { return false; }

    // Makes a command the view's last one and executes it, as the view's handlers do; its Execute
    // hands it to the history. Returns it for what the test reads of it afterwards.
    template <class Command> Command* Run(std::unique_ptr<Command> command)
    {
        Command* raw = command.get();
        m_pLastCommand = raw;
        command.release()->Execute();
        return raw;
    }

    CCircuitDoc* m_pDoc;
    CElectricObjList m_selection;
    CElectricObjList m_pasted;
    CUndoCommand* m_pLastCommand = nullptr;
    std::vector<Update> m_updates;
    CSize m_pageSize;
    int m_nInitialUpdates = 0;
    int m_nFocus = 0;
    int m_nInvalidated = 0;
    bool m_bSimulating = false;
};

// An element that notes its deletion in a set the test keeps.
class CTrackedObj : public CElectricObj {
public:
    CTrackedObj(std::set<const CElectricObj*>* deleted, const CRect& rect) : m_pDeleted(deleted)
    {
        SetSymbolRect(rect);
        SetLabelRect(CRect(rect.left, rect.bottom, rect.right, rect.bottom + 10));
    }
    ~CTrackedObj() override
    {
        if (m_pDeleted)
            m_pDeleted->insert(this);
    }

private:
    std::set<const CElectricObj*>* m_pDeleted;
};

// Tracked elements added to the drawing in a row, 100 units apart.
inline std::vector<CTrackedObj*> AddTrackedRow(CCircuitDoc& doc, std::set<const CElectricObj*>* deleted, int count)
{
    std::vector<CTrackedObj*> objects;
    for (int i = 0; i < count; ++i) {
        auto* obj = new CTrackedObj(deleted, CRect(100 * i, 0, 100 * i + 90, 90));
        doc.AddObject(std::unique_ptr<CElectricObj>(obj));
        objects.push_back(obj);
    }
    return objects;
}

// A document with an undo history of its own and one view without a window, made afresh for every
// test. The tracked elements a test adds report their deletion into m_deleted, which outlives the
// document (TearDown frees the document).
class CDocumentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_doc = std::make_unique<CCircuitDoc>(&m_undo);
        m_view = std::make_unique<CTestView>(m_doc.get());
    }
    void TearDown() override
    {
        m_view.reset();
        m_doc.reset();
    }
    std::vector<CTrackedObj*> AddElements(int count) { return AddTrackedRow(*m_doc, &m_deleted, count); }
    bool Deleted(const CElectricObj* obj) const { return m_deleted.count(obj) != 0; }
    CElectricObjList Roots() const { return m_doc->GetObjectTree().GetRoots(); }
    void Undo(int n = 1) { m_undo.Undo(m_doc->GetUndoOwner(), n); }
    void Redo(int n = 1) { m_undo.Redo(m_doc->GetUndoOwner(), n); }

    std::set<const CElectricObj*> m_deleted;
    CUndoManager m_undo;
    std::unique_ptr<CCircuitDoc> m_doc;
    std::unique_ptr<CTestView> m_view;
};

// Little-endian byte builder for expected archives.
class CBytes {
public:
    CBytes& I32(std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    CBytes& U16(std::uint16_t v)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    CBytes& U8(std::uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    CBytes& Raw(const std::string& s)
    {
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    const std::vector<std::uint8_t>& Get() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

inline std::string RootTags(const CCircuitObjectTree& tree)
{
    std::string tags;
    for (CElectricObj* root : tree.GetRoots()) {
        if (!tags.empty())
            tags += ",";
        if (auto* obj = dynamic_cast<CTreeTestObj*>(root))
            tags += std::to_string(obj->m_nTag);
        else
            tags += "?";
    }
    return tags;
}

} // namespace schematic_test
