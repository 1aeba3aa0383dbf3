#pragma once
// The two coordinate transforms of a DXF export. The page transform maps page coordinates (y down)
// to drawing coordinates (y up) over the page height; the block transform does the same inside one
// object's block over that object's height, which each object sets before writing its block.
// Ownership: the page transform owns its block transform; each answers GetByRole with both.
#include "model/CDrawingOutput.h"

#include <memory>

class CDxfTransform;

class CDxfBlockTransform : public CDrawingTransform {
public:
    explicit CDxfBlockTransform(CDxfTransform* page);
    CDrawingTransform* GetByRole(int role) override;
    double GetWidth() const override { return m_dWidth; }
    double GetHeight() const override { return m_dHeight; }
    void SetSize(double width, double height) override
    {
        m_dWidth = width;
        m_dHeight = height;
    }
    // Block coordinates are already the object's own.
    void OffsetRect(const CRect&, CRect&) override {}

private:
    CDxfTransform* m_pPage;
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
};

class CDxfTransform : public CDrawingTransform {
public:
    CDxfTransform();
    ~CDxfTransform() override;
    CDrawingTransform* GetByRole(int role) override;
    double GetWidth() const override { return m_dWidth; }
    double GetHeight() const override { return m_dHeight; }
    void SetSize(double width, double height) override;
    void OffsetRect(const CRect& origin, CRect& rect) override;

private:
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    std::unique_ptr<CDxfBlockTransform> m_pBlock;
};
