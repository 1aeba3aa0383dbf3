// The stand-in's project-wide find and cross reference over the stored fixture program, through the
// real plug-in library; and a result chosen in the results pane, which brings its program forward
// with the caret on its row.
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/CVorbelProjectSearch.h"
#include "ileditor/shell/ILCommandIds.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStatusBar>
#include <QAbstractScrollArea>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>

#include <cstring>
#include <fstream>

namespace {

TEST(VorbelProjectSearch, FindsAndCrossReferencesTheStoredSectionOfEachProgram)
{
    CVorbelWithSample sample;
    ASSERT_TRUE(sample.Start());
    CVorbelApp& vorbel = sample.vorbel;
    const std::string& path = sample.path;
    ASSERT_TRUE(vorbel.GetMainFrame()->OpenProgram(QString::fromStdString(path)));
    const std::vector<CVorbelProjectSearch::Program> programs = {
        {vorbel.GetMainFrame()->GetActiveILWindow(), QString::fromStdString(path)}};

    // The fixture's motor contactor %QX0.0 is the operand of lines 1, 3, 4 and 6.
    EXPECT_EQ(CVorbelProjectSearch::FindRows(vorbel.GetHost(), *vorbel.GetPlugin(), programs, "%QX0.0", true),
              (QStringList{"sample.src  행 1  %QX0.0", "sample.src  행 3  %QX0.0", "sample.src  행 4  %QX0.0",
                           "sample.src  행 6  %QX0.0"}));
    const QStringList refs = CVorbelProjectSearch::CrossReferenceRows(vorbel.GetHost(), *vorbel.GetPlugin(), programs);
    ASSERT_EQ(refs.size(), 8);
    EXPECT_EQ(refs.front(), QStringLiteral("%IX0.0  sample.src  행 0"));
    EXPECT_EQ(refs.back(), QStringLiteral("%QX0.2  sample.src  행 7"));
}

// Three lessons open in vorbel, in the order 1, 2, 3: MOTOR is stored by row 1 of the first and row 27
// of the second (a program longer than the window shows); the third names it nowhere.
struct VorbelSearchResultChosen : CVorbelActiveOnSample, ::testing::Test {
    void SetUp() override
    {
        StartActive();
        const std::vector<ILLine> first = {ILMakeLine(1, "LD", "START"), ILMakeLine(1, "ST", "MOTOR"),
                                           ILMakeLine(1, "END")};
        std::vector<ILLine> second;
        for (int row = 0; row < 27; ++row)
            second.push_back(ILMakeLine(1, row % 2 == 0 ? "LD" : "ST", row % 2 == 0 ? "%IX0.0" : "%QX0.1"));
        second.push_back(ILMakeLine(1, "ST", "MOTOR"));
        second.push_back(ILMakeLine(1, "LD", "STOP"));
        second.push_back(ILMakeLine(1, "END"));
        const std::vector<ILLine> third = {ILMakeLine(1, "LD", "STOP"), ILMakeLine(1, "END")};
        for (const auto& [name, lines] :
             {std::pair{"lesson1.src", first}, {"lesson2.src", second}, {"lesson3.src", third}}) {
            const std::string file = dir.filePath(name).toStdString();
            const auto image = VorbelProgramWithLines(path, lines);
            ASSERT_TRUE(image.has_value());
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(image->data()), static_cast<std::streamsize>(image->size()));
            ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(file)));
        }
        ASSERT_TRUE(frame->CloseILWindow(window)); // the sample: only the lessons are searched
        lesson2 = dir.filePath("lesson2.src");
    }

    // 프로젝트 > 프로젝트에서 찾기 for text, typed into its question and entered.
    void FindInProject(const QString& text)
    {
        CVorbelModalAnswers answers;
        answers.Add([text](QWidget& question) {
            auto* edit = question.findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            VorbelTypeKeys(edit, text);
            VorbelPressEnter(edit);
        });
        frame->RunCommand(CVorbelMainFrame::kCmdProjectFind);
        EXPECT_TRUE(answers.AllAnswered());
        // The click on the results pane activates the main window again (offscreen nothing does
        // when the question has gone).
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    QListWidget* Results() const
    {
        auto* pane = frame->findChild<QDockWidget*>(QStringLiteral("vorbelProjectSearch"));
        return pane && pane->isVisible() ? pane->findChild<QListWidget*>() : nullptr;
    }
    // The row of the results that reads text, chosen by a double click or by Enter.
    void Choose(const QString& text, bool doubleClick)
    {
        QListWidget* list = Results();
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        if (doubleClick) {
            const QPoint at = list->visualItemRect(items.front()).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            list->setFocus();
            list->setCurrentItem(items.front());
            QTest::keyClick(list, Qt::Key_Return);
        }
    }
    ILEditState EditState(ILWindowId which)
    {
        ILEditState state{};
        QMdiSubWindow* sub = frame->GetSubWindow(which);
        if (!sub)
            return state;
        const ILBlockId block = static_cast<const CILChildFrame*>(sub->widget())->GetFrameSlot(kILSlotEditState);
        CVorbelHost& host = vorbel.GetHost();
        const ILBlockView view = host.BlockLock(block);
        if (view.data && view.size >= sizeof state)
            std::memcpy(&state, view.data, sizeof state);
        if (view.data)
            host.BlockUnlock(block);
        return state;
    }
    // The program in front is lesson2.src, its caret on row 27 as the status bar says, and the
    // keyboard on it.
    void ExpectLesson2InFrontOnRow27()
    {
        const ILWindowId active = frame->GetActiveILWindow();
        ASSERT_NE(active, 0u);
        EXPECT_EQ(QFileInfo(frame->GetProgramPath(active)).fileName(), QStringLiteral("lesson2.src"));
        const ILEditState state = EditState(active);
        EXPECT_EQ(state.caretLine, 27u);
        // In sight: among the rows the window shows, and the window inside what the area shows
        // above the results pane.
        EXPECT_GE(state.caretLine, state.topLine);
        EXPECT_LT(state.caretLine, state.topLine + state.visibleRows);
        auto* area = qobject_cast<QMdiArea*>(frame->centralWidget());
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->viewport()->rect().contains(frame->GetSubWindow(active)->geometry()));
        EXPECT_EQ(frame->findChild<QLabel*>(QStringLiteral("linePane"))->text(), QString::fromUtf8("행 27"));
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && frame->GetSubWindow(active)->isAncestorOf(focus))
            << (focus ? focus->metaObject()->className() : "no focus");
    }

    QString lesson2;
};

