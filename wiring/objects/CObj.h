#pragma once
// The base of every object of a real-wiring drawing: parts (through the element base), shapes and
// texts, wires and the plain object the group command uses as a group container. It carries the
// links of the document's object tree, the picture, the information record, a unique name, the
// three value labels (name, current, voltage) shown beside it, the serial number that ties those
// labels to it across saving and loading, a few editing flags, the kind id and the sound effect it
// last started.
//
// Record: group flag (0 or 1; any other value is a format error), simulating flag, unique name,
// serial (double), picture record, information record, then for the name, CURRENT and VOLTAGE label
// in that order 1 and the label's text-object record or 0, effect handle (always written 0 and
// dropped when read: a handle belongs to the run that started the sound), then the label-created
// flags in the order name, VOLTAGE, CURRENT, placing, lock and bend flags and 17 reserved values.
// The two label orders differ; both are the file's.
//
// Ownership: the picture and the information record are held by value. The labels are roots of the
// document's object tree, which deletes them; the object only points at them. Children and
// siblings belong to the tree as well.
#include "platform/archive/CObject.h"
#include "platform/geometry/CGeometry.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CObjInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCircuitObj;
class CObjFont;
class CPort;
class CWiringContext;
class IRealView;
class QPainter;

// Kind ids of wiring objects that are not part kinds.
enum WiringKind : std::int32_t {
    kKindText = 500,
    kKindRectangle = 501,
    kKindWireSegment = 502,
    kKindWire = 503,
    kKindPlainObject = 504,
};

class CObj : public CObject {
    DECLARE_SERIAL(CObj)
public:
    static constexpr int kReservedCount = 17;
    // Where hidden labels are parked (as files have always kept them); whether a label is parked is
    // its own mark (CObjFont::IsParked), never read from its place.
    static constexpr int kParked = -10000;
    static constexpr const char* kBadGroupValueText = "그룹에 입력할 값이 잘못 되었습니다.";

    // Takes the next serial of the current wiring context.
    CObj();
    ~CObj() override;
    CObj(const CObj&) = delete;
    CObj& operator=(const CObj&) = delete;

    void Serialize(CArchive& ar) override;

    // ---- Virtual operations, in the order the derived classes know them ----
    // Stops the effect last started, starts effect n and returns its handle; 0 without main window
    // and while effects are silenced.
    virtual std::int32_t PlayEffect(int effect);
    virtual double GetSerial() const { return m_dSerial; }
    // Makes the unique name "<base>_<count>" and writes it as the information name too.
    virtual void SetUniqueName(const std::string& base);
    virtual void SetInfo(const CObjInfo& info);
    virtual void GetInfo(CObjInfo& info) const;
    // Appends the internal devices to the engine's object list; a plain object has none.
    virtual void CollectDevices(std::vector<CCircuitObj*>& list);
    virtual void SetSimulating(std::int32_t flag);
    virtual std::int32_t IsSimulating() const { return m_nSimulating; }
    // Draws the picture and, for an object that passes the class test, its visible labels. Drawing
    // changes nothing: the drawing's label layout (CTreeManager::LayOutLabels) makes and places the
    // labels before.
    virtual void Draw(QPainter& dc, IRealView* view);
    // Nonzero when the point lies in the normalised placement.
    virtual int HitTest(int x, int y, QPainter* dc, IRealView* view, int hitType);
    // Moves the object and carries its labels along; keepOffsets 0 first re-measures each placed
    // label's offset from where it stands.
    virtual void MoveTo(const CRect& rect, int keepOffsets);
    virtual void SetAngle(int angle);
    // Copies what a clone needs; see CObj.cpp for what is left out.
    virtual void CopyFrom(CObj& source);
    // A plain object has no device terminals: (0, 0), the terminal left alone.
    virtual CPoint GetTerminalPointAt(CPort* terminal, int x, int y, IRealView* view);

