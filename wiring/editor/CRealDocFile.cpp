#include "wiring/editor/CRealDoc.h"

#include "model/CSimEngine.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/ReadFailureReason.h"
#include "platform/doc/IUserPrompt.h"
#include "platform/io/SafeSave.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/parts/CPartFactory.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

namespace {

// Everything a body holds, read apart from the open drawing so that a damaged file cannot touch it.
struct SRealDocFileBody {
    CSize pageSize;
    std::int32_t toolMode = 0;
    float previousZoom = 0.0f;
    CSize paperSize;
    float zoom = 0.0f;
    std::int32_t gridVisible = 0;
    std::int32_t simulating = 0;
    CObjInfo defaultInfo;
    CRealPageSetting pageSetting;
    CTitleBlock titleBlock;
    std::int32_t gridStep = 0;
    std::array<std::int32_t, CRealDoc::kReservedCount> reserved{};
};

float RealDocSaneStoredZoom(float zoom)
{
    const bool sane = std::isfinite(zoom) && zoom >= CRealDoc::kMinStoredZoom && zoom <= CRealDoc::kMaxStoredZoom;
    return sane ? zoom : CRealDoc::kDefaultZoom;
}

CSize RealDocSaneStoredExtent(CSize size)
{
    return {std::clamp(size.cx, 0, CRealDoc::kMaxPageExtent), std::clamp(size.cy, 0, CRealDoc::kMaxPageExtent)};
}

} // namespace

void CRealDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreBody(ar);
    else
        LoadBody(ar);
}

void CRealDoc::StoreBody(CArchive& ar)
{
    ar << std::int32_t(m_pageSize.cx) << std::int32_t(m_pageSize.cy) << m_nToolMode << m_fPreviousZoom
       << std::int32_t(m_paperSize.cx) << std::int32_t(m_paperSize.cy) << m_fZoom << m_nGridVisible << m_nSimulating;
    m_defaultInfo.Serialize(ar);
    m_pageSetting.Serialize(ar);
    m_titleBlock.Serialize(ar);
    m_pTree->Serialize(ar);
    ar << m_nGridStep;
    for (std::int32_t v : m_reserved)
        ar << v;
}

void CRealDoc::LoadBody(CArchive& ar)
{
    // The engine of a running simulation holds the devices of the parts a load would replace.
    if (m_pEngine->IsRunning())
        CArchive::ThrowError(CArchiveException::generic, "the drawing is being simulated");
    SRealDocFileBody body;
    std::int32_t pageWidth = 0;
    std::int32_t pageHeight = 0;
    std::int32_t paperWidth = 0;
    std::int32_t paperHeight = 0;
    ar >> pageWidth >> pageHeight >> body.toolMode >> body.previousZoom >> paperWidth >> paperHeight >> body.zoom >>
        body.gridVisible >> body.simulating;
    body.pageSize = {pageWidth, pageHeight};
    body.paperSize = {paperWidth, paperHeight};
    body.defaultInfo.Serialize(ar);
    body.pageSetting.Serialize(ar);
    body.titleBlock.Serialize(ar);
    CTreeManager tree;
    tree.SetFactory(m_pFactory.get());
    tree.Serialize(ar); // on a throw the local tree frees what it read
    ar >> body.gridStep;
    for (std::int32_t& v : body.reserved)
        ar >> v;
    // The program writes nothing after the reserved integers: more bytes mean a foreign file.
    if (!ar.IsAtEnd())
        CArchive::ThrowError(CArchiveException::generic, "data after the end of the drawing");

    // Everything was read: it replaces the drawing. A drawing is never opened simulating or with
    // a drawing tool chosen, and the view state is held to what the views can show.
    m_pEngine->GetObjectList().clear();
    m_pTree->TakeRootsFrom(tree);
    m_pageSize = RealDocSaneStoredExtent(body.pageSize);
    m_nToolMode = kToolSelect;
    m_fPreviousZoom = RealDocSaneStoredZoom(body.previousZoom);
    m_paperSize = RealDocSaneStoredExtent(body.paperSize);
    m_fZoom = RealDocSaneStoredZoom(body.zoom);
    m_nGridVisible = body.gridVisible;
    m_nSimulating = 0;
    m_defaultInfo = body.defaultInfo;
    m_pageSetting = body.pageSetting;
    m_titleBlock = body.titleBlock;
    m_nGridStep = std::clamp(body.gridStep, kMinGridStep, kMaxPageExtent);
    m_reserved = body.reserved;

    // The views follow the new page size, zoom and grid only now, so a failed load leaves them too.
    if (IRealEditView* view = GetFirstEditView()) {
        view->OnInitialUpdate();
        view->SetGridSpacing(m_nGridStep, m_nGridStep);
    }
}

