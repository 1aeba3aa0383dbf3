#include "model/ui/CInsertTextDlg.h"

#include "platform/draw/FontMap.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Dialog units of the layout to pixels for a 9-point face: four horizontal units are one average
// character width, eight vertical units one character height; both come to 1.5 pixels here.
QRect Du(int x, int y, int w, int h)
{
    auto px = [](int du) { return du * 3 / 2; };
    return QRect(px(x), px(y), px(w), px(h));
}
} // namespace

CInsertTextDlg::CInsertTextDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("문자열 삽입"));
    setFont(MakeFont("굴림", 9));
    setFixedSize(Du(0, 0, 186, 81).size());

    auto* label = new QLabel(QStringLiteral("문자열 :"), this);
    label->setGeometry(Du(11, 22, 29, 8));

    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("edit%1").arg(nEditId));
    m_pEdit->setGeometry(Du(41, 20, 133, 12));

    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setGeometry(Du(35, 51, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setGeometry(Du(99, 51, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CInsertTextDlg::showEvent(QShowEvent* event)
{
    // The member goes into the edit when the dialog appears and comes back only on OK.
    m_pEdit->setText(QString::fromStdString(m_strText));
    m_pEdit->selectAll();
    m_pEdit->setFocus();
    QDialog::showEvent(event);
}

void CInsertTextDlg::accept()
{
    m_strText = m_pEdit->text().toStdString();
    QDialog::accept();
}

int CInsertTextDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
