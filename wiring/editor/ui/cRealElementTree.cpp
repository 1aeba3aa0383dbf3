/*
 * Builds the palette's tree from the part catalogue and turns a left click into the kind shown in
 * the preview. BuildCatalogue stores a kind id in each part item, KindOf reads it back, and
 * ClickItem hands it to the preview after running the select-mode handler. The preview is created
 * along with the tree but without a parent, so whether PlaceInto was called decides who deletes
 * it.
 */
#include "wiring/editor/ui/cRealElementTree.h"

#include "wiring/editor/CRealPartCatalogue.h"
#include "wiring/editor/ui/cRealElementView.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyle>

cRealElementTree::cRealElementTree(QWidget* parent) : QTreeWidget(parent), m_pPreview(new cRealElementView)
{
    setObjectName(QStringLiteral("cRealElementTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // A long part name is shown whole and the narrow pane scrolls sideways, rather than cutting it
    // to "..." where two kinds differ only at the end.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    BuildCatalogue();
}

cRealElementTree::~cRealElementTree()
{
    // The QPointer is null if a splitter has already deleted the preview, and a preview that has a
    // parent is left to that parent; either way it is not deleted twice.
    if (m_pPreview && !m_pPreview->parent())
        delete m_pPreview;
}

cRealElementView* cRealElementTree::GetPreview() const
{
    return m_pPreview;
}

void cRealElementTree::PlaceInto(QSplitter* splitter)
{
    splitter->setOrientation(Qt::Vertical);
    splitter->insertWidget(0, this);
    splitter->insertWidget(1, m_pPreview);
    // With stretch 0 the tree keeps its height when the splitter grows, and the preview takes the
    // extra.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // A splitter 600 high gives the tree 175 and the preview 425. One no higher than the tree,
    // such as one not laid out yet, counts as 350, so the preview's share stays positive.
    const int total = splitter->height() > kTreeHeight ? splitter->height() : 2 * kTreeHeight;
    splitter->setSizes({kTreeHeight, total - kTreeHeight});
}

void cRealElementTree::BuildCatalogue()
{
    QStyle* style = QApplication::style();
    const QIcon groupIcon = style->standardIcon(QStyle::SP_DirIcon);
    const QIcon partIcon = style->standardIcon(QStyle::SP_FileIcon);
    const Qt::ItemFlags editable = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;

    m_pRoot = new QTreeWidgetItem(this, QStringList(QString::fromUtf8(CRealPartCatalogue::kRootText)));
    m_pRoot->setFlags(editable);
    QFont bold = m_pRoot->font(0);
    bold.setBold(true);
    m_pRoot->setFont(0, bold);
    for (const SRealCatalogueGroup& group : CRealPartCatalogue::Groups()) {
        auto* groupItem = new QTreeWidgetItem(m_pRoot, QStringList(QString::fromUtf8(group.text)));
        groupItem->setFlags(editable);
        groupItem->setFont(0, bold);
        groupItem->setIcon(0, groupIcon);
        for (const SRealCatalogueItem& part : group.items) {
            auto* item = new QTreeWidgetItem(groupItem, QStringList(QString::fromUtf8(part.text)));
            item->setFlags(editable);
            // The whole name also under the mouse, should the pane be narrower than the name.
            item->setToolTip(0, QString::fromUtf8(part.text));
            item->setIcon(0, partIcon);
            item->setData(0, kKindRole, part.kind);
        }
    }
    m_pRoot->setExpanded(true);
}

int cRealElementTree::KindOf(const QTreeWidgetItem* item)
{
    if (!item || item->childCount() > 0)
        return 0;
    return item->data(0, kKindRole).toInt();
}

void cRealElementTree::SetReturnToSelectMode(std::function<void()> handler)
{
    // Copied before the move below, which leaves the parameter empty.
    m_returnToSelectMode = handler;
    if (m_pPreview)
        m_pPreview->SetReturnToSelectMode(std::move(handler));
}

void cRealElementTree::ClickItem(QTreeWidgetItem* item)
{
    if (m_returnToSelectMode)
        m_returnToSelectMode();
    // The root, a group and the empty area all yield kind 0, so they clear the selection, and the
    // null item then empties the preview.
    m_pSelected = KindOf(item) != 0 ? item : nullptr;
    if (m_pPreview)
        m_pPreview->SetSelectedKind(KindOf(m_pSelected));
}

void cRealElementTree::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A press on a group's expand mark hits the group, which shows nothing, as the empty area.
        ClickItem(itemAt(event->position().toPoint()));
    }
    // The base class still has to select, expand and start renaming.
    QTreeWidget::mousePressEvent(event);
}
