#pragma once
// Byte-compatible stand-in for the class library's archive: little-endian scalars, counted strings
// in CP949, object records with class tags and object references, and element counts.
//
// Loading works on a byte buffer held in memory and checks every read against what is there; a
// truncated or corrupt archive throws CArchiveException, which the code that opened the file catches
// and reports. Storing appends to a memory buffer that the caller writes out (see SafeSave).
#include "platform/archive/CObject.h"
#include "platform/geometry/CGeometry.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CArchiveException : public std::runtime_error {
public:
    enum Cause { generic = 1, badIndex = 3, badClass = 4, badSchema = 5, endOfFile = 8 };
    CArchiveException(Cause cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}
    Cause m_cause;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // Tags of object records.
    static constexpr std::uint16_t wNullTag = 0;
    static constexpr std::uint16_t wNewClassTag = 0xFFFF;
    static constexpr std::uint16_t wClassTag = 0x8000;
    static constexpr std::uint32_t dwBigClassTag = 0x80000000u;
    static constexpr std::uint16_t wBigObjectTag = 0x7FFF;
    static constexpr std::uint32_t nMaxMapCount = 0x3FFFFFFEu;
    // Object records nest through the Serialize of their owners; a crafted file could nest them
    // deeply enough to exhaust the stack. No drawing comes near this depth.
    static constexpr unsigned nMaxLoadDepth = 4096;

    // A storing archive writing into its own buffer.
    CArchive();
    // A loading archive over a copy of the bytes.
    explicit CArchive(std::vector<std::uint8_t> bytes);
    CArchive(const void* data, std::size_t size);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_nMode == store; }
    bool IsLoading() const { return m_nMode == load; }

    // Storing: the bytes written so far. Loading: the whole input.
    const std::vector<std::uint8_t>& GetBuffer() const { return m_buffer; }
    std::vector<std::uint8_t> TakeBuffer() { return std::move(m_buffer); }
    std::size_t GetPosition() const { return m_nPos; }
    std::size_t GetRemaining() const { return m_buffer.size() - m_nPos; }
    bool IsAtEnd() const { return m_nPos >= m_buffer.size(); }

    // Raw bytes.
    void Write(const void* data, std::size_t size);
    void Read(void* data, std::size_t size); // throws endOfFile unless all bytes are there

    CArchive& operator<<(std::uint8_t v) { return WriteLE(v); }
    CArchive& operator<<(std::int8_t v) { return WriteLE(v); }
    CArchive& operator<<(char v) { return WriteLE(v); }
    CArchive& operator<<(std::uint16_t v) { return WriteLE(v); }
    CArchive& operator<<(std::int16_t v) { return WriteLE(v); }
    CArchive& operator<<(std::uint32_t v) { return WriteLE(v); }
    CArchive& operator<<(std::int32_t v) { return WriteLE(v); }
    CArchive& operator<<(std::uint64_t v) { return WriteLE(v); }
    CArchive& operator<<(std::int64_t v) { return WriteLE(v); }
    CArchive& operator<<(float v) { return WriteLE(v); }
    CArchive& operator<<(double v) { return WriteLE(v); }
    CArchive& operator<<(bool) = delete; // the records hold 32-bit integers: say which

    CArchive& operator>>(std::uint8_t& v) { return ReadLE(v); }
    CArchive& operator>>(std::int8_t& v) { return ReadLE(v); }
    CArchive& operator>>(char& v) { return ReadLE(v); }
    CArchive& operator>>(std::uint16_t& v) { return ReadLE(v); }
    CArchive& operator>>(std::int16_t& v) { return ReadLE(v); }
    CArchive& operator>>(std::uint32_t& v) { return ReadLE(v); }
    CArchive& operator>>(std::int32_t& v) { return ReadLE(v); }
    CArchive& operator>>(std::uint64_t& v) { return ReadLE(v); }
    CArchive& operator>>(std::int64_t& v) { return ReadLE(v); }
    CArchive& operator>>(float& v) { return ReadLE(v); }
    CArchive& operator>>(double& v) { return ReadLE(v); }
    CArchive& operator>>(bool&) = delete;

    // Texts: UTF-8 in memory, counted CP949 bytes in the archive.
    CArchive& operator<<(const std::string& s);
    CArchive& operator<<(const char* s) { return *this << std::string(s); }
    CArchive& operator>>(std::string& s);
    // Counted strings with the bytes as they are (already CP949).
    void WriteStringBytes(std::string_view bytes);
    std::string ReadStringBytes();

    // Rectangles as 16 bytes (left, top, right, bottom); points and sizes as 8.
    CArchive& operator<<(const CRect& r)
    {
        return *this << std::int32_t(r.left) << std::int32_t(r.top) << std::int32_t(r.right) << std::int32_t(r.bottom);
    }
    CArchive& operator>>(CRect& r);
    CArchive& operator<<(const CPoint& p) { return *this << std::int32_t(p.x) << std::int32_t(p.y); }
    CArchive& operator>>(CPoint& p);
    CArchive& operator<<(const CSize& s) { return *this << std::int32_t(s.cx) << std::int32_t(s.cy); }
    CArchive& operator>>(CSize& s);

    // Element counts of lists: 16 bits, or 0xFFFF and 32 bits.
    void WriteCount(std::uint32_t count);
    std::uint32_t ReadCount();
    // A count that must not exceed what the remaining bytes can hold at minBytesEach per element.
    std::uint32_t ReadCount(std::size_t minBytesEach);

    // Object records. WriteObject(nullptr) writes the null tag. ReadObject returns null for the null
    // tag, an earlier object for a reference, or a new object created by class name; when
    // requiredClass is given, anything not of that kind is an archive error. A new object is owned by
    // the caller; when its own Serialize throws, the archive deletes it before passing the error on,
    // so the objects must free what they own in their destructors.
    void WriteObject(const CObject* obj);
    CObject* ReadObject(const CRuntimeClass* requiredClass = nullptr);
    // Reads an entry of an owning list: it must be a new object, never the null tag or a reference
    // to an object read before (either would leave a hole or two owners); those are archive errors.
    CObject* ReadNewObject(const CRuntimeClass* requiredClass);
    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass(const CRuntimeClass* requiredClass = nullptr, unsigned* schema = nullptr);

    // Storing: the number of map entries (classes and objects) written so far, starting at 1.
    std::uint32_t GetMapCount() const { return m_nMapCount; }

    [[noreturn]] static void ThrowError(CArchiveException::Cause cause, const std::string& what);

    // The document being loaded or stored, for records that need it; not owned.
    void* m_pDocument = nullptr;

private:
    template <class T> CArchive& WriteLE(T v)
    {
        std::uint8_t b[sizeof(T)];
        __builtin_memcpy(b, &v, sizeof(T)); // the machines we build for are little-endian
        Write(b, sizeof(T));
        return *this;
    }
    template <class T> CArchive& ReadLE(T& v)
    {
        std::uint8_t b[sizeof(T)];
        Read(b, sizeof(T));
        __builtin_memcpy(&v, b, sizeof(T));
        return *this;
    }
    std::uint32_t ReadStringLength();
    void MapNew(const void* key);

    Mode m_nMode;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_nPos = 0;
    std::uint32_t m_nMapCount = 1; // index 0 is the null object
    unsigned m_nLoadDepth = 0;     // ReadObject calls in progress
    // Storing: class or object address to its index.
    std::unordered_map<const void*, std::uint32_t> m_storeMap;
    // Loading: index to class or object; classes and objects share the numbering.
    struct LoadEntry {
        const CRuntimeClass* cls = nullptr;
        CObject* obj = nullptr;
    };
    std::vector<LoadEntry> m_loadArray;
};
