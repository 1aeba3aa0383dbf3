#include "app/project/CMdiDocumentWindows.h"

#include "platform/doc/CDocumentBase.h"
#include "platform/ui/CFrameBase.h"
#include "platform/ui/CViewBase.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/ui/CCircuitFrame.h"
#include "schematic/ui/CCircuitView.h"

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

std::vector<CDocumentFrame*> Frames(QMdiArea* area, int nTemplate)
{
    std::vector<CDocumentFrame*> frames;
    if (!area)
        return frames;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder))
        if (auto* f = dynamic_cast<CDocumentFrame*>(w); f && f->GetTemplate() == nTemplate && !f->IsClosing())
            frames.push_back(f);
    return frames;
}
} // namespace

CMdiDocumentWindows::CMdiDocumentWindows(QMdiArea* pArea, CUndoManager* pUndoManager)
    : m_pArea(pArea), m_pUndoManager(pUndoManager)
{
}

bool CMdiDocumentWindows::HasTemplate(int nTemplate) const
{
    return nTemplate == schematicTemplate || nTemplate == realTemplate;
}

CDocumentBase* CMdiDocumentWindows::CreateDocumentWindow(int nTemplate, const std::string& title)
{
    if (!m_pArea || !HasTemplate(nTemplate))
        return nullptr;
    std::unique_ptr<CDocumentBase> document;
    CViewBase* view = nullptr;
    if (nTemplate == schematicTemplate) {
        auto circuit = std::make_unique<CCircuitDoc>(m_pUndoManager);
        circuit->SetTitle(title);
        auto* circuitView = new CCircuitView;
        circuitView->AttachDocument(circuit.get());
        view = circuitView;
        document = std::move(circuit);
    } else {
        document = std::make_unique<CDocumentBase>();
        document->SetTitle(title);
        view = new CViewBase;
        view->SetDocument(document.get());
    }
    CDocumentBase* result = document.get();
    auto* frame = new CDocumentFrame(nTemplate, std::move(document), m_pCloseCheck);
    frame->SetView(view);
    if (nTemplate == schematicTemplate)
        frame->SetHost(m_pCircuitHost);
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
    for (CDocumentFrame* f : Frames(m_pArea, nTemplate))
        titles.push_back(f->windowTitle().toStdString());
    return titles;
}

int CMdiDocumentWindows::BringToTop(int nTemplate, const std::string& title)
{
    int n = 0;
    for (CDocumentFrame* f : Frames(m_pArea, nTemplate)) {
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
    for (CDocumentFrame* f : Frames(m_pArea, nTemplate))
        if (f->windowTitle().toStdString() == title)
            f->close();
}

void CMdiDocumentWindows::SetCircuitFrameHost(ICircuitFrameHost* pHost)
{
    m_pCircuitHost = pHost;
    for (CDocumentFrame* f : Frames(m_pArea, schematicTemplate))
        f->SetHost(pHost);
}
