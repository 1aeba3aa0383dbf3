/*
 * Builds a pick list from the variable records that the host keeps for one window and gives back
 * the name of the picked one. The constructor reads each record, drops those that may not be
 * chosen and stores the record's index with its row. OnOk follows that index back to the host
 * instead of taking the row's text apart, then closes with 1. Cancel closes with 0 and leaves
 * Chosen() empty.
 */
#include "ileditor/entry/CILVarListDialog.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILStrings.h"
#include "platform/text/CodePage.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kIlVarListBlockOutput = 30;
} // namespace

CILVarListDialog::CILVarListDialog(ILHost& host, ILWindowId window, QWidget* parent)
    : QDialog(parent), m_host(host), m_window(window)
{
    setObjectName(QStringLiteral("VarList"));
    setWindowTitle(ILDialogText(17264));
    m_pList = new QListWidget(this);
    m_pList->setObjectName(ILControlName(403));
    // The window's own list is the count: a count kept elsewhere could name records it does not hold.
    const std::uint32_t count = m_host.MemRecordSize(ILHost::kVariableArray, window) >= sizeof(ILVariableRecord)
                                    ? m_host.MemCount(ILHost::kVariableArray, window)
                                    : 0;
    const std::vector<std::string> kinds = m_host.gRVarKindString();
    const std::vector<std::string> types = m_host.gRVarTypeString();
    // A kind or type number outside the environment's tables has no text.
    auto nameOf = [](const std::vector<std::string>& names, std::int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < names.size() ? names[static_cast<std::size_t>(index)]
                                                                            : std::string();
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto record = ILReadVariableRecord(m_host, window, i);
        if (!record) {
            continue;
        }
        const std::string name = ILGetText(record->name);
        // The empty test has to stay before name[0], which reads the first character to find
        // hidden names.
        if (record->typeCode.get() == kIlVarListBlockOutput || name.empty() || name[0] == '^') {
            continue;
        }
        const std::string line =
            " " + name + "\t" + nameOf(kinds, record->kind.get()) + "\t" + nameOf(types, record->typeCode.get());
        auto* pItem = new QListWidgetItem(QString::fromStdString(Cp949ToUtf8(line)), m_pList);
        // Skipped records make row numbers and record indices differ: with records 0, 1, 2 and
        // record 1 hidden, row 1 carries index 2. OnOk must use this stored index, not the row.
        pItem->setData(Qt::UserRole, static_cast<uint>(i));
    }
    if (m_pList->count() > 0) {
        m_pList->setCurrentRow(0);
    }
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pList);
    const ILOkCancelButtons buttons = AddILOkCancelRow(*this, *pLayout);
    connect(buttons.pOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(buttons.pCancel, &QPushButton::clicked, this, [this] { done(0); });
}

void CILVarListDialog::OnOk()
{
    const QListWidgetItem* pItem = m_pList->currentItem();
    // A current item may be deselected, so both are tested; without a choice the dialog stays
    // open.
    if (!pItem || !pItem->isSelected()) {
        return;
    }
    const auto record = ILReadVariableRecord(m_host, m_window, pItem->data(Qt::UserRole).toUInt());
    if (!record) {
        return;
    }
    // The name is taken from the record because the row text has a leading blank and tabs and was
    // converted from CP949.
    m_chosen = ILGetText(record->name);
    done(1);
}
