#pragma once
// A symbol library: a named, ordered set of ready-made schematic elements of one symbol standard,
// read from a ".LIB" file. The palette shows element n in row n (y from n × 90 to n × 90 + 90) and
// hands a copy of the chosen element to the schematic view.
//
// File (a class-library archive, nothing before it): library id (int32), library name (counted
// string), then the element list as an object list (count, then one CElectricObj object record per
// element; primitives share the archive's class and object numbering).
//
// Ownership: the library owns its elements.
#include "model/CElectricObj.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class QPainter;
class IElementView;

class CElementLibrary {
public:
    static constexpr std::int32_t nNoSelection = INT_MAX;

    CElementLibrary();
    virtual ~CElementLibrary();
    CElementLibrary(const CElementLibrary&) = delete;
    CElementLibrary& operator=(const CElementLibrary&) = delete;

    // Loading appends each element as soon as its record is complete, so after an archive error the
    // elements read before it stay. Throws CArchiveException on bad input (loading only).
    void Serialize(CArchive& ar);

    // Reads a whole ".LIB" image: RemoveAll, then Serialize. No bytes at all read as an empty
    // library, without a message. False with one message in *error when the bytes are truncated or
    // damaged; the library then holds what was read before the fault. Never throws.
    bool LoadFromBytes(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    // The same for a file on disk; a missing or unreadable file is an error too.
    bool LoadFromFile(const std::string& path, std::string* error = nullptr);
    // The archive image that LoadFromBytes reads back.
    std::vector<std::uint8_t> StoreToBytes();

    // The element at index, null when there is none.
    CElectricObj* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_elements.size()); }
    void AddElement(std::unique_ptr<CElectricObj> element);
    // Deletes every element. (The elements used to be left alive without their primitives, which
    // leaked every one of them whenever a library was cleared.)
    void RemoveAll();

    // Element n draws itself in row n; the selected one also draws its selection frame.
    void Draw(QPainter& dc, IElementView* view);
    // Selects and returns the first row whose cell holds the point; nNoSelection (and no
    // selection) when none does.
    int HitTest(int x, int y);
    // The first element whose row cell holds the point, or null; the selection is unchanged.
    CElectricObj* ElementFromPoint(int x, int y) const;
    // Selects and returns the first element whose name equals `name` ignoring letter case;
    // nNoSelection when none does.
    int FindByName(const std::string& name);

    std::int32_t GetId() const { return m_nId; }
    void SetId(std::int32_t id) { m_nId = id; }
    const std::string& GetName() const { return m_strName; }
    void SetName(std::string name) { m_strName = std::move(name); }
    std::int32_t GetSelectedIndex() const { return m_nSelected; }
    void SetSelectedIndex(std::int32_t index) { m_nSelected = index; }

private:
    std::int32_t m_nId = 0;
    std::vector<std::unique_ptr<CElectricObj>> m_elements;
    std::string m_strName;
    std::int32_t m_nSelected = nNoSelection;
};
