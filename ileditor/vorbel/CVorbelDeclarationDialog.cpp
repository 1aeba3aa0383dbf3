/*
 * Asks for the type of a variable, and its name where none is given, and hands the answer back as
 * a Choice. The combo boxes keep the same order as m_choices and m_elementTypes, so a row number
 * is the index into those lists. ShowArrayRows keeps the array rows in step with the chosen type,
 * and Chosen combines them into the result. To change an existing declaration, OfferChange is
 * called once, after construction and before exec. Each way of closing runs through done, where
 * the caller's check can keep the dialog open.
 */
#include "ileditor/vorbel/CVorbelDeclarationDialog.h"

#include "ileditor/vorbel/VorbelDeclarations.h"

#include <QComboBox>
#include <algorithm>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

CVorbelDeclarationDialog::CVorbelDeclarationDialog(const QString& name, const std::vector<Choice>& choices,
                                                   const std::vector<Choice>& elementTypes, bool known, QWidget* parent)
    : QDialog(parent), m_name(name), m_choices(choices), m_elementTypes(elementTypes)
{
    setObjectName(QStringLiteral("declareVariable"));
    setWindowTitle(QString::fromUtf8("변수 선언"));
    m_pForm = new QFormLayout(this);
    const bool arrayOnly = choices.size() == 1 && choices.front().typeCode == kArrayType;
    if (name.isEmpty()) {
        m_pForm->addRow(
            new QLabel(QString::fromUtf8("이 프로그램의 변수(VAR)로 선언할 이름과 타입을 정하십시오."), this));
        m_pName = new QLineEdit(this);
        m_pName->setObjectName(QStringLiteral("declarationName"));
        m_pName->setMaxLength(19);
        m_pForm->addRow(QString::fromUtf8("이름(&N):"), m_pName);
    } else {
        const char* ask = known       ? "선언하려면 선언을 누르십시오."
                          : arrayOnly ? "배열로 선언하려면 요소의 타입과 개수를 정하십시오."
                                      : "선언하려면 타입을 고르십시오.";
        m_pAsk = new QLabel(QString::fromUtf8("'%1' 변수가 선언되어 있지 않습니다.\n이 프로그램의 변수(VAR)로 %2")
                                .arg(name, QString::fromUtf8(ask)),
                            this);
        m_pForm->addRow(m_pAsk);
    }
    // The box is made even when it stays hidden, because ShowArrayRows and Chosen read its current
    // row. Adding the first item selects it, so the caller proposes a type by putting it first in
    // the list.
    m_pTypes = new QComboBox(this);
    m_pTypes->setObjectName(QStringLiteral("declarationType"));
    for (const Choice& choice : choices)
        m_pTypes->addItem(choice.label);
    const QString field = known ? QString::fromUtf8("펑션 블록:") : QString::fromUtf8("타입(&T):");
    // A type that is no choice is shown, not asked.
    if (known || arrayOnly) {
        m_pTypes->setVisible(false);
        m_pForm->addRow(field, new QLabel(choices.empty() ? QString() : choices.front().label, this));
    } else {
        m_pForm->addRow(field, m_pTypes);
    }
    m_pElements = new QComboBox(this);
    m_pElements->setObjectName(QStringLiteral("declarationElementType"));
    for (const Choice& element : elementTypes)
        m_pElements->addItem(element.label);
    m_pForm->addRow(QString::fromUtf8("요소 타입(&E):"), m_pElements);
    m_pCount = new QSpinBox(this);
    m_pCount->setObjectName(QStringLiteral("declarationElementCount"));
    m_pCount->setRange(1, 32767);
    // The count proposed is the array choice's: at least the elements the line that asked needs.
    const auto array = std::find_if(choices.begin(), choices.end(),
                                    [](const Choice& choice) { return choice.typeCode == kArrayType; });
    // A count above zero in the array choice is proposed as it is, for example 25; zero or -1
    // gives 10. The spin box limits the value to its range, so 40000 becomes 32767.
    m_pCount->setValue(array != choices.end() && array->arrayCount > 0 ? array->arrayCount : kProposedCount);
    m_pForm->addRow(QString::fromUtf8("요소 개수(&C):"), m_pCount);
    m_pArray = new QLabel(this);
    m_pArray->setObjectName(QStringLiteral("declarationArray"));
    m_pForm->addRow(QString::fromUtf8("선언:"), m_pArray);
    auto* buttons = new QDialogButtonBox(this);
    m_pButtons = buttons;
    m_pAccept = buttons->addButton(QString::fromUtf8("선언"), QDialogButtonBox::AcceptRole);
    m_pAccept->setDefault(true);
    buttons->addButton(QString::fromUtf8("취소"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pForm->addRow(buttons);
    // Connected after the boxes are filled, so nothing has fired yet and the call below has to set
    // the first state.
    connect(m_pTypes, &QComboBox::currentIndexChanged, this, [this] { ShowArrayRows(); });
    connect(m_pElements, &QComboBox::currentIndexChanged, this, [this] { ShowArrayRows(); });
    connect(m_pCount, &QSpinBox::valueChanged, this, [this] { ShowArrayRows(); });
    ShowArrayRows();
    if (m_pName)
        m_pName->setFocus();
    else if (arrayOnly)
        m_pElements->setFocus();
}

void CVorbelDeclarationDialog::ShowArrayRows()
{
    // The row is -1 when there are no choices; the array rows are then hidden.
    const int chosen = m_pTypes->currentIndex();
    const bool array = chosen >= 0 && static_cast<std::size_t>(chosen) < m_choices.size() &&
                       m_choices[static_cast<std::size_t>(chosen)].typeCode == kArrayType;
    // Hiding the form row takes its label away along with the box. The casts give the braced list
    // one element type.
    for (QWidget* row :
         {static_cast<QWidget*>(m_pElements), static_cast<QWidget*>(m_pCount), static_cast<QWidget*>(m_pArray)})
        m_pForm->setRowVisible(row, array);
    if (array)
        m_pArray->setText(
            QString::fromStdString(VorbelArrayTypeText(m_pCount->value(), m_pElements->currentText().toStdString())));
}

void CVorbelDeclarationDialog::OfferChange(const Choice& current, const QString& currentText)
{
    setWindowTitle(QString::fromUtf8("변수 변경"));
    const QString ask = QString::fromUtf8("'%1' 은(는) 이 프로그램에 %2 (으)로 선언되어 있습니다.\n"
                                          "바꿀 타입을 고르고 변경을 누르거나, 선언을 지우려면 삭제를 누르십시오.")
                            .arg(Name(), currentText);
    if (!m_pAsk) {
        // A dialog built with a box for the name has no question label yet, so one is put above
        // the other rows.
        m_pAsk = new QLabel(this);
        m_pForm->insertRow(0, m_pAsk);
    }
    m_pAsk->setText(ask);
    // The name identifies the declaration being changed, so here it can be read but not edited.
    if (m_pName) {
        m_pName->setReadOnly(true);
        m_pName->setFocusPolicy(Qt::NoFocus);
    }
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        const Choice& choice = m_choices[i];
        // Block instances share type code 27, so the code alone cannot tell a TON from a CTU; the
        // block type has to match as well.
        if (choice.typeCode == current.typeCode && (choice.typeCode != 27 || choice.fbType == current.fbType))
            m_pTypes->setCurrentIndex(static_cast<int>(i));
    }
    if (current.typeCode == kArrayType) {
        for (std::size_t i = 0; i < m_elementTypes.size(); ++i)
            if (m_elementTypes[i].typeCode == current.elementType)
                m_pElements->setCurrentIndex(static_cast<int>(i));
        // A count of zero or less is no size to show, so the proposed count stays in the box.
        if (current.arrayCount > 0)
            m_pCount->setValue(current.arrayCount);
    }
    m_pAccept->setText(QString::fromUtf8("변경(&C)"));
    QPushButton* remove = m_pButtons->addButton(QString::fromUtf8("삭제(&D)"), QDialogButtonBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("declarationRemove"));
    // Calls done rather than closing directly, so the caller's check is asked about a removal too.
    // kRemove is 2, apart from QDialog's Rejected (0) and Accepted (1).
    connect(remove, &QPushButton::clicked, this, [this] { done(kRemove); });
    m_pTypes->setFocus();
    ShowArrayRows();
}

void CVorbelDeclarationDialog::done(int result)
{
    // QDialog's accept and reject both end here. Cancelling is never checked, so the user can
    // always leave; a refused result returns before the base class closes the dialog.
    if (result != QDialog::Rejected && m_check && !m_check(result))
        return;
    QDialog::done(result);
}

QString CVorbelDeclarationDialog::Name() const
{
    // A typed name is trimmed and put in upper case, so " start " becomes "START". A name given by
    // the caller is returned unchanged.
    return m_pName ? m_pName->text().trimmed().toUpper() : m_name;
}

CVorbelDeclarationDialog::Choice CVorbelDeclarationDialog::Chosen() const
{
    const int chosen = m_pTypes->currentIndex();
    // With no row chosen the result is a default Choice, with type code 0 and no block type.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= m_choices.size())
        return {};
    Choice choice = m_choices[static_cast<std::size_t>(chosen)];
    const int element = m_pElements->currentIndex();
    // The element type and count come from the boxes for an array alone. ARRAY with INT elements
    // and a count of 4 gives type code 23, element type 6 and count 4; another type keeps the
    // fields of its own choice.
    if (choice.typeCode == kArrayType && element >= 0 && static_cast<std::size_t>(element) < m_elementTypes.size()) {
        choice.elementType = m_elementTypes[static_cast<std::size_t>(element)].typeCode;
        choice.arrayCount = m_pCount->value();
    }
    return choice;
}
