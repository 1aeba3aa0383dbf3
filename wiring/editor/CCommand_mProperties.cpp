// The selection's dialogs and formats in the command processor: the element dialog (a text's
// text, a part's settings), the description, the page setup, the parts list read from a workbook,
// and the line, fill and font formats.
#include "platform/text/CodePage.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/objects/CElementFactory.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/PartDisplayNames.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// ---- Dialogs ----

void CCommand_m::ShowProperties(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (!document || document->IsSimulating())
        return;
    if (m_selection.size() != 1 || IsSkipped(m_selection.front(), document))
        return;
    CObj* object = m_selection.front();
    if (IsWireOrSegment(object) || IsPartLabel(object) || object->GetKind() == kKindRectangle)
        return;
    if (!m_pHost)
        return;
    if (auto* text = dynamic_cast<CObjFont*>(object)) {
        std::string value = text->GetText();
        if (!m_pHost->AskText(value))
            return;
        text->SetText(value);
        text->MoveTo(text->GetObjRect(), 1); // the rectangle follows the new text
    } else {
        CObjInfo info;
        object->GetInfo(info);
        if (!m_pHost->EditProperties(object->GetKind(), info))
            return;
        object->SetInfo(info);
    }
    Redraw(view);
    PushAfterEdit(document);
}

void CCommand_m::ShowDescription(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (m_selection.size() != 1 || !m_selection.front() || !m_pHost)
        return;
    CObj* object = m_selection.front();
    if (IsWireOrSegment(object) || dynamic_cast<CObjFont*>(object) || object->GetKind() == kKindText)
        return;
    m_pHost->ShowDescription(object);
}

void CCommand_m::OpenPageSetup(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    if (m_pHost && document)
        m_pHost->OpenPageSetup(document, view);
}

void CCommand_m::OpenPartList(CRealDoc* document, IRealEditView* view)
{
    Use(document, view);
    // Parts placed into a running simulation would join it half made.
    if (!document || document->IsSimulating() || !m_pHost)
        return;
    const std::vector<SRealPartListEntry> entries = m_pHost->GetPartList();
    auto* kinds = dynamic_cast<IPartKindFactory*>(&document->GetFactory());
    if (!kinds)
        return;
    CElementFactory elements(*kinds);
    // The parts already on the page: a row of a name one of them carries is that part, placed (and
    // maybe wired and set) before; it stays as it is, and the list's part is not made a second time.
    std::set<std::string> present;
    std::vector<CRect> occupied;
    for (CObj* o : document->GetTree().AllObjects())
        if (auto* part = dynamic_cast<CTerminalObj*>(o)) {
            present.insert(part->Info().GetName());
            occupied.push_back(part->GetObjRect());
        }
    std::vector<std::string> refused;
    std::vector<std::string> kept;
    // The parts are made first and placed together: the list's layout moves as a whole when it
    // would put a part under the frame line or the simulation marker at the page's top-left.
    std::vector<std::pair<std::unique_ptr<CObj>, CPoint>> made;
    m_pHost->BeginProgress(CTreeManager::kLoadingText, static_cast<int>(entries.size()));
    for (const SRealPartListEntry& entry : entries) {
        // The list's texts come in the workbook's code page.
        const std::string kind = Cp949ToUtf8(entry.displayName);
        const std::string name = Cp949ToUtf8(entry.name);
        if (!name.empty() && present.count(name)) {
            kept.push_back(name);
            m_pHost->StepProgress();
            continue;
        }
        // A row whose kind names no part would make an object without picture, screws or
        // properties, which nobody could wire or even see: it is left out and named below.
        if (PartKindByDisplayName(kind) == 0) {
            refused.push_back(name + ": " + (kind.empty() ? std::string("(없음)") : kind));
            m_pHost->StepProgress();
            continue;
        }
        std::unique_ptr<CObj> part = elements.CreateElementByName(kind, 1, 1);
        if (!part)
            break;
        CObjInfo info;
        document->GetDefaultInfo(info);
        info.SetName(name);
        info.SetMaxCurrent(entry.maxCurrent);
        info.SetMaxVoltage(entry.maxVoltage);
        info.SetPower(entry.power);
        info.SetPresentCurrent(entry.current);
        info.SetPresentVoltage(entry.voltage);
        info.SetSetValue(entry.setValue);
        part->SetInfo(info);
        const CPoint at(Snap(ClampToCoordinate(entry.x)), Snap(ClampToCoordinate(entry.y)));
        made.emplace_back(std::move(part), at);
        m_pHost->StepProgress();
    }
    std::vector<CRect> pictures;
    for (const auto& [part, at] : made) {
        const CRect picture = part->GetObjRect();
        pictures.emplace_back(at.x, at.y, at.x + picture.Width(), at.y + picture.Height());
    }
    const CPoint shift = ClearOfPageCorner(pictures, document->GetGridStep());
    for (CRect& placed : pictures)
        placed.OffsetRect(shift.x, shift.y);
    SpreadClearOfOthers(pictures, occupied);
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i].first->MoveTo(pictures[i], 0);
        CObj* added = document->AddRootObject(std::move(made[i].first));
        m_selection.assign(1, added);
    }
    m_pHost->EndProgress();
    Redraw(view);
    PushAfterEdit(document);
    std::string told;
    if (!kept.empty())
        told = NamedRowsText(kKeptPartsText, kept);
    if (!refused.empty())
        told += (told.empty() ? "" : "\n\n") + RefusedPartsText(refused);
    if (!told.empty())
        m_pHost->Prompt().ShowWarning(told);
}

