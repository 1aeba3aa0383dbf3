#pragma once
// What the line window asks of the features that stand on it (find, monitoring, debugging), without
// naming them: the features' handlers of its private messages, asked in turn after the entry and
// block-edit handlers, and the monitoring services that its scrolling, keys, mouse and painting call. Each
// feature fills in its part from its own source when the plug-in is linked (a static registration),
// so the dependency points from the features to the line window and never back. A part no feature
// filled in does nothing: the message is not taken, no values are asked for, no element is shown.
#include "ileditor/host/ILHost.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CILLineWindow;
struct ILLine;
struct ILMonitorEntry;

// A feature's handler of the line window's private messages: true when it took the message, whose
// result is then in `result`.
using ILLineWindowMessageHandler = bool (*)(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam,
                                            std::intptr_t lParam, std::intptr_t& result);

// Adds a handler. The handlers are asked by rank, lowest first, whatever order the registrations
// run in: find 10, monitoring 20, debugging 30.
bool RegisterILLineWindowMessageHandler(int rank, ILLineWindowMessageHandler handler);
// Asks the handlers in rank order; true when one took the message.
bool HandleILFeatureMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
                            std::intptr_t& result);

// The monitoring services the line window and its row painting use (see ILMonitor.h for what each does).
struct ILLineWindowMonitoring {
    void (*requestValues)(CILLineWindow& window) = nullptr;
    int (*stepArrayIndex)(CILLineWindow& window, int key) = nullptr;
    int (*forceOperand)(CILLineWindow& window, std::uint32_t record) = nullptr;
    void (*forgetElements)(const ILHost& host, ILWindowId window) = nullptr;
    bool (*element)(const ILHost& host, ILWindowId window, std::uint32_t record, std::uint32_t& element) = nullptr;
    std::string (*monitoredOperand)(const ILHost& host, ILWindowId window, std::uint32_t record,
                                    const ILLine& line) = nullptr;
    bool (*formatValue)(ILHost* host, int option, const ILMonitorEntry* entry, std::size_t available,
                        std::string& out) = nullptr;
    bool (*formatShownValue)(ILHost& host, const ILMonitorEntry* entry, std::size_t available,
                             std::string& out) = nullptr;
};
bool RegisterILLineWindowMonitoring(const ILLineWindowMonitoring& monitoring);

// The calls through the registered monitoring; each does nothing (answers 0, false or the stored
// operand) while none is registered.
void RequestILLineWindowMonitorValues(CILLineWindow& window);
int StepILLineWindowMonitorArrayIndex(CILLineWindow& window, int key);
int ForceILLineWindowOperand(CILLineWindow& window, std::uint32_t record);
void ForgetILLineWindowMonitorElements(const ILHost& host, ILWindowId window);
bool GetILLineWindowMonitorElement(const ILHost& host, ILWindowId window, std::uint32_t record, std::uint32_t& element);
std::string ILLineWindowMonitoredOperand(const ILHost& host, ILWindowId window, std::uint32_t record,
                                         const ILLine& line);
bool ILLineWindowFormatMonitorValue(ILHost* host, int option, const ILMonitorEntry* entry, std::size_t available,
                                    std::string& out);
bool ILLineWindowFormatShownMonitorValue(ILHost& host, const ILMonitorEntry* entry, std::size_t available,
                                         std::string& out);
