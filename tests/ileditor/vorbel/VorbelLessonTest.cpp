// A teacher's lesson written from nothing in vorbel by the keyboard alone, through its own windows
// and dialogs (no hooks): a new program, a self-holding circuit typed with its variables declared on
// the spot, a TON and a CTU call whose instances are declared as the blocks chosen for them, Save As,
// close, reopen, monitor, force, breakpoint, step, and the printout in the printer's PDF file.
#include "ileditor/files/ILRecords.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "platform/io/SafeSave.h"
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSpinBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Where a key goes in a dialog: to the control that has its focus. The dialog is the active window
// first, as the window manager makes a dialog just opened (the offscreen platform does not).
QWidget* VorbelLessonKeyTarget(QWidget& dialog)
{
    if (QApplication::activeWindow() != &dialog) {
        dialog.activateWindow();
        (void)QTest::qWaitForWindowActive(&dialog);
    }
    QWidget* focus = dialog.focusWidget();
    return focus ? focus : &dialog;
}

// Enter pressed in a dialog once its answer's script has returned: what the key opens next (a
// declaration asked for while the call dialog writes its line) is answered by the next script.
void VorbelLessonEnterLater(QWidget& dialog, QWidget* target = nullptr)
{
    QPointer<QWidget> in = target;
    QTimer::singleShot(
        0, &dialog, [&dialog, in] { QTest::keyClick(in ? in.data() : VorbelLessonKeyTarget(dialog), Qt::Key_Return); });
}

// A combo box turned by the arrow keys to the item named text; false when it has none.
bool VorbelLessonTurnTo(QComboBox& combo, const QString& text)
{
    combo.setFocus();
    if (combo.findText(text) < 0)
        return false;
    QTest::keyClick(&combo, Qt::Key_Home);
    for (int i = 0; i < combo.count() && combo.currentText() != text; ++i)
        QTest::keyClick(&combo, Qt::Key_Down);
    return combo.currentText() == text;
}

class VorbelLesson : public ::testing::Test, protected CVorbelTestQtFirst {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The programs folder is the test's own; the printer writes into it too.
        oldHome = qgetenv("HOME");
        qputenv("HOME", dir.path().toUtf8());
        pdf = dir.filePath(QStringLiteral("lesson.pdf"));
        qputenv("VORBEL_PRINT_FILE", pdf.toUtf8());
        VorbelOptions options;
        options.tarquilPath = ZARVO_TARQUIL_PATH;
        options.environmentPath = ZARVO_SOURCE_DIR "/content/ileditor/environment.txt";
        options.realMessageBoxes = true;
        ASSERT_TRUE(vorbel.Start(options, std::string())) << vorbel.GetError().toStdString();
        qunsetenv("VORBEL_PRINT_FILE");
        frame = vorbel.GetMainFrame();
        frame->resize(1100, 800);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    void TearDown() override { qputenv("HOME", oldHome); }

