// The element's record and life: reading and writing it, the operations the circuit object leaves
// to it (the script above all), copies of one element or a tree of them, its sound, its export to
// a drawing file and the dialogs that edit it. Its placement and geometry, and its painting, are
// in CElectricObjGeometry.cpp and CElectricObjPaint.cpp.
#include "model/CElectricObj.h"

#include "model/CDrawDecoRect.h"
#include "model/CDrawText.h"
#include "model/CDrawingOutput.h"
#include "model/CircuitCodes.h"
#include "model/ReadableCoordinates.h"
#include "platform/archive/CArchive.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CElectricObj, CCircuitObj, 0)

using namespace circuit;

namespace {

// Each primitive of a list must be a new object of its own: a null entry or a reference to a
// primitive read before would leave a list with a hole or two owners of one primitive.
void ReadPrimitiveList(CArchive& ar, CPrimitiveList& list, IElementDocument* document)
{
    // An object record takes at least its 2-byte tag.
    const std::uint32_t count = ar.ReadCount(2);
    list.clear();
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CDrawObj> primitive(static_cast<CDrawObj*>(ar.ReadNewObject(RUNTIME_CLASS(CDrawObj))));
        primitive->SetDocument(document);
        list.push_back(std::move(primitive));
    }
}

// The type code an element read from a file stands for. Drawings saved before the terminal
// blocks, meters, inductances and transformers had type codes of their own hold 0 there, the DC
// supply's code, and went into the parts list as DC supplies: such a 0 is read as the libraries
// type those elements now (terminal blocks 35, the rest no part at all). No other element's 0 is
// touched: those categories never carry 0 otherwise.
std::int32_t TypeOfElementFromEarlierBuild(std::int32_t category, std::int32_t type)
{
    if (type != kTypeDcSource)
        return type;
    switch (category) {
    case kCatTerminalBlock: return kTypeTerminalBlock;
    case kCatPassOnly13:
    case kCatPassOnly14:
    case kCatAmmeter:
    case kCatVoltmeter: return -1;
    default: return type;
    }
}

} // namespace

CElectricObj::CElectricObj()
{
    SetCategory(kCatUnclassified);
    SetTripped(0);
    m_nScriptVars.fill(-1);
}

CElectricObj::~CElectricObj() = default;

// ---------------------------------------------------------------------------------------------
// Record

void CElectricObj::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        m_pDocument = GetArchiveElementDocument(ar);
        m_pPrevSibling = m_pNextSibling = m_pFirstChild = nullptr;
    }
    CCircuitObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_rcSymbol << m_rcPushArea << m_nAngle << m_strScript << m_rcLabel << GetSecondText();
        for (const CPrimitiveList& list : m_lists) {
            ar.WriteCount(static_cast<std::uint32_t>(list.size()));
            for (const auto& primitive : list)
                ar.WriteObject(primitive.get());
        }
        return;
    }
    SetType(TypeOfElementFromEarlierBuild(GetCategory(), GetType()));
    std::string secondText;
    ar >> m_rcSymbol >> m_rcPushArea >> m_nAngle >> m_strScript >> m_rcLabel >> secondText;
    RequireReadableRect(m_rcSymbol, "an element's place");
    RequireReadableRect(m_rcPushArea, "an element's push area");
    RequireReadableRect(m_rcLabel, "an element's label");
    SetSecondText(std::move(secondText));
    std::array<CPrimitiveList, listCount> lists;
    for (CPrimitiveList& list : lists)
        ReadPrimitiveList(ar, list, m_pDocument);
    m_lists = std::move(lists);
    BuildPorts();
    SelectSound();
}

// ---------------------------------------------------------------------------------------------
// Circuit object operations

int CElectricObj::CheckOverload(std::int32_t, std::int32_t)
{
    CCircuitObj::CheckOverload();
    return 0;
}

int CElectricObj::GetLinkedTerminal(CPort* terminal, std::int32_t phase)
{
    const int linked = RunScript(terminal, phase);
    if (!IsStarDeltaMotor())
        return linked;
    // A winding is a load: the lines that reach its two ends meet in it and go no further. Its
    // script hands a signal to the winding's other end (drawings keep the script they were made
    // with), which through the star point or the delta ring carried one line to another line's
    // supply terminal: a short circuit. The script still runs for the direction it records.
    return phase == circuit::kNoPhase ? kNoLink : kEndsInObject;
}

void CElectricObj::SyncPoweredHistory()
{
    ResetMotorScript();
}

void CElectricObj::ResetMeasureTerminals()
{
    ResetScriptState();
}

