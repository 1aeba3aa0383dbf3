#pragma once
// ILPrintTarget is the device a printout is drawn on: the environment's printer, a PDF file, the
// page of the print preview, or a test's recording. It is what a printer device context was to the
// printing code: device capabilities, the current font and its metrics, the text colour, text at a
// position, and the document and page brackets. The environment makes the printer's target
// (ILHost::GetPrinterDC) and hands targets to the plug-in's project and SFC printouts; the plug-in
// makes its own for the preview.
//
// Units are the target's device units; y of a text is the top of its cell. Texts are CP949 bytes,
// as the records hold them. Colours are 0x00BBGGRR values.
//
// Ownership: a target belongs to whoever made it; the printing code only uses it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The metrics of the current font.
struct ILTextMetrics {
    int aveCharWidth = 0;
    int height = 0;
    int externalLeading = 0;
};

// A font as the printing code asks for it: cell height and average character width in device units
// (0: the face's own width at that height), italic, and the face name (UTF-8; a face the system
// lacks is replaced by a fixed-pitch Korean one).
struct ILPrintFont {
    int height = 0;
    int width = 0;
    bool italic = false;
    int weight = 400;
    std::string face;
};

struct ILPrintRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class ILPrintTarget {
public:
    virtual ~ILPrintTarget() = default;

    // The printable width and height.
    virtual int HorzRes() const = 0;
    virtual int VertRes() const = 0;

    virtual ILPrintFont CurrentFont() const = 0;
    virtual void SetFont(const ILPrintFont& font) = 0;
    virtual ILTextMetrics GetTextMetrics() const = 0;
    // Sets the text colour; the previous one comes back.
    virtual std::uint32_t SetTextColor(std::uint32_t color) = 0;
    virtual void TextOut(int x, int y, std::string_view cp949) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) { (void)x1, (void)y1, (void)x2, (void)y2; }

    // The document and its pages: StartDoc and StartPage give a value above 0 when done, EndPage
    // a negative value when the page failed. A target that spools calls the abort procedure while it
    // ends a page, as a printer driver does, so the user's abort is heard between pages.
    virtual int StartDoc(std::string_view docName) = 0;
    virtual int StartPage() = 0;
    virtual int EndPage() = 0;
    virtual int EndDoc() = 0;
    // The procedure that pumps the user's events during a job; it returns false once the user aborted.
    virtual void SetAbortProc(std::function<bool()> proc) = 0;
};
