#pragma once
// The property sheet of one part ("요소 속성창"): the value page and the display page on tabs, run
// modally; nothing changes in the part until OK. An edit that holds no number is refused with a
// message and the sheet stays open on it.
//
// Ownership: the pages are children of the sheet. The prompt is used, not owned.
#include "wiring/objects/IObjPropertySheet.h"

#include <QDialog>

#include <cstdint>
#include <string>

class CObjPropertyDisPlayPage2;
class CObjPropertyPage1;
class IUserPrompt;
class QTabWidget;

class CObjPropertySheetDlg : public QDialog, public IObjPropertySheet {
    Q_OBJECT
public:
    // The kind decides the first page's open edits and unit; selectPage 0 or 1 is shown first.
    // Without a prompt the application's is used.
    CObjPropertySheetDlg(std::int32_t kind, const std::string& caption, QWidget* parent = nullptr, int selectPage = 0,
                         IUserPrompt* prompt = nullptr);

    void SetValues(const CObjPropertyValues& values) override;
    CObjPropertyValues GetValues() const override;
    int DoModal() override;

    CObjPropertyPage1& Page1() { return *m_pPage1; }
    CObjPropertyDisPlayPage2& Page2() { return *m_pPage2; }
    QTabWidget& Tabs() { return *m_pTabs; }

public slots:
    // Takes the values back and closes with 1, unless an edit holds no number.
    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CObjPropertyPage1* m_pPage1;
    CObjPropertyDisPlayPage2* m_pPage2;
    QTabWidget* m_pTabs;
    IUserPrompt* m_pPrompt;
    int m_nSelectPage;
};
