#include "app/project/CMdiDocumentWindows.h"

#include "platform/doc/CDocumentBase.h"
#include "platform/ui/CFrameBase.h"
#include "platform/ui/CViewBase.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/ui/CCircuitFrame.h"
#include "schematic/ui/CCircuitView.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"

#include <QMdiArea>

#include <memory>

namespace {
// A drawing window of one template: it owns its document, and its view goes before the document.
// Schematic windows are schematic frames with the application as their host: they save and close
// their drawing themselves.
class CDocumentFrame : public CCircuitFrame {
public:
    CDocumentFrame(int nTemplate, std::unique_ptr<CDocumentBase> document,
                   std::weak_ptr<CMdiDocumentWindows::CloseCheck> check)
        : m_nTemplate(nTemplate), m_pDocument(std::move(document)), m_closeCheck(check)
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    ~CDocumentFrame() override { delete widget(); }

    int GetTemplate() const { return m_nTemplate; }
    // Set once the window agreed to close; it is deleted a moment later.
    bool IsClosing() const { return m_bClosing; }

protected:
    bool OnCloseRequest() override
    {
        if (GetHost()) {
            m_bClosing = CCircuitFrame::OnCloseRequest();
            return m_bClosing;
        }
        std::shared_ptr<CMdiDocumentWindows::CloseCheck> check = m_closeCheck.lock();
        m_bClosing = !check || !*check || (*check)(m_nTemplate, windowTitle().toStdString(), m_pDocument.get());
        return m_bClosing;
    }

private:
    int m_nTemplate;
    std::unique_ptr<CDocumentBase> m_pDocument;
    std::weak_ptr<CMdiDocumentWindows::CloseCheck> m_closeCheck;
    bool m_bClosing = false;
};

// The wiring document of a wiring window, made before the frame and gone after it: the frame's own
// destruction still takes its marker texts out of the drawing.
struct CRealDocumentHolder {
    explicit CRealDocumentHolder(const std::string& title) : m_pRealDocument(std::make_unique<CRealDoc>())
    {
        m_pRealDocument->SetTitle(title);
    }
    std::unique_ptr<CRealDoc> m_pRealDocument;
};

// A wiring window: a wiring frame over the document it owns. It saves and closes its drawing
// itself, through the application's side of the wiring frames.
class CRealDocumentFrame : private CRealDocumentHolder, public CRealFrame {
public:
    CRealDocumentFrame(IRealFrameHost& host, const std::string& title)
        : CRealDocumentHolder(title), CRealFrame(host, m_pRealDocument.get())
    {
        setAttribute(Qt::WA_DeleteOnClose);
    }
    ~CRealDocumentFrame() override
    {
        // The view goes before the document it paints.
        delete widget();
    }
    CRealDoc* GetOwnDocument() const { return m_pRealDocument.get(); }
    bool IsClosing() const { return m_bClosing; }

protected:
    bool OnCloseRequest() override
    {
        m_bClosing = CRealFrame::OnCloseRequest();
        return m_bClosing;
    }

private:
    bool m_bClosing = false;
};

// The open windows of a template, oldest first, without those that agreed to close.
std::vector<QMdiSubWindow*> Frames(QMdiArea* area, int nTemplate)
{
    std::vector<QMdiSubWindow*> frames;
    if (!area)
        return frames;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
        if (nTemplate == IDocumentWindows::realTemplate) {
            if (auto* f = dynamic_cast<CRealDocumentFrame*>(w); f && !f->IsClosing())
                frames.push_back(f);
        } else if (auto* f = dynamic_cast<CDocumentFrame*>(w); f && f->GetTemplate() == nTemplate && !f->IsClosing()) {
            frames.push_back(f);
        }
    }
    return frames;
}
} // namespace

CMdiDocumentWindows::CMdiDocumentWindows(QMdiArea* pArea, CUndoManager* pUndoManager)
    : m_pArea(pArea), m_pUndoManager(pUndoManager)
{
}

bool CMdiDocumentWindows::HasTemplate(int nTemplate) const
{
    return nTemplate == schematicTemplate || (nTemplate == realTemplate && m_pRealHost);
}

CDocumentBase* CMdiDocumentWindows::CreateDocumentWindow(int nTemplate, const std::string& title)
{
    if (!m_pArea || !HasTemplate(nTemplate))
        return nullptr;
    QMdiSubWindow* frame = nullptr;
    CDocumentBase* result = nullptr;
    if (nTemplate == schematicTemplate) {
        auto circuit = std::make_unique<CCircuitDoc>(m_pUndoManager);
        circuit->TakeNewDrawingPrintSettings();
        circuit->SetTitle(title);
        auto* circuitView = new CCircuitView;
        circuitView->AttachDocument(circuit.get());
        result = circuit.get();
        auto* circuitFrame = new CDocumentFrame(nTemplate, std::move(circuit), m_pCloseCheck);
        circuitFrame->SetView(circuitView);
        circuitFrame->SetHost(m_pCircuitHost);
        frame = circuitFrame;
    } else {
        // The frame makes its view on the document; a new document starts the view's undo history.
        auto* realFrame = new CRealDocumentFrame(*m_pRealHost, title);
        result = realFrame->GetOwnDocument();
        frame = realFrame;
    }
    frame->setWindowTitle(QString::fromStdString(title));
    m_pArea->addSubWindow(frame);
    // Three quarters of the area, but never smaller than a usable page (the area has no size yet
    // while the main frame is still hidden).
    frame->resize(m_pArea->size().expandedTo(QSize(1, 1)) * 3 / 4);
    frame->resize(frame->size().expandedTo(QSize(640, 480)));
    frame->show();
    m_pArea->setActiveSubWindow(frame);
    return result;
}

std::vector<std::string> CMdiDocumentWindows::GetWindowTitles(int nTemplate) const
{
    std::vector<std::string> titles;
    for (QMdiSubWindow* f : Frames(m_pArea, nTemplate))
        titles.push_back(f->windowTitle().toStdString());
    return titles;
}

int CMdiDocumentWindows::BringToTop(int nTemplate, const std::string& title)
{
    int n = 0;
    for (QMdiSubWindow* f : Frames(m_pArea, nTemplate)) {
        if (f->windowTitle().toStdString() != title)
            continue;
        f->raise();
        m_pArea->setActiveSubWindow(f);
        ++n;
    }
    return n;
}

void CMdiDocumentWindows::CloseWindows(int nTemplate, const std::string& title)
{
    for (QMdiSubWindow* f : Frames(m_pArea, nTemplate))
        if (f->windowTitle().toStdString() == title)
            f->close();
}

void CMdiDocumentWindows::SetCircuitFrameHost(ICircuitFrameHost* pHost)
{
    m_pCircuitHost = pHost;
    for (QMdiSubWindow* f : Frames(m_pArea, schematicTemplate))
        static_cast<CDocumentFrame*>(f)->SetHost(pHost);
}