    // ---- Non-virtual operations ----
    CRect GetObjRect() const { return OwnRect(); }
    void SetPrevRect(const CRect& r) { m_image.SetPrevRect(r); }
    CRect GetPrevRect() const { return m_image.GetPrevRect(); }
    int GetAngle() const { return m_image.GetAngle(); }
    // The picture's name field; loads nothing.
    void SetImageFile(const std::string& name) { m_image.SetDefaultName(name); }
    // 0 or 1; any other value leaves the flag and tells the user.
    void SetGroupFlag(std::int32_t flag);
    std::int32_t IsGroup() const { return m_nGroup; }
    void SetHideInternalCircuit(std::int32_t flag) { m_info.SetHideInternalCircuit(flag); }
    std::int32_t IsInternalCircuitHidden() const { return m_info.IsInternalCircuitHidden(); }
    std::string GetName() const { return m_strUniqueName; }
    void StopEffect(std::int32_t handle);
    void SetEffectHandle(std::int32_t handle) { m_nEffectHandle = handle; }
    std::int32_t GetEffectHandle() const { return m_nEffectHandle; }
    void SetKind(std::int32_t kind) { m_nKind = kind; }
    std::int32_t GetKind() const { return m_nKind; }
    void SetPlacing(std::int32_t flag) { m_nPlacing = flag; }
    std::int32_t IsPlacing() const { return m_nPlacing; }
    void SetLocked(std::int32_t flag) { m_nLocked = flag == 1 ? 1 : 0; }
    std::int32_t IsLocked() const { return m_nLocked == 1 ? 1 : 0; }
    void SetBend(std::int32_t flag) { m_nBend = flag == 1 ? 1 : 0; }
    std::int32_t GetBend() const { return m_nBend == 1 ? 1 : 0; }
    // Each makes its label (owner serial, visibility, text, place beside this object), points at
    // it and hands it back for the document's tree, which owns it.
    std::unique_ptr<CObj> CreateNameLabel();
    std::unique_ptr<CObj> CreateCurrentLabel();
    std::unique_ptr<CObj> CreateVoltageLabel();
    // The labels this object has not made yet, in the order name, current, voltage, each made once
    // (its created flag is set) and handed back for the tree's roots. A label the object already
    // points at counts as made.
    std::vector<std::unique_ptr<CObj>> MakeLabels();
    // Writes each label's text and shows it as the information record asks; a label keeps the
    // place the user gave it (the offset of one shown so far is measured again from where it
    // stands) and stands there beside this object when shown, parked when not. An object failing
    // the class test shows none. The object itself does not move.
    void UpdateLabels();
    // The text of the label of that type: the information name, the current or the voltage.
    std::string LabelText(std::int32_t labelType) const;
    // Whether the information record shows the label, one of this object's own.
    bool ShowsLabel(const CObjFont* label) const;

    // ---- Tree links (set by the object tree) ----
    CObj* GetFirstChild() const { return m_pFirstChild; }
    void SetFirstChild(CObj* child) { m_pFirstChild = child; }
    CObj* GetNextSibling() const { return m_pNextSibling; }
    void SetNextSibling(CObj* sibling) { m_pNextSibling = sibling; }
    std::int32_t GetLinkWord(int i) const { return i == 0 ? m_nLinkWord0 : m_nLinkWord1; }
    void SetLinkWord(int i, std::int32_t v) { (i == 0 ? m_nLinkWord0 : m_nLinkWord1) = v; }

    // ---- Labels ----
    CObjFont* GetNameLabel() const { return m_pNameLabel; }
    CObjFont* GetVoltageLabel() const { return m_pVoltageLabel; }
    CObjFont* GetCurrentLabel() const { return m_pCurrentLabel; }
    // The tree re-attaches labels by serial after loading and clears them when it deletes one.
    void SetNameLabel(CObjFont* label) { m_pNameLabel = label; }
    void SetVoltageLabel(CObjFont* label) { m_pVoltageLabel = label; }
    void SetCurrentLabel(CObjFont* label) { m_pCurrentLabel = label; }
    std::int32_t IsNameLabelCreated() const { return m_nNameLabelCreated; }
    std::int32_t IsVoltageLabelCreated() const { return m_nVoltageLabelCreated; }
    std::int32_t IsCurrentLabelCreated() const { return m_nCurrentLabelCreated; }

