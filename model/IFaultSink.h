#pragma once
// Where circuit objects and the engine report simulation faults: the main window in the program, a
// recorder in tests. The two calls keep the difference between a queued report and one handled on
// the spot, which matters because the main frame may stop the simulation when it handles one.
#include <cstdint>

class IFaultSink {
public:
    virtual ~IFaultSink() = default;
    // Queued: handled after the running step has finished (short circuit, AC and DC mixed).
    virtual void PostFault(std::int32_t code) = 0;
    // Handled before the call returns, possibly inside the step (load without power, PLC errors).
    virtual void SendFault(std::int32_t code) = 0;
};
