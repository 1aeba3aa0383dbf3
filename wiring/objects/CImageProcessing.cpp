/*
 * Keeps a picture together with its place on the page. SetPlacement and SetPrevRect push
 * rectangles back inside the page bounds through KeepOnPage, while loading, turning and
 * SetPlacementDirect skip that rule; loading and turning still clamp coordinates to what Serialize
 * accepts on reading. The name-only load uses one shared services pointer, set beforehand through
 * SetServices, and reports a failed file to its sink. CPictureMessageQueue is such a sink, holding
 * texts until TakePending collects them.
 */
#include "wiring/objects/CImageProcessing.h"

#include "platform/archive/CArchive.h"
#include "platform/settings/CInstallFolder.h"

#include <algorithm>
#include <climits>

IMPLEMENT_SERIAL(CImageProcessing, CObject, 0)

namespace {
const CPictureServices* s_pServices = nullptr;

// A coordinate held within the range a file may hold, so that whatever is stored reads back: only
// a rectangle far larger than the page, or turned far past its edge, ever reaches the limits.
int ClampToReadableX(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, CImageProcessing::kReadMinX, CImageProcessing::kReadMaxX));
}
int ClampToReadableY(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, CImageProcessing::kReadMinY, CImageProcessing::kReadMaxY));
}
} // namespace

void CPictureMessageQueue::ShowPictureMessage(const std::string& text, const std::string& path)
{
    // insert reports false for a path already told, so a file that keeps failing is queued once
    // until Reset, even after its message was taken.
    if (m_told.insert(path).second)
        m_pending.push_back(text);
}

std::vector<std::string> CPictureMessageQueue::TakePending()
{
    std::vector<std::string> out;
    out.swap(m_pending);
    return out;
}

void CPictureMessageQueue::Reset()
{
    m_told.clear();
    m_pending.clear();
}

CImageProcessing::CImageProcessing() = default;
CImageProcessing::~CImageProcessing() = default;

void CImageProcessing::SetServices(const CPictureServices* services)
{
    s_pServices = services;
}
const CPictureServices* CImageProcessing::GetServices()
{
    return s_pServices;
}

CRect CImageProcessing::KeepOnPage(int left, int top, int right, int bottom) const
{
    // 64-bit so that a rectangle near the ends of the integer range cannot wrap while it shifts.
    std::int64_t l = left, t = top, r = right, b = bottom;
    // A rectangle past an edge is shifted whole, not cut: left -10090 and right -9890 become -9990
    // and -9790.
    if (l < m_nMinX) {
        r += m_nMinX - l;
        l = m_nMinX;
    }
    if (t < m_nMinY) {
        b += m_nMinY - t;
        t = m_nMinY;
    }
    // The right and bottom tests come last and win when the rectangle is larger than the page: 0
    // to 30000 ends as -18980 to 11020, past the left bound with its width kept.
    if (r > m_nMaxX) {
        l -= r - m_nMaxX;
        r = m_nMaxX;
    }
    if (b > m_nMaxY) {
        t -= b - m_nMaxY;
        b = m_nMaxY;
    }
    return {ClampToReadableX(l), ClampToReadableY(t), ClampToReadableX(r), ClampToReadableY(b)};
}

void CImageProcessing::SetPlacement(int left, int top, int right, int bottom)
{
    m_rcPlacement = KeepOnPage(left, top, right, bottom);
}

void CImageProcessing::SetPrevRect(int left, int top, int right, int bottom)
{
    m_rcPrev = KeepOnPage(left, top, right, bottom);
}

int CImageProcessing::LoadFromDataFolder(const std::string& name)
{
    // Used while no services are set: the folder is then empty and, with no sink, a failure is
    // silent.
    static const CPictureServices none;
    return LoadFromDataFolder(name, s_pServices ? *s_pServices : none);
}

