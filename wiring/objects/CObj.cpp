#include "wiring/objects/CObj.h"

#include "platform/archive/CArchive.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WiringServices.h"

#include <cstdio>
#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CObj, CObject, 0)

namespace {
std::string FormatValue(double value, char unit)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f%c", value, unit);
    return buf;
}
} // namespace

CObj::CObj() : m_dSerial(CWiringContext::Current().Serials().Next()) {}

CObj::~CObj()
{
    // The labels belong to the tree; only forget them.
    m_pNameLabel = m_pVoltageLabel = m_pCurrentLabel = nullptr;
}

// ---- Virtual operations ----

std::int32_t CObj::PlayEffect(int effect)
{
    IWiringHost& host = CWiringContext::Current().Host();
    if (!host.HasMainWindow() || m_bEffectsSilenced)
        return 0;
    if (m_nEffectHandle != 0)
        host.StopSound(m_nEffectHandle);
    m_nEffectHandle = host.PlaySound(effect);
    return m_nEffectHandle;
}

void CObj::SetUniqueName(const std::string& base)
{
    const int count = CWiringContext::Current().UniqueNames().Take(base);
    m_strUniqueName = base + "_" + std::to_string(count);
    m_info.SetName(m_strUniqueName);
}

void CObj::SetInfo(const CObjInfo& info)
{
    m_info = info;
}

void CObj::GetInfo(CObjInfo& info) const
{
    info = m_info;
}

void CObj::CollectDevices(std::vector<CCircuitObj*>&) {}

void CObj::SetSimulating(std::int32_t flag)
{
    m_nSimulating = flag;
}

std::string CObj::CurrentLabelText() const
{
    return FormatValue(m_info.GetPresentCurrent(), 'A');
}

std::string CObj::VoltageLabelText() const
{
    return FormatValue(m_info.GetPresentVoltage(), 'V');
}

void CObj::Draw(QPainter& dc, IRealView* view)
{
    // A group container has no picture of its own; the tree draws its members.
    if (!view || m_nGroup)
        return;
    m_image.DrawPicture(dc);
    if (!IsKindOf(RUNTIME_CLASS(CObj)))
        return;
    for (CObjFont* label : {m_pNameLabel, m_pCurrentLabel, m_pVoltageLabel})
        if (label && label->IsVisible())
            label->Draw(dc, view);
}

std::string CObj::LabelText(std::int32_t labelType) const
{
    switch (labelType) {
    case CObjFont::kNameLabel: return m_info.GetName();
    case CObjFont::kCurrentLabel: return CurrentLabelText();
    case CObjFont::kVoltageLabel: return VoltageLabelText();
    default: return {};
    }
}

std::vector<std::unique_ptr<CObj>> CObj::MakeLabels()
{
    std::vector<std::unique_ptr<CObj>> made;
    if (!m_nNameLabelCreated) {
        if (!m_pNameLabel)
            made.push_back(CreateNameLabel());
        m_nNameLabelCreated = 1;
    }
    if (!m_nCurrentLabelCreated) {
        if (!m_pCurrentLabel)
            made.push_back(CreateCurrentLabel());
        m_nCurrentLabelCreated = 1;
    }
    if (!m_nVoltageLabelCreated) {
        if (!m_pVoltageLabel)
            made.push_back(CreateVoltageLabel());
        m_nVoltageLabelCreated = 1;
    }
    return made;
}

void CObj::UpdateLabels()
{
    if (!IsKindOf(RUNTIME_CLASS(CObj)))
        return;
    const CRect at = GetObjRect();
    CObjFont* const labels[] = {m_pNameLabel, m_pCurrentLabel, m_pVoltageLabel};
    // Where each label shown so far stands is the place it keeps, so a label the user dragged keeps
    // its new place, shown or hidden from now on.
    for (CObjFont* label : labels)
        PlaceLabel(label, at, at, 0);
    const std::int32_t shown[] = {m_info.GetShowName(), m_info.GetShowCurrent(), m_info.GetShowVoltage()};
    const std::int32_t types[] = {CObjFont::kNameLabel, CObjFont::kCurrentLabel, CObjFont::kVoltageLabel};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!labels[i])
            continue;
        labels[i]->SetText(LabelText(types[i]));
        labels[i]->SetVisible(shown[i] ? 1 : 0);
        // At its place beside this object when shown, parked when not; its extent follows the text.
        PlaceLabel(labels[i], at, at, 1);
    }
}

