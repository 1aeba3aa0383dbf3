#pragma once
// The upper pane of the part palette: the root "실배선", the seven groups and under them the part
// kinds the palette offers, in the catalogue's order (only the root starts expanded). A mouse click
// on a part item shows that kind in the preview below; a click on the root or a group empties the
// preview. Each part item carries its kind id, so renaming an item in place (the labels are
// editable) does not change what it shows. Moving the selection with the keyboard changes nothing.
//
// Ownership: the tree makes its preview; placed in a splitter (row 1 under the tree's row 0), the
// splitter owns both, otherwise the tree deletes it.
#include <QPointer>
#include <QTreeWidget>

#include <functional>

class QSplitter;
class cRealElementView;

class cRealElementTree : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kTreeHeight = 175;
    static constexpr int kKindRole = Qt::UserRole;

    explicit cRealElementTree(QWidget* parent = nullptr);
    ~cRealElementTree() override;

    // Puts the tree into row 0 and the preview into row 1 of the splitter (the palette page's).
    void PlaceInto(QSplitter* splitter);

    cRealElementView* GetPreview() const;
    QTreeWidgetItem* GetRootItem() const { return m_pRoot; }
    // The part item last clicked, null when the last click hit none.
    QTreeWidgetItem* GetSelectedItem() const { return m_pSelected; }
    // The kind id a part item carries, 0 for the root, a group or null.
    static int KindOf(const QTreeWidgetItem* item);

    // Run on every press in the tree and the preview (the wiring windows return to select mode).
    void SetReturnToSelectMode(std::function<void()> handler);

    // What a mouse click on the item does (public so that tests click items by name).
    void ClickItem(QTreeWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildCatalogue();

    QPointer<cRealElementView> m_pPreview;
    QTreeWidgetItem* m_pRoot = nullptr;
    QTreeWidgetItem* m_pSelected = nullptr;
    std::function<void()> m_returnToSelectMode;
};
