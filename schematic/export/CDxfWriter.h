#pragma once
// Writes a schematic page as a DXF drawing: every object becomes one block of its own entities and
// one insertion of it at the object's centre with its rotation; object names become page texts,
// written after the insertions; the page closes with a frame of borders, zone letters and digits
// and a title table. The objects call the drawing operations (CDrawingOutput) with schematic
// coordinates; the writer maps them to DXF coordinates (y up) and builds every shape from the
// entities of CDxfFile.
//
// Ownership: the writer owns its file, its block records and its deferred texts; shape and text
// styles, colours and transforms are the caller's and only read during a call.
#include "model/CDrawingOutput.h"
#include "platform/dxf/CDxfFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One block begun: its unique name and where and how its insertion goes.
struct CDxfBlockRecord {
    std::string m_strName;
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    double m_dRotation = 0.0; // degrees, counter-clockwise
};

// One page text kept until the insertions are written.
struct CDxfTextRecord {
    std::string m_strText;
    double m_dX = 0.0;
    double m_dY = 0.0;
    std::int32_t m_nHeight = 0;
    std::int32_t m_nColor = 0; // CAD colour index
    std::string m_strStyle;
};

// What the drawing frame needs: page size, the eight margins, the title table's measures, its five
// texts and the font its texts name.
struct CDxfTitleBlock {
    enum Text { drawingName, affiliation, date, personName, drawingNumber, textCount };
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    std::array<double, 8> m_dMargins{10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0};
    double m_dTableWidth = 380.0;
    double m_dTableHeight = 60.0;
    double m_dLabelWidth = 100.0;
    double m_dInset = 5.0;
    std::array<std::string, textCount> m_strTexts;
    std::string m_strFontName = "견고딕";
};

class CDxfWriter : public CDrawingOutput {
public:
    // Line-end codes of decorated lines.
    enum LineEnd {
        endNone = 16,
        endSquare = 17,
        endCircle = 18,
        endDiamond = 19,
        endArrow = 20,
        endOpenArrow = 241,
        endNotchedArrow = 242
    };
    static constexpr double kEndLength = 10.0; // size of an end shape along the line
    static constexpr double kEndWidth = 10.0;  // and across it

    CDxfWriter(double pageWidth, double pageHeight);
    ~CDxfWriter() override;

    std::int32_t Create(const std::string& path);
    std::int32_t BeginBlocksSection();
    std::int32_t EndSection();
    // Opens the entities section and writes the insertions, then the deferred texts. The section
    // stays open for the frame.
    std::int32_t WriteEntities();
    std::int32_t WriteFrame(const CDxfTitleBlock& title);
    std::int32_t Close();
    const std::string& GetError() const { return m_file.GetError(); }

    // CDrawingOutput
    std::int32_t WriteHeader() override;
    std::int32_t BeginBlock(const std::string& name, const CDxfShapeStyle* style, const CRect& rect, int angle,
                            std::int32_t flags, CDrawingTransform* transform) override;
    std::int32_t EndBlock() override;
    std::int32_t Line(const CDxfShapeStyle* style, int x1, int y1, int x2, int y2,
                      CDrawingTransform* transform) override;
    std::int32_t Rectangle(const CDxfShapeStyle* style, const CRect& rect, CDrawingTransform* transform) override;
    std::int32_t RoundRectangle(const CDxfShapeStyle* style, const CRect& rect, int cornerWidth, int cornerHeight,
                                CDrawingTransform* transform) override;
    std::int32_t HalfEllipse(const CDxfShapeStyle* style, const CRect& rect, CDrawingTransform* transform) override;
    std::int32_t Ellipse(const CDxfShapeStyle* style, const CRect& rect, CDrawingTransform* transform) override;
    std::int32_t Text(const std::string& text, const CDxfTextStyle* style, const CRect& rect, const COLORREF* colour,
                      CDrawingTransform* transform) override;
    std::int32_t DeferredText(const std::string& text, const CDxfTextStyle* style, const CRect& rect,
                              const COLORREF* colour, CDrawingTransform* transform) override;
    std::int32_t LineWithEnds(const CDxfShapeStyle* style, int x1, int y1, int x2, int y2, std::int32_t firstEnd,
                              std::int32_t secondEnd, CDrawingTransform* transform) override;

    // A block name that no recorded block has: missing, empty and " " become "BLOCK", characters a
    // CAD program refuses in names become "_", and a clash gets "_" and the next value of the
    // writer's rename counter until no recorded name is the same (ignoring the case of letters).
    std::string MakeUniqueBlockName(const std::string& name);
    // The angle in [0, 2 pi) of a vector; within 0.001 of 2 pi counts as 0, and so does (0, 0).
    static double Direction(double dx, double dy);

    const std::vector<CDxfBlockRecord>& GetBlockRecords() const { return m_blocks; }
    const std::vector<CDxfTextRecord>& GetTextRecords() const { return m_texts; }
    const CDxfFile& GetFile() const { return m_file; }
    CDxfFile& GetFile() { return m_file; }

private:
    bool SetColour(COLORREF colour);
    // A filled elliptic area as triangles from the centre.
    bool Fan(double cx, double cy, double majorX, double majorY, double ratio, double start, double sweep);
    bool EndShape(std::int32_t code, double mx, double my, double half, double angle);
    bool FrameRect(double x1, double y1, double x2, double y2);
    bool Triangle(const CDxfPoint& a, const CDxfPoint& b, const CDxfPoint& c);

    double m_dPageWidth;
    double m_dPageHeight;
    CDxfFile m_file;
    std::vector<CDxfBlockRecord> m_blocks;
    std::int32_t m_nRenames = 0;
    std::vector<CDxfTextRecord> m_texts;
    bool m_bInBlocks = false;
    bool m_bBlockOpen = false;
};
