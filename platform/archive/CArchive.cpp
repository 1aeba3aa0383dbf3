/*
 * Reads and writes archive records over one memory buffer: storing appends at its end, loading
 * moves m_nPos forward after checking what remains. Classes and objects draw their numbers from
 * one sequence in the order they are first met, and a repeated one is stored as its number alone.
 * Loading must therefore append to m_loadArray in exactly the order in which storing called
 * MapNew. WriteObject and ReadObject recurse through the objects' own Serialize, so nested records
 * share the same numbering.
 */
#include "platform/archive/CArchive.h"

#include "platform/text/CodePage.h"

#include <cstring>

CArchive::CArchive() : m_nMode(store) {}

CArchive::CArchive(std::vector<std::uint8_t> bytes) : m_nMode(load), m_buffer(std::move(bytes))
{
    m_loadArray.push_back({}); // index 0: null
}

CArchive::CArchive(const void* data, std::size_t size)
    : CArchive(std::vector<std::uint8_t>(static_cast<const std::uint8_t*>(data),
                                         static_cast<const std::uint8_t*>(data) + size))
{
}

CArchive::~CArchive() = default;

void CArchive::ThrowError(CArchiveException::Cause cause, const std::string& what)
{
    throw CArchiveException(cause, what);
}

void CArchive::Write(const void* data, std::size_t size)
{
    if (!IsStoring())
        ThrowError(CArchiveException::generic, "write to a loading archive");
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_buffer.insert(m_buffer.end(), p, p + size);
}

void CArchive::Read(void* data, std::size_t size)
{
    if (!IsLoading())
        ThrowError(CArchiveException::generic, "read from a storing archive");
    // Tested before anything is copied, so a failed read leaves both the destination and m_nPos
    // unchanged.
    if (size > GetRemaining())
        ThrowError(CArchiveException::endOfFile, "unexpected end of archive");
    if (size)
        std::memcpy(data, m_buffer.data() + m_nPos, size);
    m_nPos += size;
}

CArchive& CArchive::operator>>(CRect& r)
{
    std::int32_t v[4];
    for (auto& x : v)
        *this >> x;
    r = CRect(v[0], v[1], v[2], v[3]);
    return *this;
}

CArchive& CArchive::operator>>(CPoint& p)
{
    std::int32_t x, y;
    *this >> x >> y;
    p = CPoint(x, y);
    return *this;
}

CArchive& CArchive::operator>>(CSize& s)
{
    std::int32_t x, y;
    *this >> x >> y;
    s = CSize(x, y);
    return *this;
}

// The length prefix grows with the string: 254 bytes need one length byte, 255 need 0xFF and 16
// bits, 65534 or more need 0xFF, 0xFFFF and 32 bits. The 16-bit form stops short of 0xFFFE because
// ReadStringLength rejects that value as the wide-character marker.
void CArchive::WriteStringBytes(std::string_view bytes)
{
    std::size_t n = bytes.size();
    if (n < 255) {
        *this << std::uint8_t(n);
    } else if (n < 0xFFFE) {
        *this << std::uint8_t(0xFF) << std::uint16_t(n);
    } else {
        *this << std::uint8_t(0xFF) << std::uint16_t(0xFFFF) << std::uint32_t(n);
    }
    Write(bytes.data(), n);
}

std::uint32_t CArchive::ReadStringLength()
{
    std::uint8_t b;
    *this >> b;
    if (b < 0xFF)
        return b;
    std::uint16_t w;
    *this >> w;
    if (w == 0xFFFE) // the marker of wide-character strings, which our files never hold
        ThrowError(CArchiveException::generic, "wide-character string in archive");
    if (w < 0xFFFF)
        return w;
    std::uint32_t d;
    *this >> d;
    return d;
}

std::string CArchive::ReadStringBytes()
{
    std::uint32_t n = ReadStringLength();
    // Tested before the string is built, so a corrupt length cannot ask for up to 4 GB of memory.
    if (n > GetRemaining())
        ThrowError(CArchiveException::endOfFile, "string longer than the archive");
    std::string s(reinterpret_cast<const char*>(m_buffer.data() + m_nPos), n);
    m_nPos += n;
    return s;
}

