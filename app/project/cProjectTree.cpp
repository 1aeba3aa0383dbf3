/*
 * Shows the open project as a Qt tree and keeps two maps beside it: m_items, from a full text to
 * its tree item, and m_projectLines, the entries that belong to the saved project. Additions look
 * the text up in m_items first, then go through AddUnder, which makes the item and its entry
 * together. RebuildTree works the other way and refills the project group from m_projectLines.
 * Double-clicks and the Delete key read the full text back from the item and hand it to the
 * workspace. The constructor builds the groups, which the additions and removals rely on.
 */
#include "app/project/cProjectTree.h"

#include "app/project/CProjectWorkspace.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/doc/IUserPrompt.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// An item's full text (a drawing's title, for a file its whole path) is kept under this role; the
// item shows only the file's name, with the whole path as its tool tip.
constexpr int kProjectTreeKeyRole = Qt::UserRole + 1;

// Groups and the root carry no key, so their shown text is returned; for a group that is also its
// key in m_items.
std::string ProjectTreeKeyOf(const QTreeWidgetItem* item)
{
    const QVariant key = item->data(0, kProjectTreeKeyRole);
    return key.isValid() ? key.toString().toStdString() : item->text(0).toStdString();
}

// The name of the file a path names; a title without a folder as it is.
std::string ProjectTreeShownName(const std::string& text)
{
    // Either kind of slash ends the folder: "C:\jobs\main.CPG" shows as "main.CPG". A text that
    // ends in a slash is kept whole, or its item would have a blank label.
    const std::size_t slash = text.find_last_of("/\\");
    return slash == std::string::npos || slash + 1 >= text.size() ? text : text.substr(slash + 1);
}
} // namespace

cProjectTree::cProjectTree(QWidget* parent) : QWidget(parent), m_pTree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("cProjectTree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTree);
    m_pTree->setHeaderHidden(true);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setIconSize(QSize(16, 16));
    // Double-click is kept for opening files, so groups fold only by their arrows or keys.
    m_pTree->setExpandsOnDoubleClick(false);
    m_pTree->installEventFilter(this);
    connect(m_pTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) { OnDblClick(item); });
    BuildTree();
}

cProjectTree::~cProjectTree() = default;

// The fallback is looked up on each call, so a prompt set or cleared later takes effect at once.
IUserPrompt& cProjectTree::Prompt() const
{
    return m_pPrompt ? *m_pPrompt : AfxGetPrompt();
}

void cProjectTree::BuildTree()
{
    m_pRoot = new QTreeWidgetItem(m_pTree, QStringList(Q(m_strRootCaption)));
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    // Qt draws an item's icon in its On state while the item is expanded, so the folder opens and
    // closes without any code here.
    QIcon groupIcon;
    groupIcon.addPixmap(closed.pixmap(16), QIcon::Normal, QIcon::Off);
    groupIcon.addPixmap(open.pixmap(16), QIcon::Normal, QIcon::On);
    for (const char* name : {kProjectGroup, kRealGroup, kEtcGroup}) {
        auto* group = new QTreeWidgetItem(m_pRoot, QStringList(QString::fromLatin1(name)));
        group->setIcon(0, groupIcon);
        // pParent stays null, which marks the entry as a group for RemoveFile, GetGroupOf and
        // ShowActiveWindow. Group names share the map with files, so a file titled "ect" is
        // refused as a duplicate.
        auto entry = std::make_unique<CEntry>();
        entry->text = name;
        entry->pItem = group;
        m_items[name] = std::move(entry);
    }
    m_pRoot->setExpanded(true);
}

// Throws std::out_of_range for a name not in the map, so BuildTree has to run first.
QTreeWidgetItem* cProjectTree::Group(const char* name) const
{
    return m_items.at(name)->pItem;
}

void cProjectTree::ShowRootCaption()
{
    m_pRoot->setText(0, Q(m_strRootCaption));
}

// An empty name gives exactly the bare prefix, which IsProjectOpen takes as no project.
void cProjectTree::SetProjectName(const std::string& name)
{
    m_strRootCaption = std::string(kRootPrefix) + name;
    ShowRootCaption();
}

void cProjectTree::ResetProjectName()
{
    m_strRootCaption = kRootPrefix;
    ShowRootCaption();
}

