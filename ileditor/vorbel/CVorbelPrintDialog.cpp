/*
 * Shows the host's print settings in controls and writes them back when the user accepts. The
 * constructor reads the record once, builds the form and connects the buttons; the print button
 * calls StoreSettings before accept, so the host is up to date by the time exec returns.
 * Cancelling leaves the record alone. The file name is not part of the record: the caller fetches
 * it with FileName.
 */
#include "ileditor/vorbel/CVorbelPrintDialog.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CMemoryHost.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

CVorbelPrintDialog::CVorbelPrintDialog(CMemoryHost& host, const QString& fileName, int lineCount, QWidget* parent)
    : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("vorbelPrintDialog"));
    setWindowTitle(QString::fromUtf8("인쇄"));
    // The settings as the last print left them.
    std::uint32_t fields[5] = {};
    // As used below, field 1 is the variable list, field 2 the range choice, and fields 3 and 4
    // the first and last line. If the block cannot be locked they stay 0: no variable list, whole
    // program.
    const ILBlockId settings = host.gRILPrintSet();
    if (const ILBlockView view = host.BlockLock(settings); view.data) {
        // Only fields that lie wholly inside the block are read: a 12-byte block fills fields 0 to
        // 2 and leaves the others 0.
        for (std::size_t i = 0; i < 5 && 4 * i + 4 <= view.size; ++i)
            fields[i] = ILGetU32(view.data + 4 * i);
        host.BlockUnlock(settings);
    }
    auto* form = new QFormLayout(this);
    m_pVariables = new QCheckBox(QString::fromUtf8("변수 목록 인쇄"), this);
    m_pVariables->setChecked(fields[1] == 1);
    form->addRow(m_pVariables);
    // The two radio buttons share this dialog as parent, so Qt unchecks one when the other is
    // checked.
    m_pAll = new QRadioButton(QString::fromUtf8("프로그램 전체"), this);
    m_pRange = new QRadioButton(QString::fromUtf8("줄 범위"), this);
    (fields[2] == 1 ? m_pRange : m_pAll)->setChecked(true);
    form->addRow(QString::fromUtf8("인쇄 범위"), m_pAll);
    form->addRow(QString(), m_pRange);
    m_pFirst = new QSpinBox(this);
    m_pLast = new QSpinBox(this);
    // Lines count from 0, so 100 lines allow 0 to 99, and an empty program allows just 0. The
    // range must be set before the values, since setValue clamps to it: a stored 120 then shows as
    // 99.
    for (QSpinBox* box : {m_pFirst, m_pLast})
        box->setRange(0, std::max(0, lineCount - 1));
    m_pFirst->setValue(static_cast<int>(fields[3]));
    // The stored last line counts only if a range was printed; otherwise the box offers the
    // program's last line.
    m_pLast->setValue(fields[2] == 1 ? static_cast<int>(fields[4]) : std::max(0, lineCount - 1));
    form->addRow(QString::fromUtf8("처음 줄"), m_pFirst);
    form->addRow(QString::fromUtf8("마지막 줄"), m_pLast);
    auto* fileRow = new QHBoxLayout;
    m_pFile = new QLineEdit(fileName, this);
    m_pFile->setMinimumWidth(320);
    auto* browse = new QPushButton(QString::fromUtf8("찾아보기..."), this);
    fileRow->addWidget(m_pFile);
    fileRow->addWidget(browse);
    form->addRow(QString::fromUtf8("PDF 파일"), fileRow);
    connect(browse, &QPushButton::clicked, this, [this] {
        // A cancelled file dialog returns an empty string, and the name already entered stays.
        const QString chosen = QFileDialog::getSaveFileName(this, QString::fromUtf8("PDF 파일"), m_pFile->text(),
                                                            QString::fromUtf8("PDF (*.pdf)"));
        if (!chosen.isEmpty())
            m_pFile->setText(chosen);
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("인쇄"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("취소"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        StoreSettings();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString CVorbelPrintDialog::FileName() const
{
    return m_pFile->text();
}

void CVorbelPrintDialog::StoreSettings()
{
    m_host.SetPrintSettings(m_pVariables->isChecked(), m_pRange->isChecked(), m_pFirst->value(), m_pLast->value());
}