bool CObj::ShowsLabel(const CObjFont* label) const
{
    if (!label)
        return false;
    if (label == m_pNameLabel)
        return m_info.GetShowName() != 0;
    if (label == m_pCurrentLabel)
        return m_info.GetShowCurrent() != 0;
    if (label == m_pVoltageLabel)
        return m_info.GetShowVoltage() != 0;
    return false;
}

int CObj::HitTest(int x, int y, QPainter*, IRealView*, int)
{
    return m_image.GetPlacement().Normalized().PtInRect(CPoint(x, y)) ? 1 : 0;
}

void CObj::MoveTo(const CRect& rect, int keepOffsets)
{
    const CRect oldRect = GetObjRect();
    m_image.SetPlacement(rect);
    const CRect newRect = GetObjRect();
    for (CObjFont* label : {m_pNameLabel, m_pCurrentLabel, m_pVoltageLabel})
        PlaceLabel(label, oldRect, newRect, keepOffsets);
}

void CObj::PlaceLabel(CObjFont* label, const CRect& oldRect, const CRect& newRect, int keepOffsets)
{
    if (!label)
        return;
    if (!label->IsVisible()) {
        label->Park();
        return;
    }
    const CRect n = newRect.Normalized();
    const CRect labelRect = label->GetObjRect();
    // A label put away keeps its offset; one standing anywhere else, however far off the page the
    // user dragged it, is measured where it stands.
    if (!label->IsParked() && keepOffsets == 0)
        label->SetOffset(CPoint(labelRect.left - oldRect.left, labelRect.top - oldRect.top));
    const CPoint off = label->GetOffset();
    label->MoveTo(CRect(CPoint(n.left + off.x, n.top + off.y), newRect.Size()), 0);
}

void CObj::SetAngle(int angle)
{
    // Reduced first so that the picture's rule for negative angles cannot overflow near INT_MIN;
    // the angle it keeps is the same.
    m_image.SetAngle(angle % 360);
}

void CObj::CopyFrom(CObj& source)
{
    SetGroupFlag(source.IsGroup());
    m_nSimulating = source.IsSimulating();
    m_info = source.m_info;
    m_image.CopyFrom(source.m_image);
    // A copy is not yet in any tree; sharing the source's children or siblings would give them two
    // parents. The caller that inserts the copy links it.
    m_nLinkWord0 = m_nLinkWord1 = 0;
    m_pFirstChild = m_pNextSibling = nullptr;
    m_nEffectHandle = source.m_nEffectHandle;
    m_nPlacing = source.m_nPlacing;
    m_nKind = source.m_nKind;
    m_nLocked = source.m_nLocked;
    m_nBend = source.m_nBend;
    m_reserved = source.m_reserved;
    m_nNameLabelCreated = m_nVoltageLabelCreated = m_nCurrentLabelCreated = 0;
}

CPoint CObj::GetTerminalPointAt(CPort*, int, int, IRealView*)
{
    return {};
}

// ---- Non-virtual operations ----

void CObj::SetGroupFlag(std::int32_t flag)
{
    if (flag != 0 && flag != 1) {
        CWiringContext::Current().Host().ShowMessage(kBadGroupValueText);
        return;
    }
    m_nGroup = flag;
}

void CObj::StopEffect(std::int32_t handle)
{
    IWiringHost& host = CWiringContext::Current().Host();
    if (handle != 0 && host.HasMainWindow()) {
        host.StopSound(handle);
        m_nEffectHandle = 0;
    }
}

CObjFont* CObj::MakeLabel(int labelType, bool visible, const std::string& text)
{
    auto* label = new CObjFont(labelType, 0, std::string());
    label->SetOwnerSerial(GetSerial());
    label->SetVisible(visible ? 1 : 0);
    label->SetText(text);
    const CRect n = GetObjRect().Normalized();
    const CPoint off = label->GetOffset();
    label->MoveTo(CRect(CPoint(n.left + off.x, n.top + off.y), n.Size()), 0);
    return label;
}

