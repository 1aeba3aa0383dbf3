/*
 * Builds the tree of one standard's libraries and turns mouse clicks into a current library.
 * FillTree loads one library per file and records its item, so m_libraries and m_libraryItems run
 * in parallel and one index serves both. ClickItem uses that index to set m_pCurrent, which the
 * tab reads for drawing and hit testing, and then refreshes the view.
 */
#include "schematic/ui/palette/CCircuitTree.h"

#include "schematic/ui/palette/CCircuitTab.h"
#include "schematic/ui/palette/CLibraryView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>

CCircuitTree::CCircuitTree(int standard, std::vector<std::string> files, QString rootText, QWidget* parent)
    : QTreeWidget(parent), m_nStandard(standard), m_files(std::move(files)), m_strRootText(std::move(rootText))
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
}

CCircuitTree::~CCircuitTree() = default;

// The vector holds pointers, so a library keeps its address when later ones are appended, and
// m_pCurrent and the returned pointer stay valid.
CElementLibrary* CCircuitTree::AddLibrary()
{
    m_libraries.push_back(std::make_unique<CElementLibrary>());
    return m_libraries.back().get();
}

// Meant to run once, after SetTab: another call would append a second root and a second set of
// libraries.
void CCircuitTree::FillTree()
{
    QStyle* style = QApplication::style();
    const QIcon libraryIcon = style->standardIcon(QStyle::SP_DirIcon);
    const QIcon elementIcon = style->standardIcon(QStyle::SP_FileIcon);
    m_pRoot = new QTreeWidgetItem(this, QStringList(m_strRootText));
    QFont bold = m_pRoot->font(0);
    bold.setBold(true);
    m_pRoot->setFont(0, bold);
    for (const std::string& file : m_files) {
        if (m_pTab)
            m_pTab->LoadSymbolLibrary(m_nStandard, file);
        else
            AddLibrary();
        // Relies on one library having been appended for this file, even if reading failed. With a
        // tab set, the standard must therefore be 0 or 1, as LoadSymbolLibrary appends nothing for
        // others.
        CElementLibrary* library = m_libraries.back().get();
        auto* item = new QTreeWidgetItem(m_pRoot, QStringList(QString::fromStdString(library->GetName())));
        item->setIcon(0, libraryIcon);
        m_libraryItems.push_back(item);
        for (int i = 0; i < library->GetCount(); ++i) {
            auto* child = new QTreeWidgetItem(item, QStringList(QString::fromStdString(library->GetAt(i)->GetName())));
            child->setIcon(0, elementIcon);
        }
    }
    m_pRoot->setExpanded(true);
}

// Compares pointers, not labels, so libraries with equal names stay distinct. The root, element
// items and null give kNoItem.
int CCircuitTree::FindLibraryItemIndex(const QTreeWidgetItem* item) const
{
    for (std::size_t i = 0; i < m_libraryItems.size(); ++i)
        if (m_libraryItems[i] == item)
            return static_cast<int>(i);
    return kNoItem;
}

QTreeWidgetItem* CCircuitTree::GetLibraryItem(int i) const
{
    return i >= 0 && i < static_cast<int>(m_libraryItems.size()) ? m_libraryItems[static_cast<std::size_t>(i)]
                                                                 : nullptr;
}

CElementLibrary* CCircuitTree::GetLibrary(int i) const
{
    return i >= 0 && i < static_cast<int>(m_libraries.size()) ? m_libraries[static_cast<std::size_t>(i)].get()
                                                              : nullptr;
}

void CCircuitTree::ClickItem(QTreeWidgetItem* item)
{
    if (!item || item == m_pRoot)
        return;
    CLibraryView* view = m_pTab ? m_pTab->GetView(m_nStandard) : nullptr;
    const int index = FindLibraryItemIndex(item);
    if (index != kNoItem) {
        // The third library item has index 2 and makes GetLibrary(2) current. This must precede
        // the repaint, because the tab draws whatever library is current.
        m_pCurrent = GetLibrary(index);
        if (view) {
            view->UpdateExtent();
            view->viewport()->update();
        }
        return;
    }
    // Not a library item, so its parent should be one; the parent's index then tells which library
    // holds the element.
    const int parentIndex = FindLibraryItemIndex(item->parent());
    if (parentIndex == kNoItem)
        return;
    m_pCurrent = GetLibrary(parentIndex);
    const int row = m_pCurrent->FindByName(item->text(0).toStdString());
    if (view) {
        view->UpdateExtent();
        // If the name is not found, the library still becomes current but the view is not
        // scrolled.
        if (row != CElementLibrary::nNoSelection)
            view->ScrollToRow(row);
        view->viewport()->update();
    }
}

void CCircuitTree::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first because it moves the current item to the one clicked, which
    // ClickItem then receives.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        ClickItem(currentItem());
}

CKSCircuitTree::CKSCircuitTree(QWidget* parent)
    : CCircuitTree(0, CCircuitTab::KsFiles(), QStringLiteral("KS 전기시퀀스 요소"), parent)
{
}

CIECCircuitTree::CIECCircuitTree(QWidget* parent)
    : CCircuitTree(1, CCircuitTab::IecFiles(), QStringLiteral("IEC 전기시퀀스 요소"), parent)
{
}
