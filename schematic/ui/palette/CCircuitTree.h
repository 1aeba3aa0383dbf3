#pragma once
// The library tree of one symbol standard: a bold root, one item per library file (labelled with
// the library's stored name) and under it one item per element. It owns the libraries it loaded.
// A mouse click on a library item makes that library current in the view of the same standard
// (its scroll position kept); a click on an element item also selects that element (the first of
// that name, ignoring letter case) and scrolls its row to the top. Moving the selection with the
// keyboard changes nothing in the view.
#include "model/CElementLibrary.h"

#include <QTreeWidget>

#include <climits>
#include <memory>
#include <string>
#include <vector>

class CCircuitTab;

class CCircuitTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kNoItem = INT_MAX;

    // standard: 0 KS, 1 IEC.
    CCircuitTree(int standard, std::vector<std::string> files, QString rootText, QWidget* parent = nullptr);
    ~CCircuitTree() override;

    void SetTab(CCircuitTab* tab) { m_pTab = tab; }
    int GetStandard() const { return m_nStandard; }
    const std::vector<std::string>& GetFileNames() const { return m_files; }

    // Builds the tree and loads the libraries through the tab, in file order.
    void FillTree();
    // Appends a new empty library and returns it (owned by the tree).
    CElementLibrary* AddLibrary();
    // The position 0 to 12 of a library item, kNoItem for any other item.
    int FindLibraryItemIndex(const QTreeWidgetItem* item) const;

    QTreeWidgetItem* GetRootItem() const { return m_pRoot; }
    QTreeWidgetItem* GetLibraryItem(int i) const;
    CElementLibrary* GetLibrary(int i) const;
    int GetLibraryCount() const { return static_cast<int>(m_libraries.size()); }
    // Null until a library is chosen.
    CElementLibrary* GetCurrentLibrary() const { return m_pCurrent; }

    // What a mouse click on the item does (public so that tests can click items by name).
    void ClickItem(QTreeWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_nStandard;
    std::vector<std::string> m_files;
    QString m_strRootText;
    std::vector<std::unique_ptr<CElementLibrary>> m_libraries;
    CCircuitTab* m_pTab = nullptr;
    QTreeWidgetItem* m_pRoot = nullptr;
    std::vector<QTreeWidgetItem*> m_libraryItems;
    CElementLibrary* m_pCurrent = nullptr;
};

class CKSCircuitTree : public CCircuitTree {
    Q_OBJECT
public:
    explicit CKSCircuitTree(QWidget* parent = nullptr);
};

class CIECCircuitTree : public CCircuitTree {
    Q_OBJECT
public:
    explicit CIECCircuitTree(QWidget* parent = nullptr);
};
