#pragma once
// The document of one schematic: its objects (in the object tree), its simulation engine, page
// size and paper, grid, snap step, background, the drawing-information texts and print options,
// and the ".CPG" file that holds them.
//
// Ownership: the document owns its tree, and the tree owns every object linked into it; objects
// that undoable commands hold outside the tree belong to those commands. The engine is owned. The
// undo manager belongs to the application and must outlive the document.
//
// Modified flag: every change marks the document modified. Undo and redo clear the mark again only
// when they bring the undo history back to where the last save left it and nothing outside the
// history (a drawn shape, a text edit, a dialog) changed since. A successful save or load clears it.
//
// Loading is all or nothing: the file is read into fresh fields and a fresh tree, which replace
// the document's only when everything, the trailing item count included, was read.
#include "model/ElementServices.h"
#include "platform/doc/CDocumentBase.h"
#include "schematic/CCircuitObjectTree.h"
#include "schematic/CPartRecord.h"
#include "schematic/commands/CUndoStack.h"
#include "schematic/io/CCircuitFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSimEngine;
class CUndoManager;
class CWireObj;
class ISchematicView;

class CCircuitDoc : public CDocumentBase, public IElementDocument {
public:
    static constexpr std::int32_t UndoLimit = 25;
    static constexpr int TitleTextCount = CCircuitFileFields::TitleTextCount;
    static constexpr int PrintOptionCount = CCircuitFileFields::PrintOptionCount;
    // Indices of the print options.
    enum PrintOption {
        printCentre = 0,
        printBorder = 1,
        printIgnoreBackground = 2,
        printIgnoreForeground = 3,
        printKeepAspect = 4,
        printGivenSize = 5,
        printFitPaper = 6,
    };

    // Registers with the undo manager (limit 25); the manager must outlive the document.
    explicit CCircuitDoc(CUndoManager* undoManager);
    ~CCircuitDoc() override;

