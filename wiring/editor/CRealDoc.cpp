/*
 * Sets up a drawing's factory, object tree and simulation engine, and keeps its zoom, page size
 * and grid step usable. The tree works through plain pointers to the factory and the engine's
 * device list, both owned by the document. The getters write a corrected value back into the
 * member, so later direct reads see it.
 */
#include "wiring/editor/CRealDoc.h"

#include "model/CSimEngine.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/parts/CPartFactory.h"

#include <cmath>

CRealDoc::CRealDoc()
    : m_pFactory(std::make_unique<CPartFactory>()), m_pTree(std::make_unique<CTreeManager>()),
      m_pEngine(std::make_unique<CSimEngine>())
{
    m_pTree->SetFactory(m_pFactory.get());
    m_pTree->SetDeviceList(&m_pEngine->GetObjectList());
}

CRealDoc::~CRealDoc()
{
    // The engine first: it holds pointers to the devices inside the tree's parts.
    m_pEngine.reset();
    m_pTree.reset();
}

IWiringObjectFactory& CRealDoc::GetFactory()
{
    return *m_pFactory;
}

CObj* CRealDoc::AddRootObject(std::unique_ptr<CObj> object)
{
    return m_pTree->Add(std::move(object));
}

void CRealDoc::LayOutLabels()
{
    m_pTree->LayOutLabels(GetPageSize());
}

float CRealDoc::GetZoom()
{
    // NaN compares false with everything, so the test for below 0 alone would let it through.
    if (std::isnan(m_fZoom) || m_fZoom < 0.0f)
        m_fZoom = kDefaultZoom;
    return m_fZoom;
}

void CRealDoc::SetZoom(float zoom)
{
    m_fPreviousZoom = m_fZoom;
    // NaN fails this test as well, so NaN, 0 and -1 all become 0.75.
    m_fZoom = zoom > 0.0f ? zoom : kDefaultZoom;
}

CSize CRealDoc::GetPageSize()
{
    if (m_pageSize.cx <= 0)
        m_pageSize.cx = 0;
    if (m_pageSize.cy <= 0)
        m_pageSize.cy = 0;
    return m_pageSize;
}

void CRealDoc::SetPageSize(int width, int height)
{
    m_pageSize = {width < 0 ? 0 : width, height < 0 ? 0 : height};
}

std::int32_t CRealDoc::GetGridStep()
{
    if (m_nGridStep < kMinGridStep)
        m_nGridStep = kMinGridStep;
    return m_nGridStep;
}

void CRealDoc::SetGridStep(std::int32_t step)
{
    m_nGridStep = step > 4 ? step : kMinGridStep;
}

IRealEditView* CRealDoc::GetFirstEditView() const
{
    // Views of other kinds fail the cast and are skipped.
    for (IDocumentView* view : GetViews())
        if (auto* edit = dynamic_cast<IRealEditView*>(view))
            return edit;
    return nullptr;
}
