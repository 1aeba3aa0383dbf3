/*
 * Wires real project objects together so a test can drive the workspace without a main frame. The
 * constructor connects the workspace to the windows, part list pane and recent lists through
 * callbacks into the fixture. A test sets an answer, calls the workspace, then checks the tree,
 * the window titles or the bytes on disk. The callbacks read fixture fields when they are called,
 * so a test can change those fields between steps.
 */
#pragma once
// A project workspace on a bare window area in a temporary folder, with the scripted prompt, the
// installed part catalogue and answered dialogs: what the workspace, tree and dialog tests share.
#include "app/CDocumentGroups.h"
#include "app/partlist/CFileList.h"
#include "app/partlist/cPartListView.h"
#include "app/project/CMdiDocumentWindows.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "FakeRealFrameHost.h"
#include "platform/io/SafeSave.h"
#include "platform/doc/CScriptedPrompt.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "wiring/editor/CRealDoc.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

class ProjectFixture : public ::testing::Test {
protected:
    ProjectFixture()
    {
        area.resize(800, 600);
        windows.SetRealFrameHost(&realHost);
        // Routes each window's closing through the workspace, whose return value is the answer to
        // the check.
        windows.SetCloseCheck([this](int t, const std::string& title, CDocumentBase* doc) {
            return workspace.OnWindowClosing(t, title, doc);
        });
        const char* install = std::getenv("ZARVO_INSTALL_DIR");
        workspace.SetCataloguePath(std::string(install ? install : ZARVO_BUILD_INSTALL_DIR) + "/PartListDB.PLT");
        workspace.SetSimulatingTest([this] { return simulating; });
        workspace.SetPartListPane(&pane);
        // The pane gets a pointer into groups, which is declared earlier and so outlives it.
        pane.SetParts(&groups.m_circuits.GetParts());
        workspace.SetRecentLists([this](const std::string& p) { recentProjects.push_back(p); },
                                 [this](const std::string& p) { recentFiles.push_back(p); });
        // The exchange uses up the answer: a second dialog without a newly set one gets nullopt.
        workspace.SetNewProjectDialog([this]() { return std::exchange(nextProject, std::nullopt); });
        workspace.SetNewFileDialog([this]() { return std::exchange(nextChoice, std::nullopt); });
    }
    ~ProjectFixture() override
    {
        simulating = false;
        // Windows close without questions at the end of a test.
        windows.SetCloseCheck({});
        // Must come after the check is cleared, or closing would call back into the workspace. All
        // members are still alive in the destructor body.
        area.closeAllSubWindows();
    }

    std::string Dir() const { return dir.path().toStdString() + "/"; }
    static std::string Read(const std::string& path)
    {
        // The marker keeps an unreadable file distinct from an empty one, which reads as "".
        auto bytes = ReadWholeFile(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    static void Write(const std::string& path, const std::string& bytes) { ASSERT_TRUE(SafeSaveFile(path, bytes)); }
    // A valid, empty schematic file.
    void WriteSchematic(const std::string& path)
    {
        CCircuitDoc doc(&undo);
        doc.SetPrompt(&prompt);
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    // A valid, empty wiring drawing file.
    static void WriteRealDrawing(const std::string& path)
    {
        CRealDoc doc;
        ASSERT_TRUE(doc.SaveToFile(path));
    }
    void CreateProject(const std::string& name)
    {
        // Set before the call because the dialog callback takes it during NewProject. With name
        // "P" the project file is Dir() + "P/P.EPJ".
        nextProject = CProjectWorkspace::NewProjectFields{name, Dir(), "연습"};
        workspace.NewProject();
    }
    std::vector<std::string> Titles() const { return windows.GetWindowTitles(IDocumentWindows::schematicTemplate); }

    // Members initialize in declaration order, so this must stay above area; the comma expression
    // makes the call and yields true.
    bool qtReady = (EnsureQtApplication(), true); // before the first widget member
    QTemporaryDir dir;
    CScriptedPrompt prompt;
    CUndoManager undo;
    QMdiArea area;
    CDocumentGroups groups;
    CMdiDocumentWindows windows{&area, &undo};
    cProjectTree tree;
    cPartListView pane;
    // Takes groups, windows and tree, so it stays declared below them.
    CProjectWorkspace workspace{groups, windows, tree, &prompt};
    CFakeRealFrameHost realHost{prompt, groups, tree};
    bool simulating = false;
    std::vector<std::string> recentProjects;
    std::vector<std::string> recentFiles;
    std::optional<CProjectWorkspace::NewProjectFields> nextProject;
    std::optional<int> nextChoice;
};
