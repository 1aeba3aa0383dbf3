#pragma once
// "페이지 속성 및 인쇄옵션 설정": the page name, description, background colour, whether the
// title table is shown, the print options and the paper size of a schematic. OK writes them into
// the document and applies the paper preset (which resizes the page and its views when it
// changed); the document marks itself modified for whatever really changed. The button
// "도면정보 입력" opens the drawing-information dialog on the same document, whose OK writes at
// once, whatever this dialog ends with. "지정된 크기로 인쇄" always opens unchecked and is not kept.
//
// Ownership: the document is used, not owned, and must outlive the dialog.
#include "platform/geometry/CGeometry.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class CCircuitDoc;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CPageOptionDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPageOptionDlg(CCircuitDoc* document, QWidget* parent = nullptr);

    QLineEdit* GetPageNameEdit() const { return m_pPageName; }
    QLineEdit* GetDescriptionEdit() const { return m_pDescription; }
    QComboBox* GetPaperCombo() const { return m_pPaper; }
    QPushButton* GetDrawingInfoButton() const { return m_pInfoButton; }
    QPushButton* GetColourButton() const { return m_pColourButton; }
    // The check boxes by the document's print-option index (CCircuitDoc::PrintOption).
    QCheckBox* GetOption(int index) const;
    COLORREF GetBackgroundColour() const { return m_crBackground; }
    void SetBackgroundColour(COLORREF colour);
    std::int32_t GetRadio() const;

    // The drawing-information dialog of the button; tests answer it. Null: the real dialog.
    void SetDrawingInfoRunner(std::function<void(CCircuitDoc*)> run) { m_runDrawingInfo = std::move(run); }
    void OnDrawingInfo();

    void accept() override;

private:
    void ShowColour();

    CCircuitDoc* m_pDocument;
    COLORREF m_crBackground = 0xFFFFFF;
    QLineEdit* m_pPageName;
    QLineEdit* m_pDescription;
    QPushButton* m_pColourButton;
    QRadioButton* m_pHide;
    QRadioButton* m_pShow;
    QPushButton* m_pInfoButton;
    QCheckBox* m_pFit;
    QCheckBox* m_pKeepAspect;
    QCheckBox* m_pIgnoreBackground;
    QCheckBox* m_pIgnoreForeground;
    QCheckBox* m_pBorder;
    QCheckBox* m_pCentre;
    QCheckBox* m_pGivenSize;
    QComboBox* m_pPaper;
    std::function<void(CCircuitDoc*)> m_runDrawingInfo;
};
