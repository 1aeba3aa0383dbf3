#pragma once
// One DXF drawing being written: a typed stand-in for the C interface of a DXF-writing library,
// built on dxflib. The calls arrive in file order (header, tables, blocks, entities) but are kept
// in memory and only written out by Close, because a valid DXF 2000 file needs things the calls do
// not give in time: every block's record in the tables before the blocks, handles, layers and the
// objects section. Close writes the whole file to a temporary file and puts it in place only when
// everything was written, so a failed export never leaves a partial drawing behind.
//
// Texts and names arrive as UTF-8 and are written in code page 949 under $DWGCODEPAGE ANSI_949,
// the encoding CAD programs of a Korean system read without help. Every text and name is cut to
// 255 bytes of the code page on a character boundary, and control characters become spaces, since
// one line of the file holds one value.
//
// Every call returns true when it was recorded and false when it does not fit where the drawing
// is (an entity outside a block or the entities section, a second block of the same name, a text
// style outside the style table, ...); a refused call changes nothing.
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct CDxfPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// A text style: name, primary font file, width factor and fixed height.
struct CDxfTextStyleRecord {
    std::string m_strName;
    std::string m_strFontFile;
    double m_dWidthFactor = 1.0;
    double m_dHeight = 0.0;
};

enum class CDxfEntityKind { line, circle, arc, ellipse, solid, polyline, text, insert };

// One recorded entity. Which fields count depends on the kind:
// line: points 0 and 1; circle: point 0 (centre), radius; arc: centre, radius, start and end in
// degrees; ellipse: centre, major-axis end relative to it, ratio (at most 1), start and end
// parameters in radians; solid: four corners in DXF order; polyline: the vertices and the closed
// flag; text: insertion point, text, height, rotation, style; insert: insertion point, block name
// (in the text), scale x and y, rotation in degrees.
struct CDxfEntity {
    CDxfEntityKind m_kind = CDxfEntityKind::line;
    std::int32_t m_nColor = 256;
    std::string m_strLayer = "0";
    std::vector<CDxfPoint> m_points;
    double m_dRadius = 0.0;
    double m_dStart = 0.0;
    double m_dEnd = 0.0;
    CDxfPoint m_majorAxis;
    double m_dRatio = 1.0;
    double m_dHeight = 0.0;
    double m_dRotation = 0.0;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    bool m_bClosed = false;
    std::string m_strText;
    std::string m_strStyle;
};

struct CDxfBlock {
    std::string m_strName;
    std::string m_strLayer;
    CDxfPoint m_base;
    std::int32_t m_nFlags = 0;
    std::vector<CDxfEntity> m_entities;
};

// Everything recorded so far, in the order it came.
struct CDxfDrawing {
    std::vector<std::pair<int, std::string>> m_header; // group code and value, after the fixed variables
    std::vector<CDxfTextStyleRecord> m_styles;
    std::vector<CDxfBlock> m_blocks;
    std::vector<CDxfEntity> m_entities;
};

class CDxfFile {
public:
    enum Section { sectionHeader = 1, sectionTables = 4, sectionBlocks = 8, sectionEntities = 16 };
    enum Table { tableTextStyle = 32 };
    // The resolution the schematic export asks for: a whole ellipse gets this many vertices.
    static constexpr int kEllipseResolution = 129;
    static constexpr std::size_t kMaxTextBytes = 255;

    CDxfFile();
    // An open file that was not closed is discarded: nothing appears at the target path.
    ~CDxfFile();
    CDxfFile(const CDxfFile&) = delete;
    CDxfFile& operator=(const CDxfFile&) = delete;

    // Starts a drawing for path. False, with the reason in GetError, when the folder cannot take a
    // file of that name or a drawing is open already.
    bool Create(const std::string& path);
    // Writes the drawing and puts it at the path. False (and no file at the path changed) when any
    // part could not be written or a section or block was left open.
    bool Close();
    // Drops the drawing without writing anything.
    void Discard();
    bool IsOpen() const { return m_bOpen; }
    const std::string& GetError() const { return m_strError; }
    const CDxfDrawing& GetDrawing() const { return m_drawing; }

