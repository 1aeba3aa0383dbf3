#pragma once
// The "Part List" pane: the parts of the open project as four columns, number, name, type and kind,
// mirroring the project's parts map; each row shows the part's ratings as its tool tip. The kind of
// a part is chosen in place: a double-click on its kind cell opens a drop-down of the kinds the part
// catalogue lists for the part's type ("NO_DATA" when it lists none), and the choice is stored in the
// part's record. Nothing changes while a simulation runs.
//
// Ownership: the parts map and the prompt are used, not owned. The pane owns its list and its
// choice array.
#include "app/partlist/CFileList.h"

#include <QWidget>

#include <functional>
#include <string>

class QTableWidget;

class cPartListView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKindColumn = 3;

    explicit cPartListView(QWidget* parent = nullptr);

    void SetParts(CPartMap* pParts) { m_pParts = pParts; }
    void SetPrompt(IUserPrompt* pPrompt) { m_choices.SetPrompt(pPrompt); }
    void SetSimulatingTest(std::function<bool()> isSimulating);
    // The catalogue workbook: the install folder followed by "/PartListDB.PLT".
    void SetCataloguePath(const std::string& path) { m_strCataloguePath = path; }

    // Rebuilds the rows from the parts map in its key order.
    void Refresh();
    void Clear();

    // A double-click on a cell: the kind column opens its drop-down.
    void BeginEdit(int nRow, int nColumn);
    // A kind chosen in the drop-down of a cell; -1 (refused) while simulating, else 0.
    int OnKindChosen(int nRow, int nColumn);

    // The ratings a row shows as its tool tip: "최대허용전류 5.9 A, 최대허용전압 220 V, 소비전력 60 W".
    static std::string RatingsText(const CPartRecord& record);

    QTableWidget* GetList() const { return m_pList; }
    std::string GetCellText(int nRow, int nColumn) const;
    const std::vector<std::string>& GetChoices() const { return m_choices.GetChoices(); }

private:
    bool IsSimulating() const { return m_isSimulating && m_isSimulating(); }
    void StoreKind(const std::string& name, const std::string& kind);

    QTableWidget* m_pList; // child
    CFileList m_choices;
    CPartMap* m_pParts = nullptr;
    std::function<bool()> m_isSimulating;
    std::string m_strCataloguePath;
};