CArchive& CArchive::operator<<(const std::string& s)
{
    // Converted first, so that the stored length counts CP949 bytes and not the UTF-8 bytes held
    // in memory.
    WriteStringBytes(Utf8ToCp949(s));
    return *this;
}

CArchive& CArchive::operator>>(std::string& s)
{
    s = Cp949ToUtf8(ReadStringBytes());
    return *this;
}

void CArchive::WriteCount(std::uint32_t count)
{
    // A count of exactly 65535 already takes the long form, since 0xFFFF in the short field
    // announces the 32 bits.
    if (count < 0xFFFF) {
        *this << std::uint16_t(count);
    } else {
        *this << std::uint16_t(0xFFFF) << count;
    }
}

std::uint32_t CArchive::ReadCount()
{
    std::uint16_t w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    std::uint32_t d;
    *this >> d;
    return d;
}

std::uint32_t CArchive::ReadCount(std::size_t minBytesEach)
{
    std::uint32_t n = ReadCount();
    // Dividing the remainder avoids the overflow a multiplication could have: with 100 bytes left
    // and 16 per element, 6 pass and 7 throw. A minBytesEach of 0 turns the test off.
    if (minBytesEach && n > GetRemaining() / minBytesEach)
        ThrowError(CArchiveException::endOfFile, "element count larger than the archive");
    return n;
}

// Gives the key the next number. Keys are bare addresses, so objects must stay alive until storing
// ends; a new object at a freed address would be written as a reference to the old one.
void CArchive::MapNew(const void* key)
{
    if (m_nMapCount >= nMaxMapCount)
        ThrowError(CArchiveException::generic, "too many objects in archive");
    m_storeMap.emplace(key, m_nMapCount++);
}

// The first use of a class writes its schema and name, later uses only its number. If the first
// object's class gets 1 and the object 2, a second object of that class is tagged 0x8001 and
// becomes 3.
void CArchive::WriteClass(const CRuntimeClass* cls)
{
    auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        std::uint32_t index = it->second;
        // The short form ends below 0x7FFF, which marks the long form. This also keeps class tags
        // at 0xFFFE or less, clear of wNewClassTag.
        if (index < wBigObjectTag)
            *this << std::uint16_t(wClassTag | index);
        else
            *this << wBigObjectTag << std::uint32_t(dwBigClassTag | index);
        return;
    }
    *this << wNewClassTag;
    std::size_t len = std::strlen(cls->m_lpszClassName);
    *this << std::uint16_t(cls->m_wSchema) << std::uint16_t(len);
    Write(cls->m_lpszClassName, len);
    MapNew(cls);
}

