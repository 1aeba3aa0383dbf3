#pragma once
// The fixtures of the palette's tests: a schematic view with the palette of the shipped libraries
// beside it (the schematic being an entry of the open project), and a learner building circuits
// with it and running them through the view's own tools.
#include "../ViewTestSupport.h"
#include "FakePaletteHost.h"
#include "LearnerGestures.h"

#include "model/CNameMaps.h"
#include "model/CSimEngine.h"
#include "platform/doc/CommandIds.h"
#include "schematic/CCircuitItem.h"
#include "schematic/commands/CUndoStack.h"
#include "schematic/ui/palette/CCircuitTab.h"
#include "schematic/ui/palette/CCircuitTree.h"
#include "schematic/ui/palette/CLibraryView.h"

#include <QTreeWidgetItem>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A schematic view and the palette beside it, the schematic being an entry of the open project.
class PaletteFixture : public view_test::CViewFixture {
protected:
    void SetUp() override
    {
        CViewFixture::SetUp();
        SetSchematicHost(&m_promptHost);
        m_doc->SetTitle(m_palette.m_strTitle);
        m_item.m_pDocument = m_doc.get();
        m_palette.m_pDocument = m_doc.get();
        m_palette.m_pView = m_view.get();
        m_palette.m_pProject = &m_item;
        m_tab = std::make_unique<CCircuitTab>(ZARVO_BUILD_INSTALL_DIR, &m_palette);
        m_tab->resize(250, 700);
        m_tab->show();
    }
    void TearDown() override
    {
        m_tab.reset();
        CViewFixture::TearDown();
    }
    // Chooses the element by its item in the tree; returns its row's centre in the view.
    QPoint ChooseElement(int standard, int library, const QString& name)
    {
        m_tab->setCurrentIndex(standard);
        CCircuitTree* tree = m_tab->GetTree(standard);
        QTreeWidgetItem* libraryItem = tree->GetLibraryItem(library);
        for (int i = 0; i < libraryItem->childCount(); ++i)
            if (libraryItem->child(i)->text(0) == name) {
                tree->ClickItem(libraryItem->child(i));
                const int row = tree->GetCurrentLibrary()->GetSelectedIndex();
                CLibraryView* view = m_tab->GetView(standard);
                const CRect r = tree->GetCurrentLibrary()->GetAt(row)->GetSymbolRect();
                CPoint centre(r.left + r.Width() / 2 + 60, r.top + r.Height() / 2 + row * 90);
                view->DocToDevice(&centre, 1);
                return {centre.x, centre.y};
            }
        ADD_FAILURE() << "no element " << name.toStdString();
        return {};
    }
    CElementLibrary* Current(int standard) { return m_tab->GetTree(standard)->GetCurrentLibrary(); }

    view_test::CPromptHost m_promptHost;
    CFakePaletteHost m_palette;
    CCircuitItem m_item;
    std::unique_ptr<CCircuitTab> m_tab;
};

constexpr int kSwitches = 2; // "SWITCHKS.LIB" / "SWITCHIEC.LIB"

// A learner's first circuit, built with the palette and the schematic view's own tools.
class LearnerCircuit : public PaletteFixture {
protected:
    // Drags the element from the palette so that its cell's top-left corner lands at (x, y).
    CElectricObj* Place(int library, const QString& name, int x, int y)
    {
        const QPoint at = ChooseElement(0, library, name);
        DragFromPalette(m_tab->GetView(0)->viewport(), at, Port(), QPointF(x + 45, y + 45));
        // The dropped copy is the selection.
        CElectricObj* placed = m_view->GetSelection().size() == 1 ? m_view->GetSelection().front() : nullptr;
        EXPECT_NE(placed, nullptr) << name.toStdString();
        if (placed) {
            EXPECT_EQ(placed->GetSymbolRect().Normalized().TopLeft(), CPoint(x, y)) << name.toStdString();
        }
        return placed;
    }
    void WireFrom(QPoint a, QPoint b)
    {
        CDrawTool::SetCurrentToolId(ToolId::wire);
        Click(a);
        DoubleClick(b);
    }
    void Push(CElectricObj* button, bool down)
    {
        CRect push = button->GetPushArea().Normalized();
        const CRect symbol = button->GetSymbolRect().Normalized();
        push.OffsetRect(symbol.left, symbol.top);
        const CPoint at = m_view->DocToClient(push.CenterPoint());
        if (down)
            Press(QPoint(at.x, at.y));
        else
            Release(QPoint(at.x, at.y));
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            m_view->StepSimulation();
    }

    // The main frame's start and stop: the named states are emptied before the engines start and
    // after they stop, the run takes the push tool with nothing selected and ends with the select tool.
    bool StartRun()
    {
        m_names.ClearNameMaps();
        m_doc->GetSimEngine().SetServices(CSimEngineServices{&m_names, nullptr, nullptr, nullptr});
        if (!m_view->StartSimulation())
            return false;
        m_promptHost.m_bSimulating = true;
        m_palette.m_bSimulating = true;
        m_view->SetPushTool();
        m_view->ClearSelection();
        return true;
    }
    void StopRun()
    {
        m_view->StopSimulation();
        m_names.ClearNameMaps();
        m_promptHost.m_bSimulating = false;
        m_palette.m_bSimulating = false;
        m_view->ClearSelection();
        m_view->OnSelectTool();
    }

    // The element's setting dialog opened on it alone (as its context menu opens it), the texts typed
    // into its fields (by control id) and confirmed.
    void AnswerDialog(CElectricObj* element, const std::vector<std::pair<int, std::string>>& typed)
    {
        m_view->Select(element, false);
        AnswerElementDialog({typed, {}}, [this] { m_view->OnCmdMsg(ZarvoCmd::ObjectProperties); });
    }
    void NameInDialog(CElectricObj* element, const char* name) { AnswerDialog(element, {{kNameEditId, name}}); }

    std::size_t UndoCount() const
    {
        const CUndoStack* stack = m_undo.FindStack(m_doc->GetUndoOwner());
        return stack ? stack->GetUndoCount() : 0;
    }
    std::size_t RedoCount() const
    {
        const CUndoStack* stack = m_undo.FindStack(m_doc->GetUndoOwner());
        return stack ? stack->GetRedoCount() : 0;
    }
    void UndoAll()
    {
        for (std::size_t n = UndoCount(); n > 0; --n)
            m_view->OnCmdMsg(ZarvoCmd::EditUndo);
    }
    void RedoAll()
    {
        for (std::size_t n = RedoCount(); n > 0; --n)
            m_view->OnCmdMsg(ZarvoCmd::EditRedo);
    }

    static constexpr int kNameEditId = 1012;
    static constexpr int kPresentVoltageEditId = 1077;
    CNameMaps m_names; // the named states the program hands every engine of a run
};
