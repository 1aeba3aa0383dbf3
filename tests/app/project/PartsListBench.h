#pragma once
// The parts list's bench: the program started as the wiring palette's bench starts it, a project
// made per case whose one schematic holds copies of library elements, its parts list built by
// "파트리스트 생성" and shown in the pane, a row's 종류 drop-down opened and a kind picked as the
// learner picks them, and the project's workbook saved and opened in a new wiring window.
#include "tests/app/EveryElementWiringFixture.h"
#include "tests/model/LibraryTestSupport.h"

#include "app/CDocumentGroups.h"
#include "app/partlist/cPartListView.h"
#include "model/CElectricObj.h"
#include "model/CElementLibrary.h"
#include "model/CircuitCodes.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitItem.h"
#include "schematic/CPartRecord.h"

#include <QComboBox>
#include <QTableWidget>

#include <map>
#include <string>
#include <vector>

// Every symbol library of each standard ("PLC.LIB" is shared, listed with KS).
inline const std::vector<std::string> kKindsKsLibraries = {
    "POWERKS.LIB",      "LINEKS.LIB",       "SWITCHKS.LIB", "SWITCHCONTROLKS.LIB", "FUSE&LAMPKS.LIB",
    "OUTPUTCOILKS.LIB", "SWITCHCOILKS.LIB", "MOTORKS.LIB",  "BUZER&BELLKS.Lib",    "INDUCTANCEKS.LIB",
    "DIAGRAMKS.LIB",    "PLC.LIB",          "MEASUREKS.LIB"};
inline const std::vector<std::string> kKindsIecLibraries = {
    "POWERIEC.LIB",      "LINEIEC.LIB",       "SWITCHIEC.LIB",     "SWITCHCONTROLIEC.LIB",
    "FUSE&LAMPIEC.LIB",  "OUTPUTCOILIEC.LIB", "SWITCHCOILIEC.LIB", "MOTORIEC.LIB",
    "BUZER&BELLIEC.Lib", "INDUCTANCEIEC.LIB", "DIAGRAMIEC.LIB",    "MEASUREIEC.LIB"};

// A library element copied into a schematic as the palette copies it, named and placed in its cell.
struct SListedElement {
    std::string partName;
    CElectricObj* element;
    // The teacher's settings in the element's dialog; negative keeps the library's.
    std::int64_t maxCurrentHundredths = -1;
    std::int32_t power = -1;
};

class PartsListBench : public EveryElementWiring {
protected:
    CProjectHost& host() { return frame->GetProjectHost(); }
    CPartMap& parts() { return frame->GetDocumentGroups().m_circuits.GetParts(); }
    cPartListView& pane() { return host().GetPartList(); }

    // A new project of that name whose one schematic holds copies of the elements, each under its
    // name; its parts list built by "파트리스트 생성". The schematic window stays active.
    bool BuildPartsList(const std::string& project, const std::vector<SListedElement>& elements)
    {
        projectName = project;
        // The drawings of the last case go unsaved.
        for (std::size_t n = frame->GetMdiArea()->subWindowList().size(); n > 0; --n)
            prompt->QueueAnswer(PromptAnswer::no);
        frame->GetMdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        prompt->Clear();
        host().GetWorkspace().SetNewProjectDialog([&]() {
            return std::optional(CProjectWorkspace::NewProjectFields{project, files.path().toStdString() + "/", ""});
        });
        prompt->QueueAnswer(PromptAnswer::yes); // another project may be open
        if (!frame->ExecuteCommand(ZarvoCmd::NewProject))
            return false;
        prompt->Clear();
        auto& circuits = frame->GetDocumentGroups().m_circuits.GetItems();
        const std::string schematic = project + "_1.CPG";
        if (!circuits.count(schematic) || !circuits.at(schematic)->m_pDocument)
            return false;
        DrawCopies(*circuits.at(schematic)->m_pDocument, elements);
        return BuildAgain();
    }
    // The schematic of the project the last BuildPartsList made.
    CCircuitDoc* Drawing()
    {
        auto& circuits = frame->GetDocumentGroups().m_circuits.GetItems();
        auto it = circuits.find(projectName + "_1.CPG");
        return it != circuits.end() && it->second ? it->second->m_pDocument : nullptr;
    }
    // Copies of the elements drawn into the schematic after what it holds, each under its name with
    // the teacher's settings; the copies, in order.
    static std::vector<CElectricObj*> DrawCopies(CCircuitDoc& doc, const std::vector<SListedElement>& elements)
    {
        std::vector<CElectricObj*> drawn;
        int cell = static_cast<int>(doc.GetObjectTree().GetRoots().size());
        for (const SListedElement& e : elements) {
            std::unique_ptr<CElectricObj> copy = e.element->Clone(&doc);
            copy->SetName(e.partName);
            if (e.maxCurrentHundredths >= 0)
                copy->SetMaxCurrentHundredths(e.maxCurrentHundredths);
            if (e.power >= 0)
                copy->SetPower(e.power);
            const int left = 100 + 100 * (cell % 20), top = 100 + 100 * (cell / 20);
            copy->SetSymbolRect(CRect(left, top, left + 90, top + 90));
            ++cell;
            drawn.push_back(doc.AddObject(std::move(copy)));
        }
        return drawn;
    }
    // "파트리스트 생성" on the drawing as it is now.
    bool BuildAgain() { return frame->ExecuteCommand(32835); }
    // The list saved into the project's workbook and read back from it, as opening the project reads
    // it, in place of the one in memory.
    bool SaveAndReadBackPartsList()
    {
        SavePartsList();
        parts().clear();
        const bool read = frame->GetDocumentGroups().m_circuits.TransferPartList(WorkbookOf(projectName), 1);
        pane().Refresh();
        return read;
    }