std::unique_ptr<CObj> CObj::CreateNameLabel()
{
    m_pNameLabel = MakeLabel(CObjFont::kNameLabel, true, m_info.GetName());
    return std::unique_ptr<CObj>(m_pNameLabel);
}

std::unique_ptr<CObj> CObj::CreateCurrentLabel()
{
    m_pCurrentLabel = MakeLabel(CObjFont::kCurrentLabel, false, CurrentLabelText());
    return std::unique_ptr<CObj>(m_pCurrentLabel);
}

std::unique_ptr<CObj> CObj::CreateVoltageLabel()
{
    m_pVoltageLabel = MakeLabel(CObjFont::kVoltageLabel, false, VoltageLabelText());
    return std::unique_ptr<CObj>(m_pVoltageLabel);
}

// ---- Record ----

void CObj::SerializeLabel(CArchive& ar, CObjFont* label, int labelType, bool readingLabelCopy)
{
    if (ar.IsStoring()) {
        ar << std::int32_t(label ? 1 : 0);
        if (label)
            label->Serialize(ar);
        return;
    }
    std::int32_t present = 0;
    ar >> present;
    if (present != 0 && present != 1)
        CArchive::ThrowError(CArchiveException::generic, "label flag of a wiring object is neither 0 nor 1");
    if (present && readingLabelCopy)
        CArchive::ThrowError(CArchiveException::generic, "a label's record holds a label of its own");
    if (present) {
        // The labels in force are the text objects among the tree's roots; this copy is read and
        // dropped.
        CObjFont copy(labelType, 0, std::string());
        copy.m_bReadingLabelCopy = true;
        copy.Serialize(ar);
    }
}

void CObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nGroup << m_nSimulating << m_strUniqueName << m_dSerial;
        m_image.Serialize(ar);
        m_info.Serialize(ar);
        SerializeLabel(ar, m_pNameLabel, CObjFont::kNameLabel);
        SerializeLabel(ar, m_pCurrentLabel, CObjFont::kCurrentLabel);
        SerializeLabel(ar, m_pVoltageLabel, CObjFont::kVoltageLabel);
        // A handle names a sound of this run's player, which a file outlives: the file holds no
        // sound, as the reader takes none from it, and saving after a run writes the drawing alone.
        ar << std::int32_t(0) << m_nNameLabelCreated << m_nVoltageLabelCreated << m_nCurrentLabelCreated << m_nPlacing
           << m_nLocked << m_nBend;
        for (std::int32_t v : m_reserved)
            ar << v;
        return;
    }
    std::int32_t group = 0;
    ar >> group;
    // Any other value would make an object that draws nothing yet can be clicked, and every copy of
    // it would tell the user about the value again.
    if (group != 0 && group != 1)
        CArchive::ThrowError(CArchiveException::generic, "group flag of a wiring object is neither 0 nor 1");
    m_nGroup = group;
    ar >> m_nSimulating >> m_strUniqueName >> m_dSerial;
    CWiringContext::Current().Serials().RaisePast(m_dSerial);
    m_image.Serialize(ar);
    m_info.Serialize(ar);
    // The element base hands the name and ratings to its devices here.
    SetInfo(CObjInfo(m_info));
    SerializeLabel(ar, nullptr, CObjFont::kNameLabel, m_bReadingLabelCopy);
    SerializeLabel(ar, nullptr, CObjFont::kCurrentLabel, m_bReadingLabelCopy);
    SerializeLabel(ar, nullptr, CObjFont::kVoltageLabel, m_bReadingLabelCopy);
    m_pNameLabel = m_pCurrentLabel = m_pVoltageLabel = nullptr;
    std::int32_t storedHandle = 0;
    ar >> storedHandle;
    // A sound handle belongs to the run that started the sound; one from a file names nothing.
    m_nEffectHandle = 0;
    ar >> m_nNameLabelCreated >> m_nVoltageLabelCreated >> m_nCurrentLabelCreated >> m_nPlacing >> m_nLocked >> m_nBend;
    for (std::int32_t& v : m_reserved)
        ar >> v;
}
