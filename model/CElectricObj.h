#pragma once
// One placed symbol of a schematic: a contact, coil, lamp, motor, timer, source, meter, terminal
// block or a free drawn shape. Besides the electrical record of every circuit object it owns its
// picture (three lists of drawing primitives: the rest state, the other state, the terminal plugs),
// its position, rotation and label, and a script that decides how a signal passes through it.
//
// Record (".CPG" and ".LIB"): the circuit-object record, symbol rectangle, push area, angle,
// script, label rectangle, second text, then the three primitive lists as object lists. The tree
// links, the cached bounding rectangle, the script variables and the sound fields are not stored.
//
// Ownership: the element owns the primitives of its three lists, its script process and its media
// player. The ports built from the plugs belong to the terminal list of the base. The tree links and
// the document are used, not owned: the document's object tree owns every element linked into it.
//
// Coordinates: the symbol rectangle is in page units and may be unnormalised; its top-left corner is
// the element's origin, and the primitives lie relative to it in a 90 x 90 cell that turns about
// (45, 45). Free shapes (category 355) turn about the centre of their own rectangle.
#include "model/CCircuitObj.h"
#include "model/CDrawObj.h"
#include "model/CMediaSoundPlayer.h"
#include "model/DrawHelpers.h"
#include "model/ElementServices.h"
#include "platform/script/CScripProcess.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFont;

class QPainter;
class CDrawingOutput;
class CDrawingTransform;

using CPrimitiveList = std::vector<std::unique_ptr<CDrawObj>>;

class CElectricObj : public CCircuitObj {
    DECLARE_SERIAL(CElectricObj)
public:
    enum PrimitiveListIndex : int { listState0 = 0, listState1 = 1, listTerminals = 2, listCount = 3 };
    static constexpr int nScriptVariableCount = ScriptSlot::nVariableCount;
    // Drawing colours (COLORREF) of the symbols.
    static constexpr COLORREF crTerminalBlock = 0xB40082;
    static constexpr COLORREF crHighlight = 255;
    static constexpr COLORREF crTracker = 0x0078E6;
    static constexpr COLORREF crLibrarySelection = 225;
    static constexpr COLORREF crDxfName = 0xFF0000;

    CElectricObj();
    ~CElectricObj() override;

    void Serialize(CArchive& ar) override;

