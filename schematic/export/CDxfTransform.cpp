/*
 * Lets either transform hand out the other by role and shifts rectangles given relative to an
 * origin into page coordinates.
 */
#include "schematic/export/CDxfTransform.h"

CDxfBlockTransform::CDxfBlockTransform(CDxfTransform* page) : m_pPage(page) {}

CDrawingTransform* CDxfBlockTransform::GetByRole(int role)
{
    if (role == roleBlock)
        return this;
    if (role == rolePage)
        return m_pPage;
    return nullptr;
}

CDxfTransform::CDxfTransform() : m_pBlock(std::make_unique<CDxfBlockTransform>(this)) {}

CDxfTransform::~CDxfTransform() = default;

CDrawingTransform* CDxfTransform::GetByRole(int role)
{
    if (role == roleBlock)
        return m_pBlock.get();
    if (role == rolePage)
        return this;
    return nullptr;
}

void CDxfTransform::SetSize(double width, double height)
{
    m_dWidth = width;
    m_dHeight = height;
    // The block transform starts with the page height, so mapping through it before an object sets
    // its own size uses the page height.
    m_pBlock->SetSize(width, height);
}

void CDxfTransform::OffsetRect(const CRect& origin, CRect& rect)
{
    rect.left += origin.left;
    rect.right += origin.left;
    rect.top += origin.top;
    rect.bottom += origin.top;
}
