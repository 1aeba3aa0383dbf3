#pragma once
// The parts-list workbook operations of a project: a new empty parts list, the export of the
// project's parts map into a workbook and its import back, the kinds the catalogue offers for a
// part type, the catalogue's type texts by type code, and the parts of a workbook for the wiring
// editor. It also holds the string array of choices the parts-list pane offers.
//
// Every failure is told through the prompt with the program's own texts and reported as false;
// an export writes a temporary file renamed over the workbook, so a failed export keeps the
// previous workbook. While a simulation runs, the operations that the design guards do nothing.
//
// Ownership: the prompt is used, not owned; null means the application's prompt.
#include "app/IPartListWorkbook.h"

#include <functional>
#include <string>
#include <vector>

class IUserPrompt;

class CFileList : public IPartListWorkbook {
public:
    static constexpr const char* kCannotCreate = "엑셀 파일을 생성할 수 없습니다.";

    explicit CFileList(IUserPrompt* pPrompt = nullptr) : m_pPrompt(pPrompt) {}

    void SetPrompt(IUserPrompt* pPrompt) { m_pPrompt = pPrompt; }
    // Tells whether a simulation runs; without one nothing is guarded.
    void SetSimulatingTest(std::function<bool()> isSimulating) { m_isSimulating = std::move(isSimulating); }
    // The catalogue workbook: the install folder followed by "/PartListDB.PLT".
    void SetCataloguePath(const std::string& path) { m_strCataloguePath = path; }
    const std::string& GetCataloguePath() const { return m_strCataloguePath; }

    bool CreatePartListFile(const std::string& path) override;
    bool ExportPartList(const std::string& path, const CPartMap& parts) override;
    bool ImportPartList(const std::string& path, CPartMap& parts) override;

    // The kinds (소분류) of the catalogue rows whose type (중분류) equals type exactly, in row
    // order, each once; also kept as the choice array.
    const std::vector<std::string>& ReadPartListColumns(const std::string& cataloguePath, const std::string& type);
    const std::vector<std::string>& GetChoices() const { return m_choices; }
    // Refills the catalogue map: type code (Num) to type text (중분류).
    bool LoadPartCatalogue(CPartCatalogue& catalogue);
    // Empties the map and fills it with the parts of the workbook; false when it cannot be read, which
    // the caller says. Not guarded (the caller is).
    bool LoadPartListView(const std::string& path, CPartMap& parts);

private:
    bool IsSimulating() const { return m_isSimulating && m_isSimulating(); }
    IUserPrompt& Prompt() const;

    IUserPrompt* m_pPrompt;
    std::function<bool()> m_isSimulating;
    std::string m_strCataloguePath;
    std::vector<std::string> m_choices;
};