    // ---- Replaced operations of the circuit object ----
    // Runs the base rating rules; always 0.
    int CheckOverload(std::int32_t a, std::int32_t b) override;
    // The script decides (RunScript).
    int GetLinkedTerminal(CPort* terminal, std::int32_t phase) override;
    // ResetMotorScript.
    void SyncPoweredHistory() override;
    // ResetScriptState.
    void ResetMeasureTerminals() override;
    // The star-delta motor (below) has signal rules of its own; every other element keeps the base's.
    bool KeepsBaseRules() const override;
    int OnTerminalSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase) override;
    bool SettlesWindingsInStep() const override;
    void SettleStarDeltaWindings() override;
    int CheckMotorPhases() override;

    // ---- Virtual operations of elements ----
    virtual void Draw(QPainter& dc, IElementView* view);
    virtual void MoveTo(const CRect& rect, IElementView* view);
    virtual void MoveLabelTo(const CRect& rect, IElementView* view);
    virtual void Invalidate();
    virtual bool HitTestLibraryCell(int row, int x, int y);
    virtual bool HitTest(int x, int y);
    virtual bool Intersects(const CRect& rect);
    virtual bool HitTestPushArea(int x, int y);
    virtual void DrawSimulation(QPainter& dc, IElementView* view);
    virtual void DrawTracker(QPainter& dc, int trackerState, IElementView* view);
    // The area in page units that the selection marks of DrawTracker cover at the zoom, both around
    // the symbol and around the label; empty for shapes, whose marks are the shape's own handles.
    CRect TrackerArea(int zoomPercent);
    // Relative to the symbol origin; (2147483647, 2147483647, -2147483647, -2147483647) without
    // primitives.
    virtual CRect GetBoundingRect();
    virtual void RotatePorts();
    virtual void MovePorts(int x, int y);
    virtual void BuildPorts();
    // A copy for the document: no name, no second text, no tree links, label (0, 0, 0, 0); ports at
    // the plug centres counted from the page origin until the copy is moved or offset.
    virtual std::unique_ptr<CElectricObj> Clone(IElementDocument* document);
    // Elements have no grips; 0.
    virtual int SelectGrip(int x, int y);
    virtual void Offset(int dx, int dy);
    virtual void Rotate(int direction);
    // 1 when the block and everything in it were written.
    virtual std::int32_t WriteDxf(CDrawingOutput& writer, const CRect& origin, CDrawingTransform* transform);

    // ---- Script ----
    // The terminal through which a signal arriving at `port` with `phase` leaves: -1 none, 255 the
    // signal ends here, else a terminal index of this element.
    int RunScript(CPort* port, std::int32_t phase);
    void ResetScriptState();
    void ResetMotorScript();
    std::int32_t GetScriptVariable(int i) const { return IsVariableIndex(i) ? m_nScriptVars[i] : -1; }
    void SetScriptVariable(int i, std::int32_t v)
    {
        if (IsVariableIndex(i))
            m_nScriptVars[i] = v;
    }
    std::int32_t GetScriptResult() const { return m_nScriptResult; }
    const std::string& GetScript() const { return m_strScript; }
    void SetScript(std::string script) { m_strScript = std::move(script); }
    // Scripts run on the calling thread's host unless one is given here (not owned).
    void SetScriptHost(CScriptHost* host) { m_scriptProcess = CScripProcess(host); }

    // ---- Primitives ----
    // 0 the rest state, 1 the other state, 2 the terminal plugs; null otherwise.
    CPrimitiveList* GetPrimitiveList(int i);
    const CPrimitiveList* GetPrimitiveList(int i) const;
    void AddPrimitive(int list, std::unique_ptr<CDrawObj> primitive);
    // Empties the three lists and hands their primitives to the caller (a library being cleared).
    std::array<CPrimitiveList, listCount> DetachPrimitives();

    // ---- Placement ----
    void SetDocument(IElementDocument* document);
    IElementDocument* GetDocument() const { return m_pDocument; }
    const CRect& GetSymbolRect() const { return m_rcSymbol; }
    void SetSymbolRect(const CRect& rect)
    {
        m_rcSymbol = rect;
        NotifyAreaChanged();
    }
    const CRect& GetPushArea() const { return m_rcPushArea; }
    void SetPushArea(const CRect& rect) { m_rcPushArea = rect; }
    const CRect& GetLabelRect() const { return m_rcLabel; }
    void SetLabelRect(const CRect& rect)
    {
        m_rcLabel = rect;
        NotifyAreaChanged();
    }
    std::int32_t GetAngle() const { return m_nAngle; }
    void SetAngle(std::int32_t angle);
    const CRect& GetCachedBoundingRect() const { return m_rcCachedBounding; }
    bool HitTestLabel(int x, int y) const;

    // ---- Where the element paints ----
    // The one watcher told of every change of the element's area (the tree that holds it as a
    // root); not owned, null when none.
    void SetAreaWatcher(IElementAreaWatcher* watcher) { m_pAreaWatcher = watcher; }
    IElementAreaWatcher* GetAreaWatcher() const { return m_pAreaWatcher; }
    // Tells the watcher. The element's own operations call it; a caller that changes one of its
    // primitives in place (a text shape's box) calls it afterwards.
    void NotifyAreaChanged()
    {
        if (m_pAreaWatcher)
            m_pAreaWatcher->OnElementAreaChanged(this);
    }

    // ---- Links of the document's object tree (maintained by the tree) ----
    CElectricObj* GetPrevSibling() const { return m_pPrevSibling; }
    void SetPrevSibling(CElectricObj* obj) { m_pPrevSibling = obj; }
    CElectricObj* GetNextSibling() const { return m_pNextSibling; }
    void SetNextSibling(CElectricObj* obj) { m_pNextSibling = obj; }
    CElectricObj* GetFirstChild() const { return m_pFirstChild; }
    void SetFirstChild(CElectricObj* obj) { m_pFirstChild = obj; }
    // The element's copy with copies of its first child's subtree linked below it. The linked copies
    // are not owned by the returned copy: they belong to the tree it is put into.
    std::unique_ptr<CElectricObj> CloneTree(IElementDocument* document);
    // The object followed by all its descendants (not its siblings), parents before children. A
    // file may nest children many thousands deep, so this and CloneTree walk with a stack.
    static std::vector<CElectricObj*> CollectSubtree(CElectricObj* root);
    // Deletes the object with all its descendants; the object must be out of any tree.
    static void DeleteSubtree(CElectricObj* root);

    // ---- Free shapes (category 355) ----
    void AddShape(std::int32_t kind, int x, int y);
    CDrawObj* GetShape() const;
    int HitTestShape(int x, int y, IElementView* view, bool selected);
    std::optional<Qt::CursorShape> GetShapeHandleCursor(int handle) const;
    void MoveShapeHandle(int handle, int x, int y, IElementView* view);

    // ---- Sound ----
    void SelectSound();
    const std::string& GetSoundFile() const { return m_strSoundFile; }
    std::int32_t GetSoundRepeats() const { return m_nSoundRepeats; }
    CMediaSoundPlayer& GetMediaPlayer() { return m_mediaPlayer; }

    // ---- Painting (the symbol palette and the editing entry points) ----
    void DrawInLibrary(QPainter& dc, int row, IElementView* view);
    void DrawLibrarySelection(int row, QPainter& dc);
    void EditProperties(IElementView* view);
    void EditInputSetting(IElementView* view);

    void DrawPrimitiveList(int list, QPainter& dc, const CRect& rect, IElementView* view);
    void DrawStateSymbol(int list, QPainter& dc, const CRect& rect, IElementView* view, std::int32_t highlight);
    void DrawName(QPainter& dc);
    // The font of the names; a painter that has it already writes names without changing fonts.
    static constexpr double kNamePoints = 8;
    static const QFont& NameFont();
    void DrawBoxedText(QPainter& dc, const std::string& text);
    void DrawValue(QPainter& g, const CDrawObj& primitive);
    void DrawMotorMark(QPainter& g, const CDrawObj& primitive, IElementView* view);
    void DrawTripCross(QPainter& dc);
    static std::uint32_t MakeArgb(int alpha, std::uint32_t colour)
    {
        return (std::uint32_t(alpha & 0xFF) << 24) | (colour & 0xFFFFFFu);
    }
    // The ammeter text of a present current in hundredths of an ampere.
    static std::string FormatAmmeterValue(std::int32_t hundredths);