void CRealDoc::DeleteContents()
{
    m_pEngine->GetObjectList().clear();
    m_pTree->RemoveAll();
    m_fPreviousZoom = kDefaultZoom;
    m_pageSetting = CRealPageSetting();
    m_titleBlock = CTitleBlock();
    m_reserved.fill(0);
    m_nGridVisible = 1;
    m_fZoom = kDefaultZoom;
    m_nToolMode = kToolSelect;
    m_pageSize = kDefaultPageSize;
    m_paperSize = kDefaultPaperSize;
    m_defaultInfo = CObjInfo();
    m_nSimulating = 0;
    m_nGridStep = kMinGridStep;
}

bool CRealDoc::LoadFromBytes(const std::vector<std::uint8_t>& bytes, std::string* error)
{
    if (m_pEngine->IsRunning()) {
        if (error)
            *error = "시뮬레이션 중에는 도면을 읽을 수 없습니다.";
        return false;
    }
    try {
        CArchive ar(bytes);
        ar.m_pDocument = this;
        Serialize(ar);
    } catch (const std::exception& e) {
        // A damaged archive, a count asking for more memory than there is, or any other failure
        // of the standard library while reading.
        if (error)
            *error = ReadFailureReason(e); // in the user's words: the reader's own detail is English
        return false;
    }
    // A part being placed from the palette is one of a mouse gesture that no file outlives; drawings
    // saved during such a gesture by earlier versions hold the flag, which would make the part
    // ignore the first press on it.
    for (CObj* o : GetTree().AllObjects())
        o->SetPlacing(0);
    SetModifiedFlag(false);
    return true;
}

bool CRealDoc::LoadFromFile(const std::string& path, std::string* error)
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes) {
        if (error)
            *error = "파일을 읽을 수 없습니다.";
        return false;
    }
    return LoadFromBytes(*bytes, error);
}

std::vector<std::uint8_t> CRealDoc::StoreToBytes()
{
    CArchive ar;
    ar.m_pDocument = this;
    Serialize(ar);
    return ar.TakeBuffer();
}

bool CRealDoc::SaveToFile(const std::string& path, std::string* error)
{
    const std::vector<std::uint8_t> bytes = StoreToBytes();
    if (!SafeSaveFile(path, bytes, error))
        return false;
    SetModifiedFlag(false);
    return true;
}

bool CRealDoc::OnOpenDocument(const std::string& path)
{
    std::string error;
    if (!LoadFromFile(path, &error)) {
        GetPrompt().ShowError("'" + path + "' 배선도 파일을 읽을 수 없습니다.\n" + error);
        return false;
    }
    SetPathName(path);
    return true;
}

bool CRealDoc::OnSaveDocument(const std::string& path)
{
    std::string error;
    if (!SaveToFile(path, &error)) {
        GetPrompt().ShowError("'" + path + "' 배선도 파일을 저장하지 못했습니다. 이전 파일은 그대로 남아 있습니다.\n(" +
                              error + ")");
        return false;
    }
    SetPathName(path);
    return true;
}