int CElectricObj::RunScript(CPort* port, std::int32_t phase)
{
    if (!port)
        return kNoLink;
    ScriptBlock block{};
    block[ScriptSlot::nState] = GetStepState();
    block[ScriptSlot::nTerminal] = static_cast<std::uint16_t>(port->GetNumber());
    block[ScriptSlot::nResult] = -1;
    block[ScriptSlot::nPower] = GetPower();
    // Scripts read the whole amperes cut toward zero, as they always have; the record's own whole
    // amperes are rounded up for older readers.
    block[ScriptSlot::nMaxCurrent] = static_cast<std::int32_t>(GetMaxCurrentHundredths() / 100);
    block[ScriptSlot::nMaxVoltage] = GetMaxVoltage();
    block[ScriptSlot::nVoltageIn] = GetPresentVoltage();
    block[ScriptSlot::nCurrentIn] = GetPresentCurrent();
    block[ScriptSlot::nVoltage] = GetPresentVoltage();
    block[ScriptSlot::nCurrent] = GetPresentCurrent();
    block[ScriptSlot::nPhase] = phase;
    for (int i = 0; i < nScriptVariableCount; ++i)
        block[ScriptSlot::nFirstVariable + i] = m_nScriptVars[i];

    m_scriptProcess.SetParameter(block);
    if (m_strScript.empty())
        return kNoLink;
    m_scriptProcess.Progress(m_strScript);
    block = m_scriptProcess.GetParameter();

    // The callers index the terminal list with the answer, so only a terminal of this element,
    // "none" and (outside the static wiring query) "ends here" may come out.
    std::int32_t result = block[ScriptSlot::nResult];
    const bool isTerminal = result >= 0 && result < GetTerminalCount();
    if (!(isTerminal || result == kNoLink || (result == kEndsInObject && phase != kNoPhase)))
        result = kNoLink;

    m_nScriptResult = result;
    SetStepState(block[ScriptSlot::nState]);
    SetPresentVoltage(block[ScriptSlot::nVoltage]);
    SetPresentCurrent(block[ScriptSlot::nCurrent]);
    for (int i = 0; i < nScriptVariableCount; ++i)
        m_nScriptVars[i] = block[ScriptSlot::nFirstVariable + i];
    return result;
}

void CElectricObj::ResetScriptState()
{
    m_nScriptVars.fill(-1);
    m_nScriptResult = -1;
    ForgetWindingEnds();
    CCircuitObj::ResetMeasureTerminals();
}

void CElectricObj::ResetMotorScript()
{
    if (GetCategory() == kCatMotor && GetType() == kTypeStarDeltaMotor && GetAccumulator() == 0)
        m_nScriptVars.fill(-1);
}

// ---------------------------------------------------------------------------------------------
// Copies

void CElectricObj::CopyCloneFields(CElectricObj& copy)
{
    copy.m_pDocument = m_pDocument;
    for (int i = 0; i < kStoredValueCount; ++i)
        copy.SetStoredValue(i, GetStoredValue(i));
    copy.m_rcSymbol = m_rcSymbol;
    copy.m_rcPushArea = m_rcPushArea;
    copy.m_nAngle = m_nAngle;
    copy.m_strScript = m_strScript;
    copy.SetInitialState(GetInitialState());
    copy.m_scriptProcess = m_scriptProcess;
    for (int list = 0; list < listCount; ++list)
        for (const auto& primitive : m_lists[list])
            copy.m_lists[list].push_back(primitive->Clone());
    copy.m_rcLabel = CRect(0, 0, 0, 0);
    copy.m_rcCachedBounding = GetBoundingRect();
}

std::unique_ptr<CElectricObj> CElectricObj::Clone(IElementDocument* document)
{
    auto copy = std::make_unique<CElectricObj>();
    CopyCloneFields(*copy);
    copy->SetDocument(document);
    copy->BuildPorts();
    copy->MovePorts(0, 0);
    return copy;
}

std::unique_ptr<CElectricObj> CElectricObj::CloneTree(IElementDocument* document)
{
    auto copy = Clone(document);
    // Pre-order, as the objects were copied before: each object, then its children, then its next
    // sibling. An entry is an object to copy with the copy it hangs under (as first child when no
    // previous copy is given, else after that one).
    struct Pending {
        CElectricObj* source;
        CElectricObj* parentCopy;
        CElectricObj* previousCopy;
    };
    std::vector<Pending> stack;
    if (m_pFirstChild)
        stack.push_back({m_pFirstChild, copy.get(), nullptr});
    while (!stack.empty()) {
        const Pending entry = stack.back();
        stack.pop_back();
        CElectricObj* node = entry.source->Clone(document).release();
        if (entry.previousCopy) {
            entry.previousCopy->SetNextSibling(node);
            node->SetPrevSibling(entry.previousCopy);
        } else {
            entry.parentCopy->SetFirstChild(node);
        }
        if (CElectricObj* next = entry.source->GetNextSibling())
            stack.push_back({next, entry.parentCopy, node});
        if (CElectricObj* child = entry.source->GetFirstChild())
            stack.push_back({child, node, nullptr});
    }
    return copy;
}

