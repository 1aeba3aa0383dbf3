/*
 * Holds an ordered list of elements, which the library owns, and moves it to and from archive
 * bytes. Loading a file goes through LoadFromBytes, which empties the library and then runs
 * Serialize; storing runs the same Serialize in the other direction. An element's index is also
 * its row in the palette, for drawing and hit tests alike. The selection is a single index that
 * HitTest and FindByName set and Draw reads.
 */
#include "model/CElementLibrary.h"

#include "platform/archive/CArchive.h"
#include "platform/io/SafeSave.h"
#include "platform/text/CodePage.h"

CElementLibrary::CElementLibrary() = default;

CElementLibrary::~CElementLibrary() = default;

void CElementLibrary::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nId << m_strName;
        ar.WriteCount(static_cast<std::uint32_t>(m_elements.size()));
        for (const auto& element : m_elements)
            ar.WriteObject(element.get());
        return;
    }
    // Reads must keep the order of the writes above: id, name, count, then the elements.
    ar >> m_nId >> m_strName;
    // An object record takes at least its 2-byte tag.
    const std::uint32_t count = ar.ReadCount(2);
    m_elements.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CElectricObj> element(
            static_cast<CElectricObj*>(ar.ReadNewObject(RUNTIME_CLASS(CElectricObj))));
        // Each element joins the list as soon as it is read, so if the fourth record throws, three
        // stay in the library and the error message says 3.
        m_elements.push_back(std::move(element));
    }
}

bool CElementLibrary::LoadFromBytes(const std::vector<std::uint8_t>& bytes, std::string* error)
{
    // Serialize appends to the list, so the old elements must go first.
    RemoveAll();
    m_nId = 0;
    m_strName.clear();
    // A file of length 0 is not read: it is an empty library, and nothing to complain about.
    if (bytes.empty())
        return true;
    try {
        CArchive ar(bytes);
        Serialize(ar);
    } catch (const CArchiveException& e) {
        if (error)
            *error = std::string("the library file is damaged after ") + std::to_string(m_elements.size()) +
                     " elements: " + e.what();
        return false;
    } catch (const std::exception& e) {
        // Out of memory on an absurd count and the like: the same as a damaged file.
        if (error)
            *error = std::string("the library file cannot be read: ") + e.what();
        return false;
    }
    return true;
}

bool CElementLibrary::LoadFromFile(const std::string& path, std::string* error)
{
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
        RemoveAll();
        if (error)
            *error = "cannot open the library file " + path;
        return false;
    }
    return LoadFromBytes(*bytes, error);
}

std::vector<std::uint8_t> CElementLibrary::StoreToBytes()
{
    CArchive ar;
    Serialize(ar);
    return ar.TakeBuffer();
}

// The library keeps ownership: the pointer dies with the next load or RemoveAll.
CElectricObj* CElementLibrary::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_elements[static_cast<std::size_t>(index)].get();
}

void CElementLibrary::AddElement(std::unique_ptr<CElectricObj> element)
{
    // Draw and the searches dereference entries unchecked, so a null is dropped here.
    if (element)
        m_elements.push_back(std::move(element));
}

void CElementLibrary::RemoveAll()
{
    m_elements.clear();
    // An index into the old list would mean nothing in the next one.
    m_nSelected = nNoSelection;
}

void CElementLibrary::Draw(QPainter& dc, IElementView* view)
{
    // A powered element draws nothing but still takes its row; index 2 lies 2 * 90 = 180 units
    // down.
    for (int n = 0; n < GetCount(); ++n) {
        m_elements[static_cast<std::size_t>(n)]->DrawInLibrary(dc, n, view);
        if (n == m_nSelected)
            m_elements[static_cast<std::size_t>(n)]->DrawLibrarySelection(n, dc);
    }
}

int CElementLibrary::HitTest(int x, int y)
{
    // A miss therefore leaves nothing selected.
    m_nSelected = nNoSelection;
    for (int n = 0; n < GetCount(); ++n) {
        if (m_elements[static_cast<std::size_t>(n)]->HitTestLibraryCell(n, x, y)) {
            m_nSelected = n;
            return n;
        }
    }
    return nNoSelection;
}

// Same search as HitTest, but the selection stays as it was.
CElectricObj* CElementLibrary::ElementFromPoint(int x, int y) const
{
    for (int n = 0; n < GetCount(); ++n) {
        if (m_elements[static_cast<std::size_t>(n)]->HitTestLibraryCell(n, x, y))
            return m_elements[static_cast<std::size_t>(n)].get();
    }
    return nullptr;
}

// Ignores case and selects the first match, so a later element of the same name is never found
// here.
int CElementLibrary::FindByName(const std::string& name)
{
    m_nSelected = nNoSelection;
    for (int n = 0; n < GetCount(); ++n) {
        if (CompareCp949NoCase(m_elements[static_cast<std::size_t>(n)]->GetName(), name) == 0) {
            m_nSelected = n;
            return n;
        }
    }
    return nNoSelection;
}
