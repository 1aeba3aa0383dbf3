#pragma once
// The element description window: explains the schematic element the user selected, either by its
// page of the element help book (mode 1) or by its operation page (mode 0): the element's own
// symbol in each of its states in turn, stepped by a timer, with a caption of what happens. The
// button "플래쉬" / "설명" switches between the two and always names the other mode.
//
// Ownership: the window keeps its own copy of the element it shows, so the drawing may delete the
// element while the window is open. The help books are used, not owned.
#include "model/CElectricObj.h"
#include "platform/ui/help/COperationView.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CHelpBooks;
class CHelpBrowser;
class QPushButton;
class QStackedWidget;

class CElementHelpDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 551;
    static constexpr int kMinHeight = 585;

    CElementHelpDlg(CHelpBooks* books, QWidget* parent = nullptr);
    ~CElementHelpDlg() override;

    // Shows the description page of the element (a copy is kept).
    bool ShowElement(CElectricObj& element);
    // The mode button.
    void ToggleMode();
    // Shows the topic of the code shown in the present mode; always true.
    bool ShowTopic();

    // What the "닫기" button does besides hiding the window: the main frame deletes the window
    // then (called once control is back in the event loop).
    void SetCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    std::int32_t GetMode() const { return m_nMode; }
    std::int32_t GetCode() const { return m_nCode; }
    std::int32_t GetCodeShown() const { return m_nCodeShown; }
    const std::string& GetTopicKey() const { return m_strKey; }
    CHelpBrowser* GetBrowser() const { return m_pBrowser; }
    COperationView* GetOperationView() const { return m_pOperation; }
    // The element's symbol in the rest state (0) or the other state (1), for the operation page.
    static QImage SymbolPicture(CElectricObj* element, int picture);
    QPushButton* GetModeButton() const { return m_pModeButton; }
    QPushButton* GetCloseButton() const { return m_pCloseButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The title bar's close hides the window and keeps it for the next description.
    void closeEvent(QCloseEvent* event) override;

private:
    void OnCloseButton();

    CHelpBooks* m_pBooks;
    std::int32_t m_nCodeShown = 0;
    std::int32_t m_nMode = 1;
    std::int32_t m_nState = 0;
    std::int32_t m_nTerminals = 0;
    std::int32_t m_nCode = 0;
    std::unique_ptr<CElectricObj> m_pElement;
    std::string m_strKey;
    QPushButton* m_pCloseButton = nullptr;
    QPushButton* m_pModeButton = nullptr;
    QStackedWidget* m_pPages = nullptr;
    CHelpBrowser* m_pBrowser = nullptr;
    COperationView* m_pOperation = nullptr;
    std::function<void()> m_closeHandler;
};