    // The main window active again once a dialog has closed, as the window manager makes it (the
    // offscreen platform leaves no window active).
    void Reactivate()
    {
        if (QApplication::activeWindow() == nullptr && QApplication::activeModalWidget() == nullptr) {
            frame->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        }
    }
    // A key pressed where the keyboard is.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Reactivate();
        if (key == 0)
            return;
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : frame, static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }
    // Text typed where the keyboard is, a key at a time (the first character typed on the rows
    // moves the keyboard into the statement box).
    void Keys(const QString& text)
    {
        Reactivate();
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            QTest::keyClick(target ? target : frame, c.toLatin1());
        }
    }
    // A statement typed and entered with Enter.
    void Statement(const QString& text)
    {
        Keys(text);
        Key(Qt::Key_Return);
    }
    // A menu opened with its Alt key and an item chosen with its letter.
    void Menu(Qt::Key menu, Qt::Key item)
    {
        Key(menu, Qt::AltModifier);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr) << "no menu opened";
        QTest::keyClick(popup, item);
        QApplication::processEvents();
    }
    // The answers to the dialogs a key opens, in the order they open.
    void AnswerFileDialog(const QString& path)
    {
        answers.Add([path](QWidget& dialog) {
            EXPECT_NE(qobject_cast<QFileDialog*>(&dialog), nullptr) << dialog.objectName().toStdString();
            QWidget* target = VorbelLessonKeyTarget(dialog);
            auto* edit = qobject_cast<QLineEdit*>(target);
            ASSERT_NE(edit, nullptr) << "the file name box has the keyboard";
            edit->selectAll();
            QTest::keyClicks(edit, path);
            QApplication::processEvents();
            // The list of names the box proposes while one is typed is put away as the user does.
            if (QWidget* proposals = QApplication::activePopupWidget())
                QTest::keyClick(proposals, Qt::Key_Escape);
            EXPECT_EQ(edit->text(), path);
            VorbelLessonEnterLater(dialog, edit);
        });
    }
    void AnswerDeclaration(const QString& type)
    {
        answers.Add([type](QWidget& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("declareVariable"));
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("declarationType"));
            ASSERT_NE(types, nullptr);
            EXPECT_TRUE(VorbelLessonTurnTo(*types, type)) << type.toStdString();
            VorbelLessonEnterLater(dialog);
        });
    }
    // The instance's block is not asked for again: the dialog names it, Enter declares it.
    void AnswerInstanceDeclaration(const QString& block)
    {
        answers.Add([block](QWidget& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("declareVariable"));
            bool named = false;
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                named = named || label->text() == block;
            EXPECT_TRUE(named) << "the dialog proposes " << block.toStdString();
            VorbelLessonEnterLater(dialog);
        });
    }
    void AnswerBlockList(const QString& block)
    {
        answers.Add([block](QWidget& dialog) {
            EXPECT_NE(qobject_cast<QInputDialog*>(&dialog), nullptr);
            auto* list = dialog.findChild<QComboBox*>();
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(VorbelLessonTurnTo(*list, block)) << block.toStdString();
            VorbelLessonEnterLater(dialog);
        });
    }
    // The call dialog's inputs, reached with Tab from the instance name and typed.
    void AnswerCallDialog(const std::vector<QString>& inputs)
    {
        answers.Add([inputs](QWidget& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("newfb"));
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("il%1").arg(102 + i));
                ASSERT_NE(edit, nullptr) << "input " << i;
                for (int tab = 0; tab < 40 && dialog.focusWidget() != edit; ++tab)
                    QTest::keyClick(VorbelLessonKeyTarget(dialog), Qt::Key_Tab);
                ASSERT_EQ(dialog.focusWidget(), edit) << "Tab reaches input " << i;
                QTest::keyClicks(edit, inputs[i]);
            }
            VorbelLessonEnterLater(dialog);
        });
    }
    void AnswerForce(const QString& value)
    {
        answers.Add([value](QWidget& dialog) {
            auto* values = dialog.findChild<QComboBox*>();
            ASSERT_NE(values, nullptr) << "a BOOL is forced TRUE or FALSE";
            EXPECT_TRUE(VorbelLessonTurnTo(*values, value));
            VorbelLessonEnterLater(dialog);
        });
    }
    void AnswerPrintDialog()
    {
        answers.Add([](QWidget& dialog) { VorbelLessonEnterLater(dialog); });
    }
    // The declaration dialog of an array: ARRAY chosen where the type is asked, the elements' type
    // turned to, their count typed over the one proposed, Enter. name: typed into the dialog's name
    // box first (the dialog of 프로젝트 > 변수...).
    void AnswerArrayDeclaration(const QString& element, int count, const QString& name = QString())
    {
        answers.Add([element, count, name](QWidget& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("declareVariable"));
            if (!name.isEmpty()) {
                auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("declarationName"));
                ASSERT_NE(edit, nullptr);
                ASSERT_EQ(VorbelLessonKeyTarget(dialog), edit) << "the name box has the keyboard";
                QTest::keyClicks(edit, name);
            }
            auto* types = dialog.findChild<QComboBox*>(QStringLiteral("declarationType"));
            if (types && types->isVisible())
                EXPECT_TRUE(VorbelLessonTurnTo(*types, QStringLiteral("ARRAY")));
            auto* elements = dialog.findChild<QComboBox*>(QStringLiteral("declarationElementType"));
            ASSERT_NE(elements, nullptr);
            ASSERT_TRUE(elements->isVisible()) << "an array's elements are asked for";
            EXPECT_TRUE(VorbelLessonTurnTo(*elements, element)) << element.toStdString();
            auto* counts = dialog.findChild<QSpinBox*>(QStringLiteral("declarationElementCount"));
            ASSERT_NE(counts, nullptr);
            counts->setFocus();
            QTest::keyClick(counts, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(counts, QString::number(count));
            EXPECT_EQ(counts->value(), count);
            VorbelLessonEnterLater(dialog, counts);
        });
    }
    // 새 프로그램 (Ctrl+N) named in the file dialog: its window, 0 when none came.
    ILWindowId NewProgram(const QString& name)
    {
        AnswerFileDialog(name);
        Key(Qt::Key_N, Qt::ControlModifier);
        const ILWindowId window = frame->GetActiveILWindow();
        Key(0);
        return window;
    }
    // F5's operator list: the operator reached with the arrow keys, then Enter.
    void AnswerOperatorList(const QString& op)
    {
        answers.Add([op](QWidget& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("Operator"));
            auto* list = dialog.findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            QWidget* target = VorbelLessonKeyTarget(dialog);
            ASSERT_EQ(target, list) << "the list has the keyboard";
            QTest::keyClick(list, Qt::Key_Home);
            for (int i = 0; i < list->count() && list->currentItem()->text() != op; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            EXPECT_EQ(list->currentItem()->text(), op);
            VorbelLessonEnterLater(dialog);
        });
    }
    // How a variable is chosen in the program's variable list.
    enum class Choose { Keys, DoubleClick, Escape };
    // The variable list: the name typed (the list goes to the first that begins with it), then Enter;
    // or a double click on its row; or Esc.
    void AnswerVariableList(const QString& name, Choose how)
    {
        answers.Add([name, how](QWidget& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("selectVariable"));
            auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("variableList"));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(VorbelLessonKeyTarget(dialog), list) << "the list has the keyboard";
            if (how == Choose::Escape) {
                QPointer<QWidget> in = list;
                QTimer::singleShot(0, &dialog, [in] {
                    if (in)
                        QTest::keyClick(in.data(), Qt::Key_Escape);
                });
                return;
            }
            if (how == Choose::Keys) {
                QTest::keyClicks(list, name);
                EXPECT_EQ(list->currentIndex().data().toString(), name);
                VorbelLessonEnterLater(dialog);
                return;
            }
            const QModelIndexList found =
                list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name.toStdString() << " is listed";
            const QRect cell = list->visualRect(found.front());
            QPointer<QWidget> viewport = list->viewport();
            QTimer::singleShot(0, &dialog, [viewport, cell] {
                if (!viewport)
                    return;
                QTest::mouseClick(viewport.data(), Qt::LeftButton, Qt::NoModifier, cell.center());
                QTest::mouseDClick(viewport.data(), Qt::LeftButton, Qt::NoModifier, cell.center());
            });
        });
    }
    // The label list of a jump: the label typed into its box, then Enter.
    void AnswerLabelList(const QString& label)
    {
        answers.Add([label](QWidget& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("jmplist"));
            auto* edit = qobject_cast<QLineEdit*>(VorbelLessonKeyTarget(dialog));
            ASSERT_NE(edit, nullptr) << "the label box has the keyboard";
            edit->selectAll();
            QTest::keyClicks(edit, label);
            VorbelLessonEnterLater(dialog, edit);
        });
    }

    std::vector<std::string> Rows(ILWindowId window) { return VorbelWindowRows(vorbel.GetHost(), window); }
    std::string BlockOf(ILWindowId window, const char* name)
    {
        CVorbelHost& host = vorbel.GetHost();
        const int index = host.SearchTable(window, name);
        if (index < 0)
            return "<not declared>";
        const ILBlockId block = host.MemRead(ILHost::kVariableArray, window, static_cast<std::uint32_t>(index), 1);
        const ILBlockView bytes = host.BlockLock(block);
        const auto record = ILLoadRecord<ILVariableRecord>(bytes.data);
        host.BlockUnlock(block);
        return record.typeCode.get() == 27 ? ILGetText(record.fbType) : "type " + std::to_string(record.typeCode.get());
    }
    std::uint32_t StopLine(ILWindowId window)
    {
        std::uint32_t line = 0xFFFFFFFFu;
        return vorbel.GetPlugin()->GetBreakPoint(0, window, line, "", 0) == 1 ? line : 0xFFFFFFFFu;
    }
    // The caret moved to row with the arrow keys, from wherever it stands.
    void CaretTo(ILWindowId window, int row)
    {
        for (int i = 0; i < 40; ++i)
            Key(Qt::Key_Up);
        for (int i = 0; i < row; ++i)
            Key(Qt::Key_Down);
        const QString pane = frame->findChild<QLabel*>(QStringLiteral("linePane"))->text();
        EXPECT_EQ(pane, QString::fromUtf8("행 %1").arg(row)) << "window " << window;
    }

    // A message box answered with Enter (its default button: 예 on a question); its text goes to said.
    void AnswerMessage(QString& said)
    {
        answers.Add([&said](QWidget& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            said = box ? box->text() : QStringLiteral("<no message box: %1>").arg(dialog.objectName());
            VorbelLessonEnterLater(dialog);
        });
    }
    // A click on the ✕ of a window's title bar, where its style draws it.
    static void ClickCross(QMdiSubWindow& sub)
    {
        QStyleOptionTitleBar option;
        option.initFrom(&sub);
        option.subControls = QStyle::SC_All;
        option.titleBarFlags = sub.windowFlags();
        option.titleBarState = sub.windowState();
        option.text = sub.windowTitle();
        const int border = sub.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &sub);
        const int height = sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &sub);
        option.rect = QRect(border, border, sub.width() - 2 * border, height - border);
        const QRect cross =
            sub.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &sub);
        // The title bar finds the button under the mouse as it moves over it.
        QMouseEvent move(QEvent::MouseMove, cross.center(), sub.mapToGlobal(cross.center()), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&sub, &move);
        QTest::mouseClick(&sub, Qt::LeftButton, Qt::NoModifier, cross.center());
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    QByteArray oldHome;
    QString pdf;
    CVorbelApp vorbel;
    CVorbelMainFrame* frame = nullptr;
    CVorbelModalAnswers answers;
};

} // namespace