// Regression: a double click only selected the result and Enter closed the list, the program in
// front staying there with its caret on row 0.
TEST_F(VorbelSearchResultChosen, AProjectFindResultBringsItsProgramForwardOnItsRowOpenOrNot)
{
    struct Case {
        bool doubleClick;
        bool closedFirst; // lesson2.src closed after the search: the result opens it again
    };
    const Case cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    FindInProject(QStringLiteral("MOTOR"));
    ASSERT_NE(Results(), nullptr) << "the results are not shown";
    const QStringList rows = [this] {
        QStringList texts;
        for (int i = 0; i < Results()->count(); ++i)
            texts << Results()->item(i)->text();
        return texts;
    }();
    EXPECT_EQ(rows, (QStringList{"lesson1.src  행 1  MOTOR", "lesson2.src  행 27  MOTOR"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.doubleClick ? "double click" : "Enter")
                                          << (c.closedFirst ? ", program closed" : ", program open"));
        // lesson2.src with its caret back on row 0 (Ctrl+Home on its rows), then closed or left open.
        ASSERT_TRUE(frame->OpenProgram(lesson2));
        const ILWindowId open = frame->GetActiveILWindow();
        auto* rows =
            frame->GetSubWindow(open)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
        ASSERT_NE(rows, nullptr);
        QTest::keyClick(rows, Qt::Key_Home, Qt::ControlModifier);
        ASSERT_EQ(EditState(open).caretLine, 0u);
        if (c.closedFirst)
            ASSERT_TRUE(frame->CloseILWindow(open));
        // Another program in front, as after the search.
        ASSERT_TRUE(frame->OpenProgram(dir.filePath("lesson3.src")));
        Choose(QStringLiteral("lesson2.src  행 27  MOTOR"), c.doubleClick);
        ExpectLesson2InFrontOnRow27();
        ASSERT_NE(Results(), nullptr) << "the results went with the choice";
    }
}