std::string cProjectTree::GetShownProjectName() const
{
    // In "Project Name : Press" the separator is at 12, so the name starts at 15. Taking the first
    // separator keeps a name such as "A : B" whole, and the bare prefix gives an empty string.
    const std::size_t at = m_strRootCaption.find(" : ");
    return at == std::string::npos ? std::string() : m_strRootCaption.substr(at + 3);
}

// The caller must have checked that text is not listed: a second call would replace the map entry
// and leave the first item in the tree with nothing pointing to it.
int cProjectTree::AddUnder(const char* group, const std::string& text)
{
    QTreeWidgetItem* parent = Group(group);
    auto* item = new QTreeWidgetItem(parent, QStringList(Q(ProjectTreeShownName(text))));
    item->setData(0, kProjectTreeKeyRole, Q(text));
    item->setToolTip(0, Q(text));
    item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    auto entry = std::make_unique<CEntry>();
    entry->text = text;
    entry->pItem = item;
    entry->pParent = parent;
    m_items[text] = std::move(entry);
    parent->setExpanded(true);
    // A drawing's window is made and activated before its item is listed.
    if (!m_strActiveTitle.empty() && text == m_strActiveTitle)
        m_pTree->setCurrentItem(item);
    return 1;
}

int cProjectTree::AddProjectCircuit(const std::string& text)
{
    if (m_items.count(text))
        return 0;
    AddUnder(kProjectGroup, text);
    // Only the exact spellings become lines: another case is listed but never written.
    const std::string extension = CFileManager::GetExtension(text);
    if (extension == "xls")
        AddPartListEntry(text);
    else if (extension == "CPG")
        m_projectLines.emplace(text, text);
    return 1;
}

// The workbook is stored under a fixed key, not its name. After "a.xls", adding "b.xls" leaves the
// map as it was, and the item that AddProjectCircuit made for "b.xls" lasts only until the next
// RebuildTree.
void cProjectTree::AddPartListEntry(const std::string& name)
{
    if (m_projectLines.count(name)) {
        Prompt().ShowWarning("같은 이름이 Workspcae View 에 있습니다.");
        return;
    }
    // The first workbook stays the project's workbook.
    m_projectLines.emplace(kWorkbookKey, name);
}

// The lookup covers all groups, so a text listed under another group is refused here too. Real
// circuits get no entry in m_projectLines.
int cProjectTree::AddRealCircuit(const std::string& text)
{
    if (m_items.count(text)) {
        Prompt().ShowWarning("같은 파일의 이름이 있습니다.다른 이름의 파일로 다시 선택해 주세요.");
        return 0;
    }
    return AddUnder(kRealGroup, text);
}

int cProjectTree::AddEtcFile(const std::string& text)
{
    if (m_items.count(text)) {
        Prompt().ShowWarning("같은 이름이 Workspcae View 에 있습니다.");
        return 0;
    }
    return AddUnder(kEtcGroup, text);
}

void cProjectTree::RemoveFile(const std::string& text)
{
    auto it = m_items.find(text);
    if (it == m_items.end() || !it->second->pParent)
        return;
    // Deleting a QTreeWidgetItem also takes it out of its parent. m_projectLines is left alone;
    // DeleteSelectedItem erases from it separately.
    delete it->second->pItem;
    m_items.erase(it);
}

void cProjectTree::RemoveProjectItems()
{
    QTreeWidgetItem* group = Group(kProjectGroup);
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it->second->pParent == group) {
            delete it->second->pItem;
            // erase returns the next entry, so the loop must not advance again in this branch.
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
}

// Unlike RebuildTree this also forgets the project's lines; the other two groups keep their items.
void cProjectTree::ClearProjectCircuits()
{
    RemoveProjectItems();
    m_projectLines.clear();
}

void cProjectTree::RebuildTree()
{
    RemoveProjectItems();
    QTreeWidgetItem* group = Group(kProjectGroup);
    // The values are listed, not the keys, because the workbook's key is not its name. Items
    // without a line are gone after a rebuild, and AddUnder highlights the active drawing again.
    for (const auto& [key, value] : m_projectLines) {
        if (m_items.count(value))
            continue; // a text listed in another group keeps its item
        AddUnder(kProjectGroup, value);
    }
    group->setExpanded(true);
}