TEST_F(VorbelLesson, SelfHoldingWithATimerAndACounterIsWrittenRunAndPrintedByKeyboardAlone)
{
    const QString first = dir.filePath(QStringLiteral("Documents/Vorbel/lesson.src"));
    const QString second = dir.filePath(QStringLiteral("Documents/Vorbel/lesson2.src"));

    // 새 프로그램 (Ctrl+N): the file name typed into the file dialog.
    AnswerFileDialog(QStringLiteral("lesson"));
    Key(Qt::Key_N, Qt::ControlModifier);
    ILWindowId window = frame->GetActiveILWindow();
    ASSERT_NE(window, 0u);
    ASSERT_EQ(frame->GetProgramPath(window), first);
    Key(0);

    // The self-holding circuit; each new name is declared a BOOL in the declaration dialog.
    AnswerDeclaration(QStringLiteral("BOOL"));
    Statement(QStringLiteral("LD PB_START"));
    AnswerDeclaration(QStringLiteral("BOOL"));
    Statement(QStringLiteral("OR MC"));
    AnswerDeclaration(QStringLiteral("BOOL"));
    Statement(QStringLiteral("ANDN PB_STOP"));
    Statement(QStringLiteral("ST MC"));
    // A TON: picked from the block list, its inputs filled, its instance declared a TON.
    AnswerBlockList(QStringLiteral("TON"));
    AnswerCallDialog({QStringLiteral("MC"), QStringLiteral("T#5S")});
    AnswerInstanceDeclaration(QStringLiteral("TON"));
    Statement(QStringLiteral("CAL TMR1"));
    // A CTU counting the timer's pulses, reset by the stop button.
    AnswerBlockList(QStringLiteral("CTU"));
    AnswerCallDialog({QStringLiteral("TMR1.Q"), QStringLiteral("PB_STOP"), QStringLiteral("3")});
    AnswerInstanceDeclaration(QStringLiteral("CTU"));
    Statement(QStringLiteral("CAL CNT1"));
    Statement(QStringLiteral("LD CNT1.Q"));
    AnswerDeclaration(QStringLiteral("BOOL"));
    Statement(QStringLiteral("ST LAMP"));
    Statement(QStringLiteral("END"));
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
    const std::vector<std::string> lesson = {
        "LD PB_START", "OR MC",     "ANDN PB_STOP", "ST MC",     "CAL TMR1", "@ MC", "@ T#5S", "CAL CNT1",
        "@ TMR1.Q",    "@ PB_STOP", "@ 3",          "LD CNT1.Q", "ST LAMP",  "END ", "NOP ",
    };
    ASSERT_EQ(Rows(window), lesson);
    EXPECT_EQ(BlockOf(window, "TMR1"), "TON");
    EXPECT_EQ(BlockOf(window, "CNT1"), "CTU");

    // 다른 이름으로 저장 (Alt+F, A), then 프로그램 닫기 (Alt+F, C): nothing is left unsaved to ask about.
    AnswerFileDialog(QStringLiteral("lesson2"));
    Menu(Qt::Key_F, Qt::Key_A);
    ASSERT_EQ(frame->GetProgramPath(window), second);
    Menu(Qt::Key_F, Qt::Key_C);
    ASSERT_EQ(frame->GetActiveILWindow(), 0u);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();

    // Reopened with Ctrl+O: the rows and the declarations are as they were written.
    AnswerFileDialog(QStringLiteral("lesson2.src"));
    Key(Qt::Key_O, Qt::ControlModifier);
    window = frame->GetActiveILWindow();
    ASSERT_NE(window, 0u);
    EXPECT_EQ(Rows(window), lesson);
    EXPECT_EQ(BlockOf(window, "TMR1"), "TON");
    EXPECT_EQ(BlockOf(window, "CNT1"), "CTU");
    EXPECT_EQ(BlockOf(window, "PB_START"), "type 0") << "a BOOL";

    // 모니터 시작 (Alt+O, M) and one scan (Alt+O, S); Enter on the first row forces PB_START.
    Menu(Qt::Key_O, Qt::Key_M);
    EXPECT_NE(vorbel.GetHost().gRnMode(), 0);
    // The blocks' outputs are monitored as their types: the counter's Q a BOOL, its CV an INT.
    EXPECT_EQ(vorbel.GetHost().RetVarTypeForMon(window, "CNT1.Q"), 0);
    EXPECT_EQ(vorbel.GetHost().RetVarTypeForMon(window, "TMR1.ET"), 15);
    Menu(Qt::Key_O, Qt::Key_S);
    auto* lines =
        frame->GetSubWindow(window)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    ASSERT_NE(lines, nullptr);
    lines->setFocus(); // where the reopened window put the keyboard
    CaretTo(window, 0);
    AnswerForce(QStringLiteral("TRUE"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(frame->GetPlc().IsForced("PB_START"));
    EXPECT_NE(frame->GetPlc().ValueOf("PB_START") & 1, 0);

    // A breakpoint on ST MC (F9), 디버그 시작 (Alt+O, D), run to it (Alt+O, R), one step (Alt+O, T).
    Menu(Qt::Key_O, Qt::Key_D);
    EXPECT_EQ(vorbel.GetHost().gRnMode(), 2);
    CaretTo(window, 3);
    Key(Qt::Key_F9);
    Menu(Qt::Key_O, Qt::Key_R);
    QApplication::processEvents();
    EXPECT_EQ(StopLine(window), 3u);
    Menu(Qt::Key_O, Qt::Key_T);
    QApplication::processEvents();
    EXPECT_EQ(StopLine(window), 4u);

    // 인쇄 (Alt+F, P): the print dialog confirmed with Enter writes the PDF.
    AnswerPrintDialog();
    Menu(Qt::Key_F, Qt::Key_P);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(QFileInfo(pdf).size() > 0) << pdf.toStdString();
    // The printed rows name the lesson's instances and the parameters of their blocks.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        for (const char* word : {"PB_START", "CAL", "TMR1", "TON", "CNT1", "CTU", "PV", "LAMP", "END"})
            EXPECT_TRUE(printed.contains(QLatin1String(word))) << word;
    }

    // 디버그 종료 (Alt+O, N).
    Menu(Qt::Key_O, Qt::Key_N);
    EXPECT_EQ(vorbel.GetHost().gRnMode(), 0);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

namespace {

struct VorbelCloseCase {
    const char* how;
    const char* name; // of the new program
    std::function<void()> close;
};

} // namespace

// Regression: 예 on the close question neither saved nor closed, and 끝내기 left vorbel running.
TEST_F(VorbelLesson, YesOnTheCloseQuestionSavesTheProgramAndThenClosesIt)
{
    ILWindowId window = 0;
    const VorbelCloseCase cases[] = {
        {"파일 > 프로그램 닫기", "a", [this] { Menu(Qt::Key_F, Qt::Key_C); }},
        {"the window's ✕", "b", [&] { ClickCross(*frame->GetSubWindow(window)); }},
        {"파일 > 끝내기", "c", [this] { Menu(Qt::Key_F, Qt::Key_X); }}, // last: vorbel ends
    };
    for (const VorbelCloseCase& c : cases) {
        SCOPED_TRACE(c.how);
        const QString path = dir.filePath(QStringLiteral("Documents/Vorbel/%1.src").arg(QLatin1String(c.name)));
        AnswerFileDialog(QLatin1String(c.name));
        Key(Qt::Key_N, Qt::ControlModifier);
        window = frame->GetActiveILWindow();
        ASSERT_EQ(frame->GetProgramPath(window).toStdString(), path.toStdString());
        Statement(QStringLiteral("LD START"));
        QString asked;
        AnswerMessage(asked);
        c.close();
        EXPECT_EQ(asked.toStdString(),
                  QString::fromUtf8("'%1' 프로그램이 바뀌었습니다. 저장하시겠습니까?").arg(path).toStdString());
        const auto section = VorbelReadSection(path.toStdString());
        ASSERT_TRUE(section.has_value());
        EXPECT_EQ(VorbelRecordsText(section->records), "LD START | ");
        EXPECT_EQ(frame->GetSubWindow(window), nullptr) << "the window is gone";
        EXPECT_TRUE(answers.AllAnswered());
    }
    EXPECT_FALSE(frame->isVisible()) << "끝내기 ends vorbel";
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

namespace {

struct VorbelFailedSaveCase {
    const char* how;
    const char* name;                               // of the new program
    std::function<void(const QString& path)> spoil; // what stands in the save's way
    const char* said;                               // the message's first line (%1: the program file)
};

} // namespace

TEST_F(VorbelLesson, AFailedSaveOnTheCloseQuestionSaysSoAndKeepsTheWindow)
{
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const VorbelFailedSaveCase cases[] = {
        {"a folder in the program file's place", "d",
         [](const QString& path) {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QDir().mkpath(path));
         },
         "'%1' 파일을 만들 수 없습니다."},
        {"a declarations file that is a link out of the program's folder", "e",
         [&elsewhere](const QString& path) {
             ASSERT_TRUE(QFile::remove(path + ".var"));
             ASSERT_TRUE(QFile::link(elsewhere + "/e.src.var", path + ".var"));
         },
         "변수 선언을 저장할 수 없습니다."},
    };
    for (const VorbelFailedSaveCase& c : cases) {
        SCOPED_TRACE(c.how);
        const QString path = dir.filePath(QStringLiteral("Documents/Vorbel/%1.src").arg(QLatin1String(c.name)));
        AnswerFileDialog(QLatin1String(c.name));
        Key(Qt::Key_N, Qt::ControlModifier);
        const ILWindowId window = frame->GetActiveILWindow();
        ASSERT_EQ(frame->GetProgramPath(window).toStdString(), path.toStdString());
        Statement(QStringLiteral("LD START"));
        c.spoil(path);
        const auto before = ReadWholeFile(path.toStdString()); // none while a folder stands there
        QString asked;
        QString said;
        AnswerMessage(asked);
        AnswerMessage(said);
        Menu(Qt::Key_F, Qt::Key_C);
        EXPECT_TRUE(answers.AllAnswered()) << "the failure is said";
        EXPECT_EQ(said.section('\n', 0, 0).toStdString(), QString::fromUtf8(c.said).replace("%1", path).toStdString());
        EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(),
                  QString::fromUtf8("프로그램을 저장할 수 없습니다: %1").arg(path).toStdString());
        ASSERT_NE(frame->GetSubWindow(window), nullptr) << "the window stays";
        EXPECT_EQ(Rows(window), (std::vector<std::string>{"LD START", "NOP "}));
        EXPECT_NE(vorbel.GetHost().NeedSave(window), 0) << "the program still waits for its save";
        EXPECT_EQ(ReadWholeFile(path.toStdString()), before) << "no half of the save is written";
    }
    EXPECT_TRUE(QDir(elsewhere).isEmpty()) << "nothing is written where the link leads";
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// The lesson as a teacher leaves it: typed, then closed with 예 instead of saved first.
TEST_F(VorbelLesson, AStarDeltaStartClosedWithYesReopensAsWrittenWithItsDeclarations)
{
    AnswerFileDialog(QStringLiteral("stardelta"));
    Key(Qt::Key_N, Qt::ControlModifier);
    ILWindowId window = frame->GetActiveILWindow();
    ASSERT_NE(window, 0u);
    Key(0);
    // The main contactor holds itself; the timer switches the star contactor over to the delta one.
    AnswerDeclaration(QStringLiteral("BOOL"));
    Statement(QStringLiteral("LD PB_START"));
    AnswerDeclaration(QStringLiteral("BOOL"));
    Statement(QStringLiteral("OR KM"));
    AnswerDeclaration(QStringLiteral("BOOL"));
    Statement(QStringLiteral("ANDN PB_STOP"));
    Statement(QStringLiteral("ST KM"));
    AnswerBlockList(QStringLiteral("TON"));
    AnswerCallDialog({QStringLiteral("KM"), QStringLiteral("T#5S")});
    AnswerInstanceDeclaration(QStringLiteral("TON"));
    Statement(QStringLiteral("CAL TSD"));
    Statement(QStringLiteral("LD KM"));
    Statement(QStringLiteral("ANDN TSD.Q"));
    AnswerDeclaration(QStringLiteral("BOOL"));
    Statement(QStringLiteral("ANDN KMD"));
    AnswerDeclaration(QStringLiteral("BOOL"));
    Statement(QStringLiteral("ST KMY"));
    Statement(QStringLiteral("LD KM"));
    Statement(QStringLiteral("AND TSD.Q"));
    Statement(QStringLiteral("ANDN KMY"));
    Statement(QStringLiteral("ST KMD"));
    Statement(QStringLiteral("END"));
    const std::vector<std::string> lesson = {
        "LD PB_START", "OR KM",  "ANDN PB_STOP", "ST KM",     "CAL TSD",  "@ KM",   "@ T#5S", "LD KM", "ANDN TSD.Q",
        "ANDN KMD",    "ST KMY", "LD KM",        "AND TSD.Q", "ANDN KMY", "ST KMD", "END ",   "NOP ",
    };
    ASSERT_EQ(Rows(window), lesson);
    EXPECT_TRUE(answers.AllAnswered());

    QString asked;
    AnswerMessage(asked);
    Menu(Qt::Key_F, Qt::Key_C);
    EXPECT_FALSE(asked.isEmpty()) << "the close asked";
    ASSERT_EQ(frame->GetActiveILWindow(), 0u);

    AnswerFileDialog(QStringLiteral("stardelta.src"));
    Key(Qt::Key_O, Qt::ControlModifier);
    window = frame->GetActiveILWindow();
    ASSERT_NE(window, 0u);
    EXPECT_EQ(Rows(window), lesson);
    EXPECT_EQ(BlockOf(window, "TSD"), "TON");
    for (const char* name : {"PB_START", "PB_STOP", "KM", "KMY", "KMD"})
        EXPECT_EQ(BlockOf(window, name), "type 0") << name << " is a BOOL";
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

namespace {

struct VorbelOperandCase {
    const char* op;      // the instruction: chosen in F5's operator list, or typed alone
    bool typed;          // typed alone into the statement box and entered, instead of the list
    const char* operand; // chosen in the list that opens (the program's variables, or its labels)
    int how;             // 0 keys, 1 a double click, 2 Esc (nothing is entered)
};

} // namespace

// Regression: F5 (IL 편집 > 연산자), LD and Enter opened nothing and entered nothing, and so did LD
// typed alone and entered: the environment answered the plug-in's variable list as cancelled. Every
// operator that takes an operand, chosen in the operator list or typed alone, opens the program's
// variables (a jump its labels); the one chosen there, by keys or a double click, enters the line;
// Esc enters nothing.
TEST_F(VorbelLesson, EveryOperatorThroughTheOperatorListOpensTheVariableListAndEntersItsLine)
{
    const ILWindowId window = NewProgram(QStringLiteral("operators"));
    ASSERT_NE(window, 0u);
    // The environment's variables of every program: START and STOP inputs, MOTOR an output (BOOLs),
    // I an INT, T1 a TON; a label to jump to.
    Statement(QStringLiteral("L1:"));
    std::vector<std::string> expected = {"# L1"};
    const VorbelOperandCase cases[] = {
        {"LD", false, "START", 0},   {"LDN", false, "STOP", 0},   {"ST", false, "MOTOR", 0},
        {"STN", false, "MOTOR", 0},  {"S", false, "MOTOR", 0},    {"R", false, "MOTOR", 0},
        {"AND", false, "START", 0},  {"ANDN", false, "STOP", 0},  {"AND(", false, "START", 0},
        {"ANDN(", false, "STOP", 0}, {"OR", false, "START", 0},   {"ORN", false, "STOP", 0},
        {"OR(", false, "START", 0},  {"ORN(", false, "STOP", 0},  {"XOR", false, "START", 0},
        {"XORN", false, "STOP", 0},  {"XOR(", false, "START", 0}, {"XORN(", false, "STOP", 0},
        {"ADD", false, "I", 0},      {"ADD(", false, "I", 0},     {"SUB", false, "I", 0},
        {"SUB(", false, "I", 0},     {"MUL", false, "I", 0},      {"MUL(", false, "I", 0},
        {"DIV", false, "I", 0},      {"DIV(", false, "I", 0},     {"GT", false, "I", 0},
        {"GT(", false, "I", 0},      {"GE", false, "I", 0},       {"GE(", false, "I", 0},
        {"EQ", false, "I", 0},       {"EQ(", false, "I", 0},      {"NE", false, "I", 0},
        {"NE(", false, "I", 0},      {"LE", false, "I", 0},       {"LE(", false, "I", 0},
        {"LT", false, "I", 0},       {"LT(", false, "I", 0},      {"JMP", false, "L1", 0},
        {"JMPC", false, "L1", 0},    {"JMPN", false, "L1", 0},    {"CAL", false, "T1", 0},
        {"CALC", false, "T1", 0},    {"CALN", false, "T1", 0},    {"LD", false, "MOTOR", 1},
        {"ST", false, "MOTOR", 2},   {"LD", true, "START", 0},    {"AND", true, "STOP", 1},
        {"ST", true, "MOTOR", 2},
    };
    for (const VorbelOperandCase& c : cases) {
        const QString op = QString::fromLatin1(c.op);
        const QString operand = QString::fromLatin1(c.operand);
        SCOPED_TRACE(std::string(c.op) + " " + c.operand + (c.typed ? " typed" : " from the list"));
        if (!c.typed)
            AnswerOperatorList(op);
        const bool call = op.startsWith(QStringLiteral("CAL"));
        if (op.startsWith(QStringLiteral("JMP")))
            AnswerLabelList(operand);
        else
            AnswerVariableList(operand, static_cast<Choose>(c.how));
        // A block call goes on to the call dialog of the instance's block, as the call typed does.
        if (call)
            AnswerCallDialog({QStringLiteral("START"), QStringLiteral("T#1S")});
        if (c.typed)
            Statement(op);
        else
            Key(Qt::Key_F5);
        QApplication::processEvents();
        EXPECT_TRUE(answers.AllAnswered()) << "the lists opened";
        if (c.how != 2)
            expected.push_back(std::string(c.op) + " " + c.operand);
        // A block call's rows: the TON's inputs IN and PT follow it.
        if (call)
            expected.insert(expected.end(), {"@ START", "@ T#1S"});
        std::vector<std::string> rows = Rows(window);
        rows.pop_back(); // the trailing NOP
        ASSERT_EQ(rows, expected) << VorbelRecordsText(VorbelWindowRecords(vorbel.GetHost(), window));
    }
    // The SFC calls are no instructions of this environment: the list does not offer them (it
    // offered them, and each chosen was refused as unknown). Esc enters nothing.
    QStringList offered;
    answers.Add([&offered](QWidget& dialog) {
        auto* list = dialog.findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        QTimer::singleShot(0, &dialog, [list] { QTest::keyClick(list, Qt::Key_Escape); });
    });
    Key(Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_FALSE(offered.isEmpty());
    for (const char* op : {"SCAL", "SCALC", "SCALN"})
        EXPECT_FALSE(offered.contains(QString::fromLatin1(op))) << op;
    std::vector<std::string> rows = Rows(window);
    rows.pop_back();
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// Regression: `ST COUNTS[0]` on an undeclared COUNTS said "'COUNTS' 변수가 선언되어 있지 않습니다.": the
// declaration dialog offered no array, and 프로젝트 > 변수... did nothing, so an array needed the
// declarations file edited by hand. The dialog declares an array, its elements' type and count
// chosen, when the line indexes the name, and 변수... declares a name, an array among the types.
TEST_F(VorbelLesson, AnArrayIsDeclaredFromTheDeclarationDialogAndItsElementsAreTaken)
{
    const ILWindowId window = NewProgram(QStringLiteral("counts"));
    ASSERT_NE(window, 0u);
    AnswerArrayDeclaration(QStringLiteral("INT"), 4);
    Statement(QStringLiteral("ST COUNTS[0]"));
    EXPECT_TRUE(answers.AllAnswered());
    Statement(QStringLiteral("LD COUNTS[3]"));
    // 프로젝트 > 변수(V)... (Alt+P, V): a name declared before a line uses it.
    AnswerArrayDeclaration(QStringLiteral("BOOL"), 8, QStringLiteral("LAMPS"));
    Menu(Qt::Key_P, Qt::Key_V);
    EXPECT_TRUE(answers.AllAnswered());
    Statement(QStringLiteral("ST LAMPS[7]"));
    const std::vector<std::string> rows = {"ST COUNTS[0]", "LD COUNTS[3]", "ST LAMPS[7]", "NOP "};
    EXPECT_EQ(Rows(window), rows);
    const struct {
        const char* name;
        std::int32_t count;
        std::int32_t element; // type code: INT 6, BOOL 0
    } arrays[] = {{"COUNTS", 4, 6}, {"LAMPS", 8, 0}};
    CVorbelHost& host = vorbel.GetHost();
    for (const auto& array : arrays) {
        const int index = host.SearchTable(window, array.name);
        ASSERT_GE(index, 0) << array.name << " is declared";
        const ILBlockId block = host.MemRead(ILHost::kVariableArray, window, static_cast<std::uint32_t>(index), 1);
        const ILBlockView bytes = host.BlockLock(block);
        ASSERT_NE(bytes.data, nullptr);
        const auto record = ILLoadRecord<ILVariableRecord>(bytes.data);
        host.BlockUnlock(block);
        EXPECT_EQ(record.typeCode.get(), 23) << array.name << " is an array";
        EXPECT_EQ(record.arrayCount.get(), array.count) << array.name;
        EXPECT_EQ(record.elementType.get(), array.element) << array.name;
    }
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// Regression: `ST X[12]` on an undeclared X, declared from the dialog as four INTs, went in: the new
// array's bounds were not checked against the index that made it. It is refused as for an array
// declared before, naming its bounds; and the line refused after its dialog leaves nothing declared
// (X stayed declared, so the line could never go in as typed).
TEST_F(VorbelLesson, AnIndexOutsideAnArrayJustDeclaredForItIsRefusedNamingItsBounds)
{
    const ILWindowId window = NewProgram(QStringLiteral("counts"));
    ASSERT_NE(window, 0u);
    QString said;
    AnswerArrayDeclaration(QStringLiteral("INT"), 4);
    AnswerMessage(said);
    Statement(QStringLiteral("ST X[12]"));
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(said, QStringLiteral("'X' 배열의 첨자는 0..3 범위여야 합니다."));
    EXPECT_EQ(Rows(window), std::vector<std::string>{"NOP "});
    EXPECT_EQ(BlockOf(window, "X"), "<not declared>");
    // Asked again, inside the bounds chosen, the array's element goes in.
    AnswerArrayDeclaration(QStringLiteral("INT"), 4);
    Statement(QStringLiteral("ST X[3]"));
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"ST X[3]", "NOP "}));
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// Regression: `ST X[12]` on an undeclared X, Enter in 변수 선언: the dialog proposed ten elements
// whatever the index, declared ARRAY[0..9] and then refused the line. The array proposed holds the
// index that asked for it, so Enter alone declares an array that takes the line.
TEST_F(VorbelLesson, TheArrayProposedForAnIndexHoldsThatIndex)
{
    const ILWindowId window = NewProgram(QStringLiteral("proposal"));
    ASSERT_NE(window, 0u);
    int proposed = 0;
    answers.Add([&proposed](QWidget& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("declareVariable"));
        auto* counts = dialog.findChild<QSpinBox*>(QStringLiteral("declarationElementCount"));
        ASSERT_NE(counts, nullptr);
        proposed = counts->value();
        VorbelLessonEnterLater(dialog);
    });
    Statement(QStringLiteral("ST X[12]"));
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(proposed, 13);
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"ST X[12]", "NOP "}));
    EXPECT_EQ(BlockOf(window, "X"), "type 23");
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// Regression: a declaration made by mistake could not be put right in vorbel: 변수(V)... refused a
// declared name ("이미 선언되어 있습니다") and nothing changed or removed one. 변수(V)... on a name the
// program declares offers to change it (변경, Enter) or remove it (삭제, Alt+D); either is refused,
// naming the lines, while a line uses the name in a way it would break. By keyboard alone.
TEST_F(VorbelLesson, AMistakenDeclarationIsChangedOrRemovedFromTheVariableCommand)
{
    const ILWindowId window = NewProgram(QStringLiteral("mistake"));
    ASSERT_NE(window, 0u);
    AnswerDeclaration(QStringLiteral("INT"));
    Statement(QStringLiteral("LD N"));
    Statement(QStringLiteral("ADD N"));
    ASSERT_TRUE(answers.AllAnswered());
    ASSERT_EQ(Rows(window), (std::vector<std::string>{"LD N", "ADD N", "NOP "}));
    // The change dialog stays open over a refusal: what is done in it is done on the dialog kept
    // here, once it is up and again once the refusal over it is answered.
    QPointer<QWidget> changeDialog;
    auto turnAndEnter = [&changeDialog](const QString& type) {
        return std::function<void()>([&changeDialog, type] {
            ASSERT_FALSE(changeDialog.isNull());
            auto* types = changeDialog->findChild<QComboBox*>(QStringLiteral("declarationType"));
            ASSERT_NE(types, nullptr);
            EXPECT_TRUE(VorbelLessonTurnTo(*types, type)) << type.toStdString();
            QTest::keyClick(types, Qt::Key_Return);
        });
    };
    auto press = [&changeDialog](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return std::function<void()>([&changeDialog, key, modifiers] {
            ASSERT_FALSE(changeDialog.isNull());
            QTest::keyClick(VorbelLessonKeyTarget(*changeDialog), key, modifiers);
        });
    };
    // 변수(V)... with the name typed and Enter: the change dialog of the name, then act in it.
    auto variableCommand = [this, &changeDialog](const QString& name, std::function<void()> act) {
        answers.Add([name](QWidget& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("declarationName"));
            ASSERT_NE(edit, nullptr);
            QTest::keyClicks(edit, name);
            VorbelLessonEnterLater(dialog, edit);
        });
        answers.Add([&changeDialog, act](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("변수 변경"));
            changeDialog = &dialog;
            QTimer::singleShot(0, &dialog, act);
        });
    };
    auto refusedThen = [this](QString& said, std::function<void()> act) {
        answers.Add([&said, act](QWidget& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            said = box ? box->text() : dialog.objectName();
            VorbelLessonEnterLater(dialog);
            QTimer::singleShot(50, act);
        });
    };
    // A TIME would break "ADD N" (행 1): refused naming it, the dialog stays; a DINT suits both lines.
    QString said;
    variableCommand(QStringLiteral("N"), turnAndEnter(QStringLiteral("TIME")));
    refusedThen(said, turnAndEnter(QStringLiteral("DINT")));
    Menu(Qt::Key_P, Qt::Key_V);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(said, QString::fromUtf8("'N' 을(를) 쓰는 행이 있어 그렇게 바꿀 수 없습니다: 행 1\n"
                                      "그 행을 먼저 고치거나 지우십시오."));
    EXPECT_EQ(BlockOf(window, "N"), "type 7");
    // Removed (Alt+D) while both lines use it: refused naming them; Esc leaves it as it is.
    variableCommand(QStringLiteral("N"), press(Qt::Key_D, Qt::AltModifier));
    refusedThen(said, press(Qt::Key_Escape));
    Menu(Qt::Key_P, Qt::Key_V);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(said, QString::fromUtf8("'N' 을(를) 쓰는 행이 있어 지울 수 없습니다: 행 0, 행 1\n"
                                      "그 행을 먼저 고치거나 지우십시오."));
    EXPECT_EQ(BlockOf(window, "N"), "type 7");
    // A name no line uses is removed at once, and the program needs its save.
    AnswerArrayDeclaration(QStringLiteral("BOOL"), 8, QStringLiteral("LAMPS"));
    Menu(Qt::Key_P, Qt::Key_V);
    ASSERT_EQ(BlockOf(window, "LAMPS"), "type 23");
    variableCommand(QStringLiteral("LAMPS"), press(Qt::Key_D, Qt::AltModifier));
    Menu(Qt::Key_P, Qt::Key_V);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(BlockOf(window, "LAMPS"), "<not declared>");
    EXPECT_NE(vorbel.GetHost().NeedSave(window), 0);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// The change of a declaration, line by line: an element needs an array holding its constant index,
