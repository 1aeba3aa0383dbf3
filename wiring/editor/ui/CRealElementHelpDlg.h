#pragma once
// The modeless window "요소 설명" that describes one part of a wiring drawing: the help page of the
// part's kind, or on request the page that shows how the part operates (the part's own pictures in
// its rest and its other state, one step after the other, with a caption of what happens). The
// button "플래쉬" switches between the two; after the first press it reads "요소설명", after the
// next "FLASH", and so on.
//
// Ownership: the opener keeps the window in a slot and replaces it with each opening. The window
// keeps the kind of the object it describes, not the object, so the drawing may delete the part
// while the window is open. The help books are used, not owned.
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class CHelpBooks;
class CHelpBrowser;
class CObj;
class COperationView;
class QImage;
class QPushButton;
class QStackedWidget;

class CRealElementHelpDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 417; // the window's first size, in pixels
    static constexpr int kHeight = 434;
    // Where the page lies in the window: the client area less these margins.
    static constexpr int kPageLeft = 10;
    static constexpr int kPageTop = 22;
    static constexpr int kPageRight = 10;
    static constexpr int kPageBottom = 10;

    // The given help books; null shows our own page for a missing one.
    CRealElementHelpDlg(CHelpBooks* books, QWidget* parent);
    ~CRealElementHelpDlg() override;

    // Deletes the window held in the slot, makes a new one on the parent reading the given books,
    // shows it and shows the description page of the object (variant 1). A null object gives the
    // window without a page.
    static void OpenFor(std::unique_ptr<CRealElementHelpDlg>& slot, QWidget* parent, CObj* object, CHelpBooks* books);

    // The help key of a part kind; variant 1 is the page, variant 0 the operation page.
    static std::string KeyForKind(int kind, int variant);

    // Shows the description page of the object's kind (remembered); nothing without an object.
    void ShowDescription(CObj* object, int variant);
    // Shows the operation page of the object's kind.
    void ShowFlash(CObj* object, int variant);
    // The button "플래쉬": between the page and the operation page.
    void OnFlashButton();
    // The browser one page back or forward.
    void GoBack();
    void GoForward();

    // The part kind's picture in its rest state (0) or its other state (1); null when the kind has
    // no picture of that state.
    static QImage PartPicture(int kind, int picture);
    // The kind's picture file of that number, on white, no larger than the page shows.
    static QImage PartPictureNumber(int kind, int number);

    bool IsFlashShown() const { return m_nFlashShown != 0; }
    bool HasObject() const { return m_bHasObject; }
    std::int32_t GetKind() const { return m_nKind; }
    const std::string& GetShownKey() const { return m_strShownKey; }
    CHelpBrowser* GetBrowser() const { return m_pBrowser; }
    COperationView* GetOperationView() const { return m_pOperation; }
    QPushButton* GetFlashButton() const { return m_pFlashButton; }
    QPushButton* GetCloseButton() const { return m_pCloseButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Remember(CObj* object);
    void ShowPage(int variant);
    void ShowOperation(int variant);
    void OnCloseButton();

    CHelpBooks* m_pBooks = nullptr;
    std::int32_t m_nFlashShown = 0;
    bool m_bHasObject = false;
    std::int32_t m_nKind = 0;
    std::string m_strShownKey;
    QPushButton* m_pCloseButton = nullptr;
    QPushButton* m_pFlashButton = nullptr;
    QStackedWidget* m_pPages = nullptr;
    CHelpBrowser* m_pBrowser = nullptr;
    COperationView* m_pOperation = nullptr;
};
