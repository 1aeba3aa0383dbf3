#pragma once
// The view of the current library of one symbol standard: element n in row n (90 units high),
// drawn at scale 1 with its name in the left margin. Its extent is at least 1600 units and grows
// with the library, so no row is out of reach. A click selects the row and, for the active
// schematic, applies the standard rule and arms the element in its view (the select tool places a
// copy where the drag from here enters it); a double click inserts a copy at once as an undoable command.
#include "schematic/ui/CZoomView.h"

#include <QEvent>

class CCircuitTab;
class CElectricObj;

class CLibraryView : public CZoomView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 90;
    static constexpr int kMinExtent = 1600;
    static constexpr int kWheelNotch = 120;

    // standard: 0 KS, 1 IEC.
    explicit CLibraryView(int standard, QWidget* parent = nullptr);

    void SetTab(CCircuitTab* tab) { m_pTab = tab; }
    int GetStandard() const { return m_nStandard; }

    void OnInitialUpdate() override;
    void OnDraw(QPainter& painter) override;
    // Scrolls so that the row is at the top (as far as the extent allows).
    void ScrollToRow(int row);
    // The scroll extent for the current library.
    void UpdateExtent();
    // A wheel turn: whole notches scroll one row each (forward up), the rest is kept for the next
    // turn. Returns how far the view was asked to scroll, in units (up negative).
    int OnWheelDelta(int delta);

    // The click and the double click at a viewport point.
    void ClickAt(QPoint point);
    void DoubleClickAt(QPoint point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The standard rule for the active document; false when the symbol is refused or there is no
    // schematic to take it.
    bool AcceptStandard();
    CElectricObj* ElementAtClient(QPoint point, CPoint* logical = nullptr) const;
    // The drag of an armed element out of this view: the window system keeps sending the moves
    // here, so those over the schematic view are passed on to it, where the select tool drops a
    // copy and moves it along. True when the event went to the schematic view.
    bool PassDragOn(QMouseEvent* event, QEvent::Type type);

    int m_nStandard;
    CCircuitTab* m_pTab = nullptr;
    int m_nWheelRest = 0;
    bool m_bDragOut = false; // a press here armed an element; its drag may reach the view
};

class CKSCircuitView : public CLibraryView {
    Q_OBJECT
public:
    explicit CKSCircuitView(QWidget* parent = nullptr) : CLibraryView(0, parent) {}
};

class CIECCircuitView : public CLibraryView {
    Q_OBJECT
public:
    explicit CIECCircuitView(QWidget* parent = nullptr) : CLibraryView(1, parent) {}
};