// an index a whole-number type, a call's instance the same block, a member an instance with that
// output; an environment variable is never the program's to change.
TEST_F(VorbelLesson, ADeclarationChangeIsRefusedNamingEachLineItWouldBreak)
{
    const ILWindowId window = NewProgram(QStringLiteral("uses"));
    ASSERT_NE(window, 0u);
    CVorbelHost& host = vorbel.GetHost();
    ASSERT_TRUE(host.DeclareVariable(window, "X", 0, 23, "", 13, 6));
    ASSERT_TRUE(host.DeclareVariable(window, "J", 0, 6));
    ASSERT_TRUE(host.DeclareVariable(window, "TK", 0, 27, "TON"));
    Statement(QStringLiteral("ST X[12]"));
    Statement(QStringLiteral("LD X[J]"));
    Statement(QStringLiteral("LD TK.Q"));
    ASSERT_EQ(Rows(window), (std::vector<std::string>{"ST X[12]", "LD X[J]", "LD TK.Q", "NOP "}));
    using D = CVorbelHost::Declaration;
    const struct {
        const char* name;
        std::optional<D> to;
        std::vector<std::uint32_t> broken;
    } cases[] = {
        {"X", D{{}, 23, {}, 5, 6}, {0}},                                   // X[12] outside ARRAY[0..4]
        {"X", D{{}, 6, {}, 0, 0}, {0, 1}},                                 // an INT has no elements
        {"J", D{{}, 13, {}, 0, 0}, {1}},                                   // a REAL is no index
        {"TK", D{{}, 27, "CTU", 0, 0}, {}},                                // a CTU has a Q too
        {"TK", D{{}, 0, {}, 0, 0}, {2}},                                   // a BOOL has no members
        {"X", std::nullopt, {0, 1}},        {"J", D{{}, 7, {}, 0, 0}, {}}, // a DINT is an index
        {"X", D{{}, 23, {}, 20, 7}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> broken{99};
        const bool changed = host.ChangeDeclaration(window, c.name, c.to, broken);
        EXPECT_EQ(changed, c.broken.empty()) << c.name;
        EXPECT_EQ(broken, c.broken) << c.name;
    }
    EXPECT_EQ(BlockOf(window, "TK"), "CTU");
    std::vector<std::uint32_t> broken;
    EXPECT_FALSE(host.ChangeDeclaration(window, "START", D{{}, 6, {}, 0, 0}, broken));
    EXPECT_TRUE(broken.empty());
}

// Regression: 변수 변경 of a name to the type it has already moved the name to the end of the variable
// list and marked the program modified, with no step for Ctrl+Z to take back. It changes nothing.
TEST_F(VorbelLesson, AVariableChangedToTheTypeItHasKeepsItsPlaceAndLeavesTheProgramUnmodified)
{
    const ILWindowId window = NewProgram(QStringLiteral("same"));
    ASSERT_NE(window, 0u);
    CVorbelHost& host = vorbel.GetHost();
    ASSERT_TRUE(host.DeclareVariable(window, "A", 0, 0));
    ASSERT_TRUE(host.DeclareVariable(window, "B", 0, 6));
    ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    ASSERT_EQ(host.NeedSave(window), 0);
    const std::size_t depth = host.UndoDepth(window);
    std::vector<std::uint32_t> broken;
    EXPECT_TRUE(host.ChangeDeclaration(window, "A", CVorbelHost::Declaration{{}, 0, {}, 0, 0}, broken));
    std::vector<std::string> names;
    for (const VorbelDeclaration& d : host.OwnDeclarations(window))
        names.push_back(d.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(host.NeedSave(window), 0);
    EXPECT_EQ(host.UndoDepth(window), depth);
}

// Regression: ST's variable list offered the outputs of the block instances (T1.Q, T1.ET, C1.CV,
// C1.Q) and "ST T1.Q" went in: a store into a block's output. The list of a store (ST, STN, S, R)
// offers none of them; that of a read (LD, AND) offers them; the line typed is refused naming the
// output.
TEST_F(VorbelLesson, AStoresVariableListOffersNoBlockOutput)
{
    const ILWindowId window = NewProgram(QStringLiteral("outputs"));
    ASSERT_NE(window, 0u);
    for (const auto& [op, outputs] :
         {std::pair{"ST", false}, std::pair{"S", false}, std::pair{"LD", true}, std::pair{"AND", true}}) {
        SCOPED_TRACE(op);
        QStringList listed;
        answers.Add([&listed](QWidget& dialog) {
            auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("variableList"));
            ASSERT_NE(list, nullptr);
            for (int row = 0; row < list->model()->rowCount(); ++row)
                listed << list->model()->index(row, 0).data().toString();
            QPointer<QWidget> in = list;
            QTimer::singleShot(0, &dialog, [in] {
                if (in)
                    QTest::keyClick(in.data(), Qt::Key_Escape);
            });
        });
        Statement(QString::fromLatin1(op));
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(listed.contains(QStringLiteral("T1.Q")), outputs) << listed.join(' ').toStdString();
        EXPECT_EQ(listed.contains(QStringLiteral("C1.CV")), outputs && std::string(op) == "LD")
            << listed.join(' ').toStdString();
        EXPECT_TRUE(listed.contains(QStringLiteral("MOTOR"))) << listed.join(' ').toStdString();
    }
    QString said;
    AnswerMessage(said);
    Statement(QStringLiteral("ST T1.Q"));
    EXPECT_EQ(said, QString::fromUtf8("'T1.Q' 은(는) FB의 출력 변수이므로 값을 저장할 수 없습니다."));
    EXPECT_EQ(Rows(window), std::vector<std::string>{"NOP "});
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// Regression: 키워드... of the call and function dialogs did nothing: the environment answered its
// keyword list as cancelled. It lists the environment's keywords; the one chosen is given back.
TEST_F(VorbelLesson, TheKeywordListGivesBackTheKeywordChosen)
{
    answers.Add([](QWidget& dialog) {
        EXPECT_NE(qobject_cast<QInputDialog*>(&dialog), nullptr);
        auto* list = dialog.findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(VorbelLessonTurnTo(*list, QStringLiteral("TRUE")));
        VorbelLessonEnterLater(dialog);
    });
    std::string keyword;
    EXPECT_EQ(vorbel.GetHost().SelectKeywordDialog(0x00000001u, keyword), 1); // a BOOL input
    EXPECT_EQ(keyword, "TRUE");
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// Regression: a declaration removed or changed through 변수(V)... was no step of the history that
// Ctrl+Z walks: after "ST X[12]" (ARRAY[0..12] proposed and taken), F6 on it and X removed (Alt+D)
// or changed to four elements, Ctrl+Z brought "ST X[12]" back with X undeclared, or against
// ARRAY[0..3], and the save kept it so. The declaration step is undone first (X stands again as the
// line declared it), then the deletion (the line is back, and the entry takes every line), then the
// line's own entry (the line goes, and the declaration its entry made with it).
TEST_F(VorbelLesson, UndoTakesADeclarationChangeBackBeforeTheLineThatUsedIt)
{
    const struct {
        const char* what;
        bool remove;
    } cases[] = {{"removed", true}, {"changed to four elements", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ILWindowId window = NewProgram(QString::fromUtf8(c.remove ? "removal" : "change"));
        ASSERT_NE(window, 0u);
        CVorbelHost& host = vorbel.GetHost();
        answers.Add([](QWidget& dialog) { VorbelLessonEnterLater(dialog); });
        Statement(QStringLiteral("ST X[12]"));
        ASSERT_TRUE(answers.AllAnswered());
        ASSERT_EQ(Rows(window), (std::vector<std::string>{"ST X[12]", "NOP "}));
        ASSERT_EQ(BlockOf(window, "X"), "type 23");
        const std::vector<VorbelDeclaration> declared = host.OwnDeclarations(window);
        Key(Qt::Key_Up);
        Key(Qt::Key_F6);
        ASSERT_EQ(Rows(window), (std::vector<std::string>{"NOP "}));
        // 변수(V)..., X, Enter: the change dialog, then Alt+D or four INTs.
        answers.Add([](QWidget& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("declarationName"));
            ASSERT_NE(edit, nullptr);
            QTest::keyClicks(edit, QStringLiteral("X"));
            VorbelLessonEnterLater(dialog, edit);
        });
        if (c.remove) {
            answers.Add([](QWidget& dialog) {
                EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("변수 변경"));
                QTimer::singleShot(0, &dialog, [&dialog] {
                    QTest::keyClick(VorbelLessonKeyTarget(dialog), Qt::Key_D, Qt::AltModifier);
                });
            });
        } else {
            AnswerArrayDeclaration(QStringLiteral("INT"), 4);
        }
        Menu(Qt::Key_P, Qt::Key_V);
        ASSERT_TRUE(answers.AllAnswered());
        ASSERT_NE(host.OwnDeclarations(window), declared);

        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(window), (std::vector<std::string>{"NOP "}));
        EXPECT_EQ(host.OwnDeclarations(window), declared);
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(window), (std::vector<std::string>{"ST X[12]", "NOP "}));
        EXPECT_EQ(host.OwnDeclarations(window), declared);
        EXPECT_TRUE(host.RefusedLines(window).empty());
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Rows(window), (std::vector<std::string>{"NOP "}));
        EXPECT_EQ(BlockOf(window, "X"), "<not declared>");
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
    }
}

