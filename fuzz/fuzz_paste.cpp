// The schematic clipboard payload on arbitrary bytes, taken as a paste takes it: through the
// clipboard's MIME data into the paste command of a view. A damaged payload pastes nothing and
// says why; a readable one pastes, undoes back to the drawing as it was, redoes, and the drawing
// then stores and loads again. Seeds: fuzz/corpus/fuzz_paste.
#include "model/CElectricObj.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/IDocumentView.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/io/CDrawClipboard.h"
#include "schematic/commands/CPasteCommand.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ISchematicView.h"

#include <QGuiApplication>
#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The schematic view as the paste command sees it, without a window.
class FuzzView : public IDocumentView, public ISchematicView {
public:
    explicit FuzzView(CCircuitDoc* document) : m_pDoc(document)
    {
        document->AddView(this);
        document->SetView(this);
    }
    ~FuzzView() override
    {
        if (m_pDoc)
            m_pDoc->RemoveView(this);
    }

    void OnUpdate(IDocumentView*, std::intptr_t, void*) override {}
    void OnDocumentTitleChanged() override {}
    void OnDocumentGone() override { m_pDoc = nullptr; }

    CCircuitDoc* GetCircuitDocument() override { return m_pDoc; }
    void UpdateView(std::intptr_t, void*) override {}
    CElectricObjList& GetSelection() override { return m_selection; }
    CElectricObjList& GetPastedObjects() override { return m_pasted; }
    CUndoCommand* GetLastCommand() const override { return m_pLastCommand; }
    void SetFocusToView() override {}
    void SetPageSize(CSize) override {}
    void RunInitialUpdate() override {}
    bool IsSimulatingPainter() const override { return false; }

    int GetZoomPercent() const override { return 100; }
    bool IsActiveView() const override { return true; }
    bool IsPrinting() const override { return false; }
    bool IsSelected(const CObject*) const override { return false; }
    IElementDocument* GetElementDocument() override { return m_pDoc; }
    std::int32_t GetSimulationFlag() const override { return 0; }
    void InvalidateObject(CElectricObj*) override {}
    void InvalidateView(bool) override {}
    void InvalidatePageRect(const CRect&, bool) override {}
    void ShowRubberBand(const std::vector<CPoint>&, int) override {}
    void ClearSelection() override { m_selection.clear(); }
    CPoint ClientToDoc(CPoint point) override { return point; }
    CElectricObj* InsertObject(std::unique_ptr<CElectricObj>) override { return nullptr; }
    void BeginTextEdit(CPoint, const std::string&, CElectricObj*) override {}
    bool RunElementDialog(ElementDialog, CElectricObj&) override { return false; }

    CPasteCommand* Paste(std::optional<std::vector<std::uint8_t>> payload)
    {
        auto command = std::make_unique<CPasteCommand>(this, 10004, std::move(payload));
        CPasteCommand* raw = command.get();
        m_pLastCommand = raw;
        command.release()->Execute(); // the history owns it from here
        return raw;
    }

    CCircuitDoc* m_pDoc;
    CElectricObjList m_selection;
    CElectricObjList m_pasted;
    CUndoCommand* m_pLastCommand = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::unique_ptr<QMimeData> mime = CDrawClipboard::MakeMimeData(bytes);
    std::optional<std::vector<std::uint8_t>> payload = CDrawClipboard::ReadMimeData(mime.get());
    if (!payload || *payload != bytes)
        __builtin_trap();

    CUndoManager undo;
    CScriptedPrompt prompt;
    auto doc = std::make_unique<CCircuitDoc>(&undo);
    doc->SetPrompt(&prompt);
    auto view = std::make_unique<FuzzView>(doc.get());
    // A drawing that already holds something, as pastes usually land in one.
    auto element = std::make_unique<CElectricObj>();
    element->SetSymbolRect(CRect(0, 0, 40, 20));
    doc->AddObject(std::move(element));
    const CElectricObjList before = doc->GetObjectTree().GetRoots();

    CPasteCommand* paste = view->Paste(std::move(payload));
    if (!paste->GetError().empty()) {
        // Refused: nothing added, and the user was told.
        if (doc->GetObjectTree().GetRoots() != before || prompt.GetMessageTexts().empty())
            __builtin_trap();
    } else {
        const std::size_t after = doc->GetObjectTree().GetRoots().size();
        if (after != before.size() + paste->GetObjects().size())
            __builtin_trap();
        undo.Undo(doc->GetUndoOwner(), 1);
        if (doc->GetObjectTree().GetRoots() != before)
            __builtin_trap();
        undo.Redo(doc->GetUndoOwner(), 1);
        if (doc->GetObjectTree().GetRoots().size() != after)
            __builtin_trap();
        std::string error;
        CCircuitDoc reread(&undo);
        if (!reread.LoadFromBytes(doc->StoreToBytes(), &error))
            __builtin_trap();
    }
    view.reset();
    doc.reset();
    return 0;
}
