#pragma once
// The modeless window "요소 설명" that describes one part of a wiring drawing: the help page of the
// part's kind, or on request the page that shows how the part operates.
//
// Ownership: the opener keeps the window in a slot and replaces it with each opening; the object
// is used, not owned.
#include <QDialog>

#include <memory>
#include <string>

class CObj;

class CRealElementHelpDlg : public QDialog {
    Q_OBJECT
public:
    explicit CRealElementHelpDlg(QWidget* parent = nullptr);
    ~CRealElementHelpDlg() override;

    // Deletes the window held in the slot, makes a new one on the parent, shows it and shows the
    // description page of the object (variant 1). A null object gives the window without a page.
    static void OpenFor(std::unique_ptr<CRealElementHelpDlg>& slot, QWidget* parent, CObj* object);

    // The help key of a part kind; variant 1 is the page, variant 0 the operation page.
    static std::string KeyForKind(int kind, int variant);
};
