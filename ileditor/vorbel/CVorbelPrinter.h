#pragma once
// The stand-in environment's printer: it prints to a PDF file whose name is asked for when the
// document starts (so that the print dialog, which comes after the printer is taken, may still
// change it), and counts the pages it ended, from which the environment numbers the pages of a
// project printout. Until the document starts it answers the page geometry of a printer that has
// not opened its file.
//
// Ownership: owns the PDF printer of the document in progress.
#include "ileditor/host/ILPrintTarget.h"

#include <functional>
#include <memory>
#include <string>

class CVorbelPrinter : public ILPrintTarget {
public:
    explicit CVorbelPrinter(std::function<std::string()> fileName);
    ~CVorbelPrinter() override;

    int PagesEnded() const { return m_pagesEnded; }
    // The file of the document in progress or last printed ("" before the first).
    const std::string& FileName() const { return m_fileName; }

    int HorzRes() const override { return m_pDevice->HorzRes(); }
    int VertRes() const override { return m_pDevice->VertRes(); }
    ILPrintFont CurrentFont() const override { return m_pDevice->CurrentFont(); }
    void SetFont(const ILPrintFont& font) override { m_pDevice->SetFont(font); }
    ILTextMetrics GetTextMetrics() const override { return m_pDevice->GetTextMetrics(); }
    std::uint32_t SetTextColor(std::uint32_t color) override;
    void TextOut(int x, int y, std::string_view cp949) override { m_pDevice->TextOut(x, y, cp949); }
    void DrawLine(int x1, int y1, int x2, int y2) override { m_pDevice->DrawLine(x1, y1, x2, y2); }
    int StartDoc(std::string_view docName) override;
    int StartPage() override { return m_pDevice->StartPage(); }
    int EndPage() override;
    int EndDoc() override { return m_pDevice->EndDoc(); }
    void SetAbortProc(std::function<bool()> proc) override;

private:
    std::function<std::string()> m_fileNameOf;
    std::string m_fileName;
    std::unique_ptr<ILPrintTarget> m_pDevice;
    std::uint32_t m_color = 0;
    std::function<bool()> m_abortProc;
    int m_pagesEnded = 0;
};