// Regression: with "ST X[12]" in the program and X undeclared (a program copied without its
// declarations), 변수(V)... declared X as ARRAY[0..3] OF INT at once, while 변수 변경 of the same
// name to the same type was refused naming the row. A fresh declaration is checked against the lines
// as a change is: refused naming the row, and the dialog stays for another choice.
TEST_F(VorbelLesson, AFreshDeclarationThatALineRefusesIsRefusedNamingTheRow)
{
    const ILWindowId window = NewProgram(QStringLiteral("fresh"));
    ASSERT_NE(window, 0u);
    CVorbelHost& host = vorbel.GetHost();
    answers.Add([](QWidget& dialog) { VorbelLessonEnterLater(dialog); });
    Statement(QStringLiteral("ST X[12]"));
    ASSERT_TRUE(answers.AllAnswered());
    ASSERT_EQ(host.RemoveVariable(window, "X"), 1);
    QString said;
    // The declaration dialog is shown again over the refusal: Esc there, once the refusal is answered.
    AnswerArrayDeclaration(QStringLiteral("INT"), 4, QStringLiteral("X"));
    answers.Add([&said](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        said = box ? box->text() : dialog.objectName();
        VorbelLessonEnterLater(dialog);
        QTimer::singleShot(50, [] {
            QWidget* again = QApplication::activeModalWidget();
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->objectName(), QStringLiteral("declareVariable"));
            QTest::keyClick(VorbelLessonKeyTarget(*again), Qt::Key_Escape);
        });
    });
    Menu(Qt::Key_P, Qt::Key_V);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(said, QString::fromUtf8("'X' 을(를) 쓰는 행이 있어 그렇게 선언할 수 없습니다: 행 0\n"
                                      "그 행을 먼저 고치거나 지우십시오."));
    ASSERT_EQ(BlockOf(window, "X"), "<not declared>");
    // Thirteen elements hold the index: declared.
    AnswerArrayDeclaration(QStringLiteral("INT"), 13, QStringLiteral("X"));
    Menu(Qt::Key_P, Qt::Key_V);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(BlockOf(window, "X"), "type 23");
    EXPECT_TRUE(host.RefusedLines(window).empty());
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// Regression: "ST NEWV" declared NEWV through the declaration dialog, and Ctrl+Z took the line back
// but left NEWV declared (and in the printed variable list). The undo of a typed line takes back the
// declaration its entry made, as a paste's undo does.
TEST_F(VorbelLesson, UndoOfATypedLineTakesBackTheDeclarationItsEntryMade)
{
    const ILWindowId window = NewProgram(QStringLiteral("typed"));
    ASSERT_NE(window, 0u);
    AnswerDeclaration(QStringLiteral("BOOL"));
    Statement(QStringLiteral("ST NEWV"));
    ASSERT_TRUE(answers.AllAnswered());
    ASSERT_EQ(BlockOf(window, "NEWV"), "type 0");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"NOP "}));
    EXPECT_EQ(BlockOf(window, "NEWV"), "<not declared>");
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// Regression: with "CAL T_ON" (a TON) in the program, Ctrl+H T_ON, Tab, T_X, Enter, 바꾸기 said
// "'' 이 잘못되었습니다." and the row stayed; the same with T_X declared a TIME. A replaced operand is
// taken as typing it there would be: a new name is declared (a call's instance as an instance of the
// block the call is of), a declared one of a type that fits is taken, one of another type is refused
// naming it (a call's instance with the block the call needs). A BOOL, an instance and an array
// element, each to a new, a declared and a wrongly typed name.
TEST_F(VorbelLesson, AReplacedOperandIsTakenAsTypingItThereWouldBe)
{
    const struct {
        const char* line;
        const char* find;
        const char* to;
        const char* row;      // the line's first row after the replace
        const char* declared; // the name's declaration after it (BlockOf), "" nothing asked
        const char* said;     // the refusal, "" none
    } cases[] = {
        {"AND B_OLD", "B_OLD", "B_NEW", "AND B_NEW", "type 0", ""},
        {"AND B_OLD", "B_OLD", "START", "AND START", "", ""},
        {"AND B_OLD", "B_OLD", "T_T", "AND B_OLD", "", "'T_T' 의 변수 타입이 일치하지 않습니다."},
        {"CAL T_ON", "T_ON", "T_X", "CAL T_X", "TON", ""},
        {"CAL T_ON", "T_ON", "T_Y", "CAL T_Y", "", ""},
        {"CAL T_ON", "T_ON", "T_T", "CAL T_ON", "",
         "'T_T' 은(는) FB 인스턴스로 정의되어 있지 않습니다. 이 호출에는 TON 인스턴스가 필요합니다."},
        {"ST ARR[2]", "ARR[2]", "NEWA[2]", "ST NEWA[2]", "type 23", ""},
        {"ST ARR[2]", "ARR[2]", "VALS[2]", "ST VALS[2]", "", ""},
        {"ST ARR[2]", "ARR[2]", "T_T[2]", "ST ARR[2]", "", "'T_T' 은(는) 배열로 정의되어 있지 않습니다."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " to " + c.to);
        const ILWindowId window = NewProgram(QStringLiteral("replace%1").arg(n++));
        ASSERT_NE(window, 0u);
        CVorbelHost& host = vorbel.GetHost();
        ASSERT_TRUE(host.DeclareVariable(window, "B_OLD", 0, 0));
        ASSERT_TRUE(host.DeclareVariable(window, "T_ON", 0, 27, "TON"));
        ASSERT_TRUE(host.DeclareVariable(window, "T_Y", 0, 27, "TON"));
        ASSERT_TRUE(host.DeclareVariable(window, "T_T", 0, 15));
        ASSERT_TRUE(host.DeclareVariable(window, "ARR", 0, 23, "", 4, 6));
        ASSERT_TRUE(host.DeclareVariable(window, "VALS", 0, 23, "", 4, 6));
        if (std::string(c.line).starts_with("CAL"))
            AnswerCallDialog({QStringLiteral("START"), QStringLiteral("T#2S")});
        Statement(QString::fromUtf8(c.line));
        ASSERT_TRUE(answers.AllAnswered());
        ASSERT_EQ(Rows(window).front(), c.line);
        const std::size_t rows = Rows(window).size();
        CaretTo(window, 0);
        // Ctrl+H: the text to find, Tab, the new text, Enter; 바꾸기 (Enter) on the line found.
        const QString find = QString::fromUtf8(c.find), to = QString::fromUtf8(c.to);
        answers.Add([find, to](QWidget& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("replace"));
            QWidget* box = VorbelLessonKeyTarget(dialog);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, find);
            QTest::keyClick(box, Qt::Key_Tab);
            box = VorbelLessonKeyTarget(dialog);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, to);
            VorbelLessonEnterLater(dialog, box);
        });
        answers.Add([](QWidget& dialog) { VorbelLessonEnterLater(dialog); });
        QString said;
        if (*c.declared != '\0')
            answers.Add([](QWidget& dialog) {
                EXPECT_EQ(dialog.objectName(), QStringLiteral("declareVariable"));
                VorbelLessonEnterLater(dialog);
            });
        if (*c.said != '\0')
            AnswerMessage(said);
        Key(Qt::Key_H, Qt::ControlModifier);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(Rows(window).front(), c.row);
        EXPECT_EQ(Rows(window).size(), rows);
        EXPECT_EQ(said.toStdString(), c.said);
        if (*c.declared != '\0')
            EXPECT_EQ(BlockOf(window, std::string(c.to).substr(0, std::string(c.to).find('[')).c_str()), c.declared);
        EXPECT_TRUE(host.RefusedLines(window).empty());
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
    }
}

