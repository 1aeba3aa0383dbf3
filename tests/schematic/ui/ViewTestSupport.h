#pragma once
// A schematic view on a fresh document, shown on the offscreen platform at one page unit per pixel
// (scale 1.0, no scroll), so window points and page points are the same numbers. The host counts
// beeps and can pretend a simulation runs.
#include "model/CDrawRect.h"
#include "model/CElectricObj.h"
#include "model/CWireObj.h"
#include "platform/doc/CScriptedPrompt.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/CCircuitView.h"
#include "schematic/ui/CDrawTool.h"
#include "schematic/ui/CSchematicHost.h"
#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace view_test {

// The left-button gestures on a view's page area (its viewport), as the window system delivers them.
inline void ViewPress(QWidget* port, QPoint p, Qt::KeyboardModifiers m = {})
{
    QTest::mousePress(port, Qt::LeftButton, m, p);
}
inline void ViewRelease(QWidget* port, QPoint p, Qt::KeyboardModifiers m = {})
{
    QTest::mouseRelease(port, Qt::LeftButton, m, p);
}
inline void ViewClick(QWidget* port, QPoint p, Qt::KeyboardModifiers m = {})
{
    ViewPress(port, p, m);
    ViewRelease(port, p, m);
}
// Press, release, double click and release at one point.
inline void ViewDoubleClick(QWidget* port, QPoint p)
{
    ViewClick(port, p);
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(p), port->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &event);
    ViewRelease(port, p);
}

class CCountingBeeper : public IBeeper {
public:
    void Beep(int frequency, int milliseconds) override { m_beeps.push_back({frequency, milliseconds}); }
    std::vector<std::pair<int, int>> m_beeps;
};

class CTestHost : public ISchematicHost {
public:
    bool IsSimulating() const override { return m_bSimulating; }
    std::int32_t GetSimulationTick() const override { return m_nTick; }
    IBeeper& GetBeeper() override { return m_beeper; }
    bool m_bSimulating = false;
    std::int32_t m_nTick = 0;
    CCountingBeeper m_beeper;
};

// A host whose questions and messages are answered from a script.
class CPromptHost : public CTestHost {
public:
    IUserPrompt* GetPrompt() override { return &m_prompt; }
    CScriptedPrompt m_prompt;
};

class CViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        SetSchematicHost(&m_host);
        CDrawTool::SetCurrentToolId(ToolId::select);
        CDrawTool::Drag() = CDrawTool::CDragState();
        m_doc = std::make_unique<CCircuitDoc>(&m_undo);
        m_view = std::make_unique<CCircuitView>();
        m_view->resize(900, 700);
        m_view->SetScreenDpi(96, 96);
        m_view->AttachDocument(m_doc.get());
        m_view->show();
        UnitScale();
    }
    void TearDown() override
    {
        m_view.reset();
        m_doc.reset();
        SetSchematicHost(nullptr);
        CDrawTool::SetCurrentToolId(ToolId::select);
    }

    void UnitScale()
    {
        m_view->SetZoomScale(1.0f);
        m_view->ZoomBy(nullptr, 1.0f);
        m_view->ScrollToPosition(CPoint(0, 0));
    }

    // An element whose symbol is a filled box over its whole cell in both states.
    CElectricObj* AddBox(const CRect& rect, std::int32_t category = 8)
    {
        auto element = std::make_unique<CElectricObj>();
        element->SetCategory(category);
        element->SetDocument(m_doc.get());
        const CRect cell(0, 0, rect.Width(), rect.Height());
        element->AddPrimitive(CElectricObj::listState0, std::make_unique<CDrawRect>(cell));
        element->AddPrimitive(CElectricObj::listState1, std::make_unique<CDrawRect>(cell));
        element->SetSymbolRect(rect);
        element->SetLabelRect(CRect(rect.left, rect.bottom, rect.left, rect.bottom));
        CElectricObj* raw = element.get();
        m_doc->AddObject(std::move(element));
        return raw;
    }

    CWireObj* AddWire(std::vector<CPoint> points)
    {
        auto wire = std::make_unique<CWireObj>();
        wire->SetDocument(m_doc.get());
        wire->SetPoints(std::move(points));
        wire->BuildPorts();
        wire->UpdatePortsAndRect();
        CWireObj* raw = wire.get();
        m_doc->AddObject(std::move(wire));
        return raw;
    }

    QWidget* Port() { return m_view->viewport(); }
    void Press(QPoint p, Qt::KeyboardModifiers m = {}) { ViewPress(Port(), p, m); }
    void Release(QPoint p, Qt::KeyboardModifiers m = {}) { ViewRelease(Port(), p, m); }
    void Click(QPoint p, Qt::KeyboardModifiers m = {}) { ViewClick(Port(), p, m); }
    void Move(QPoint p) { QTest::mouseMove(Port(), p); }
    void Drag(QPoint from, const std::vector<QPoint>& path, Qt::KeyboardModifiers m = {})
    {
        Press(from, m);
        for (QPoint p : path)
            Move(p);
        Release(path.empty() ? from : path.back(), m);
    }
    void DoubleClick(QPoint p) { ViewDoubleClick(Port(), p); }
    // A move with the left button held that began outside the view (a drag from the palette).
    void MoveHeld(QPoint p)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(p), Port()->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Port(), &event);
    }
    void Key(Qt::Key key) { QTest::keyClick(m_view.get(), key); }

    std::size_t ObjectCount() const { return m_doc->GetObjectTree().GetRoots().size(); }
    bool CanUndo(int n = 1) const { return m_undo.CanUndo(m_doc->GetUndoOwner(), n); }
    void Undo() { m_undo.Undo(m_doc->GetUndoOwner(), 1); }

    CTestHost m_host;
    CUndoManager m_undo;
    std::unique_ptr<CCircuitDoc> m_doc;
    std::unique_ptr<CCircuitView> m_view;
};

} // namespace view_test