void CCommand_m::SpreadClearOfOthers(std::vector<CRect>& pictures, const std::vector<CRect>& occupied)
{
    // A picture taller or wider than its cell (a three-pole switch, a breaker) would reach into the
    // one below or beside it. Taken from the top, row by row, each picture that meets one already
    // on the page moves straight down below it, with room for its name above it, in whole grid
    // steps of 5: the list keeps its columns and every picture stays clear of every other.
    constexpr int kNameRoom = 25;
    const auto meets = [](const CRect& a, const CRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    std::vector<std::size_t> order(pictures.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::pair(pictures[a].top, pictures[a].left) < std::pair(pictures[b].top, pictures[b].left);
    });
    std::vector<CRect> settled = occupied;
    for (std::size_t i : order) {
        CRect& r = pictures[i];
        // Each move goes below a picture it met, so it ends after at most one move per picture.
        for (bool moved = true; moved;) {
            moved = false;
            for (const CRect& other : settled)
                if (meets(r, other)) {
                    const int down = (other.bottom + kNameRoom - r.top + 4) / 5 * 5;
                    r.OffsetRect(0, down);
                    moved = true;
                }
        }
        settled.push_back(r);
    }
}

CPoint CCommand_m::ClearOfPageCorner(const std::vector<CRect>& pictures, int gridStep)
{
    // The page's frame line runs along x = grid step and y = grid step; while a lesson runs the
    // frame writes its marker in the corner. The list keeps its layout and moves right and down, in
    // whole grid steps of 5, until no picture reaches the frame line and the first row lies below
    // the marker with room for the names above it.
    constexpr int kNameRoom = 25;
    constexpr int kFrameGap = 5;
    if (pictures.empty())
        return {0, 0};
    const CRect marker = CTreeManager::MarkerCorner();
    int left = pictures.front().left, top = pictures.front().top;
    bool inCorner = false;
    for (const CRect& r : pictures) {
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        const bool meetsMarker = r.left < marker.right && marker.left < r.right && r.top < marker.bottom + kNameRoom &&
                                 marker.top < r.bottom;
        inCorner = inCorner || meetsMarker || r.left <= gridStep || r.top <= gridStep;
    }
    if (!inCorner)
        return {0, 0};
    const auto roundUp = [](int v) { return v <= 0 ? 0 : (v + 4) / 5 * 5; };
    return {roundUp(gridStep + kFrameGap - left), roundUp(marker.bottom + kNameRoom - top)};
}

std::string CCommand_m::RefusedPartsText(const std::vector<std::string>& refused)
{
    return NamedRowsText("종류를 알 수 없는 부품은 배치하지 않았습니다.", refused);
}

