#pragma once
// Runs one part picture's drawing description: a Lua 5.4 script that returns
// function(d, pic, row), called once per picture number with the drawing object d, the number and
// the kind's row (W, H, kind, stem, pictures, terminals {{x, y}...}, hotspots
// {{id, type, x, y, w, h}...}, devices). d draws with QPainter without anti-aliasing onto white:
//     d:rect(x, y, w, h, fill, stroke, width)      d:roundrect(x, y, w, h, radius, fill, stroke, width)
//     d:ellipse(cx, cy, rx, ry, fill, stroke, width)  d:line(x1, y1, x2, y2, colour, width)
//     d:poly({x1, y1, ...}, fill, stroke, width)   d:polyline({x1, y1, ...}, colour, width)
//     d:arc(cx, cy, rx, ry, startDeg, spanDeg, colour, width)
//     d:text(x, y, w, h, str, size, colour, align, bold)     d:noscrews()
//     d:marktext(x, y, w, h, str, colour, inkPixels)
// d:marktext draws nothing: the block face (parts.blocktext) tells with it where it wrote a
// terminal name or plate mark, so that a test can check that each still reads at the wiring
// view's 75 %.
// Colours are "#rrggbb" or nil for none. Filled shapes cover exactly their rectangle; their outline
// lies inside it, so a shape never grows by half a pen. After the script the terminal screws are
// drawn at the row's terminal offsets, unless the script called d:noscrews().
//
// The scripts are the project's own build sources, so they get Lua's standard libraries, and
// require() finds the shared helpers of the library folder.
#include <QImage>

#include <string>
#include <vector>

struct lua_State;
class QPainter;

// What a picture script is told about its kind.
struct SPartPictureRow {
    struct SHotspot {
        int id = 0;
        int type = 0;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    struct SDevice {
        int category = 0;
        int type = 0;
        std::vector<std::pair<int, int>> terminals;
    };
    int kind = 0;
    std::string stem;
    int width = 0;
    int height = 0;
    std::vector<int> pictures;
    // Every device's terminals in order, in picture coordinates.
    std::vector<std::pair<int, int>> terminals;
    std::vector<SHotspot> hotspots;
    std::vector<SDevice> devices;
};

// A text a picture wrote in the block face: the box of its cells, their colour and how many
// pixels they cover.
struct SPartPictureText {
    std::string text;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    QRgb colour = 0;
    int inkPixels = 0;
};

class CPartPictureScript {
public:
    CPartPictureScript();
    ~CPartPictureScript();
    CPartPictureScript(const CPartPictureScript&) = delete;
    CPartPictureScript& operator=(const CPartPictureScript&) = delete;

    // Compiles the script and keeps the function it returns. False with error on failure.
    bool Load(const std::string& scriptPath, const std::string& libraryFolder, std::string& error);
    // The picture, RGB on white; a null image with error when the script fails.
    QImage Draw(const SPartPictureRow& row, int picture, std::string& error);

    // The block-face texts the last Draw wrote, in the order written.
    const std::vector<SPartPictureText>& GetBlockTexts() const { return m_texts; }

    // The screw the generator puts at every terminal offset.
    static void DrawTerminalScrew(QPainter& painter, int x, int y);

private:
    lua_State* m_pLua = nullptr;
    int m_nFunction = -1;
    // Millions of instructions the current run has spent.
    int m_nMillions = 0;
    std::string m_strScript;
    std::vector<SPartPictureText> m_texts;
};
