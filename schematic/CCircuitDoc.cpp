#include "schematic/CCircuitDoc.h"

#include "model/CElectricObj.h"
#include "model/CSimEngine.h"
#include "model/CWireObj.h"
#include "model/CircuitCodes.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/ReadFailureReason.h"
#include "platform/io/SafeSave.h"
#include "platform/doc/IUserPrompt.h"
#include "schematic/commands/CEditCommand.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/io/CCircuitFile.h"
#include "schematic/ISchematicView.h"
#include "schematic/PartDefinition.h"

#include <exception>
#include <set>
#include <unordered_set>
#include <new>

namespace {
constexpr std::int32_t kCategoryWire = 257;

// Runs a read of outside bytes. A damaged archive, a count asking for more memory than there is
// (said as outOfMemory) or any other failure of the standard library (length_error and the like)
// ends in false with its text in error.
// shown, when given, gets the reason in the user's words.
template <class Read>
bool ReadOutsideBytes(Read read, const char* outOfMemory, std::string* error, std::string* shown = nullptr)
{
    try {
        read();
        return true;
    } catch (const std::bad_alloc& e) {
        if (error)
            *error = outOfMemory;
        if (shown)
            *shown = ReadFailureReason(e);
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        if (shown)
            *shown = ReadFailureReason(e);
    }
    return false;
}

// Reads clipboard bytes into tree, its elements belonging to document.
bool ReadClipboardTree(const std::vector<std::uint8_t>& payload, CCircuitDoc* document, CCircuitObjectTree& tree,
                       std::string* error)
{
    const auto readTree = [&] {
        CArchive ar(payload);
        SetArchiveElementDocument(ar, document);
        tree.Serialize(ar);
    };
    return ReadOutsideBytes(readTree, "the clipboard data asks for more memory than there is", error);
}
} // namespace

CCircuitDoc::CCircuitDoc(CUndoManager* undoManager)
    : m_pEngine(std::make_unique<CSimEngine>()), m_pUndoManager(undoManager)
{
    m_tree.SetOwner(this);
    UpdateViewSizes();
    if (m_pUndoManager)
        m_pUndoManager->Register(GetUndoOwner(), UndoLimit,
                                 [this](const void*, const CUndoNotification& n) { UndoNotifyDocument(n); });
}

CCircuitDoc::~CCircuitDoc()
{
    m_wireList.clear();
    m_pEngine.reset();
    // The commands go first: they may hold objects out of the tree, or refer to objects in it.
    if (m_pUndoManager)
        m_pUndoManager->Unregister(GetUndoOwner());
    m_graveyard.clear();
    m_tree.DeleteAll();
}

// ---------------------------------------------------------------------------------------------
// File

void CCircuitDoc::Serialize(CArchive& ar)
{
    // The elements find their document through the archive, as an IElementDocument.
    SetArchiveElementDocument(ar, this);
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CCircuitDoc::Store(CArchive& ar)
{
    CCircuitFile::Write(ar, m_file, m_tree);
}

void CCircuitDoc::Load(CArchive& ar)
{
    // The running engine holds the objects that a load would replace.
    if (m_pEngine->IsRunning())
        CArchive::ThrowError(CArchiveException::generic, "the schematic is being simulated");
    FileFields f;
    CCircuitFile::ReadHeader(ar, f);

    CCircuitObjectTree tree;
    tree.SetOwner(this);
    {
        CScratchWires scratch(this);
        tree.Serialize(ar); // on a throw the local tree frees what it read
    }
    CCircuitFile::ReadEnd(ar);

    // Everything was read: the new contents replace the old. The history and the views refer to
    // the old objects.
    NotifyObjectsLeaving({}, true);
    ResetHistory();
    m_file = f;
    m_pEngine->GetObjectList().clear();
    FlushGraveyard();
    m_tree.TakeOver(tree);
    if (m_file.m_nPaperPreset >= 0 && m_file.m_nPaperPreset <= 3) {
        const CSize size = GetPresetSize(m_file.m_nPaperPreset);
        m_file.m_nPageWidth = size.cx;
        m_file.m_nPageHeight = size.cy;
    }
    UpdateViewSizes();
    CDocumentBase::UpdateAllViews(nullptr, 0, nullptr);
}

void CCircuitDoc::ResetHistory()
{
    if (!m_pUndoManager)
        return;
    m_pUndoManager->Unregister(GetUndoOwner());
    m_pUndoManager->Register(GetUndoOwner(), UndoLimit,
                             [this](const void*, const CUndoNotification& n) { UndoNotifyDocument(n); });
}

void CCircuitDoc::DeleteContents()
{
    NotifyObjectsLeaving({}, true);
    ResetHistory();
    m_pEngine->GetObjectList().clear();
    FlushGraveyard();
    m_tree.DeleteAll();
}

bool CCircuitDoc::LoadFromBytes(const std::vector<std::uint8_t>& bytes, std::string* error)
{
    const auto read = [&] {
        CArchive ar(bytes);
        Serialize(ar);
    };
    m_strLoadFailureReason.clear();
    if (!ReadOutsideBytes(read, "the file asks for more memory than there is", error, &m_strLoadFailureReason))
        return false;
    CDocumentBase::SetModifiedFlag(false);
    m_bChangedOutsideUndo = false;
    if (m_pUndoManager)
        m_pUndoManager->SetSavePoint(GetUndoOwner());
    return true;
}

bool CCircuitDoc::LoadFromFile(const std::string& path, std::string* error)
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes) {
        if (error)
            *error = "the file cannot be read";
        m_strLoadFailureReason = "파일을 열 수 없습니다.";
        return false;
    }
    return LoadFromBytes(*bytes, error);
}