int CImageProcessing::LoadFromDataFolder(const std::string& name, const CPictureServices& services)
{
    if (name.empty())
        return 0;
    const std::string path = CInstallFolder::ResolveBelow(services.m_strInstallFolder, "\\data\\" + name);
    if (!LoadFromFile(path)) {
        if (services.m_pSink)
            services.m_pSink->ShowPictureMessage(kLoadFailedText, path);
        return 0;
    }
    m_strFileName = name;
    m_rcPlacement = CRect(0, 0, ClampToReadableX(GetWidth()), ClampToReadableY(GetHeight()));
    return 1;
}

void CImageProcessing::DrawPicture(QPainter& dc) const
{
    if (IsEmpty())
        return;
    DrawMasked(dc, CRect(0, 0, GetWidth(), GetHeight()), m_rcPlacement);
}

CRect CImageProcessing::Turn(bool right)
{
    // The bitmap turns only with a name, pixels and a successful backup; the placement below turns
    // in any case.
    if (!m_strFileName.empty() && !IsEmpty() && MakeBackup()) {
        CDibRotator rotator(*this);
        if (right)
            rotator.RotateRight();
        else
            rotator.RotateLeft();
    }
    // The old rectangle is copied because right is overwritten before bottom is worked out from
    // it. (10, 20, 110, 60), 100 by 40, becomes (10, 20, 50, 120), 40 by 100.
    const CRect old = m_rcPlacement;
    m_rcPlacement.right = ClampToReadableX(std::int64_t(old.left) + old.bottom - old.top);
    m_rcPlacement.bottom = ClampToReadableY(std::int64_t(old.top) + old.right - old.left);
    return m_rcPlacement;
}

CRect CImageProcessing::RotateRight()
{
    return Turn(true);
}
CRect CImageProcessing::RotateLeft()
{
    return Turn(false);
}

void CImageProcessing::SetAngle(int angle)
{
    // Widened to 64 bits so that 359 - a cannot overflow for the lowest angles. -30 gives one
    // turn, 330; -360 gives one, 0; -361 gives two, 359.
    const std::int64_t a = angle;
    if (a >= 360)
        m_nAngle = static_cast<std::int32_t>(a % 360);
    else if (a < 0)
        m_nAngle = static_cast<std::int32_t>(a + 360 * ((359 - a) / 360));
    else
        m_nAngle = static_cast<std::int32_t>(a);
}

int CImageProcessing::GetAngle() const
{
    // The remainder keeps the sign of the dividend, so a stored -90 gives -90 here and 270 after
    // the correction.
    const int a = m_nAngle % 360;
    return a < 0 ? a + 360 : a;
}

void CImageProcessing::CopyFrom(const CImageProcessing& other)
{
    if (&other == this)
        return;
    m_rcPlacement = other.m_rcPlacement;
    m_nAngle = other.m_nAngle;
    m_nExtra = other.m_nExtra;
    m_strFileName = other.m_strFileName;
    CDibImage::CopyFrom(other);
    m_nReserved = other.m_nReserved;
}

void CImageProcessing::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strFileName << m_rcPrev << m_nExtra << m_rcPlacement << m_nAngle;
        for (std::int32_t v : m_nReserved)
            ar << v;
    } else {
        ar >> m_strFileName >> m_rcPrev >> m_nExtra >> m_rcPlacement >> m_nAngle;
        for (const CRect& r : {m_rcPrev, m_rcPlacement}) {
            if (!IsReadablePoint(r.TopLeft()) || !IsReadablePoint(r.BottomRight()))
                CArchive::ThrowError(CArchiveException::generic, "rectangle of a wiring object far outside the page");
        }
        for (std::int32_t& v : m_nReserved)
            ar >> v;
    }
}

bool CImageProcessing::IsReadablePoint(CPoint p)
{
    return p.x >= kReadMinX && p.x <= kReadMaxX && p.y >= kReadMinY && p.y <= kReadMaxY;
}

bool CImageProcessing::IsReadableOffset(CPoint d)
{
    constexpr int kSpanX = kReadMaxX - kReadMinX;
    constexpr int kSpanY = kReadMaxY - kReadMinY;
    return d.x >= -kSpanX && d.x <= kSpanX && d.y >= -kSpanY && d.y <= kSpanY;
}