    // ---- File ----
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    // Tell the user through the prompt when they fail; the document then stays as it was.
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    // Does nothing and answers true: the schematic frame asks its own question and saves.
    bool SaveModified() override;
    // The same without the prompt: false with the reader's own reason in error (English, for the
    // developer); GetLoadFailureReason then says it in the user's words.
    bool LoadFromBytes(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    bool LoadFromFile(const std::string& path, std::string* error = nullptr);
    const std::string& GetLoadFailureReason() const { return m_strLoadFailureReason; }
    std::vector<std::uint8_t> StoreToBytes();
    // Atomic: a failed save keeps the old file.
    bool SaveToFile(const std::string& path, std::string* error = nullptr);

    // ---- Modified flag ----
    void SetModifiedFlag(bool modified = true) override;
    // The undo manager's callback: turns the history's state into the modified flag.
    void UndoNotifyDocument(const CUndoNotification& notification);
    // Changes made while one of these lives belong to an undoable command and are taken back by its
    // undo. The commands open one around their own changes; a caller that changes the document on
    // behalf of a command (the drag of a move, the turn of a rotation) may open one too.
    class CUndoableChange {
    public:
        explicit CUndoableChange(CCircuitDoc* document) : m_pDocument(document) { ++m_pDocument->m_nUndoableScope; }
        ~CUndoableChange() { --m_pDocument->m_nUndoableScope; }
        CUndoableChange(const CUndoableChange&) = delete;
        CUndoableChange& operator=(const CUndoableChange&) = delete;

    private:
        CCircuitDoc* m_pDocument;
    };
    CUndoManager* GetUndoManager() const { return m_pUndoManager; }
    // The identity under which the document's history is kept.
    const void* GetUndoOwner() const { return static_cast<const void*>(this); }

    // ---- Objects ----
    // Takes ownership: the object becomes the last root.
    // Takes the object as a new root of the tree; the returned pointer stays valid while it is there.
    CElectricObj* AddObject(std::unique_ptr<CElectricObj> object);
    // Unlinks the object from the root chain; it is not deleted and the caller owns it.
    void RemoveObject(CElectricObj* object);
    CElectricObj* HitTest(CPoint point) const { return m_tree.HitTest(point.x, point.y); }
    CElectricObj* HitTestPushArea(CPoint point) const { return m_tree.HitTestPushArea(point.x, point.y); }
    CElectricObj* HitTestLabel(CPoint point) const { return m_tree.HitTestLabel(point.x, point.y); }
    CCircuitObjectTree& GetObjectTree() { return m_tree; }
    const CCircuitObjectTree& GetObjectTree() const { return m_tree; }
    CSimEngine& GetSimEngine() { return *m_pEngine; }
    const CSimEngine& GetSimEngine() const { return *m_pEngine; }
    void DrawObjects(QPainter& dc, ISchematicView* view);
    // Frees objects that have left the document for good. While the engine runs they may still be
    // in its object list (deleting stays possible during a simulation), so they are kept until the
    // engine has stopped.
    void DisposeObjects(CElectricObjList& objects);
    // Tells every open schematic view that the objects leave the document (everything: all of
    // them, as on a load or New), before any of them may be freed.
    void NotifyObjectsLeaving(const CElectricObjList& leaving, bool everything);
    // Fills the engine's object list with every object that is not a drawn shape.
    void RebuildEngineList();

    // The clipboard payload of the objects: a tree of their copies in the archive layout of the file.
    std::vector<std::uint8_t> MakeClipboardPayload(const CElectricObjList& objects);
    // True when the payload reads as a whole, and, its objects moved by offset in x and y, still
    // stores and reads back; nothing is added.
    bool IsPayloadReadable(const std::vector<std::uint8_t>& payload, std::string* error = nullptr, int offset = 0);
    // Reads a payload, appends a copy of each of its roots to the document and lists the copies.
    // False, with nothing added, when the payload is damaged.
    bool PasteFromPayload(const std::vector<std::uint8_t>& payload, CElectricObjList& pasted,
                          std::string* error = nullptr);

    // ---- IElementDocument ----
    void UpdateAllViews(int hint, CObject* hintObject) override;
    using CDocumentBase::UpdateAllViews;
    // The wires of the tree, in tree order; made afresh on every call, so it never holds a wire
    // that has left the document.
    std::vector<CWireObj*>& GetWireList() override;
    CSize GetSnapStep() const override { return {m_file.m_nSnapX, m_file.m_nSnapY}; }

    // ---- Page ----
    // 0..3 replace the page size by a fixed paper size; other values leave it.
    void SetPaperPreset(std::int32_t preset);
    std::int32_t GetPaperPreset() const { return m_file.m_nPaperPreset; }
    // Stores the preset without applying it (the page dialog does this before SetPaperPreset).
    void StorePaperPreset(std::int32_t preset);
    CSize GetPageSize() const { return {m_file.m_nPageWidth, m_file.m_nPageHeight}; }
    void SetPageSize(CSize size);
    // Hands a changed page size to every view.
    void UpdateViewSizes();
    CSize GetViewSize() const { return m_sizeViews; }
    void SetGrid(std::int32_t x, std::int32_t y);
    CSize GetGrid() const { return {m_file.m_nGridX, m_file.m_nGridY}; }
    std::int32_t GetGridShown() const { return m_file.m_nGridShown; }
    void SetGridShown(std::int32_t shown);
    COLORREF GetBackgroundColor() const { return m_file.m_crBackground; }
    void SetBackgroundColor(COLORREF colour);
    std::int32_t GetSymbolStandard() const { return m_file.m_nStandard; }
    void SetSymbolStandard(std::int32_t standard);

    // ---- Parts list ----
    // Lists every named element (not wires, not shapes, not one of no type code): a name the map
    // does not hold yet gets a new record, placed in the first cell of the grid of six per row that
    // no record of the map holds; every name listed is appended to the name list. Each record, new or kept from an
    // earlier build (or read from the workbook), takes its type and ratings from the element of its name that defines
    // the part (DefinesPartBetter), as the drawing is now, whichever was drawn first; its kind is the one the learner
    // chose while the part stays of the type it was chosen for, else none ("NULL", for the list to offer). `sources`
    // carries the run across the drawings of one build (a coil on one page, its contacts on another); without it the
    // call is a run of its own.
    void CollectParts(CPartMap& parts, std::vector<std::string>& names, CPartSources* sources = nullptr) const;
    // The parts list's grid: a new record's place is the top-left corner of its cell.
    static constexpr std::int32_t kPartCellSize = 200;
    static constexpr std::int32_t kPartCellsPerRow = 6;
    // The cell (row-major, from 0) the place lies in, or -1 for a place outside the grid's columns.
    static std::int32_t PartCellOf(std::int32_t x, std::int32_t y);
    // The catalogue's kind text of the type code, or an empty text.
    std::string GetKindText(std::int32_t typeCode) const;
    // The main frame's catalogue; not owned.
    void SetCatalogue(const CPartCatalogue* catalogue) { m_pCatalogue = catalogue; }

    // ---- Drawing information and print options ----
    const std::string& GetTitleText(int i) const;
    void SetTitleText(int i, const std::string& text);
    std::int32_t GetTitleFlag() const { return m_file.m_nTitleFlag; }
    void SetTitleFlag(std::int32_t flag);
    // A drawing made new in the program prints as a wiring drawing does: its page fills the paper
    // keeping its shape, centred, framed, with its title block. A file read afterwards brings its own.
    void TakeNewDrawingPrintSettings();
    const std::string& GetDescription() const { return m_file.m_strDescription; }
    void SetDescription(const std::string& text);
    const std::string& GetPageName() const { return m_file.m_strPageName; }
    void SetPageName(const std::string& text);
    std::int32_t GetPrintOption(int i) const;
    void SetPrintOption(int i, std::int32_t value);

    // The view that last ran its initial update on this document; not owned.
    ISchematicView* GetView() const { return m_pView; }
    void SetView(ISchematicView* view) { m_pView = view; }

    // Paper sizes of the presets 0..3.
    static CSize GetPresetSize(std::int32_t preset);

private:
    using FileFields = CCircuitFileFields;
    void Store(CArchive& ar);
    void Load(CArchive& ar);
    // The end of an open or save: on success the path becomes the document's, on failure the user
    // is told "'<path>'" + what failed, with the reason on a line of its own.
    bool FinishFileCommand(bool done, const std::string& path, const std::string& failure, const std::string& error);
    void Changed() { SetModifiedFlag(true); }
    // The record's type text and ratings, those of the element, and its kind the one chosen before
    // the run while of that type; its name and place stay.
    void FillPartRecord(CPartRecord& record, const CElectricObj& element, const SPartSource& source) const;
    void ResetHistory();
    void FlushGraveyard();
    // Objects read or copied while one lives are not the document's yet.
    class CScratchWires {
    public:
        explicit CScratchWires(CCircuitDoc* document) : m_pDocument(document) { ++m_pDocument->m_nScratchWires; }
        ~CScratchWires()
        {
            if (--m_pDocument->m_nScratchWires == 0)
                m_pDocument->m_scratchWires.clear();
        }
        CScratchWires(const CScratchWires&) = delete;
        CScratchWires& operator=(const CScratchWires&) = delete;

    private:
        CCircuitDoc* m_pDocument;
    };

    ISchematicView* m_pView = nullptr;
    FileFields m_file;
    CSize m_sizeViews;
    CCircuitObjectTree m_tree;
    std::unique_ptr<CSimEngine> m_pEngine;
    // The tree's wires as of m_nWireVersion; rebuilt when the tree changed or someone added to it.
    std::vector<CWireObj*> m_wireList;
    std::uint64_t m_nWireVersion = ~std::uint64_t(0);
    std::size_t m_nWireCount = 0;
    // While objects are read or copied outside the tree, they add themselves here instead.
    std::vector<CWireObj*> m_scratchWires;
    std::vector<std::unique_ptr<CElectricObj>> m_graveyard;
    int m_nScratchWires = 0;
    CUndoManager* m_pUndoManager; // not owned
    const CPartCatalogue* m_pCatalogue = nullptr;
    int m_nUndoableScope = 0;
    // A change the undo history cannot take back happened since the last save.
    bool m_bChangedOutsideUndo = false;
    std::string m_strLoadFailureReason; // Korean, of the last failed load
    bool m_bUndoModified = false;
};