void CArchive::WriteObject(const CObject* obj)
{
    if (!obj) {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(obj);
    if (it != m_storeMap.end()) {
        std::uint32_t index = it->second;
        if (index < wBigObjectTag)
            *this << std::uint16_t(index);
        else
            *this << wBigObjectTag << index;
        return;
    }
    WriteClass(obj->GetRuntimeClass());
    // Numbered after its class and before its contents, so an object reached again from its own
    // members is written as a reference instead of recursing without end.
    MapNew(obj);
    const_cast<CObject*>(obj)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requiredClass, unsigned* schema)
{
    std::uint16_t wTag;
    *this >> wTag;
    // Both forms are brought to 32 bits with the class flag in the top bit: 0x8001 becomes
    // 0x80000001. wNewClassTag also passes the flag test and is told apart by wTag below.
    std::uint32_t obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (std::uint32_t(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
    if (!(obTag & dwBigClassTag))
        ThrowError(CArchiveException::badIndex, "object reference where a class was expected");

    const CRuntimeClass* cls = nullptr;
    if (wTag == wNewClassTag) {
        std::uint16_t wSchema, nLen;
        *this >> wSchema >> nLen;
        if (nLen == 0 || nLen >= 64)
            ThrowError(CArchiveException::badClass, "bad class name in archive");
        std::string name(nLen, '\0');
        Read(name.data(), nLen);
        cls = CRuntimeClass::FromName(name);
        if (!cls)
            ThrowError(CArchiveException::badClass, "unknown class " + name);
        // The schema must match exactly; records of an older or newer one are not converted.
        if (cls->m_wSchema != wSchema)
            ThrowError(CArchiveException::badSchema, "unsupported schema of " + name);
        if (m_loadArray.size() >= nMaxMapCount)
            ThrowError(CArchiveException::generic, "too many objects in archive");
        // Takes the class's number before ReadObject takes the object's, matching WriteClass.
        m_loadArray.push_back({cls, nullptr});
    } else {
        std::uint32_t index = obTag & ~dwBigClassTag;
        // Classes and objects share the numbering, so an index within range may still belong to an
        // object and has to be refused.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls || m_loadArray[index].obj)
            ThrowError(CArchiveException::badIndex, "class index names no class");
        cls = m_loadArray[index].cls;
    }
    if (requiredClass && !cls->IsDerivedFrom(requiredClass))
        ThrowError(CArchiveException::badClass, std::string("unexpected class ") + cls->m_lpszClassName);
    if (schema)
        *schema = cls->m_wSchema;
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requiredClass)
{
    std::uint16_t wTag;
    *this >> wTag;
    std::uint32_t obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (std::uint32_t(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag)) {
        // A reference to an object read before, or the null tag.
        if (obTag == 0)
            return nullptr;
        if (obTag >= m_loadArray.size() || !m_loadArray[obTag].obj)
            ThrowError(CArchiveException::badIndex, "object index names no object");
        CObject* obj = m_loadArray[obTag].obj;
        if (requiredClass && !obj->IsKindOf(requiredClass))
            ThrowError(CArchiveException::badClass, "object of an unexpected class");
        return obj;
    }

    // A class tag: step back and let ReadClass read it again.
    m_nPos -= (wTag == wBigObjectTag) ? 6 : 2;
    const CRuntimeClass* cls = ReadClass(requiredClass);
    CObject* obj = cls->CreateObject();
    if (!obj)
        ThrowError(CArchiveException::badClass, std::string("class cannot be created: ") + cls->m_lpszClassName);
    // From here until the object is in m_loadArray nothing else holds it, so each failing check
    // deletes it before throwing.
    if (m_loadArray.size() >= nMaxMapCount) {
        delete obj;
        ThrowError(CArchiveException::generic, "too many objects in archive");
    }
    if (m_nLoadDepth >= nMaxLoadDepth) {
        delete obj;
        ThrowError(CArchiveException::generic, "object records nested too deeply");
    }
    std::size_t slot = m_loadArray.size();
    // Entered before Serialize so that references from its own contents resolve; those get a
    // pointer to an object that is still being filled.
    m_loadArray.push_back({nullptr, obj});
    ++m_nLoadDepth;
    try {
        obj->Serialize(*this);
    } catch (...) {
        --m_nLoadDepth;
        // The slot stays, keeping the numbers of later entries, but loses its pointer so that no
        // reference can return the deleted object.
        m_loadArray[slot].obj = nullptr;
        delete obj;
        throw;
    }
    --m_nLoadDepth;
    return obj;
}

CObject* CArchive::ReadNewObject(const CRuntimeClass* requiredClass)
{
    // Look at the tag ahead; ReadObject reads it again and reports a truncated one.
    if (GetRemaining() >= 2) {
        // Reads the tag low byte first without moving m_nPos, so ReadObject starts at the same
        // tag.
        std::uint16_t wTag = std::uint16_t(m_buffer[m_nPos] | (m_buffer[m_nPos + 1] << 8));
        bool isClass = (wTag & wClassTag) != 0;
        if (wTag == wBigObjectTag && GetRemaining() >= 6) {
            std::uint32_t big = 0;
            std::memcpy(&big, m_buffer.data() + m_nPos + 2, 4);
            isClass = (big & dwBigClassTag) != 0;
        }
        if (!isClass)
            ThrowError(CArchiveException::badIndex, "list entry is not a new object of its own");
    }
    return ReadObject(requiredClass);
}
