/*
 * Builds the controls of a setting dialog and keeps them in one map from template id to widget,
 * which the lookups, text transfers and radio helpers share. Subclasses add controls first; the
 * first show then calls OnInitDialog to fill them, and confirming runs through accept to OnOK,
 * whose error holds the dialog open. The widgets are created as children of the dialog, so the map
 * does not own them.
 */
#include "model/ui/dialogs/CElementDlgBase.h"

#include "model/ui/dialogs/CCp949LengthValidator.h"
#include "platform/draw/FontMap.h"
#include "platform/doc/IUserPrompt.h"

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CElementDlgBase::CElementDlgBase(IUserPrompt& prompt, const QString& caption, const std::string& faceName,
                                 double pointSize, QWidget* parent)
    : QDialog(parent), m_prompt(prompt)
{
    setWindowTitle(caption);
    setFont(MakeFont(faceName, pointSize));
}

int CElementDlgBase::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

QWidget* CElementDlgBase::GetDlgItem(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

CDialogTexts CElementDlgBase::GetEditTexts() const
{
    CDialogTexts texts;
    for (const auto& [id, control] : m_controls)
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            texts[id] = edit->text().toStdString();
    return texts;
}

// Ids that are missing or belong to another kind of control are skipped, because qobject_cast
// yields null for both.
void CElementDlgBase::SetEditTexts(const CDialogTexts& texts)
{
    for (const auto& [id, text] : texts)
        if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id)))
            edit->setText(QString::fromStdString(text));
}

// The result is relative to firstId: with firstId 1005 and count 3, a checked 1007 gives 2. Ids
// that are no radio button are passed over.
int CElementDlgBase::GetCheckedRadio(int firstId, int count) const
{
    for (int i = 0; i < count; ++i)
        if (auto* radio = qobject_cast<QRadioButton*>(GetDlgItem(firstId + i)); radio && radio->isChecked())
            return i;
    return -1;
}

void CElementDlgBase::CheckRadio(int firstId, int count, int index)
{
    if (index >= 0 && index < count)
        if (auto* radio = qobject_cast<QRadioButton*>(GetDlgItem(firstId + index)))
            radio->setChecked(true);
}

void CElementDlgBase::showEvent(QShowEvent* event)
{
    // A dialog can be shown more than once, so the flag keeps a later show from refilling controls
    // the user has edited. The call sits here, not in the constructor, where a virtual call would
    // not reach the subclass.
    if (!m_bStarted) {
        m_bStarted = true;
        OnInitDialog();
        // Wide enough for the whole title in a window manager's bold title font beside the title
        // bar's icon and three buttons: a narrow form would have its title cut ("COUNTE…ETTING").
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        constexpr int kTitleBarButtons = 4 * 32;
        // A title 150 pixels wide gives 150 + 128 = 278 as the least width.
        const int title = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarButtons;
        if (width() < title)
            resize(title, height());
        setMinimumWidth(std::max(minimumWidth(), title));
    }
    QDialog::showEvent(event);
}

void CElementDlgBase::accept()
{
    if (auto error = OnOK()) {
        m_prompt.MessageBox(error->strMessage, {}, PromptButtons::ok, PromptIcon::warning);
        if (QWidget* control = GetDlgItem(error->nControlId)) {
            control->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(control))
                edit->selectAll();
        }
        return;
    }
    QDialog::accept();
}

void CElementDlgBase::Register(int id, QWidget* control, const char* kind)
{
    control->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(id));
    // A second control with the same id replaces the first in the map.
    m_controls[id] = control;
}

QLineEdit* CElementDlgBase::AddEdit(int id)
{
    auto* edit = new QLineEdit(this);
    Register(id, edit, "edit");
    return edit;
}

QPushButton* CElementDlgBase::AddButton(int id, const QString& text, bool isDefault)
{
    auto* button = new QPushButton(text, this);
    Register(id, button, "button");
    button->setDefault(isDefault);
    // Qt makes a dialog's push buttons auto-default; switching it off lets Enter reach the default
    // button while another button has the focus.
    button->setAutoDefault(isDefault);
    // The slots are virtual, so OK lands in the accept override above and its check. Buttons with
    // other ids get no connection here.
    if (id == IDOK)
        connect(button, &QPushButton::clicked, this, &QDialog::accept);
    else if (id == IDCANCEL)
        connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

QRadioButton* CElementDlgBase::AddRadio(int id, const QString& text)
{
    auto* radio = new QRadioButton(text, this);
    Register(id, radio, "radio");
    return radio;
}

QLabel* CElementDlgBase::AddLabel(const QString& text)
{
    return new QLabel(text, this);
}

// The grid has no parent yet, so the caller must put it into a layout or set it on a widget.
QGridLayout* CElementDlgBase::AddEditForm(std::initializer_list<CEditRow> rows)
{
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& r : rows) {
        QLabel* label = AddLabel(r.label);
        QLineEdit* edit = AddEdit(r.id);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    return grid;
}

void CElementDlgBase::LimitNameLength(int id)
{
    // The edit must have been added under this id before the call.
    auto* name = static_cast<QLineEdit*>(GetDlgItem(id));
    name->setValidator(new CCp949LengthValidator(nMaxNameBytes, name));
}

QHBoxLayout* CElementDlgBase::AddOkCancel(const QString& okText, const QString& cancelText)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AddButton(IDOK, okText, true));
    buttons->addWidget(AddButton(IDCANCEL, cancelText, false));
    return buttons;
}
