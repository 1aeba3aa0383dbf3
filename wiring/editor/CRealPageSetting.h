#pragma once
// The page settings of one real-wiring drawing: background colour, page name and description, the
// seven print options, whether the printed page carries the title block, and the paper kind. The
// page setup dialog edits them; the document writes them into its file. Of these only the
// show-title-block flag is used outside the dialog (printing); the print options are kept and
// written, nothing else reads them.
//
// Record (inside the drawing file): paper-centre, border, fit-to-paper, ignore-background,
// ignore-foreground, keep-aspect, print-at-given-size (seven int32), background colour
// (0x00BBGGRR), show title block, paper kind (int32), description, page name (counted strings),
// 20 reserved int32. The record's order differs from the order of the members.
#include "platform/archive/CObject.h"
#include "platform/geometry/CGeometry.h"

#include <array>
#include <cstdint>
#include <string>

class CArchive;

class CRealPageSetting : public CObject {
    DECLARE_SERIAL(CRealPageSetting)
public:
    static constexpr int kReservedCount = 20;
    static constexpr int kPaperKindCount = 4;

    CRealPageSetting() = default;
    CRealPageSetting(const CRealPageSetting&) = default;
    CRealPageSetting& operator=(const CRealPageSetting&) = default;
    bool operator==(const CRealPageSetting& other) const;

    void Serialize(CArchive& ar) override;

    // The drop-down list's item text of paper kind 0 to 3 ("A3 [420X297mm]" ...); empty otherwise.
    static std::string GetPaperKindText(int kind);
    // The page size the page setup dialog gives paper kind 0 to 3; (0, 0) for any other kind.
    static CSize GetPaperPageSize(int kind);

    // The set operations store the value unchecked.
    std::int32_t GetReserved(int i) const { return m_reserved.at(i); }
    void SetReserved(int i, std::int32_t v) { m_reserved.at(i) = v; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    void SetBackgroundColor(COLORREF colour) { m_crBackground = colour; }
    std::int32_t GetPaperCentre() const { return m_nPaperCentre; }
    void SetPaperCentre(std::int32_t v) { m_nPaperCentre = v; }
    std::int32_t GetBorder() const { return m_nBorder; }
    void SetBorder(std::int32_t v) { m_nBorder = v; }
    std::int32_t GetIgnoreBackground() const { return m_nIgnoreBackground; }
    void SetIgnoreBackground(std::int32_t v) { m_nIgnoreBackground = v; }
    std::int32_t GetIgnoreForeground() const { return m_nIgnoreForeground; }
    void SetIgnoreForeground(std::int32_t v) { m_nIgnoreForeground = v; }
    std::int32_t GetKeepAspect() const { return m_nKeepAspect; }
    void SetKeepAspect(std::int32_t v) { m_nKeepAspect = v; }
    const std::string& GetDescription() const { return m_strDescription; }
    void SetDescription(std::string text) { m_strDescription = std::move(text); }
    const std::string& GetPageName() const { return m_strPageName; }
    void SetPageName(std::string text) { m_strPageName = std::move(text); }
    std::int32_t GetPrintGivenSize() const { return m_nPrintGivenSize; }
    void SetPrintGivenSize(std::int32_t v) { m_nPrintGivenSize = v; }
    std::int32_t GetFitToPaper() const { return m_nFitToPaper; }
    void SetFitToPaper(std::int32_t v) { m_nFitToPaper = v; }
    std::int32_t GetShowTitleBlock() const { return m_nShowTitleBlock; }
    void SetShowTitleBlock(std::int32_t v) { m_nShowTitleBlock = v; }
    // 0 to 3, -1 when the dialog's list had no selection.
    std::int32_t GetPaperKind() const { return m_nPaperKind; }
    void SetPaperKind(std::int32_t v) { m_nPaperKind = v; }

private:
    std::array<std::int32_t, kReservedCount> m_reserved{};
    COLORREF m_crBackground = 0xFFFFFF;
    std::int32_t m_nPaperCentre = 0;
    std::int32_t m_nBorder = 0;
    std::int32_t m_nIgnoreBackground = 0;
    std::int32_t m_nIgnoreForeground = 0;
    std::int32_t m_nKeepAspect = 0;
    std::string m_strDescription; // CP949 bytes
    std::string m_strPageName;    // CP949 bytes
    std::int32_t m_nPrintGivenSize = 0;
    std::int32_t m_nFitToPaper = 0;
    std::int32_t m_nShowTitleBlock = 1;
    std::int32_t m_nPaperKind = 1;
};