protected:
    void OnNameChanged() override { NotifyAreaChanged(); }
    // Sets the world transform that turns the symbol: about the rectangle's centre for free shapes,
    // else about (left + 45, top + 45).
    void ApplySymbolRotation(QPainter& g, const CRect& rect) const;
    // The centre of the cell rotation in primitive coordinates.
    CPoint RotationCentre() const;
    // Copies what Clone copies into a new object of the caller's class.
    void CopyCloneFields(CElectricObj& copy);
    static bool IsVariableIndex(int i) { return i >= 0 && i < nScriptVariableCount; }

private:
    // Written only through the operations above, so that no change of where the element paints
    // goes by its watcher.
    CRect m_rcSymbol{0, 0, 90, 90};

protected:
    CRect m_rcPushArea{0, 0, 0, 0};

private:
    std::int32_t m_nAngle = 0;

protected:
    std::string m_strScript;
    std::array<CPrimitiveList, listCount> m_lists;
    CElectricObj* m_pPrevSibling = nullptr;
    CElectricObj* m_pNextSibling = nullptr;
    CElectricObj* m_pFirstChild = nullptr;
    IElementDocument* m_pDocument = nullptr;
    CRect m_rcCachedBounding;
    CScripProcess m_scriptProcess;
    std::array<std::int32_t, nScriptVariableCount> m_nScriptVars;
    std::int32_t m_nScriptResult = -1;
    // The star-delta motor's record of a step: the line (0 to 2) that reached each of its six winding
    // ends (-1 none, -2 more than one), and which of the far ends U2, V2, W2 the winding marker of
    // another far end reached (joined to a star point).
    std::array<std::int8_t, 6> m_windingEnds{-1, -1, -1, -1, -1, -1};
    std::array<bool, 3> m_starPointJoined{};
    bool IsStarDeltaMotor() const;
    void ForgetWindingEnds();

private:
    CRect m_rcLabel{0, 0, 90, 90};

protected:
    CMediaSoundPlayer m_mediaPlayer;
    std::string m_strSoundFile;
    std::int32_t m_nSoundRepeats = 0;

private:
    IElementAreaWatcher* m_pAreaWatcher = nullptr; // not owned
    // The name as last laid out for the screen: a drawing writes every name again at each repaint.
    CKeptText m_nameText;
};
