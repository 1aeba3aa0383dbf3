#pragma once
// "도면정보 입력": the five texts of the printed title table and whether the table is shown. OK
// writes them into the document at once (the document marks itself modified when a text or the
// flag really changed); Cancel leaves the document alone.
//
// Ownership: the document is used, not owned, and must outlive the dialog.
#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class CCircuitDoc;
class QLineEdit;
class QRadioButton;

class CDrawingInfoDlg : public QDialog {
    Q_OBJECT
public:
    // The texts in the document's order.
    enum Field { drawingName = 0, personName = 1, drawingNumber = 2, affiliation = 3, date = 4 };

    explicit CDrawingInfoDlg(CCircuitDoc* document, QWidget* parent = nullptr);

    QLineEdit* GetEdit(Field field) const { return m_edits[field]; }
    // 0 hide, 1 show, -1 neither chosen.
    std::int32_t GetRadio() const;
    void SetRadio(std::int32_t value);

    void accept() override;

private:
    CCircuitDoc* m_pDocument;
    std::array<QLineEdit*, 5> m_edits{};
    QRadioButton* m_pHide;
    QRadioButton* m_pShow;
};
