/*
 * Stands in for the view and host sides of the editor, so a test can drive a document and then
 * read the public fields. The view registers itself with its document and unregisters on
 * re-attachment or destruction, while the document's gone notice clears the link from the other
 * side. The host takes its answers from fields that a test sets before the call. Counters and
 * lists in both only grow here, so a test that checks one step compares against the value before
 * it.
 */
#pragma once
// Fakes of the wiring view and of the windows around it, for tests of the document and the command
// processor without widgets: the view records repaints and initial updates and has a settable
// scroll position, client size and cursor state; the host answers dialogs from its fields and
// records what it was asked.
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/IDocumentView.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CObjInfo.h"

#include <QPainter>

#include <string>
#include <vector>

namespace realedittest {

// The objects but the parts' labels (texts carrying their part's serial), which every undo step and
// paint lays out beside their parts; empty entries are left out too.
inline std::vector<CObj*> WithoutPartLabels(const std::vector<CObj*>& objects)
{
    std::vector<CObj*> kept;
    // The cast of a null entry gives null, so the test of o itself is what drops empty entries.
    // The order is kept, and the pointers stay owned by whoever owned them before.
    for (CObj* o : objects)
        if (auto* label = dynamic_cast<CObjFont*>(o); o && (!label || label->GetOwnerSerial() == 0.0))
            kept.push_back(o);
    return kept;
}

class CFakeRealEditView : public IRealEditView, public IDocumentView {
public:
    explicit CFakeRealEditView(CRealDoc* document = nullptr) { Attach(document); }
    ~CFakeRealEditView() override
    {
        if (m_pDocument)
            m_pDocument->RemoveView(this);
    }
    // A copy would hold the document pointer without being registered, and its destructor would
    // then remove a view that was never added.
    CFakeRealEditView(const CFakeRealEditView&) = delete;
    CFakeRealEditView& operator=(const CFakeRealEditView&) = delete;

    // Leaves the old document before the pointer is overwritten; null just detaches. The
    // constructor can call this because the member initializers have already set m_pDocument to
    // null.
    void Attach(CRealDoc* document)
    {
        if (m_pDocument)
            m_pDocument->RemoveView(this);
        m_pDocument = document;
        if (m_pDocument)
            m_pDocument->AddView(this);
    }

    // ---- IDocumentView ----
    void OnUpdate(IDocumentView*, std::intptr_t, void*) override { ++m_nUpdates; }
    void OnDocumentTitleChanged() override {}
    // Only the pointer is cleared, so the destructor does not call RemoveView on a document that
    // is gone.
    void OnDocumentGone() override { m_pDocument = nullptr; }

    // ---- IRealEditView ----
    CRealDoc* GetRealDoc() override { return m_pDocument; }
    void OnInitialUpdate() override { ++m_nInitialUpdates; }
    void SetGridSpacing(int x, int y) override { m_gridSpacing = {x, y}; }
    CPoint GetScrollPosition() const override { return m_scroll; }
    CSize GetClientSize() const override { return m_client; }
    void RedrawAll() override { ++m_nRedraws; }
    bool IsActiveView() const override { return m_bActive; }
    bool IsCursorInClient() const override { return m_bCursorInClient; }
    // The fixed offset keeps the two coordinate systems apart: client (10, 20) becomes screen
    // (1010, 1020), so a missed or doubled conversion shows.
    CPoint ClientToScreen(CPoint client) const override { return {client.x + 1000, client.y + 1000}; }

    // ---- IRealView ----
    IWiringDocument* GetWiringDocument() override { return m_pDocument; }
    void InvalidateDeviceRect(const CRect&) override { ++m_nInvalidations; }
    std::int32_t GetLineType() const override { return 0; }
    COLORREF GetLineColor() const override { return 0x000000; }
    std::int32_t GetLineWidth() const override { return 1; }
    COLORREF GetFillColor() const override { return 0xFFFFFF; }
    std::string GetFontSize() const override { return "12"; }
    std::int32_t GetBold() const override { return 400; }
    std::int32_t GetItalic() const override { return 0; }
    std::int32_t GetUnderline() const override { return 0; }
    std::string GetFontName() const override { return "Sans"; }
    COLORREF GetTextColor() const override { return 0x000000; }

    // ---- IWiringView: no scrolling, rectangles scaled by the document's zoom ----
    CPoint ApplyScrollOffset(QPainter&) override { return {0, 0}; }
    CRect ScaleRect(const CRect& rect) override
    {
        const float zoom = m_pDocument ? m_pDocument->GetZoom() : 1.0f;
        // The casts cut toward zero: at zoom 0.5 an edge at 5 becomes 2, and one at -5 becomes -2.
        return {int(rect.left * zoom), int(rect.top * zoom), int(rect.right * zoom), int(rect.bottom * zoom)};
    }
    void ResetWindowOrg(QPainter&) override {}

    CRealDoc* m_pDocument = nullptr;
    CPoint m_scroll{0, 0};
    CSize m_client{1200, 900};
    bool m_bActive = true;
    bool m_bCursorInClient = true;
    CSize m_gridSpacing{0, 0};
    int m_nInitialUpdates = 0;
    int m_nRedraws = 0;
    int m_nInvalidations = 0;
    int m_nUpdates = 0;
};

class CFakeRealEditorHost : public IRealEditorHost {
public:
    IUserPrompt& Prompt() override { return m_prompt; }
    bool EditProperties(int kind, CObjInfo& info) override
    {
        // Recorded before the answer, so cancelled dialogs are listed too.
        m_propertyKinds.push_back(kind);
        if (!m_bConfirmProperties)
            return false;
        // Replaces the whole record, so m_properties must hold every value the caller is to keep,
        // not just the changed ones.
        info = m_properties;
        return true;
    }
    bool AskText(std::string& text) override
    {
        // Keeps the text as it was offered, before the answer overwrites it.
        m_askedTexts.push_back(text);
        if (!m_bConfirmText)
            return false;
        text = m_text;
        return true;
    }
    void ShowContextMenu(IRealEditView*, CPoint screen) override { m_menus.push_back(screen); }
    void ShowDescription(CObj* object) override { m_described.push_back(object); }
    void OpenPageSetup(CRealDoc*, IRealEditView*) override { ++m_nPageSetups; }
    std::vector<SRealPartListEntry> GetPartList() override { return m_partList; }
    void BeginProgress(const std::string& text, int maximum) override
    {
        // Text and maximum are those of the latest run, while steps and ends add up over runs: two
        // runs of 3 steps leave 6.
        m_progressText = text;
        m_nProgressMax = maximum;
    }
    void StepProgress() override { ++m_nProgressSteps; }
    void EndProgress() override { ++m_nProgressEnds; }

    CScriptedPrompt m_prompt;
    bool m_bConfirmProperties = true;
    CObjInfo m_properties;
    std::vector<int> m_propertyKinds;
    bool m_bConfirmText = true;
    std::string m_text;
    std::vector<std::string> m_askedTexts;
    std::vector<CPoint> m_menus;
    std::vector<CObj*> m_described;
    int m_nPageSetups = 0;
    std::vector<SRealPartListEntry> m_partList;
    std::string m_progressText;
    int m_nProgressMax = 0;
    int m_nProgressSteps = 0;
    int m_nProgressEnds = 0;
};

} // namespace realedittest