std::vector<std::uint8_t> CCircuitDoc::StoreToBytes()
{
    CArchive ar;
    Serialize(ar);
    return ar.TakeBuffer();
}

bool CCircuitDoc::SaveToFile(const std::string& path, std::string* error)
{
    const std::vector<std::uint8_t> bytes = StoreToBytes();
    if (!SafeSaveFile(path, bytes, error))
        return false;
    SetModifiedFlag(false);
    return true;
}

bool CCircuitDoc::OnOpenDocument(const std::string& path)
{
    std::string error;
    const bool done = LoadFromFile(path, &error);
    return FinishFileCommand(done, path, " 회로도 파일을 읽을 수 없습니다.", m_strLoadFailureReason);
}

bool CCircuitDoc::SaveModified()
{
    // The schematic frame asks whether to save and saves; asking here too would ask twice.
    return true;
}

bool CCircuitDoc::OnSaveDocument(const std::string& path)
{
    std::string error;
    const bool done = SaveToFile(path, &error);
    return FinishFileCommand(done, path, " 회로도 파일을 저장하지 못했습니다. 이전 파일은 그대로 남아 있습니다.",
                             error);
}

bool CCircuitDoc::FinishFileCommand(bool done, const std::string& path, const std::string& failure,
                                    const std::string& error)
{
    if (!done) {
        GetPrompt().ShowError("'" + path + "'" + failure + "\n(" + error + ")");
        return false;
    }
    SetPathName(path);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Modified flag

void CCircuitDoc::SetModifiedFlag(bool modified)
{
    if (modified) {
        if (m_nUndoableScope == 0)
            m_bChangedOutsideUndo = true;
    } else {
        // The document now matches its file: this depth of the history is the saved one.
        m_bChangedOutsideUndo = false;
        if (m_pUndoManager)
            m_pUndoManager->SetSavePoint(GetUndoOwner());
    }
    CDocumentBase::SetModifiedFlag(modified);
}

void CCircuitDoc::UndoNotifyDocument(const CUndoNotification& notification)
{
    CDocumentBase::SetModifiedFlag(notification.m_bModified != 0 || m_bChangedOutsideUndo);
}

// ---------------------------------------------------------------------------------------------
// Objects

CElectricObj* CCircuitDoc::AddObject(std::unique_ptr<CElectricObj> object)
{
    CElectricObj* raw = object.release();
    raw->SetDocument(this);
    m_tree.AppendRoot(raw);
    Changed();
    return raw;
}

void CCircuitDoc::RemoveObject(CElectricObj* object)
{
    m_tree.UnlinkRoot(object);
    Changed();
}

void CCircuitDoc::DrawObjects(QPainter& dc, ISchematicView* view)
{
    if (view && view->IsSimulatingPainter())
        m_tree.DrawSimulation(dc, view);
    else
        m_tree.DrawAll(dc, view);
}

void CCircuitDoc::DisposeObjects(CElectricObjList& objects)
{
    for (CElectricObj* object : objects) {
        object->SetPrevSibling(nullptr);
        object->SetNextSibling(nullptr);
        // Its children go with it.
        for (CElectricObj* node : CElectricObj::CollectSubtree(object))
            m_graveyard.emplace_back(node);
    }
    objects.clear();
    FlushGraveyard();
}

void CCircuitDoc::NotifyObjectsLeaving(const CElectricObjList& leaving, bool everything)
{
    if (m_pUndoManager) {
        std::unordered_set<const CElectricObj*> gone(leaving.begin(), leaving.end());
        for (CUndoCommand* pending : m_pUndoManager->GetPendingCommands(GetUndoOwner()))
            if (auto* edit = dynamic_cast<CEditCommand*>(pending))
                edit->DropObjects(everything ? nullptr : &gone);
    }
    // Copied: a view's handler may close a view.
    const std::vector<IDocumentView*> views = GetViews();
    for (IDocumentView* view : views)
        if (auto* schematicView = dynamic_cast<ISchematicView*>(view))
            schematicView->OnObjectsLeaving(leaving, everything);
}

void CCircuitDoc::FlushGraveyard()
{
    // Without an engine (the document is being destroyed) nothing can refer to them any more.
    if (!m_pEngine || !m_pEngine->IsRunning())
        m_graveyard.clear();
}

void CCircuitDoc::RebuildEngineList()
{
    FlushGraveyard();
    std::vector<CCircuitObj*>& list = m_pEngine->GetObjectList();
    list.clear();
    m_tree.SetCollectList(&list);
    m_tree.CollectSimObjects();
    m_tree.SetCollectList(nullptr);
}

std::vector<std::uint8_t> CCircuitDoc::MakeClipboardPayload(const CElectricObjList& objects)
{
    CScratchWires scratch(this);
    CCircuitObjectTree copies(this, objects);
    CArchive ar;
    SetArchiveElementDocument(ar, this);
    copies.Serialize(ar);
    return ar.TakeBuffer();
}

bool CCircuitDoc::IsPayloadReadable(const std::vector<std::uint8_t>& payload, std::string* error, int offset)
{
    CScratchWires scratch(this);
    CCircuitObjectTree read;
    read.SetOwner(this);
    if (!ReadClipboardTree(payload, this, read, error))
        return false;
    if (offset == 0)
        return true;
    // The objects land moved by the offset: moved, they must still store as a drawing that reads
    // back, or the paste would leave a document that no longer opens once saved.
    for (CElectricObj* root : read.GetRoots())
        root->Offset(offset, offset);
    CArchive ar;
    SetArchiveElementDocument(ar, this);
    read.Serialize(ar);
    CCircuitObjectTree moved;
    moved.SetOwner(this);
    return ReadClipboardTree(ar.TakeBuffer(), this, moved, error);
}

bool CCircuitDoc::PasteFromPayload(const std::vector<std::uint8_t>& payload, CElectricObjList& pasted,
                                   std::string* error)
{
    CScratchWires scratch(this);
    CCircuitObjectTree read;
    read.SetOwner(this);
    if (!ReadClipboardTree(payload, this, read, error))
        return false;
    for (CElectricObj* root : read.GetRoots()) {
        CElectricObj* copy = root->Clone(this).release();
        m_tree.AppendRoot(copy);
        pasted.push_back(copy);
    }
    if (!pasted.empty())
        Changed();
    return true;
}

void CCircuitDoc::UpdateAllViews(int hint, CObject* hintObject)
{
    // Views take the hint's pointer as the element itself.
    void* pHint = hintObject ? static_cast<void*>(dynamic_cast<CElectricObj*>(hintObject)) : nullptr;
    CDocumentBase::UpdateAllViews(nullptr, hint, pHint);
}

std::vector<CWireObj*>& CCircuitDoc::GetWireList()
{
    if (m_nScratchWires > 0)
        return m_scratchWires;
    // A wire added by a caller but not (yet) in the tree would dangle once it is freed: the list is
    // only ever the tree's wires.
    if (m_nWireVersion == m_tree.GetVersion() && m_nWireCount == m_wireList.size())
        return m_wireList;
    m_wireList.clear();
    for (CElectricObj* object : m_tree.GetAllObjects())
        if (object->GetCategory() == kCategoryWire)
            if (auto* wire = dynamic_cast<CWireObj*>(object))
                m_wireList.push_back(wire);
    m_nWireVersion = m_tree.GetVersion();
    m_nWireCount = m_wireList.size();
    return m_wireList;
}

// ---------------------------------------------------------------------------------------------
// Parts list

void CCircuitDoc::FillPartRecord(CPartRecord& record, const CElectricObj& element, const SPartSource& source) const
{
    record.m_strTexts[CPartRecord::textKind] = GetKindText(element.GetType());
    record.SetMaxCurrentHundredths(element.GetMaxCurrentHundredths());
    record.m_nValues[CPartRecord::valueMaxVoltage] = element.GetMaxVoltage();
    record.m_nValues[CPartRecord::valuePower] = element.GetPower();
    record.m_nValues[CPartRecord::valuePresentCurrent] = element.GetPresentCurrent();
    record.m_nValues[CPartRecord::valuePresentVoltage] = element.GetPresentVoltage();
    record.m_nValues[CPartRecord::valueSetValue] = element.GetSetValue();
    // A kind is one of its type's: the one chosen stays while the part is of that type; otherwise
    // the list offers the kind the defining element makes first.
    const bool keep = !source.chosenKind.empty() && source.chosenForType == record.m_strTexts[CPartRecord::textKind];
    record.m_strTexts[CPartRecord::textDisplayName] = keep ? source.chosenKind : "NULL";
    record.m_bKindChosen = keep;
}

std::int32_t CCircuitDoc::PartCellOf(std::int32_t x, std::int32_t y)
{
    // Cells of kPartCellSize square, kPartCellsPerRow to a row from the page's origin; a place left
    // of the first column, right of the last or above the first row lies in none of them.
    if (x < 0 || y < 0 || x / kPartCellSize >= kPartCellsPerRow)
        return -1;
    return (y / kPartCellSize) * kPartCellsPerRow + x / kPartCellSize;
}

void CCircuitDoc::CollectParts(CPartMap& parts, std::vector<std::string>& names, CPartSources* sources) const
{
    constexpr std::int32_t kShape = 355;
    // A new record takes the first cell no record of the map holds: records kept from an earlier
    // build (or read from the workbook) keep their places, which the learner's wiring was laid out
    // from, and a record of this run holds the cell it was given.
    std::set<std::int32_t> held;
    for (const auto& [name, record] : parts)
        if (record)
            held.insert(PartCellOf(record->m_nValues[CPartRecord::valueX], record->m_nValues[CPartRecord::valueY]));
    std::int32_t nextCell = 0;
    CPartSources ownSources;
    CPartSources& run = sources ? *sources : ownSources;
    for (CElectricObj* object = m_tree.GetFirstRoot(); object; object = object->GetNextSibling()) {
        const std::int32_t category = object->GetCategory();
        if (category == kCategoryWire || category == kShape || object->GetName().empty() || object->GetType() == -1)
            continue;
        const std::string& name = object->GetName();
        names.push_back(name);
        auto listed = parts.find(name);
        if (listed == parts.end() || !listed->second) {
            auto record = std::make_unique<CPartRecord>();
            record->m_strTexts[CPartRecord::textName] = name;
            while (held.count(nextCell))
                ++nextCell;
            record->m_nValues[CPartRecord::valueX] = (nextCell % kPartCellsPerRow) * kPartCellSize;
            record->m_nValues[CPartRecord::valueY] = (nextCell / kPartCellsPerRow) * kPartCellSize;
            held.insert(nextCell);
            listed = parts.insert_or_assign(name, std::move(record)).first;
        }
        auto [source, firstOfRun] = run.try_emplace(name);
        if (firstOfRun) {
            // A record kept from an earlier build, or read from the workbook, is filled again from
            // the drawing as it is now: only the kind the learner chose is carried over.
            const CPartRecord& before = *listed->second;
            if (before.m_bKindChosen) {
                source->second.chosenKind = before.m_strTexts[CPartRecord::textDisplayName];
                source->second.chosenForType = before.m_strTexts[CPartRecord::textKind];
            }
        } else if (!DefinesPartBetter(*object, *source->second.element)) {
            continue;
        }
        source->second.element = object;
        FillPartRecord(*listed->second, *object, source->second);
    }
}

std::string CCircuitDoc::GetKindText(std::int32_t typeCode) const
{
    if (!m_pCatalogue)
        return {};
    auto it = m_pCatalogue->find(typeCode);
    return it != m_pCatalogue->end() ? it->second : std::string();
}

// ---------------------------------------------------------------------------------------------
// Page

CSize CCircuitDoc::GetPresetSize(std::int32_t preset)
{
    switch (preset) {
    case 0: return {1400, 990};
    case 1: return {990, 700};
    case 2: return {1213, 856};
    case 3: return {856, 606};
    default: return {};
    }
}

void CCircuitDoc::SetPaperPreset(std::int32_t preset)
{
    if (preset >= 0 && preset <= 3)
        SetPageSize(GetPresetSize(preset));
    UpdateViewSizes();
}

void CCircuitDoc::StorePaperPreset(std::int32_t preset)
{
    if (m_file.m_nPaperPreset == preset)
        return;
    m_file.m_nPaperPreset = preset;
    Changed();
}

void CCircuitDoc::SetPageSize(CSize size)
{
    if (size.cx == m_file.m_nPageWidth && size.cy == m_file.m_nPageHeight)
        return;
    m_file.m_nPageWidth = size.cx;
    m_file.m_nPageHeight = size.cy;
    Changed();
}

void CCircuitDoc::UpdateViewSizes()
{
    const CSize size = GetPageSize();
    if (size == m_sizeViews)
        return;
    m_sizeViews = size;
    // Copied: an initial update may close a view.
    const std::vector<IDocumentView*> views = GetViews();
    for (IDocumentView* view : views) {
        if (auto* schematicView = dynamic_cast<ISchematicView*>(view)) {
            schematicView->SetPageSize(size);
            schematicView->RunInitialUpdate();
        }
    }
}

void CCircuitDoc::SetGrid(std::int32_t x, std::int32_t y)
{
    if (x == m_file.m_nGridX && y == m_file.m_nGridY)
        return;
    m_file.m_nGridX = x;
    m_file.m_nGridY = y;
    Changed();
}

void CCircuitDoc::SetGridShown(std::int32_t shown)
{
    if (shown == m_file.m_nGridShown)
        return;
    m_file.m_nGridShown = shown;
    Changed();
}

void CCircuitDoc::SetBackgroundColor(COLORREF colour)
{
    if (colour == m_file.m_crBackground)
        return;
    m_file.m_crBackground = colour;
    Changed();
}

void CCircuitDoc::SetSymbolStandard(std::int32_t standard)
{
    if (standard == m_file.m_nStandard)
        return;
    m_file.m_nStandard = standard;
    Changed();
}

const std::string& CCircuitDoc::GetTitleText(int i) const
{
    static const std::string empty;
    return i >= 0 && i < TitleTextCount ? m_file.m_strTitleTexts[i] : empty;
}

void CCircuitDoc::SetTitleText(int i, const std::string& text)
{
    if (i < 0 || i >= TitleTextCount || m_file.m_strTitleTexts[i] == text)
        return;
    m_file.m_strTitleTexts[i] = text;
    Changed();
}

void CCircuitDoc::SetTitleFlag(std::int32_t flag)
{
    if (flag == m_file.m_nTitleFlag)
        return;
    m_file.m_nTitleFlag = flag;
    Changed();
}

void CCircuitDoc::TakeNewDrawingPrintSettings()
{
    // Not an edit: the drawing is not modified by it.
    m_file.m_nTitleFlag = 1;
    for (const int option : {printFitPaper, printKeepAspect, printCentre, printBorder})
        m_file.m_nPrintOptions[static_cast<std::size_t>(option)] = 1;
}

void CCircuitDoc::SetDescription(const std::string& text)
{
    if (text == m_file.m_strDescription)
        return;
    m_file.m_strDescription = text;
    Changed();
}

void CCircuitDoc::SetPageName(const std::string& text)
{
    if (text == m_file.m_strPageName)
        return;
    m_file.m_strPageName = text;
    Changed();
}

std::int32_t CCircuitDoc::GetPrintOption(int i) const
{
    return i >= 0 && i < PrintOptionCount ? m_file.m_nPrintOptions[i] : 0;
}

void CCircuitDoc::SetPrintOption(int i, std::int32_t value)
{
    if (i < 0 || i >= PrintOptionCount || m_file.m_nPrintOptions[i] == value)
        return;
    m_file.m_nPrintOptions[i] = value;
    Changed();
}
