/*
 * Asks for one line of text and leaves the search to the caller, who reads the text after the
 * dialog was accepted. Both kinds of find dialog share this constructor and differ only in the
 * caption they pass.
 */
#include "schematic/ui/dialogs/CFindObjectDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CFindObjectDlg::CFindObjectDlg(const QString& caption, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8("객체 이름")));
    m_pEdit = new QLineEdit;
    m_pEdit->setObjectName(QStringLiteral("name"));
    m_pEdit->setMinimumWidth(180);
    row->addWidget(m_pEdit);

    auto* find = new QPushButton(QStringLiteral("Find"));
    // As the default button, Find also answers Enter typed in the text box.
    find->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(find, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(find);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

// The text is read from the live edit, so call this while the dialog object still exists.
std::string CFindObjectDlg::GetSearchText() const
{
    return m_pEdit->text().toStdString();
}

void CFindObjectDlg::SetSearchText(const std::string& text)
{
    m_pEdit->setText(QString::fromStdString(text));
}