    int RowOf(const std::string& name)
    {
        QTableWidget* list = pane().GetList();
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 1) && list->item(r, 1)->text().toStdString() == name)
                return r;
        return -1;
    }
    std::string TypeShown(const std::string& name)
    {
        const int row = RowOf(name);
        const QTableWidgetItem* item = row >= 0 ? pane().GetList()->item(row, 2) : nullptr;
        return item ? item->text().toStdString() : "<no row>";
    }
    // The choices the 종류 cell offers when double-clicked, in their order.
    std::vector<std::string> KindsOffered(const std::string& name)
    {
        const int row = RowOf(name);
        if (row < 0)
            return {};
        pane().BeginEdit(row, cPartListView::kKindColumn);
        auto* combo = qobject_cast<QComboBox*>(pane().GetList()->cellWidget(row, cPartListView::kKindColumn));
        std::vector<std::string> offered;
        for (int i = 0; combo && i < combo->count(); ++i)
            offered.push_back(combo->itemText(i).toStdString());
        return offered;
    }
    // The kind picked in the row's drop-down, as the learner picks it.
    bool Choose(const std::string& name, const std::string& kind)
    {
        const int row = RowOf(name);
        if (row < 0)
            return false;
        pane().BeginEdit(row, cPartListView::kKindColumn);
        auto* combo = qobject_cast<QComboBox*>(pane().GetList()->cellWidget(row, cPartListView::kKindColumn));
        const int at = combo ? combo->findText(QString::fromStdString(kind)) : -1;
        if (at < 0)
            return false;
        combo->setCurrentIndex(at);
        return pane().OnKindChosen(row, cPartListView::kKindColumn) == 0;
    }

    std::string WorkbookOf(const std::string& project) const
    {
        return files.path().toStdString() + "/" + project + "/" + project + ".xls";
    }
    // The list in memory saved into its project's workbook (파트리스트 저장).
    void SavePartsList()
    {
        prompt->Clear();
        EXPECT_TRUE(frame->ExecuteCommand(33011)); // 파트리스트 저장
        EXPECT_EQ(TakeMessages(*prompt), "파트리스트 저장을 완료 했습니다.\n");
    }
    // A new wiring window, in which "파트리스트 열기" opens the workbook. The parts made there, by name.
    std::map<std::string, CPartKind*> OpenWorkbookInNewDrawing(const std::string& path)
    {
        std::map<std::string, CPartKind*> made;
        if (!NewDrawing())
            return made;
        prompt->QueuePath(path);
        EXPECT_TRUE(frame->ExecuteCommand(33055)); // 파트리스트 열기
        for (CObj* o : document->GetTree().Roots())
            if (auto* p = dynamic_cast<CPartKind*>(o))
                made[p->Info().GetName()] = p;
        return made;
    }
    // The list saved into the project's workbook and forgotten; a new wiring window opens the
    // workbook. The parts made there, by name.
    std::map<std::string, CPartKind*> WiringPartsFromTheWorkbook()
    {
        SavePartsList();
        parts().clear();
        pane().Clear();
        return OpenWorkbookInNewDrawing(WorkbookOf(projectName));
    }
    // A part of the list moved, as the learner drags it, so its picture's centre is at the page point.
    static void Arrange(CPartKind* part, CPoint centre)
    {
        const CRect r = part->GetObjRect();
        const int left = centre.x - r.Width() / 2, top = centre.y - r.Height() / 2;
        part->MoveTo(CRect(left, top, left + r.Width(), top + r.Height()), 0);
    }

    // Every element of both standards' libraries but the drawn shapes, each named after its standard
    // and its library name ("KS_MCCB", "IEC_GL").
    static std::vector<SListedElement> EveryLibraryElement()
    {
        std::vector<SListedElement> elements;
        for (const auto& [standard, libraries] :
             {std::pair{"KS_", &kKindsKsLibraries}, std::pair{"IEC_", &kKindsIecLibraries}})
            for (const std::string& file : *libraries) {
                CElementLibrary& library = libtest::Library(file);
                for (int i = 0; i < library.GetCount(); ++i) {
                    CElectricObj* e = library.GetAt(i);
                    if (e->GetCategory() != circuit::kCatShape)
                        elements.push_back({standard + e->GetName(), e});
                }
            }
        return elements;
    }

    static CElectricObj* Element(const std::string& file, const std::string& name)
    {
        CElementLibrary& library = libtest::Library(file);
        const int at = library.FindByName(name);
        return at >= 0 ? library.GetAt(at) : nullptr;
    }

    QTemporaryDir files;
    std::string projectName;
};
