// The stand-in's project-wide find and cross reference over the stored fixture program, through the
// real plug-in library; and a result chosen in the results pane, which brings its program forward
// with the caret on its row.
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/CVorbelProjectSearch.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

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
