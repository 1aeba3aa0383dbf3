#pragma once
// The answer of a path search: nothing found, the junction where the path closed on another phase,
// or the code phase × 64 + 255 of an object that closes a path itself (a motor, a PLC terminal, a
// relay electrode). Only "found or not" steers the simulation; the two kinds are kept apart so a
// junction is never squeezed into an integer.
#include <cstdint>

class CNode;

class CTraceResult {
public:
    constexpr CTraceResult() = default;

    static constexpr CTraceResult None() { return {}; }
    // A null junction gives "nothing found".
    static constexpr CTraceResult AtNode(CNode* node)
    {
        CTraceResult r;
        r.m_pNode = node;
        r.m_kind = node ? Kind::Node : Kind::None;
        return r;
    }
    // phase × 64 + 255, computed without overflow for every 32-bit phase; never 0, since 255 is not
    // a multiple of 64.
    static constexpr CTraceResult ClosedBy(std::int32_t phase)
    {
        CTraceResult r;
        r.m_kind = Kind::Code;
        r.m_nCode = static_cast<std::int64_t>(phase) * 64 + 255;
        return r;
    }

    constexpr bool IsFound() const { return m_kind != Kind::None; }
    constexpr explicit operator bool() const { return IsFound(); }
    constexpr bool IsNode() const { return m_kind == Kind::Node; }
    constexpr bool IsCode() const { return m_kind == Kind::Code; }
    constexpr CNode* GetNode() const { return m_pNode; }
    constexpr std::int64_t GetCode() const { return m_nCode; }

    constexpr bool operator==(const CTraceResult&) const = default;

private:
    enum class Kind : std::uint8_t { None, Node, Code };
    Kind m_kind = Kind::None;
    CNode* m_pNode = nullptr;
    std::int64_t m_nCode = 0;
};