    // ---- Parts of the record ----
    CImageProcessing& GetImage() { return m_image; }
    const CImageProcessing& GetImage() const { return m_image; }
    const CObjInfo& Info() const { return m_info; }
    CObjInfo& Info() { return m_info; }
    std::int32_t GetReserved(int i) const { return m_reserved.at(i); }
    void SetReserved(int i, std::int32_t v) { m_reserved.at(i) = v; }

    // ---- What the label layout last saw (held in memory only: never stored, never copied) ----
    // The extent (a part's picture, a wire segment's band) and angle the drawing's label layout
    // last saw this object at, so that the next layout tells what moved or came new from what stayed.
    // An object read, made or copied since has not been seen.
    bool IsSeenByLayoutAs(const CRect& extent, int angle) const
    {
        return m_bLayoutSeen && m_layoutSeenExtent == extent && m_nLayoutSeenAngle == angle;
    }
    void SetSeenByLayout(const CRect& extent, int angle)
    {
        m_bLayoutSeen = true;
        m_layoutSeenExtent = extent;
        m_nLayoutSeenAngle = angle;
    }

protected:
    // While it lives, the object starts no sound effect: for what an object does to itself that is
    // not the user or the circuit operating it, such as taking back a state read from a file.
    class CSilencedEffects {
    public:
        explicit CSilencedEffects(CObj& obj) : m_obj(obj), m_bWasSilenced(obj.m_bEffectsSilenced)
        {
            obj.m_bEffectsSilenced = true;
        }
        ~CSilencedEffects() { m_obj.m_bEffectsSilenced = m_bWasSilenced; }
        CSilencedEffects(const CSilencedEffects&) = delete;
        CSilencedEffects& operator=(const CSilencedEffects&) = delete;

    private:
        CObj& m_obj;
        bool m_bWasSilenced;
    };

    // The object's rectangle: the picture's placement. A wire and its segments keep their own.
    virtual CRect OwnRect() const { return m_image.GetPlacement(); }
    // The text of each label: the information name, "%.0fA" of the present current, "%.0fV" of the
    // present voltage. A part shows only a current the engine worked out for it.
    virtual std::string CurrentLabelText() const;
    std::string VoltageLabelText() const;

private:
    void PlaceLabel(CObjFont* label, const CRect& oldRect, const CRect& newRect, int keepOffsets);
    CObjFont* MakeLabel(int labelType, bool visible, const std::string& text);
    static void SerializeLabel(CArchive& ar, CObjFont* label, int labelType, bool readingLabelCopy = false);

    std::int32_t m_nLinkWord0 = 0;
    CObj* m_pFirstChild = nullptr;
    CObj* m_pNextSibling = nullptr;
    std::int32_t m_nLinkWord1 = 0;
    CImageProcessing m_image;
    CObjInfo m_info;
    std::string m_strUniqueName;
    CObjFont* m_pNameLabel = nullptr;
    CObjFont* m_pVoltageLabel = nullptr;
    CObjFont* m_pCurrentLabel = nullptr;
    std::array<std::int32_t, kReservedCount> m_reserved{};
    std::int32_t m_nLocked = 0;
    std::int32_t m_nGroup = 0;
    std::int32_t m_nSimulating = 0;
    double m_dSerial = 0.0;
    std::int32_t m_nEffectHandle = 0;
    std::int32_t m_nKind = 0;
    std::int32_t m_nNameLabelCreated = 0;
    std::int32_t m_nVoltageLabelCreated = 0;
    std::int32_t m_nCurrentLabelCreated = 0;
    std::int32_t m_nPlacing = 0;
    std::int32_t m_nBend = 0;
    // Set on the copy of a label being read out of its owner's record: a label has no labels, so
    // its own record must say so (a file nesting labels in labels would otherwise recurse without
    // bound).
    bool m_bReadingLabelCopy = false;
    bool m_bLayoutSeen = false;
    CRect m_layoutSeenExtent;
    int m_nLayoutSeenAngle = 0;
    bool m_bEffectsSilenced = false;
};
