#pragma once
// Base of the drawing views: a scroll area showing one document. Commands the view does not handle
// go on to its document. Painting goes through OnDraw so that tests can paint a view onto a
// recording device without showing it. The document knows it as an IDocumentView.
#include "platform/doc/CCmdTarget.h"
#include "platform/doc/CMsgTarget.h"
#include "platform/doc/IDocumentView.h"

#include <QAbstractScrollArea>

#include <cstdint>

class CDocumentBase;
class CFrameBase;
class QPainter;

class CViewBase : public QAbstractScrollArea, public CCmdTarget, public CMsgTarget, public IDocumentView {
    Q_OBJECT
public:
    explicit CViewBase(QWidget* parent = nullptr);
    ~CViewBase() override;

    // Not owned; null once the document is gone.
    CDocumentBase* GetDocument() const { return m_pDocument; }
    // Leaves the previous document and joins the new one's view list.
    void SetDocument(CDocumentBase* pDocument);
    // The nearest enclosing frame, or null.
    CFrameBase* GetParentFrame() const;

    // Called once after the view is attached and placed in its frame.
    virtual void OnInitialUpdate();
    // The document changed; the default repaints.
    void OnUpdate(IDocumentView* pSender, std::intptr_t lHint, void* pHint) override;
    // The frame's title follows the document's.
    void OnDocumentTitleChanged() override;
    void OnDocumentGone() override { m_pDocument = nullptr; }
    // Paints the document; the painter is set up for the viewport.
    virtual void OnDraw(QPainter& painter);
    // The frame holding the view became the active drawing window (true) or another one did.
    virtual void OnActivateView(bool /*active*/) {}

    bool RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDocumentBase* m_pDocument = nullptr;
};
