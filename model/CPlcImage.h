#pragma once
// The 32 input bits and 32 output bits of the one PLC unit of a drawing, as the path tracing reads
// and writes them. Input bit n belongs to PLC terminal 4 + n, output bit n to terminal 36 + n.
//
// Every access checks its index: a PLC symbol may bring more terminals than the unit has bits, and
// such a terminal simply has no bit (reads 0, writes are refused).
#include <array>
#include <cstdint>

class CPlcImage {
public:
    static constexpr int kBitCount = 32;

    std::int32_t GetInputBit(int n) const { return IsValid(n) ? m_inputBits[n] : 0; }
    std::int32_t GetOutputBit(int n) const { return IsValid(n) ? m_outputBits[n] : 0; }
    // False when n names no bit. Any non-zero value is stored as 1.
    bool SetInputBit(int n, std::int32_t value)
    {
        if (!IsValid(n))
            return false;
        m_inputBits[n] = value ? 1 : 0;
        return true;
    }
    bool SetOutputBit(int n, std::int32_t value)
    {
        if (!IsValid(n))
            return false;
        m_outputBits[n] = value ? 1 : 0;
        return true;
    }
    void ClearInputs() { m_inputBits.fill(0); }
    void ClearOutputs() { m_outputBits.fill(0); }
    void ClearAll()
    {
        ClearInputs();
        ClearOutputs();
    }

    static constexpr bool IsValid(int n) { return n >= 0 && n < kBitCount; }

private:
    std::array<std::int32_t, kBitCount> m_inputBits{};
    std::array<std::int32_t, kBitCount> m_outputBits{};
};