// Regression, found by the random sequences: after a typed line was undone, the declaration the
// next typed line's entry made ("LD NOSUCH", declared a BOOL) went with a later deletion's undo
// step instead of its own, so that F6 and Ctrl+Z elsewhere left "LD NOSUCH" undeclared. A
// declaration goes with the step of the line that made it.
TEST_F(VorbelLesson, TheUndoOfALaterDeletionLeavesATypedLinesDeclarationAlone)
{
    const ILWindowId window = NewProgram(QStringLiteral("later"));
    ASSERT_NE(window, 0u);
    CVorbelHost& host = vorbel.GetHost();
    Statement(QStringLiteral("LD START"));
    Statement(QStringLiteral("AND START"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Rows(window), (std::vector<std::string>{"LD START", "NOP "}));
    AnswerDeclaration(QStringLiteral("BOOL"));
    Statement(QStringLiteral("LD NOSUCH"));
    ASSERT_TRUE(answers.AllAnswered());
    ASSERT_EQ(Rows(window), (std::vector<std::string>{"LD START", "LD NOSUCH", "NOP "}));
    CaretTo(window, 0);
    Key(Qt::Key_F6);
    ASSERT_EQ(Rows(window), (std::vector<std::string>{"LD NOSUCH", "NOP "}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"LD START", "LD NOSUCH", "NOP "}));
    EXPECT_EQ(BlockOf(window, "NOSUCH"), "type 0");
    EXPECT_TRUE(host.RefusedLines(window).empty());
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}
