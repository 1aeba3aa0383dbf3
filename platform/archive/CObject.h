/*
 * Gives each participating class a static CRuntimeClass record linked to that of its base. The
 * DECLARE macros go into the class body and the IMPLEMENT macros into one source file, where the
 * serial variant also registers the record during static initialisation. When storing, an archive
 * gets the record from the object's GetRuntimeClass; when loading, it finds the record by name,
 * calls CreateObject and then lets the new object's Serialize read its fields.
 */
#pragma once
// Serial object base with a runtime-class record, a registry from class name to factory and the
// kind-of test. Archives create objects by the class name they read.
#include <string>
#include <string_view>

class CArchive;
class CObject;

struct CRuntimeClass {
    // Archives store this text, so renaming a serial class makes files written under the old name
    // unreadable.
    const char* m_lpszClassName;
    unsigned m_wSchema;              // 0xFFFF: not serial
    CObject* (*m_pfnCreateObject)(); // null: cannot be created by name
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // The registered serial class of that name, or null.
    static const CRuntimeClass* FromName(std::string_view name);
    // Keeps the pointer, not a copy, so the record must outlive every lookup.
    static void Register(const CRuntimeClass* cls);
};

class CObject {
public:
    // Virtual because archives delete partly loaded objects through a CObject pointer.
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    // Serves both directions. The archive stores no field names or types, so an override must read
    // its fields in the order and widths it writes them.
    virtual void Serialize(CArchive& ar);
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
    bool IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

    static const CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(name) (&name::class##name)

// Leaves the access at public, so members declared after the macro need their own access
// specifier.
#define DECLARE_DYNAMIC(name)                                                                                          \
public:                                                                                                                \
    static const CRuntimeClass class##name;                                                                            \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_SERIAL(name)                                                                                           \
    DECLARE_DYNAMIC(name)                                                                                              \
    static CObject* CreateObject();

// For classes that take part in kind-of tests only: without a factory or registration, FromName
// does not find them.
#define IMPLEMENT_DYNAMIC(name, base)                                                                                  \
    const CRuntimeClass name::class##name = {#name, 0xFFFF, nullptr, RUNTIME_CLASS(base)};                             \
    const CRuntimeClass* name::GetRuntimeClass() const                                                                 \
    {                                                                                                                  \
        return RUNTIME_CLASS(name);                                                                                    \
    }

// The class needs a default constructor, since loading creates the object first and fills it
// afterwards. The static bool exists only for its initialiser, which registers the class; the
// comma expression supplies its value. Registration happens only if the source file holding the
// macro is linked into the program.
#define IMPLEMENT_SERIAL(name, base, schema)                                                                           \
    CObject* name::CreateObject()                                                                                      \
    {                                                                                                                  \
        return new name;                                                                                               \
    }                                                                                                                  \
    const CRuntimeClass name::class##name = {#name, schema, name::CreateObject, RUNTIME_CLASS(base)};                  \
    const CRuntimeClass* name::GetRuntimeClass() const                                                                 \
    {                                                                                                                  \
        return RUNTIME_CLASS(name);                                                                                    \
    }                                                                                                                  \
    static const bool s_registered##name = (CRuntimeClass::Register(RUNTIME_CLASS(name)), true);
