#pragma once
// The document of one real-wiring drawing: its objects (parts, wires, texts, shapes) in an object
// tree, the page and print settings, the title block, the view state saved with the drawing (zoom,
// tool mode, grid), the information record new parts receive, and the drawing's own simulation
// engine. Its Serialize writes and reads the ".RPG" file.
//
// Ownership: the document owns the tree (and through it every object), the engine and the records.
// Destruction deletes the engine, then the tree, then the records.
//
// Loading is all or nothing: the file is read into a fresh document state (a fresh tree
// included), which replaces the document's only when the whole body was read and is sound. A
// damaged file leaves the drawing that was open exactly as it was.
//
// Zoom values stay 32-bit floats throughout, as the file stores them: the zoom steps of the views
// are computed in float and their results depend on it.
#include "platform/doc/CDocumentBase.h"
#include "wiring/editor/CRealPageSetting.h"
#include "wiring/editor/CTitleBlock.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/WiringServices.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPartFactory;
class CSimEngine;
class CTreeManager;
class IRealEditView;
class IWiringObjectFactory;

class CRealDoc : public CDocumentBase, public IWiringDocument {
public:
    static constexpr int kReservedCount = 19;
    static constexpr float kDefaultZoom = 0.75f;
    static constexpr int kMinGridStep = 5;
    static constexpr CSize kDefaultPageSize{1600, 1200};
    static constexpr CSize kDefaultPaperSize{2970, 2100};
    // What a file may store and have taken as it stands. A zoom outside the range the views reach
    // themselves (the zoom box's 0.25 up to its largest typed 500 %, 3.75; so 0, NaN, negative and a
    // crafted 0.01 that would show a huge page's every grid dot) reads as 0.75; page and paper sizes
    // and the grid step are held to 0 to kMaxPageExtent, far beyond every paper kind, so that the
    // views' sums of extents, zoomed sizes and grid positions stay inside an int.
    static constexpr float kMinStoredZoom = 0.25f;
    static constexpr float kMaxStoredZoom = 3.75f;
    static constexpr int kMaxPageExtent = 100000;

    // Tool modes: shared by the document, the frame's tool commands and the command processor.
    static constexpr std::int32_t kToolConnect = 0;
    static constexpr std::int32_t kToolSelect = 1;
    static constexpr std::int32_t kToolSimulation = 8;
    static constexpr std::int32_t kToolLine = 33014;
    static constexpr std::int32_t kToolRectangle = 33016;
    static constexpr std::int32_t kToolRoundRectangle = 33017;
    static constexpr std::int32_t kToolCircle = 33024;
    static constexpr std::int32_t kToolArrow = 33030;
    static constexpr std::int32_t kToolText = 32889;

    CRealDoc();
    ~CRealDoc() override;

    // ---- File ----
    // The ".RPG" body. Loading goes through LoadFromBytes's checks; a damaged body throws the
    // archive's exception and leaves the document as it was. A body read whole is taken over with
    // simulating 0 and the select tool, and only then the first view runs its initial update and
    // takes the grid step as its dot spacing.
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    // False, with the reason in error and the document unchanged, when the body cannot be read.
    bool LoadFromBytes(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    bool LoadFromFile(const std::string& path, std::string* error = nullptr);
    std::vector<std::uint8_t> StoreToBytes();
    // Atomic: a failed save keeps the old file.
    bool SaveToFile(const std::string& path, std::string* error = nullptr);
    // Through LoadFromFile and SaveToFile; a failure is told through the prompt, with its reason,
    // and leaves the drawing and the old file as they were.
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;

    // ---- Objects ----
    CTreeManager& GetTree() { return *m_pTree; }
    // Makes the objects of loads, copies and drops; the part factory by default.
    IWiringObjectFactory& GetFactory();
    // Appends the object as a root (IWiringDocument).
    CObj* AddRootObject(std::unique_ptr<CObj> object) override;
    // Makes and lays out the parts' labels on this page (CTreeManager::LayOutLabels): with every
    // undo step and after every change of what the labels show; never in a paint or a run step.
    void LayOutLabels();

    // ---- View state ----
    // A stored zoom that is negative or not a number is first reset to 0.75; a stored 0 is returned.
    float GetZoom();
    // previous := current; zoom := the argument when above 0, else 0.75.
    void SetZoom(float zoom);
    float GetPreviousZoom() const { return m_fPreviousZoom; }
    std::int32_t GetToolMode() const { return m_nToolMode; }
    void SetToolMode(std::int32_t mode) { m_nToolMode = mode; }
    // A stored component that is 0 or negative is first set to 0.
    CSize GetPageSize() override;
    // Negative components are stored as 0.
    void SetPageSize(int width, int height);
    CSize GetPaperSize() const { return m_paperSize; }
    void SetPaperSize(int width, int height) { m_paperSize = {width, height}; }
    CSimEngine& GetSimEngine() { return *m_pEngine; }
    std::int32_t IsGridVisible() const { return m_nGridVisible; }
    void SetGridVisible(std::int32_t visible) { m_nGridVisible = visible; }
    // Every editing operation asks this first and does nothing while it is set.
    std::int32_t IsSimulating() const { return m_nSimulating; }
    void SetSimulating(std::int32_t simulating) { m_nSimulating = simulating; }
    // A stored value below 5 is first set to 5.
    std::int32_t GetGridStep();
    // The argument when above 4, else 5.
    void SetGridStep(std::int32_t step);
    std::int32_t GetReserved(int i) const { return m_reserved.at(i); }
    void SetReserved(int i, std::int32_t v) { m_reserved.at(i) = v; }

    // ---- Records ----
    std::int32_t GetHideInternalDefault() const { return m_defaultInfo.IsInternalCircuitHidden(); }
    void SetHideInternalDefault(std::int32_t flag) { m_defaultInfo.SetHideInternalCircuit(flag); }
    void GetDefaultInfo(CObjInfo& info) const { info = m_defaultInfo; }
    void SetDefaultInfo(const CObjInfo& info) { m_defaultInfo = info; }
    CRealPageSetting& GetPageSetting() { return m_pageSetting; }
    CTitleBlock& GetTitleBlock() { return m_titleBlock; }

    // The first view of the document that is a wiring editor view, or null.
    IRealEditView* GetFirstEditView() const;

private:
    void StoreBody(CArchive& ar);
    // Reads the whole body into fresh state and takes it over only when all of it was sound.
    void LoadBody(CArchive& ar);

    // The factory the tree reads, copies and drops through: the part kinds and the basic objects.
    std::unique_ptr<CPartFactory> m_pFactory;
    std::unique_ptr<CTreeManager> m_pTree;
    float m_fPreviousZoom = kDefaultZoom;
    std::unique_ptr<CSimEngine> m_pEngine;
    CRealPageSetting m_pageSetting;
    CTitleBlock m_titleBlock;
    std::array<std::int32_t, kReservedCount> m_reserved{};
    std::int32_t m_nGridVisible = 1;
    float m_fZoom = kDefaultZoom;
    std::int32_t m_nToolMode = kToolSelect;
    CSize m_pageSize = kDefaultPageSize;
    CSize m_paperSize = kDefaultPaperSize;
    CObjInfo m_defaultInfo;
    std::int32_t m_nSimulating = 0;
    std::int32_t m_nGridStep = kMinGridStep;
};
