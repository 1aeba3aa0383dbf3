#include "wiring/objects/CWiringContext.h"

#include "wiring/objects/WiringServices.h"

#include <QCursor>

#include <cmath>
#include <cstdio>

namespace {
CWiringContext* g_pCurrent = nullptr;

// Beyond 2^53 a double no longer counts in ones, so a raise there would hand out equal serials.
constexpr double kLargestExactSerial = 9007199254740992.0;

// No main window: no sound, no active view, and nowhere to show a box, so messages go to the
// error stream. The application installs a host of its own that shows them.
class CNoWindowHost final : public IWiringHost {
public:
    bool HasMainWindow() const override { return false; }
    std::int32_t PlaySound(int) override { return 0; }
    void StopSound(std::int32_t) override {}
    IRealView* GetActiveRealView() override { return nullptr; }
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void ReportMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    std::optional<std::string> AskText(const std::string&) override { return std::nullopt; }
    void SetCursor(const QCursor&) override {}
};
} // namespace

double CSerialCounter::Next()
{
    m_dLast += 1.0;
    return m_dLast;
}

void CSerialCounter::RaisePast(double loaded)
{
    if (!std::isfinite(loaded) || loaded > kLargestExactSerial)
        return;
    const double whole = std::ceil(loaded);
    if (whole > m_dLast)
        m_dLast = whole;
}

int CUniqueNameMap::Take(const std::string& base)
{
    auto it = m_counts.find(base);
    if (it == m_counts.end()) {
        m_counts.emplace(base, 0);
        return 0;
    }
    return ++it->second;
}

CWiringContext::CWiringContext() : m_pPrevious(g_pCurrent)
{
    g_pCurrent = this;
}

CWiringContext::~CWiringContext()
{
    if (g_pCurrent == this)
        g_pCurrent = m_pPrevious;
}

CWiringContext& CWiringContext::Current()
{
    if (g_pCurrent)
        return *g_pCurrent;
    static CWiringContext builtIn;
    return builtIn;
}

IWiringHost& CWiringContext::Host()
{
    if (m_pHost)
        return *m_pHost;
    static CNoWindowHost noWindow;
    return noWindow;
}

int LoadHotspotCursors()
{
    return CWiringContext::Current().Cursors().LoadHotspotCursors();
}
