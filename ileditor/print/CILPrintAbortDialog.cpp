/*
 * Shows a small window while a printout runs and turns its button into a stop request: the click
 * is delivered when the job's abort procedure pumps events, and the job then finds the flag set.
 */
#include "ileditor/print/CILPrintAbortDialog.h"

#include "ileditor/print/ILPrint.h"
#include "platform/text/CodePage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CILPrintAbortDialog::CILPrintAbortDialog(ILHost& host, QWidget* owner, const std::string& docName)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_host(host), m_owner(owner)
{
    setObjectName(QStringLiteral("PrintDlgBox"));
    setWindowTitle(QString::fromUtf8("인쇄"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("인쇄하고 있습니다."), this));
    auto* name = new QLabel(QString::fromStdString(Cp949ToUtf8(docName)), this);
    name->setObjectName(QStringLiteral("docName"));
    layout->addWidget(name);
    auto* button = new QPushButton(QString::fromUtf8("취소"), this);
    button->setObjectName(QStringLiteral("abortButton"));
    layout->addWidget(button, 0, Qt::AlignHCenter);
    connect(button, &QPushButton::clicked, this, [this] { OnAbort(); });
    // The program window is disabled while the job runs; its dialog must still take the button.
    setEnabled(true);
}

void CILPrintAbortDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void CILPrintAbortDialog::OnAbort()
{
    // Once this is nonzero, the job's cleanup no longer deletes the dialog, so the dialog has to
    // delete itself below.
    ILPrintAbortFlag(m_host) = 1;
    // Null without an owner, and also once the owner has been destroyed during the job.
    if (m_owner) {
        m_owner->setEnabled(true);
    }
    if (QWidget*& dialog = ILPrintAbortDialogSlot(m_host); dialog == this) {
        dialog = nullptr;
    }
    hide();
    // Deferred because this runs inside the clicked signal of a child button, which an immediate
    // delete would destroy.
    deleteLater();
}
