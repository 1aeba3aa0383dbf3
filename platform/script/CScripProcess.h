#pragma once
// The script process of a schematic element. The element hands it a block of 22 integers that
// describe the signal arriving at one of its terminals, runs its script text once and takes the
// block back; the script decides through which terminal the signal leaves (docs/element-scripts.md).
#include <array>
#include <cstdint>
#include <string>

class CScriptHost;

// Layout of the parameter block. Entries 6 and 7 are the values on entry; 8 and 9 are the ones the
// script may change. The last eleven are the element's persistent script variables.
namespace ScriptSlot {
constexpr int nState = 0;      // the element's state at the start of the step
constexpr int nTerminal = 1;   // index of the terminal the signal arrives at
constexpr int nResult = 2;     // leaving terminal, -1 none, 255 the signal ends in the element
constexpr int nPower = 3;      // W
constexpr int nMaxCurrent = 4; // A
constexpr int nMaxVoltage = 5; // V
constexpr int nVoltageIn = 6;
constexpr int nCurrentIn = 7; // hundredths of an ampere
constexpr int nVoltage = 8;
constexpr int nCurrent = 9;
constexpr int nPhase = 10; // 2147483647: no particular phase (the static wiring query)
constexpr int nFirstVariable = 11;
constexpr int nVariableCount = 11;
constexpr int nCount = 22;
} // namespace ScriptSlot

using ScriptBlock = std::array<std::int32_t, ScriptSlot::nCount>;

class CScripProcess {
public:
    // Runs scripts on the calling thread's host (CScriptHost::ForThisThread), so an element may be
    // made on one thread and simulated on another without sharing an interpreter.
    CScripProcess() = default;
    // Runs scripts on the given host; not owned, must outlive this object.
    explicit CScripProcess(CScriptHost* host) : m_pHost(host) {}

    void SetParameter(const ScriptBlock& parameters) { m_block = parameters; }
    // Runs the script once over the block. A failed run (syntax or run-time error, exhausted budget,
    // a value that is not a 32-bit integer) leaves the block as it was handed in, except the result,
    // which becomes -1 so no signal passes; it returns false and keeps the reason in GetLastError.
    bool Progress(const std::string& script);
    const ScriptBlock& GetParameter() const { return m_block; }
    const std::string& GetLastError() const { return m_strLastError; }

private:
    CScriptHost* m_pHost = nullptr;
    ScriptBlock m_block{};
    std::string m_strLastError;
};
