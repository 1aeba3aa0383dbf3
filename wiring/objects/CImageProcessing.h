#pragma once
// The picture every wiring object carries: the bitmap with the name of the picture file it came
// from, the rectangle where the object sits on the page (kept inside the page's bounds), the
// rectangle it had before its last move, and its angle in degrees. Part kinds load their state
// pictures by file name from the "\data\" folder of the install folder; the object tree turns
// pictures by quarter turns; a wire segment keeps its rectangle here.
//
// Loading by name needs the install folder and somewhere to tell about files that cannot be read.
// The application sets both once (SetServices); tests set their own. Failures go to a sink rather
// than straight to a message box, because pictures also load inside simulation ticks, which must
// never wait on the user (see CPictureMessageQueue).
//
// Ownership: the picture is held by value by its object; it does not own the services.
#include "platform/geometry/CGeometry.h"
#include "wiring/objects/CDibImage.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CArchive;
class QPainter;

// Where messages about pictures that cannot be read go. path is the file tried.
class IPictureMessageSink {
public:
    virtual ~IPictureMessageSink() = default;
    virtual void ShowPictureMessage(const std::string& text, const std::string& path) = 0;
};

// A sink that keeps the first message for each failing file and never shows anything itself: the
// program takes the pending messages after a simulation tick (or an edit) and shows them then, so a
// missing picture asked for ten times a second makes one box, and no tick waits on a box.
class CPictureMessageQueue : public IPictureMessageSink {
public:
    void ShowPictureMessage(const std::string& text, const std::string& path) override;
    // The messages not yet taken, oldest first; the files stay remembered.
    std::vector<std::string> TakePending();
    bool HasPending() const { return !m_pending.empty(); }
    // Forget the files told about (for instance when a new drawing opens).
    void Reset();

private:
    std::set<std::string> m_told;
    std::vector<std::string> m_pending;
};

struct CPictureServices {
    std::string m_strInstallFolder;         // without a trailing separator
    IPictureMessageSink* m_pSink = nullptr; // null: failures are not told
};

class CImageProcessing : public CDibImage {
    DECLARE_SERIAL(CImageProcessing)
public:
    // Page bounds of a placement.
    static constexpr int kMaxX = 11020;
    static constexpr int kMaxY = 10765;
    static constexpr int kMinX = -9990;
    static constexpr int kMinY = -9990;
    static constexpr const char* kLoadFailedText = "파일 읽기에 실패했습니다.";
    // How far from the page a coordinate read from a file may lie: 2^24 units beyond each edge,
    // some 800 page widths. The page bounds themselves would refuse drawings this program writes
    // (a picture turned in place at the page's edge, a text wider than the page, which the bounds
    // shift left past the edge), while a coordinate beyond this range is no drawing of it. Within
    // the range every sum of a coordinate and a label offset, and every coordinate scaled for a
    // view, stays far inside the integer range.
    static constexpr int kReadMargin = 1 << 24;
    static constexpr int kReadMinX = kMinX - kReadMargin;
    static constexpr int kReadMaxX = kMaxX + kReadMargin;
    static constexpr int kReadMinY = kMinY - kReadMargin;
    static constexpr int kReadMaxY = kMaxY + kReadMargin;
    // Whether a point read from a file lies within that range; a distance between two such
    // points (a label's offset from its owner) within the range's extent.
    static bool IsReadablePoint(CPoint p);
    static bool IsReadableOffset(CPoint d);

    CImageProcessing();
    ~CImageProcessing() override;
    CImageProcessing(const CImageProcessing&) = default;
    CImageProcessing& operator=(const CImageProcessing&) = default;

    // The services the name-only loader uses; null clears them. Not owned.
    static void SetServices(const CPictureServices* services);
    static const CPictureServices* GetServices();

    // Stores the rectangle moved into the page bounds; it keeps its size unless it is larger (and
    // then its coordinates stay within the readable range below, as every stored one does).
    void SetPlacement(int left, int top, int right, int bottom);
    void SetPlacement(const CRect& r) { SetPlacement(r.left, r.top, r.right, r.bottom); }
    CRect GetPlacement() const { return m_rcPlacement; }
    // The same bounds rule for the rectangle before the last move.
    void SetPrevRect(int left, int top, int right, int bottom);
    void SetPrevRect(const CRect& r) { SetPrevRect(r.left, r.top, r.right, r.bottom); }
    CRect GetPrevRect() const { return m_rcPrev; }

    // Loads "<install folder>\data\<name>". On success the file name becomes the name and the
    // placement (0, 0, width, height) of the bitmap, without the bounds rule; on failure the sink
    // hears "파일 읽기에 실패했습니다." and the bitmap stays empty, name and placement unchanged.
    // An empty name does nothing. 1 on success.
    int LoadFromDataFolder(const std::string& name);
    int LoadFromDataFolder(const std::string& name, const CPictureServices& services);

    // Draws the bitmap into the placement with white transparent; nothing without a bitmap.
    void DrawPicture(QPainter& dc) const;

    // With a file name set the bitmap turns a quarter turn; in every case the placement keeps its
    // top-left and swaps width and height, without the bounds rule. The angle is left alone.
    CRect RotateRight();
    CRect RotateLeft();

    // a ≥ 360 → a mod 360; a < 0 → a + 360 × ((359 − a) div 360); else a.
    void SetAngle(int angle);
    // The angle in 0..359 (a stored record may hold any value).
    int GetAngle() const;

    // Placement, angle, extra, file name, bitmap and the reserved integers; not the previous
    // rectangle and not the default name.
    void CopyFrom(const CImageProcessing& other);

    // File name, previous rectangle, extra, placement, angle, 20 reserved integers. Reading does
    // not load the bitmap: the owning object reloads its picture. A rectangle with a corner out of
    // the readable range is a format error.
    void Serialize(CArchive& ar) override;

    const std::string& GetFileName() const { return m_strFileName; }
    void SetFileName(const std::string& name) { m_strFileName = name; }
    // The picture name an object sets (CObj::SetImageFile); not stored.
    const std::string& GetDefaultName() const { return m_strDefaultName; }
    void SetDefaultName(const std::string& name) { m_strDefaultName = name; }
    std::int32_t GetExtra() const { return m_nExtra; }
    void SetExtra(std::int32_t v) { m_nExtra = v; }
    const std::array<std::int32_t, 20>& GetReserved() const { return m_nReserved; }
    void SetReserved(int index, std::int32_t v) { m_nReserved.at(static_cast<std::size_t>(index)) = v; }
    // Stores the placement as it is, without the bounds rule.
    void SetPlacementDirect(const CRect& r) { m_rcPlacement = r; }

private:
    CRect KeepOnPage(int left, int top, int right, int bottom) const;
    CRect Turn(bool right);

    std::int32_t m_nMaxX = kMaxX;
    std::int32_t m_nMaxY = kMaxY;
    std::int32_t m_nMinX = kMinX;
    std::int32_t m_nMinY = kMinY;
    std::string m_strFileName;
    std::string m_strDefaultName;
    std::array<std::int32_t, 20> m_nReserved{};
    CRect m_rcPlacement;
    CRect m_rcPrev;
    std::int32_t m_nExtra = 0;
    std::int32_t m_nAngle = 0;
};