TEST_F(VorbelSearchResultChosen, ACrossReferenceResultBringsItsProgramForwardOnItsRow)
{
    for (const bool doubleClick : {true, false}) {
        SCOPED_TRACE(doubleClick ? "double click" : "Enter");
        ASSERT_TRUE(frame->OpenProgram(dir.filePath("lesson1.src")));
        frame->RunCommand(CVorbelMainFrame::kCmdCrossReference);
        ASSERT_NE(Results(), nullptr) << "the results are not shown";
        Choose(QStringLiteral("MOTOR  lesson2.src  행 27"), doubleClick);
        ExpectLesson2InFrontOnRow27();
    }
}

} // namespace

// Regression: the search reads the programs as saved, and a result chosen after an edit not saved
// yet put the caret on the row the saved file had, where the open window holds another line (F6
// there deleted the wrong line). A result opens on the line that holds what was found: where an
// edit moved it, the status bar says so; where it is gone, that is said and the caret stays. An edit
// above the hit, below it and on it, not saved; and one above it saved before the search.
TEST_F(VorbelSearchResultChosen, AResultChosenAfterAnEditOpensOnTheLineThatHoldsWhatWasFound)
{
    struct Case {
        const char* what;
        bool above;       // a line typed on row 0; otherwise the caret line deleted (F6)
        int deletedRow;   // the row deleted (below: 28, on it: 27)
        bool savedFirst;  // saved, then searched
        int caretAfter;   // -1: the hit is gone, the caret stays where it was
        const char* said; // what the status bar says ("" nothing of the edit)
    };
    const Case cases[] = {
        {"an edit above, not saved", true, 0, false, 28,
         "'MOTOR' 은(는) 저장하지 않은 편집으로 행 27에서 행 28(으)로 옮겨졌습니다."},
        {"an edit below, not saved", false, 28, false, 27, ""},
        {"an edit on it, not saved", false, 27, false, -1,
         "'MOTOR' 은(는) 이제 case2.src에 없습니다 (검색은 저장된 프로그램을 읽었고, 그 뒤에 프로그램이 바뀌었습니다)."},
        {"an edit above, saved", true, 0, true, 28, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("case%1.src").arg(n++);
        ASSERT_TRUE(QFile::copy(lesson2, dir.filePath(name)));
        ASSERT_TRUE(frame->OpenProgram(dir.filePath(name)));
        const ILWindowId open = frame->GetActiveILWindow();
        auto* rows =
            frame->GetSubWindow(open)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
        ASSERT_NE(rows, nullptr);
        if (c.above) {
            QTest::keyClick(rows, Qt::Key_Home, Qt::ControlModifier);
            VorbelEnterStatement(*frame, QStringLiteral("LD START"));
        } else {
            ASSERT_TRUE(frame->ShowProgramLine(dir.filePath(name), c.deletedRow));
            QTest::keyClick(rows, Qt::Key_F6);
        }
        if (c.savedFirst)
            ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
        const std::uint32_t caretBefore = EditState(open).caretLine;
        FindInProject(QStringLiteral("MOTOR"));
        ASSERT_NE(Results(), nullptr);
        frame->statusBar()->clearMessage();
        Choose(QStringLiteral("%1  행 %2  MOTOR").arg(name).arg(c.savedFirst ? 28 : 27), true);
        EXPECT_EQ(frame->GetActiveILWindow(), open);
        EXPECT_EQ(EditState(open).caretLine, c.caretAfter < 0 ? caretBefore : std::uint32_t(c.caretAfter));
        if (c.caretAfter >= 0) {
            const std::vector<std::string> shown = VorbelWindowRows(vorbel.GetHost(), open);
            EXPECT_EQ(shown[static_cast<std::size_t>(c.caretAfter)], "ST MOTOR");
        }
        EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), c.said);
    }
}
