#pragma once
// "페이지 속성 및 인쇄옵션": the page settings of a wiring drawing (page name, description,
// background colour, whether the printed page carries the title block, paper kind). Opening fills
// the controls from the document's page settings; OK writes every field back and, for a paper kind
// of the list, sets the document's page size from it and lets the view re-size its scroll area;
// Cancel changes nothing, also after a colour was chosen. The button "도면정보 입력" opens the
// drawing information dialog on the same document, whose OK writes at once, however this dialog
// ends. The print options have their group, hidden and disabled: they are carried through
// unchanged, nothing prints by them.
//
// Without a document the controls stay empty and OK does nothing (the dialog stays open); its
// buttons other than Cancel are disabled, so the learner sees why.
//
// Ownership: the document and the view are used, not owned, and must outlive the dialog.
#include "platform/geometry/CGeometry.h"

#include <QDialog>

#include <functional>
#include <optional>

class CRealDoc;
class IRealEditView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CRealPageOptionDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids, also the controls' object names.
    enum ControlId : int {
        kPageNameId = 1062,
        kDescriptionId = 1063,
        kColourId = 1064,
        kHideTitleBlockId = 1065,
        kShowTitleBlockId = 1066,
        kDrawingInfoId = 1067,
        kFitToPaperId = 1068,
        kPaperCentreId = 1069,
        kKeepAspectId = 1070,
        kPrintGivenSizeId = 1071,
        kIgnoreBackgroundId = 1072,
        kIgnoreForegroundId = 1073,
        kBorderId = 1074,
        kPaperKindId = 1075,
    };

    CRealPageOptionDlg(CRealDoc* document, IRealEditView* view, QWidget* parent = nullptr);

    // The page setup command: runs the dialog modally on the document and its view. Nothing
    // without a document. True when the learner confirmed.
    static bool Run(QWidget* parent, CRealDoc* document, IRealEditView* view);

    QLineEdit* GetPageNameEdit() const { return m_pPageName; }
    QLineEdit* GetDescriptionEdit() const { return m_pDescription; }
    QPushButton* GetColourButton() const { return m_pColourButton; }
    QRadioButton* GetHideRadio() const { return m_pHide; }
    QRadioButton* GetShowRadio() const { return m_pShow; }
    QPushButton* GetDrawingInfoButton() const { return m_pInfoButton; }
    QComboBox* GetPaperCombo() const { return m_pPaper; }
    QGroupBox* GetPrintOptionsGroup() const { return m_pPrintOptions; }
    // The print option's check box by its control id (1068 to 1074), else null.
    QCheckBox* GetOption(int id) const;
    COLORREF GetBackgroundColour() const { return m_crBackground; }
    CRealDoc* GetDocument() const { return m_pDocument; }

    // What the colour button asks: the chosen colour, or nothing when the learner cancelled. Tests
    // answer it; by default a QColorDialog.
    void SetColourChooser(std::function<std::optional<COLORREF>(COLORREF current)> choose)
    {
        m_chooseColour = std::move(choose);
    }
    // What the button "도면정보 입력" runs on the document. Tests answer it; by default the modal
    // drawing information dialog.
    void SetDrawingInfoRunner(std::function<void(CRealDoc*)> run) { m_runDrawingInfo = std::move(run); }
    void OnChooseColour();
    void OnDrawingInfo();

    void accept() override;

private:
    void ShowColour();

    CRealDoc* m_pDocument;
    IRealEditView* m_pView;
    COLORREF m_crBackground = 0xFFFFFF;
    QLineEdit* m_pPageName;
    QLineEdit* m_pDescription;
    QPushButton* m_pColourButton;
    QRadioButton* m_pHide;
    QRadioButton* m_pShow;
    QPushButton* m_pInfoButton;
    QComboBox* m_pPaper;
    QGroupBox* m_pPrintOptions;
    QCheckBox* m_options[7]{};
    std::function<std::optional<COLORREF>(COLORREF)> m_chooseColour;
    std::function<void(CRealDoc*)> m_runDrawingInfo;
};
