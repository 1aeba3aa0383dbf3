#pragma once
// The lower pane of the part palette: the part kind chosen in the tree above, made through the part
// factory like a dropped part and drawn centred on a white page at the preview's own zoom. A left
// press on the part is the start of a drag into a wiring view: it writes the drop request
// ("true " and the kind id) into the "share" slot, which a wiring view's command processor reads
// while the mouse travels over it, and a release writes the empty text. Moving the pressed mouse
// on starts a QDrag whose MIME record carries the kind (CRealPartDragData); when it ends the
// request is withdrawn as a release would, since the drag takes the release.
//
// The right button offers the zoom steps, the internal circuit switch and the element description.
// A part wider or taller than the pane at the chosen zoom (the three-phase motor in a narrow dock)
// is drawn smaller, so that the learner always sees the whole part; the chosen zoom stays.
//
// Ownership: the previewed part is the preview's own. The description is opened by whoever set
// the handler.
#include "wiring/objects/CPlainRealView.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class CObj;
class QMimeData;

class cRealElementView : public QWidget, public CPlainRealView {
    Q_OBJECT
public:
    // The popup's command ids.
    enum MenuId : int {
        kPreviousZoomId = 1025,
        kZoom100Id = 1026,
        kZoomInId = 1027,
        kZoomOutId = 1028,
        kDescriptionId = 1029,
        kInternalCircuitId = 1030,
    };
    static constexpr float kInitialZoom = 0.75f;
    static constexpr float kZoomStep = 0.25f;

    explicit cRealElementView(QWidget* parent = nullptr);
    ~cRealElementView() override;

    // The kind chosen in the tree, 0 for none; the preview repaints.
    void SetSelectedKind(int kind);
    int GetSelectedKind() const { return m_nSelectedKind; }
    float GetZoom() const { return m_fZoom; }
    float GetPreviousZoom() const { return m_fPreviousZoom; }
    // 1 while the previewed part hides its internal circuit.
    int GetHideInternal() const { return m_nHideInternal; }

    // Every press in the palette first ends what the wiring windows were doing (a wire being drawn).
    void SetReturnToSelectMode(std::function<void()> handler) { m_returnToSelectMode = std::move(handler); }
    // Opens the element description of the previewed part (null when none is shown).
    void SetDescriptionHandler(std::function<void(CObj*)> handler) { m_describe = std::move(handler); }

    // The previewed part placed for the present size, null when no kind is chosen.
    CObj* GetPart();
    // Where the part is drawn, page units; empty when none.
    CRect GetPartRect();
    // A client point in page units (the preview does not scroll).
    CPoint ClientToPage(QPoint client) const;

    // What a popup choice does.
    void OnMenuCommand(int id);
    // The left press and release at a client point (public so that tests press without a drag).
    void PressAt(QPoint client);
    void ReleaseAt();
    // A MIME record for a drag of the previewed part, null when none is shown; the caller owns it.
    QMimeData* CreateDragMimeData();
    // Paints the page and the part (also used for the drag's picture).
    void Render(QPainter& painter);

    // ---- IRealView: a plain view without document, scroll or label settings of its own, drawn at
    // the preview's zoom ----
    void InvalidateDeviceRect(const CRect&) override { update(); }
    std::string GetFontName() const override { return "Sans"; }
    CRect ScaleRect(const CRect& rect) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Makes the part when the kind changed and places it centred in the present client size.
    void LayoutPart();
    void StartDrag();

    int m_nHideInternal = 1;
    float m_fPreviousZoom = kInitialZoom;
    float m_fZoom = kInitialZoom;
    // The scale the part is drawn at: the chosen zoom, or less where the part would not fit.
    float m_fDrawZoom = kInitialZoom;
    CRect m_partRect;
    std::unique_ptr<CObj> m_pPart;
    int m_nPartKind = 0; // the kind m_pPart was made for
    std::string m_strKindText;
    int m_nSelectedKind = 0;
    bool m_bDragArmed = false;
    QPoint m_pressPoint;
    std::function<void()> m_returnToSelectMode;
    std::function<void(CObj*)> m_describe;
};