std::string cProjectTree::GetGroupOf(const std::string& text) const
{
    auto it = m_items.find(text);
    if (it == m_items.end() || !it->second->pParent)
        return {};
    return it->second->pParent->text(0).toStdString();
}

std::vector<std::string> cProjectTree::GetGroupTexts(const std::string& group) const
{
    std::vector<std::string> texts;
    auto it = m_items.find(group);
    if (it == m_items.end() || it->second->pParent)
        return texts;
    // Read from the tree because m_items is sorted by text and does not know the order shown.
    for (int i = 0; i < it->second->pItem->childCount(); ++i)
        texts.push_back(ProjectTreeKeyOf(it->second->pItem->child(i)));
    return texts;
}

bool cProjectTree::SelectItem(const std::string& text)
{
    QTreeWidgetItem* item = nullptr;
    if (text == m_strRootCaption)
        item = m_pRoot;
    else if (auto it = m_items.find(text); it != m_items.end())
        item = it->second->pItem;
    if (!item)
        return false;
    m_pTree->setCurrentItem(item);
    return true;
}

void cProjectTree::ShowActiveWindow(const std::string& title)
{
    // Remembered even when nothing is listed under it yet, so that AddUnder can highlight the item
    // when it arrives.
    m_strActiveTitle = title;
    const auto it = title.empty() ? m_items.end() : m_items.find(title);
    if (it != m_items.end() && it->second->pParent) {
        m_pTree->setCurrentItem(it->second->pItem);
        return;
    }
    // Another drawing's item left highlighted would say that drawing is the one being worked on.
    m_pTree->setCurrentItem(nullptr);
    // Qt keeps the current item and the selection apart. DeleteSelectedItem reads the current
    // item, so clearing the selection alone would leave the Delete key aimed at the old drawing.
    m_pTree->clearSelection();
}

void cProjectTree::OnDblClick(QTreeWidgetItem* pItem)
{
    // An item without a parent is the root, which opens nothing.
    if (!m_pWorkspace || m_pWorkspace->IsSimulating() || !pItem || !pItem->parent())
        return;
    QTreeWidgetItem* parent = pItem->parent();
    if (parent == m_pRoot)
        return; // a group
    const std::string text = ProjectTreeKeyOf(pItem);
    if (CFileManager::GetExtension(text) == "xls")
        return;
    // The group decides the number passed to the workspace: 1 for project circuits, 2 for real
    // circuits, 3 for the rest.
    const std::string group = parent->text(0).toStdString();
    if (group == kProjectGroup)
        m_pWorkspace->OpenFromTree(text, 1);
    else if (group == kRealGroup)
        m_pWorkspace->OpenFromTree(text, 2);
    else if (group == kEtcGroup)
        m_pWorkspace->OpenFromTree(text, 3);
}

void cProjectTree::DeleteSelectedItem()
{
    if (!m_pWorkspace || m_pWorkspace->IsSimulating())
        return;
    QTreeWidgetItem* item = m_pTree->currentItem();
    if (!item || item == m_pRoot || item->parent() == m_pRoot)
        return;
    // Copied out now because RemoveFile deletes the item; only the text is used from here on.
    const std::string text = ProjectTreeKeyOf(item);
    if (CFileManager::GetExtension(text) == "xls")
        return;
    if (Prompt().AskYesNo("현재 선택한 Tree를 삭제 합니다.") != PromptAnswer::yes)
        return;
    RemoveFile(text);
    // Finds schematics, which are keyed by their own name. The workbook's key differs, but
    // workbooks were turned away above; for a text without a line this does nothing.
    m_projectLines.erase(text);
    m_pWorkspace->RemoveFromProject(text);
}

bool cProjectTree::eventFilter(QObject* watched, QEvent* event)
{
    const bool deleteKey = (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
                           static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete;
    if (watched == m_pTree && deleteKey) {
        // The tree takes Delete before the frame's shortcuts (the drawings' delete command).
        if (event->type() == QEvent::ShortcutOverride) {
            // Accepting the override makes Qt send the key to the tree as an ordinary KeyPress,
            // which comes back through this filter and deletes then. Deleting here as well would
            // ask the user twice.
            event->accept();
            return true;
        }
        DeleteSelectedItem();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