    bool SetCurrentColor(std::int32_t cadColor);
    std::int32_t GetCurrentColor() const { return m_nColor; }
    // The CAD colour index closest to a colour (0x00BBGGRR). Black and white both give 7, which CAD
    // programs draw in the foreground colour of their background.
    static bool GetCadColor(COLORREF color, std::int32_t& cadColor);

    bool SectionBegin(int section);
    bool SectionEnd();
    bool TableTypeBegin(int table);
    bool TableTypeEnd();
    bool AddTextStyle(const CDxfTextStyleRecord& style);
    bool SetCurrentTextStyle(const std::string& name);
    const std::string& GetCurrentTextStyle() const { return m_strTextStyle; }

    bool Line(double x1, double y1, double x2, double y2);
    bool Circle(double cx, double cy, double radius);
    bool Arc(double cx, double cy, double radius, double startDegrees, double endDegrees);
    // Parameters in radians; a negative sweep runs clockwise. An ellipse whose minor axis is the
    // longer one is written with the axes swapped and its parameters shifted by a quarter turn, as
    // DXF wants a ratio of at most 1.
    bool Ellipse(double cx, double cy, double majorX, double majorY, double ratio, double start, double sweep);
    // Corners in DXF order: the solid covers first-second-fourth-third.
    bool Solid(const CDxfPoint& p1, const CDxfPoint& p2, const CDxfPoint& p3, const CDxfPoint& p4);
    bool PolyLine(const std::vector<CDxfPoint>& vertices, bool closed);
    // DXF texts carry no font of their own; the font comes from the text style, so fontName is
    // accepted and not written. An empty text writes nothing and succeeds.
    bool Text(const std::string& text, double x, double y, double height, double rotation,
              const char* fontName = nullptr);
    bool BlockBegin(const std::string& name, const std::string& layer, double baseX, double baseY, std::int32_t flags);
    bool BlockEnd();
    bool InsertBlock(const std::string& name, double x, double y, double scaleX, double scaleY, double rotation);
    bool WriteParamString(int groupCode, const std::string& value);
    bool WriteParamInteger(int groupCode, std::int32_t value);

    // Vertices of an elliptic arc at a resolution (vertices of a whole ellipse); 0 for a
    // resolution below 2.
    static int GetVertexNumberOfEllipse(int resolution, double sweep);
    // The points of the arc, first and last included: centre + major cos t + minor sin t, where the
    // minor axis is the major one turned a quarter counter-clockwise and scaled by the ratio.
    static std::vector<CDxfPoint> GetVertexOfEllipse(double cx, double cy, double majorX, double majorY, double ratio,
                                                     double start, double sweep, int resolution);

    // The text as it goes into the file: control characters replaced and cut to maxBytes of code
    // page 949 without splitting a character. Returns UTF-8.
    static std::string FitText(const std::string& utf8, std::size_t maxBytes = kMaxTextBytes);
    // Whether two table names are the same for a CAD program: the same in code page 949, ignoring
    // the case of ASCII letters.
    static bool SameName(const std::string& a, const std::string& b);

private:
    bool Fail(const std::string& why);
    bool AddEntity(CDxfEntity entity);
    bool WriteOut(const std::string& tmpPath);

    std::string m_strPath;
    std::string m_strError;
    bool m_bOpen = false;
    int m_nSection = 0;        // open section, 0 none
    int m_nTable = 0;          // open table, 0 none
    bool m_bBlockOpen = false; // a block is open in the blocks section
    int m_nSectionsDone = 0;   // sections begun so far, as a bit set
    std::int32_t m_nColor = 256;
    std::string m_strTextStyle = "Standard";
    CDxfDrawing m_drawing;
};
