#pragma once
// The "Part List" pane: the parts of the open project as four columns, number, name, type and kind,
// mirroring the project's parts map; each row shows the part's ratings as its tool tip. The kind of
// a part is chosen in place: a double-click on its kind cell opens a drop-down of the kinds the part
// catalogue lists for the part's type, the kind that is the part's element first, and the choice is
// stored in the part's record, marked as chosen. A cell always shows what its record holds, which is
// what the workbook gets: a part given no kind takes the one offered first, marked as offered (the
// next build of the list offers again), and the drop-down opens on the kind the cell shows, so
// leaving it unchosen changes nothing. Nothing changes while a simulation runs.
//
// Ownership: the parts map and the prompt are used, not owned. The pane owns its list and its
// choice array.
#include "app/partlist/CFileList.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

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
    // Puts the kinds the catalogue offers for the named part of that type in the order its element
    // makes (the kind that is the element first); false when no element of the part is drawn in an
    // open schematic, which leaves them in the catalogue's order. Without it they keep that order.
    using KindOrder = std::function<bool(const std::string& name, const std::string& type, std::vector<std::string>&)>;
    void SetKindOrder(KindOrder order) { m_kindOrder = std::move(order); }

    // Rebuilds the rows from the parts map in its key order; a record without a kind takes the kind
    // its row offers first, as offered and not chosen, unless it has several to choose from and no
    // element to tell which.
    void Refresh();
    void Clear();

    // A double-click on a cell: the kind column opens its drop-down, on the kind the cell shows; a
    // part whose type the catalogue offers nothing for gets none.
    void BeginEdit(int nRow, int nColumn);
    // A kind chosen in the drop-down of a cell, kept by later builds of the list while the part
    // stays of its type; -1 (refused) while simulating, else 0.
    int OnKindChosen(int nRow, int nColumn);

    // The ratings a row shows as its tool tip: "최대허용전류 5.9 A, 최대허용전압 220 V, 소비전력 60 W".
    static std::string RatingsText(const CPartRecord& record);

    QTableWidget* GetList() const { return m_pList; }
    std::string GetCellText(int nRow, int nColumn) const;
    const std::vector<std::string>& GetChoices() const { return m_choices.GetChoices(); }
    // The kinds the named part of that type is offered, in their order.
    std::vector<std::string> OfferedKinds(const std::string& name, const std::string& type);

private:
    bool IsSimulating() const { return m_isSimulating && m_isSimulating(); }
    // The kind into the named part's record, marked chosen when the learner picked it.
    void StoreKind(const std::string& name, const std::string& kind, bool chosen);

    QTableWidget* m_pList; // child
    CFileList m_choices;
    CPartMap* m_pParts = nullptr;
    std::function<bool()> m_isSimulating;
    std::string m_strCataloguePath;
    KindOrder m_kindOrder;
};
