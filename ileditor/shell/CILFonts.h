#pragma once
// The two fonts that every IL window shares: IL font 1 (entry boxes, column header, labels, line
// size) and IL font 2 (line window). Both are the same fixed-pitch Korean font, 10 points high at the
// window's resolution. The columns are counted in CP949 bytes, one byte one cell, so the face must
// give Hangul exactly two Latin widths: NanumGothicCoding does; without it the system's fixed font
// stands in.
#include <QFont>
#include <QString>

class CILFonts {
public:
    static const char* const kFaceName; // "NanumGothicCoding"

    // The fonts every IL window of the loaded plug-in shares.
    static CILFonts& Module();

    // The cell height in pixels of 10 points at dpiY dots per inch, rounded to the nearest.
    static int CellHeight(int dpiY);
    // The face the fonts use: NanumGothicCoding when installed, else the system's fixed font.
    static QString ChooseFamily();

    // Both fonts for a display of dpiY dots per inch (the environment calls it before the first
    // IL window opens); a second call replaces them.
    void CreateILFont(int dpiY);
    void DeleteILFont();
    bool IsCreated() const { return m_bCreated; }
    const QFont& GetFont1() const { return m_font1; }
    const QFont& GetFont2() const { return m_font2; }

private:
    bool m_bCreated = false;
    QFont m_font1;
    QFont m_font2;
};