std::string CCommand_m::NamedRowsText(const std::string& heading, const std::vector<std::string>& rows)
{
    // A workbook of many such rows names the first few; the count says how many more.
    constexpr std::size_t kNamed = 10;
    std::string text = heading + "\n";
    for (std::size_t i = 0; i < rows.size() && i < kNamed; ++i)
        text += "\n" + rows[i];
    if (rows.size() > kNamed)
        text += "\n... 외 " + std::to_string(rows.size() - kNamed) + "개";
    return text;
}

int CCommand_m::ClampToCoordinate(double v)
{
    // A workbook cell can hold anything: a position beyond any page is kept at the page's reach.
    constexpr double kReach = 1000000.0;
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -kReach, kReach));
}

// ---- Formatting ----

void CCommand_m::FormatSelection(IRealEditView* view, int lastKind, bool throughWire,
                                 const std::function<void(CTreeManager&, CObj*)>& apply)
{
    CRealDoc* document = view && view->GetRealDoc() ? view->GetRealDoc() : m_pDocument;
    Use(document, view);
    if (!document || document->IsSimulating())
        return;
    CTreeManager& tree = document->GetTree();
    for (CObj* entry : m_selection) {
        if (IsSkipped(entry, document))
            continue;
        CObj* target = entry;
        if (auto* segment = dynamic_cast<CRealLine*>(entry)) {
            if (!throughWire)
                continue;
            // A segment is formatted through its wire's head, the one that holds the conductor.
            CRealLine* head = CListManager::GetHeadLine(segment);
            if (!head || !head->GetConductor())
                continue;
            target = head;
        } else if (dynamic_cast<CListManager*>(entry)) {
            if (!throughWire)
                continue;
        } else {
            const int kind = entry->GetKind();
            if (kind < kKindText || kind > lastKind)
                continue;
        }
        apply(tree, target);
    }
    Redraw(view);
    PushAfterEdit(document);
}

void CCommand_m::SetSelLineWidth(std::int32_t width, IRealEditView* view)
{
    FormatSelection(view, kKindWire, true, [width](CTreeManager& t, CObj* o) { t.SetLineWidth(o, width); });
}

void CCommand_m::SetSelLineStyle(std::int32_t style, IRealEditView* view)
{
    FormatSelection(view, kKindWire, true, [style](CTreeManager& t, CObj* o) { t.SetLineStyle(o, style); });
}

void CCommand_m::SetSelLineColor(COLORREF colour, IRealEditView* view)
{
    FormatSelection(view, kKindWire, true, [colour](CTreeManager& t, CObj* o) { t.SetLineColor(o, colour); });
}

void CCommand_m::SetSelFillColor(COLORREF colour, IRealEditView* view)
{
    FormatSelection(view, kKindRectangle, false, [colour](CTreeManager& t, CObj* o) { t.SetFillColor(o, colour); });
}

void CCommand_m::SetSelFontFace(const std::string& face, IRealEditView* view)
{
    FormatSelection(view, kKindText, false, [&face](CTreeManager& t, CObj* o) { t.SetFontFace(o, face); });
}

void CCommand_m::SetSelFontSize(const std::string& size, IRealEditView* view)
{
    FormatSelection(view, kKindText, false, [&size](CTreeManager& t, CObj* o) { t.SetFontSize(o, size); });
}

void CCommand_m::SetSelTextColor(COLORREF colour, IRealEditView* view)
{
    FormatSelection(view, kKindText, false, [colour](CTreeManager& t, CObj* o) { t.SetTextColor(o, colour); });
}

void CCommand_m::SetSelBold(std::int32_t weight, IRealEditView* view)
{
    FormatSelection(view, kKindText, false, [weight](CTreeManager& t, CObj* o) { t.SetFontBold(o, weight); });
}

void CCommand_m::SetSelItalic(std::int32_t italic, IRealEditView* view)
{
    FormatSelection(view, kKindText, false, [italic](CTreeManager& t, CObj* o) { t.SetFontItalic(o, italic); });
}

void CCommand_m::SetSelUnderline(std::int32_t underline, IRealEditView* view)
{
    FormatSelection(view, kKindText, false,
                    [underline](CTreeManager& t, CObj* o) { t.SetFontUnderline(o, underline); });
}