std::vector<CElectricObj*> CElectricObj::CollectSubtree(CElectricObj* root)
{
    std::vector<CElectricObj*> all;
    if (!root)
        return all;
    all.push_back(root);
    std::vector<CElectricObj*> stack;
    if (root->GetFirstChild())
        stack.push_back(root->GetFirstChild());
    while (!stack.empty()) {
        CElectricObj* node = stack.back();
        stack.pop_back();
        all.push_back(node);
        if (node->GetNextSibling())
            stack.push_back(node->GetNextSibling());
        if (node->GetFirstChild())
            stack.push_back(node->GetFirstChild());
    }
    return all;
}

void CElectricObj::DeleteSubtree(CElectricObj* root)
{
    const std::vector<CElectricObj*> all = CollectSubtree(root);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        delete *it;
}

// ---------------------------------------------------------------------------------------------
// Sound

void CElectricObj::SelectSound()
{
    const std::int32_t category = GetCategory();
    if (category == kCatSwitch || category == kCatSchematicSwitch) {
        m_strSoundFile = "\\DXSOUND\\button_Down.wav";
        m_nSoundRepeats = 0;
    } else if (category == kCatMotor) {
        m_strSoundFile = "\\DXSOUND\\Motor.wav";
        m_nSoundRepeats = 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Export

std::int32_t CElectricObj::WriteDxf(CDrawingOutput& writer, const CRect& origin, CDrawingTransform* transform)
{
    if (!transform)
        return 0;
    CRect rect = m_rcSymbol.Normalized();
    transform->OffsetRect(origin, rect);
    const CDxfTextStyle nameStyle{"ObjectName", 8.0};
    const COLORREF nameColour = crDxfName;
    writer.DeferredText(GetName(), &nameStyle, m_rcLabel, &nameColour, transform);
    CDrawingTransform* block = transform->GetByRole(CDrawingTransform::roleBlock);
    if (block)
        block->SetSize(rect.Width(), rect.Height());
    CDxfShapeStyle style;
    style.m_crColor = static_cast<COLORREF>(GetColor());
    std::int32_t ok = writer.BeginBlock(GetName(), &style, rect, m_nAngle, 0, transform) ? 1 : 0;
    for (int list : {int(listState0), int(listTerminals)})
        for (const auto& primitive : m_lists[list])
            if (!primitive->WriteDxf(writer, rect, block, static_cast<COLORREF>(GetColor())))
                ok = 0;
    if (!writer.EndBlock())
        ok = 0;
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Editing entry points

void CElectricObj::EditProperties(IElementView* view)
{
    if (!view)
        return;
    ElementDialog dialog = ElementDialog::property;
    switch (GetCategory()) {
    case kCatTimer: dialog = ElementDialog::timer; break;
    case kCatCounter: dialog = ElementDialog::counter; break;
    case kCatSpecialRelay: dialog = ElementDialog::general; break;
    case kCatWireConductor: return;
    case kCatShape: {
        CDrawObj* shape = GetShape();
        if (!shape || shape->GetShape() != shapeText)
            return;
        std::string text;
        if (auto* deco = dynamic_cast<CDrawDecoRect*>(shape))
            text = deco->m_strCaption;
        else if (auto* plain = dynamic_cast<CDrawText*>(shape))
            text = plain->m_strText;
        view->BeginTextEdit(m_rcSymbol.Normalized().TopLeft(), text, this);
        return;
    }
    default: break;
    }
    if (view->RunElementDialog(dialog, *this)) {
        if (m_pDocument)
            m_pDocument->SetModifiedFlag();
        view->InvalidateView(false);
    }
}

void CElectricObj::EditInputSetting(IElementView* view)
{
    if (!view)
        return;
    const std::int32_t category = GetCategory();
    const std::int32_t type = GetType();
    if (category == kCatSwitch && type == kTypeLevelSensor)
        view->RunElementDialog(ElementDialog::floatlessLevel, *this);
    else if (category == kCatSwitch && type == kTypeTemperatureSensor)
        view->RunElementDialog(ElementDialog::temperature, *this);
    else if (category == kCatCoil && (type == kTypeProximitySwitch || type == kTypePhotoSwitch))
        view->RunElementDialog(ElementDialog::sensorInput, *this);
}
