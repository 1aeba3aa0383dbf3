#pragma once
// Byte fixtures of program files, action files and side files for the tests of the line store, laid
// out by hand from the byte offsets of the formats (not through the records' structs), and a
// private temporary folder that the tests write them into.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using IlBytes = std::vector<std::uint8_t>;

inline void IlPut16(IlBytes& b, std::size_t at, std::uint16_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void IlPut32(IlBytes& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::uint32_t IlGet32(const IlBytes& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// One 65-byte line record: i16 rows at 0, instruction at 2 (18), operand at 20 (20), comment at 40 (25).
inline IlBytes IlRecord(std::int16_t rows, const char* instruction, const char* operand = "", const char* comment = "")
{
    IlBytes r(65, 0);
    IlPut16(r, 0, static_cast<std::uint16_t>(rows));
    std::memcpy(&r[2], instruction, std::strlen(instruction));
    std::memcpy(&r[20], operand, std::strlen(operand));
    std::memcpy(&r[40], comment, std::strlen(comment));
    return r;
}

// An IL section: u16 count, u16 rows of record 0, then the records.
inline IlBytes IlSection(std::uint16_t count, std::uint16_t firstRows, const std::vector<IlBytes>& records)
{
    IlBytes s;
    IlPut16(s, 0, count);
    IlPut16(s, 2, firstRows);
    for (const auto& r : records)
        s.insert(s.end(), r.begin(), r.end());
    return s;
}

// A program source file: `headerSize` bytes of the environment's header (filled with 0xEE), the u32
// at `offsetAt` naming the section's offset, then the section.
inline IlBytes IlProgramFile(const IlBytes& section, std::size_t headerSize = 100, std::size_t offsetAt = 31)
{
    IlBytes f(headerSize, 0xEE);
    IlPut32(f, offsetAt, static_cast<std::uint32_t>(headerSize));
    f.insert(f.end(), section.begin(), section.end());
    return f;
}

class IlStoreTempFolder {
public:
    IlStoreTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ilstore-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~IlStoreTempFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    IlStoreTempFolder(const IlStoreTempFolder&) = delete;
    IlStoreTempFolder& operator=(const IlStoreTempFolder&) = delete;

    std::string Path(const std::string& name) const { return m_path + "/" + name; }
    std::string Write(const std::string& name, const IlBytes& bytes) const
    {
        const std::string p = Path(name);
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    static IlBytes Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return IlBytes(std::istreambuf_iterator<char>(in), {});
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_path))
            names.push_back(e.path().filename().string());
        return names;
    }

private:
    std::string m_path;
};
