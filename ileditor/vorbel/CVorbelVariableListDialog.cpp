/*
 * Shows the rows as a two-column list and leaves the picked name in m_chosen. Each item carries
 * the index of its row in m_rows, and Choose goes back through that index, so the name returned is
 * the original CP949 text and not the UTF-8 shown. The button and a double click both end in
 * Choose, which alone accepts the dialog.
 */
#include "ileditor/vorbel/CVorbelVariableListDialog.h"

#include "platform/text/CodePage.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CVorbelVariableListDialog::CVorbelVariableListDialog(const std::vector<Row>& rows, const std::string& preset,
                                                     QWidget* parent)
    : QDialog(parent), m_rows(rows)
{
    setObjectName(QStringLiteral("selectVariable"));
    setWindowTitle(QString::fromUtf8("변수 선택"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QString::fromUtf8("입력할 변수(&V):"), this);
    layout->addWidget(label);
    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QStringLiteral("variableList"));
    m_pList->setColumnCount(2);
    m_pList->setHeaderLabels({QString::fromUtf8("이름"), QString::fromUtf8("타입")});
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    label->setBuddy(m_pList);
    QTreeWidgetItem* presetItem = nullptr;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        auto* item = new QTreeWidgetItem(m_pList, {QString::fromStdString(Cp949ToUtf8(m_rows[i].name)),
                                                   QString::fromStdString(Cp949ToUtf8(m_rows[i].type))});
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        // The first row that matches wins if a name occurs twice; a preset that matches no row
        // leaves presetItem null, and the first row is taken below.
        if (!preset.empty() && m_rows[i].name == preset && !presetItem)
            presetItem = item;
    }
    if (m_pList->topLevelItemCount() > 0)
        m_pList->setCurrentItem(presetItem ? presetItem : m_pList->topLevelItem(0));
    layout->addWidget(m_pList);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* choose = buttons->addButton(QString::fromUtf8("선택"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("취소"), QDialogButtonBox::RejectRole);
    // Enter pressed in the list reaches this button, which is how the keyboard chooses a row.
    choose->setDefault(true);
    // With no rows there is nothing to choose, and cancelling is the only way out.
    choose->setEnabled(m_pList->topLevelItemCount() > 0);
    layout->addWidget(buttons);
    connect(choose, &QPushButton::clicked, this, [this] { Choose(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(); });
    resize(360, 420);
    m_pList->setFocus();
}

void CVorbelVariableListDialog::Choose()
{
    const QTreeWidgetItem* item = m_pList->currentItem();
    if (!item)
        return;
    const auto row = item->data(0, Qt::UserRole).toULongLong();
    // Guards the index into m_rows; a return here leaves the dialog open and m_chosen unchanged.
    if (row >= m_rows.size())
        return;
    m_chosen = m_rows[row].name;
    accept();
}
