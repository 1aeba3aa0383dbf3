#pragma once
// "도면정보": the five texts of a wiring drawing's title block (drawing name, name, drawing number,
// affiliation, date). Opening copies them from the document's title block; OK copies them back
// and marks the document modified when something really changed; Cancel changes nothing. The title block's own show
// flag sits on two radio buttons that stay hidden: it is carried through unchanged, since printing follows the page
// settings' flag instead.
//
// Each text is held to its limit in CP949 bytes, the unit the file counts: typing past it is
// refused, and a longer text from a file is shown and written back cut to the limit, never in the
// middle of a character.
//
// Ownership: the document is used, not owned, and must outlive the dialog.
#include <QDialog>

#include <array>
#include <cstdint>

class CRealDoc;
class QLineEdit;
class QRadioButton;

class CRealDrawingInfoDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids, also the controls' object names.
    enum ControlId : int {
        kAffiliationId = 1079,
        kDateId = 1080,
        kNameId = 1081,
        kDrawingNumberId = 1082,
        kDrawingNameId = 1083,
        kHideId = 1084,
        kShowId = 1085,
    };
    // The texts in the title block's order.
    enum Field : int { drawingName = 0, name = 1, drawingNumber = 2, affiliation = 3, date = 4, fieldCount = 5 };

    explicit CRealDrawingInfoDlg(CRealDoc* document, QWidget* parent = nullptr);

    QLineEdit* GetEdit(Field field) const { return m_edits.at(field); }
    // The input limit of the field, CP949 bytes.
    static int GetLimit(Field field);
    // The longest start of the text whose CP949 form takes at most limit bytes (a Hangul syllable
    // takes two, a character CP949 lacks one, as the file writes it '?').
    static QString FitToLimit(const QString& text, int limit);
    QRadioButton* GetHideRadio() const { return m_pHide; }
    QRadioButton* GetShowRadio() const { return m_pShow; }

    void accept() override;

private:
    CRealDoc* m_pDocument;
    std::array<QLineEdit*, fieldCount> m_edits{};
    QRadioButton* m_pHide;
    QRadioButton* m_pShow;
};
