#pragma once
// The title block of one real-wiring drawing: drawing name, name, drawing number, affiliation and
// date, and the table that prints them in the page's bottom-right corner. Its own show flag is kept
// and written; printing follows the page settings' flag instead.
//
// Record (inside the drawing file): drawing name, name, drawing number, affiliation, date (counted
// strings), show flag (int32), 20 reserved int32.
#include "platform/geometry/CGeometry.h"

#include <array>
#include <cstdint>
#include <string>

class CArchive;
class QPainter;

class CTitleBlock {
public:
    static constexpr int kReservedCount = 20;
    // The drawing information dialog's input limits, in characters.
    static constexpr int kDrawingNameLimit = 30;
    static constexpr int kNameLimit = 12;
    static constexpr int kDrawingNumberLimit = 10;
    static constexpr int kAffiliationLimit = 12;
    static constexpr int kDateLimit = 10;

    CTitleBlock() = default;
    CTitleBlock(const CTitleBlock&) = default;
    CTitleBlock& operator=(const CTitleBlock&) = default;
    virtual ~CTitleBlock() = default;
    bool operator==(const CTitleBlock& other) const;

    void Serialize(CArchive& ar);
    // Draws the table with its labels and texts; rect is (page width - 500, page height - 300, page
    // width, page height) in page units, only its right and bottom edges are used.
    void Draw(QPainter& dc, const CRect& rect) const;

    // Texts are CP949 bytes.
    const std::string& GetDrawingName() const { return m_strDrawingName; }
    void SetDrawingName(std::string text) { m_strDrawingName = std::move(text); }
    const std::string& GetName() const { return m_strName; }
    void SetName(std::string text) { m_strName = std::move(text); }
    const std::string& GetDrawingNumber() const { return m_strDrawingNumber; }
    void SetDrawingNumber(std::string text) { m_strDrawingNumber = std::move(text); }
    const std::string& GetAffiliation() const { return m_strAffiliation; }
    void SetAffiliation(std::string text) { m_strAffiliation = std::move(text); }
    const std::string& GetDate() const { return m_strDate; }
    void SetDate(std::string text) { m_strDate = std::move(text); }
    std::int32_t GetShowFlag() const { return m_nShow; }
    void SetShowFlag(std::int32_t v) { m_nShow = v; }
    std::int32_t GetReserved(int i) const { return m_reserved.at(i); }
    void SetReserved(int i, std::int32_t v) { m_reserved.at(i) = v; }

private:
    std::string m_strDrawingName;
    std::string m_strName;
    std::string m_strDrawingNumber;
    std::string m_strAffiliation;
    std::string m_strDate;
    std::int32_t m_nShow = 1;
    std::array<std::int32_t, kReservedCount> m_reserved{};
};
