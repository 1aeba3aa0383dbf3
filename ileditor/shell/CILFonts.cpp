/*
 * Makes the two shared fonts: ChooseFamily picks the face, CellHeight gives the pixel size and
 * CreateILFont stores both; before that, and after DeleteILFont, IsCreated is false.
 */
#include "ileditor/shell/CILFonts.h"

#include <QFontDatabase>
#include <QStringList>

const char* const CILFonts::kFaceName = "NanumGothicCoding";

CILFonts& CILFonts::Module()
{
    static CILFonts fonts;
    return fonts;
}

int CILFonts::CellHeight(int dpiY)
{
    if (dpiY <= 0)
        dpiY = 96;
    // Adding 36, half of 72, rounds to the nearest: at 96 dpi 996 / 72 gives 13 for 13.33 pixels.
    return (10 * dpiY + 36) / 72;
}

QString CILFonts::ChooseFamily()
{
    const QString face = QString::fromUtf8(kFaceName);
    if (QFontDatabase::families().contains(face))
        return face;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

void CILFonts::CreateILFont(int dpiY)
{
    QFont font(ChooseFamily());
    font.setPixelSize(CellHeight(dpiY));
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    m_font1 = font;
    m_font2 = font;
    m_bCreated = true;
}

void CILFonts::DeleteILFont()
{
    m_font1 = QFont();
    m_font2 = QFont();
    m_bCreated = false;
}
