#pragma once
// The stand-in for the PLC that the environment talks to: it runs (or stops), answers a monitoring
// request with a value for every name asked (a counter that moves on with each scan, so the screen
// shows values changing) and keeps the breakpoints the user sets, reporting a stop at the first one
// when asked to run to it. Nothing is timed here: the caller decides when a scan happens.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CFakePlc {
public:
    enum class RunState { stopped, running, breaked };

    void Connect(bool connected) { m_bConnected = connected; }
    bool IsConnected() const { return m_bConnected; }
    RunState GetRunState() const { return m_state; }
    void Run() { m_state = RunState::running; }
    void Stop() { m_state = RunState::stopped; }

    // One scan: every value moves on.
    void Scan();
    std::uint64_t GetScanCount() const { return m_nScans; }
    // The values of the names asked for, in the order asked; unknown names start at 0.
    std::vector<std::int32_t> AnswerMonitorRequest(const std::vector<std::string>& names);
    std::int32_t ValueOf(const std::string& name) const;
    void SetValue(const std::string& name, std::int32_t value) { m_values[name] = value; }
    // A forced name holds its value through every scan until it is released, as a real PLC's force does.
    void Force(const std::string& name, std::int32_t value);
    // A force of a value a counter cannot show (a real such as 1.5E-3): the type's value field is
    // held as it is and read back for that type.
    void ForceValue(const std::string& name, std::uint32_t type, std::uint64_t value);
    void Release(const std::string& name)
    {
        m_forced.erase(name);
        m_forcedValues.erase(name);
    }
    void ReleaseAll()
    {
        m_forced.clear();
        m_forcedValues.clear();
    }
    bool IsForced(const std::string& name) const { return m_forced.count(name) != 0; }
    bool HasForced() const { return !m_forced.empty(); }
    const std::map<std::string, std::int32_t>& GetValues() const { return m_values; }

    // Breakpoints by program and line.
    bool ToggleBreakpoint(const std::string& program, int line);
    bool HasBreakpoint(const std::string& program, int line) const;
    void ClearBreakpoints() { m_breakpoints.clear(); }
    // Runs to the first breakpoint: the PLC stops there and the line is returned; -1 when there is none.
    int RunToBreakpoint(const std::string& program);

    // ---- Monitoring: values by type for the monitor request (owner: monitoring).
    // The 64-bit value field of a name as a value of the type (the environment's type codes), made
    // from the name's counter: BOOL its lowest bit, the integers the counter, REAL and LREAL the
    // counter halved and quartered, TIME 100 ms a count, DATE a day a count from 2024-01-01,
    // TIME_OF_DAY a second a count from 08:00, DATE_AND_TIME a second a count from 2024-01-01, and a
    // STRING "S<counter>" whose bytes part 0 to 3 carry eight at a time.
    std::uint64_t TypedValue(const std::string& name, std::uint32_t type, int part = 0);
    // A REAL shows its counter halved (type 13), an LREAL quartered (14).
    static double RealScale(std::uint32_t type) { return type == 14 ? 0.25 : 0.5; }
    // (end of monitoring)

    // ---- Debugging: stepping and the stop position (owner: debugging).
    // Runs a program of length code positions from the one after `from` (-1: a new scan), a scan
    // ending after the last position and the next beginning at 0; stops at the first position in
    // stops and returns it. -1 when none is reached within two scans: the PLC keeps running.
    int RunUntil(int from, int length, const std::vector<int>& stops);
    int GetStopPosition() const { return m_stopPosition; }
    void ForgetStop()
    {
        m_stopPosition = -1;
        m_callStack.clear();
    }
    // A unit of code as the PLC runs it: a program or a user function of the library. Each position
    // is one line's code; calls names the unit a position calls.
    struct Unit {
        int length = 0;
        std::map<int, std::string> calls;
    };
    // Where the PLC stands: a unit (a program's path or a library function's name) and a position.
    struct Place {
        std::string unit;
        int position = -1;
        bool operator<(const Place& other) const
        {
            return unit != other.unit ? unit < other.unit : position < other.position;
        }
        bool operator==(const Place& other) const { return unit == other.unit && position == other.position; }
    };
    // Runs the program main from where it stopped (or from a new scan) until it reaches a place of
    // stops; true when it stopped there. A call goes into its unit at position 0, and the end of a
    // called unit returns to the line after the call; the end of main ends the scan. Without a stop
    // within two rounds of every unit the PLC keeps running and false is returned.
    bool RunUnits(const std::map<std::string, Unit>& units, const std::string& main, const std::set<Place>& stops);
    // The places of the stop, the caller first and the stop last; empty while running.
    const std::vector<Place>& GetCallStack() const { return m_callStack; }
    // (end of debugging)

private:
    bool m_bConnected = false;
    RunState m_state = RunState::stopped;
    std::uint64_t m_nScans = 0;
    std::map<std::string, std::int32_t> m_values;
    std::set<std::string> m_forced;
    std::map<std::string, std::pair<std::uint32_t, std::uint64_t>> m_forcedValues; // type and value field
    std::set<std::pair<std::string, int>> m_breakpoints;

    // ---- Monitoring: state.
    // (end of monitoring state)

    // ---- Debugging: state.
    int m_stopPosition = -1;
    std::vector<Place> m_callStack;
    // (end of debugging state)
};
