/*
 * Keeps two function-local registries, one of message handlers sorted by rank and one table of
 * monitoring functions, and forwards the line window's calls to them. A message goes from handler
 * to handler until one takes it. A monitoring call looks up its function pointer at the moment of
 * the call and falls back to a neutral answer when the pointer is null. Registration therefore has
 * to come before the first call that needs the feature, but may run in any order among the
 * features.
 */
#include "ileditor/linewindow/ILLineWindowFeatures.h"

#include "ileditor/files/ILRecords.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Function-local, so that a registration that runs before this source's own statics is still kept.
std::vector<std::pair<int, ILLineWindowMessageHandler>>& FeatureMessageHandlers()
{
    static std::vector<std::pair<int, ILLineWindowMessageHandler>> handlers;
    return handlers;
}

ILLineWindowMonitoring& FeatureMonitoring()
{
    static ILLineWindowMonitoring monitoring;
    return monitoring;
}

} // namespace

bool RegisterILLineWindowMessageHandler(int rank, ILLineWindowMessageHandler handler)
{
    auto& handlers = FeatureMessageHandlers();
    // upper_bound places a new handler behind those of equal rank: adding 20 to 10, 20, 30 puts it
    // between the old 20 and 30.
    const auto at = std::upper_bound(handlers.begin(), handlers.end(), rank,
                                     [](int r, const auto& entry) { return r < entry.first; });
    handlers.insert(at, {rank, handler});
    return true;
}

bool HandleILFeatureMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
                            std::intptr_t& result)
{
    // A handler must not register another one while it runs, since the insertion could invalidate
    // this loop's iterators.
    for (const auto& [rank, handler] : FeatureMessageHandlers()) {
        if (handler(window, msg, wParam, lParam, result)) {
            return true;
        }
    }
    return false;
}

bool RegisterILLineWindowMonitoring(const ILLineWindowMonitoring& monitoring)
{
    // The whole table is replaced, not merged: a pointer left null in a later registration
    // switches off the earlier function.
    FeatureMonitoring() = monitoring;
    return true;
}

void RequestILLineWindowMonitorValues(CILLineWindow& window)
{
    if (const auto request = FeatureMonitoring().requestValues) {
        request(window);
    }
}

int StepILLineWindowMonitorArrayIndex(CILLineWindow& window, int key)
{
    const auto step = FeatureMonitoring().stepArrayIndex;
    return step ? step(window, key) : 0;
}

int ForceILLineWindowOperand(CILLineWindow& window, std::uint32_t record)
{
    const auto force = FeatureMonitoring().forceOperand;
    return force ? force(window, record) : 0;
}

void ForgetILLineWindowMonitorElements(const ILHost& host, ILWindowId window)
{
    if (const auto forget = FeatureMonitoring().forgetElements) {
        forget(host, window);
    }
}

bool GetILLineWindowMonitorElement(const ILHost& host, ILWindowId window, std::uint32_t record, std::uint32_t& element)
{
    const auto get = FeatureMonitoring().element;
    return get && get(host, window, record, element);
}

std::string ILLineWindowMonitoredOperand(const ILHost& host, ILWindowId window, std::uint32_t record,
                                         const ILLine& line)
{
    const auto operand = FeatureMonitoring().monitoredOperand;
    // Without a monitoring function the row's stored operand is used, so callers get a usable text
    // either way.
    return operand ? operand(host, window, record, line) : ILGetText(line.operand);
}

bool ILLineWindowFormatMonitorValue(ILHost* host, int option, const ILMonitorEntry* entry, std::size_t available,
                                    std::string& out)
{
    const auto format = FeatureMonitoring().formatValue;
    return format && format(host, option, entry, available, out);
}

bool ILLineWindowFormatShownMonitorValue(ILHost& host, const ILMonitorEntry* entry, std::size_t available,
                                         std::string& out)
{
    const auto format = FeatureMonitoring().formatShownValue;
    return format && format(host, entry, available, out);
}
