#pragma once
// Shared design of the small drop-down pickers of the drawing frames (line width, line type, arrow
// heads): a popup window below a toolbar button with one square or row per item, a marked item
// (the current value), a hovered item, and three messages to the frame that opened it: the hover
// changed, the user chose, the user cancelled. The messages keep their window-message numbers and
// go out as the PickerMessage signal, sent synchronously.
//
// The popup deletes itself once it has ended; the frame must not keep a pointer to it.
#include <cstdint>

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class CPickerPopup : public QWidget {
    Q_OBJECT
public:
    struct Messages {
        std::uint32_t hover;
        std::uint32_t chosen;
        std::uint32_t cancelled;
    };

    ~CPickerPopup() override;

    int GetItemCount() const { return m_nItemCount; }
    int GetBorder() const { return m_nBorder; }
    int GetHoveredItem() const { return m_nHoveredItem; }
    int GetMarkedItem() const { return m_nMarkedItem; }
    int GetInitialValue() const { return m_nInitialValue; }
    int GetChosenValue() const { return m_nChosenValue; }
    bool IsEnded() const { return m_bEnded; }

    // The rectangle of item i in client coordinates; empty for items outside 0..count - 1.
    virtual QRect GetItemRect(int i) const = 0;
    // The tooltip of item i.
    virtual QString GetItemTip(int i) const = 0;

    // Input, reachable directly so that tests need no real pointer or keyboard.
    void OnPointerMove(QPoint client);
    // Chooses when the screen point lies in the popup's window rectangle, else cancels.
    void OnButtonUp(QPoint global);
    // Returns false for keys the popup leaves to the default handling.
    bool OnKey(int key);
    void OnApplicationDeactivated();
    // Ends the selection: on cancel the chosen value goes back to the initial value; the message
    // with the chosen value goes out and the window closes.
    void EndSelection(bool chosen);

    // Edge width of the system's 3D borders, in pixels.
    static constexpr int nEdgeWidth = 2;

signals:
    void PickerMessage(unsigned message, int value);

protected:
    CPickerPopup(int initialValue, QWidget* owner, Messages messages, int itemCount, int markLimit);
    // Sizes the window for the client size at the screen point (x, y), keeps it on the screen,
    // adds the tooltips, shows it and takes the pointer and keyboard.
    void Create(int x, int y, QSize clientSize);

    // The item under a client point; any value, including ones that are no item.
    virtual int ItemFromPoint(QPoint client) const = 0;
    // The item a navigation key moves the hover to, or INT_MIN when the key is not navigation.
    virtual int ItemForKey(int key) const = 0;
    // What a hover change makes the chosen value.
    virtual int ValueOfHover(int item) const { return item; }
    // Draws the content of item i inside its rectangle shrunk by 4 on every side.
    virtual void PaintItemContent(QPainter& p, int i, const QRect& inner) = 0;

    void SetHover(int item);

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

    void PaintItem(QPainter& p, int i);

    int m_nItemCount;
    int m_nBorder = 3 * nEdgeWidth;
    int m_nHoveredItem = -1;
    int m_nMarkedItem;
    int m_nInitialValue;
    int m_nChosenValue;
    Messages m_messages;
    QPointer<QWidget> m_pOwner; // used for placement only
    bool m_bEnded = false;
};
