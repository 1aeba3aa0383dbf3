/*
 * Runs the two-tab property dialog of one part and carries a record of values through it.
 * SetValues copies the record into the pages' members and from there out to the controls. OnOK
 * takes the first page's edits back into members and closes only if each one it reads parses.
 * GetValues reads members, never controls, so typed text on the first page shows up there only
 * after OK has taken it back.
 */
#include "wiring/objects/ui/CObjPropertySheetDlg.h"

#include "platform/draw/FontMap.h"
#include "platform/ui/CWinAppBase.h"
#include "wiring/objects/ui/CObjPropertyDisPlayPage2.h"
#include "wiring/objects/ui/CObjPropertyPage1.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CObjPropertySheetDlg::CObjPropertySheetDlg(std::int32_t kind, const std::string& caption, QWidget* parent,
                                           int selectPage, IUserPrompt* prompt)
    : QDialog(parent), m_pPrompt(prompt), m_nSelectPage(selectPage)
{
    setWindowTitle(QString::fromStdString(caption));
    setFont(MakeFont("굴림", 9));
    m_pTabs = new QTabWidget(this);
    // The pages are made without a parent because addTab gives them to the tab widget, which
    // deletes them with the sheet.
    m_pPage1 = new CObjPropertyPage1;
    m_pPage2 = new CObjPropertyDisPlayPage2;
    // The kind must be set before OnInitDialog runs below, since that call greys the edits and
    // picks the unit text by it.
    m_pPage1->m_nKind = kind;
    m_pTabs->addTab(m_pPage1, m_pPage1->windowTitle());
    m_pTabs->addTab(m_pPage2, m_pPage2->windowTitle());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("확인"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("취소"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CObjPropertySheetDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
    m_pPage1->OnInitDialog();
    m_pPage2->UpdateToControls();
}

void CObjPropertySheetDlg::SetValues(const CObjPropertyValues& v)
{
    CObjPropertyPage1& p1 = *m_pPage1;
    p1.m_strName = v.name;
    p1.m_fMaxCurrent = v.maxCurrent;
    p1.m_fMaxVoltage = v.maxVoltage;
    p1.m_fPresentCurrent = v.presentCurrent;
    p1.m_fPresentVoltage = v.presentVoltage;
    p1.m_fPower = v.power;
    p1.m_fSetValue = v.setValue;
    CObjPropertyDisPlayPage2& p2 = *m_pPage2;
    p2.m_nShowName = v.showName;
    p2.m_nShowCurrent = v.showCurrent;
    p2.m_nShowVoltage = v.showVoltage;
    p2.m_nShowInternal = v.showInternalCircuit;
    // The refresh comes after all members are assigned. The whole initialisation runs again, not
    // just a copy of values, so the greyed edits and the unit match the kind once more.
    p1.OnInitDialog();
    p2.UpdateToControls();
}

CObjPropertyValues CObjPropertySheetDlg::GetValues() const
{
    CObjPropertyValues v;
    const CObjPropertyPage1& p1 = *m_pPage1;
    v.name = p1.m_strName;
    v.maxCurrent = p1.m_fMaxCurrent;
    v.maxVoltage = p1.m_fMaxVoltage;
    v.presentCurrent = p1.m_fPresentCurrent;
    v.presentVoltage = p1.m_fPresentVoltage;
    v.power = p1.m_fPower;
    v.setValue = p1.m_fSetValue;
    const CObjPropertyDisPlayPage2& p2 = *m_pPage2;
    v.showName = p2.m_nShowName;
    v.showCurrent = p2.m_nShowCurrent;
    v.showVoltage = p2.m_nShowVoltage;
    v.showInternalCircuit = p2.m_nShowInternal;
    return v;
}

void CObjPropertySheetDlg::showEvent(QShowEvent* event)
{
    // Any selectPage other than 1 opens the first tab. This runs at each show, so a sheet shown
    // again returns to its starting tab.
    m_pTabs->setCurrentIndex(m_nSelectPage == 1 ? 1 : 0);
    QDialog::showEvent(event);
}

int CObjPropertySheetDlg::DoModal()
{
    // Cancel, Esc and closing the window all end as 2, so a caller should take the values back
    // only on 1.
    return exec() == QDialog::Accepted ? 1 : 2;
}

void CObjPropertySheetDlg::OnOK()
{
    if (std::optional<int> bad = m_pPage1->UpdateFromControls()) {
        IUserPrompt& prompt = m_pPrompt ? *m_pPrompt : AfxGetPrompt();
        prompt.ShowWarning(CObjPropertyPage1::kNotANumberText);
        // The value page comes to the front first, because the user may have pressed OK from the
        // other tab and could not see the focused edit. Returning without accept keeps the dialog
        // open.
        m_pTabs->setCurrentWidget(m_pPage1);
        m_pPage1->Edit(*bad)->setFocus();
        m_pPage1->Edit(*bad)->selectAll();
        return;
    }
    accept();
}
