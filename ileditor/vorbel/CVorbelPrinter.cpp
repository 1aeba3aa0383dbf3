/*
 * Passes printing on to a PDF device that is replaced when a document starts. The constructor's
 * device answers geometry and font questions; StartDoc asks for the file name and makes the real
 * one, carrying over font, colour and abort procedure.
 */
#include "ileditor/vorbel/CVorbelPrinter.h"

#include "ileditor/vorbel/CMemoryHost.h"

#include <QDir>

CVorbelPrinter::CVorbelPrinter(std::function<std::string()> fileName) : m_fileNameOf(std::move(fileName))
{
    // The geometry before the document starts: a printer on a file it never opens.
    m_pDevice = CMemoryHost::MakePdfPrinter(QDir::temp().filePath(QStringLiteral("vorbel-unused.pdf")).toStdString());
}

CVorbelPrinter::~CVorbelPrinter() = default;

std::uint32_t CVorbelPrinter::SetTextColor(std::uint32_t color)
{
    const std::uint32_t before = m_color;
    m_color = color;
    m_pDevice->SetTextColor(color);
    return before;
}

int CVorbelPrinter::StartDoc(std::string_view docName)
{
    m_fileName = m_fileNameOf ? m_fileNameOf() : std::string();
    // Without a name the document is refused and the present device stays in use.
    if (m_fileName.empty())
        return 0;
    // The font lives in the old device, so it is read before that is replaced.
    const ILPrintFont font = m_pDevice->CurrentFont();
    m_pDevice = CMemoryHost::MakePdfPrinter(m_fileName);
    m_pDevice->SetFont(font);
    m_pDevice->SetTextColor(m_color);
    m_pDevice->SetAbortProc(m_abortProc);
    return m_pDevice->StartDoc(docName);
}

int CVorbelPrinter::EndPage()
{
    ++m_pagesEnded;
    return m_pDevice->EndPage();
}

void CVorbelPrinter::SetAbortProc(std::function<bool()> proc)
{
    m_abortProc = proc;
    m_pDevice->SetAbortProc(std::move(proc));
}
