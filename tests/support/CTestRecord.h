#pragma once
// A byte builder for writing file images field by field from their record tables, as a test writes
// the bytes it expects by hand instead of taking them from the code under test.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Little-endian fields appended in the order a record table lists them.
class CTestRecord {
public:
    using Bytes = std::vector<std::uint8_t>;

    CTestRecord& i32(std::int32_t v) { return raw(&v, 4); }
    CTestRecord& u32(std::uint32_t v) { return raw(&v, 4); }
    CTestRecord& u16(std::uint16_t v) { return raw(&v, 2); }
    CTestRecord& u8(std::uint8_t v) { return raw(&v, 1); }
    CTestRecord& f32(float v) { return raw(&v, 4); }
    CTestRecord& f64(double v) { return raw(&v, 8); }
    CTestRecord& rect(int l, int t, int r, int b) { return i32(l).i32(t).i32(r).i32(b); }
    // count 32-bit zeros.
    CTestRecord& zeros(int count)
    {
        for (int i = 0; i < count; ++i)
            i32(0);
        return *this;
    }
    // A counted string of bytes already in code page 949: one length byte below 255, else 0xFF and
    // a 16-bit length.
    CTestRecord& str(std::string_view cp949)
    {
        if (cp949.size() < 255)
            u8(std::uint8_t(cp949.size()));
        else
            u8(0xFF).u16(std::uint16_t(cp949.size()));
        return raw(cp949.data(), cp949.size());
    }
    // Bytes without a count.
    CTestRecord& chars(std::string_view bytes) { return raw(bytes.data(), bytes.size()); }
    CTestRecord& hex(std::initializer_list<std::uint8_t> bytes)
    {
        m_b.insert(m_b.end(), bytes.begin(), bytes.end());
        return *this;
    }
    CTestRecord& rec(const CTestRecord& other)
    {
        m_b.insert(m_b.end(), other.m_b.begin(), other.m_b.end());
        return *this;
    }
    const Bytes& bytes() const { return m_b; }

private:
    CTestRecord& raw(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const std::uint8_t*>(p);
        m_b.insert(m_b.end(), b, b + n);
        return *this;
    }
    Bytes m_b;
};
