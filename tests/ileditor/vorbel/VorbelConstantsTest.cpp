// Constants through vorbel with the real plug-in: each typed into a program's statement box is
// taken and monitored as its own value, or refused with a message that names it; the force dialog
// reads what is typed into it as the line reads it; a constant row is not forced. The expected texts
// follow the value texts by type (INT and DINT in decimal, REAL with its point, TIME by its units).
#include "ileditor/files/ILRecords.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "platform/text/CodePage.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What the monitor shows for an operand: the environment's entries for it, written by the plug-in's
// value text (display option 0).
std::string VorbelConstantShown(CVorbelApp& vorbel, ILWindowId window, const std::string& operand)
{
    CVorbelHost& host = vorbel.GetHost();
    const std::vector<ILMonitorEntry> entries = host.MonitorEntriesOf(window, operand, vorbel.GetMainFrame()->GetPlc());
    std::string text;
    if (entries.empty() || !vorbel.GetPlugin()->StrTypeDef(entries.data(), entries.size(), text))
        return "(none)";
    return text;
}

struct VorbelConstantCase {
    const char* typed;
    const char* operand; // the operand the line holds
    const char* shown;   // what the monitor shows; nullptr: the line is refused
    const char* message; // a part of the refusal's message (after the constant's name)
};

TEST(VorbelConstants, EachConstantIsTakenAndMonitoredAsItsOwnValueOrRefusedNamingIt)
{
    CVorbelWithSample sample;
    ILWindowId window = 0;
    ASSERT_TRUE(sample.StartOnSample(window));
    CVorbelApp& vorbel = sample.vorbel;
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();

    const VorbelConstantCase cases[] = {
        // Every IEC form.
        {"LD 16#FF", "16#FF", "255", nullptr},
        {"LD 2#1010", "2#1010", "10", nullptr},
        {"LD 8#17", "8#17", "15", nullptr},
        {"LD 1_000", "1_000", "1000", nullptr},
        {"LD 1.5E2", "1.5E2", "150.0", nullptr},
        {"LD 1.5E-3", "1.5E-3", "0.0015", nullptr},
        {"LD INT#5", "INT#5", "5", nullptr},
        {"LD REAL#1.5", "REAL#1.5", "1.5", nullptr},
        {"LD T#1S500MS", "T#1S500MS", "T#1s500ms", nullptr},
        {"LD TIME#1S", "TIME#1S", "T#1s", nullptr},
        {"LD 2.0", "2.0", "2.0", nullptr},
        {"LD 200.0", "200.0", "200.0", nullptr},
        // At the bounds, and a number past INT's given the type that holds it.
        {"LD 32767", "32767", "32767", nullptr},
        {"LD -32768", "-32768", "-32768", nullptr},
        {"LD 99999", "99999", "99999", nullptr},
        {"LD 16#FFFFF", "16#FFFFF", "1048575", nullptr},
        {"LD 16#FF_FF", "16#FF_FF", "65535", nullptr},
        {"LD INT#32767", "INT#32767", "32767", nullptr},
        {"LD SINT#-128", "SINT#-128", "-128", nullptr},
        {"LD USINT#255", "USINT#255", "255", nullptr},
        {"LD DINT#-2147483648", "DINT#-2147483648", "-2147483648", nullptr},
        // One past.
        {"LD INT#32768", "INT#32768", nullptr, "INT 상수는 -32768..32767 범위여야"},
        {"LD SINT#-129", "SINT#-129", nullptr, "SINT 상수는 -128..127 범위여야"},
        {"LD USINT#256", "USINT#256", nullptr, "USINT 상수는 0..255 범위여야"},
        {"LD UINT#-1", "UINT#-1", nullptr, "UINT 상수는 0..65535 범위여야"},
        // Malformed.
        {"LD 2#102", "2#102", nullptr, "2진수에는 0과 1만"},
        {"LD T#1S500", "T#1S500", nullptr, "단위(D, H, M, S, MS)"},
        {"LD 16#FG", "16#FG", nullptr, "16진수에는"},
        {"LD INT#1.5", "INT#1.5", nullptr, "소수점"},
        // Of a type the instruction does not take.
        {"ADD T#5S", "T#5S", nullptr, "TIME 상수를 받지 않습니다"},
    };
    for (const VorbelConstantCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t rowsBefore = VorbelWindowRows(host, window).size();
        const std::size_t messagesBefore = host.MessagesShown().size();
        VorbelEnterStatement(frame, QString::fromUtf8(c.typed));
        const std::vector<std::string> rows = VorbelWindowRows(host, window);
        const std::string instruction = std::string(c.typed).substr(0, std::string(c.typed).find(' '));
        const bool written = std::find(rows.begin(), rows.end(), instruction + " " + c.operand) != rows.end();
        if (c.shown == nullptr) {
            EXPECT_FALSE(written);
            EXPECT_EQ(rows.size(), rowsBefore);
            ASSERT_EQ(host.MessagesShown().size(), messagesBefore + 1);
            const std::string message = Cp949ToUtf8(host.MessagesShown().back());
            EXPECT_NE(message.find(std::string("'") + c.operand + "'"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            continue;
        }
        EXPECT_TRUE(written);
        EXPECT_EQ(host.MessagesShown().size(), messagesBefore);
    }
    EXPECT_EQ(frame.RunCommand(CVorbelMainFrame::kCmdMonitorStart), 1);
    for (const VorbelConstantCase& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.shown != nullptr)
            EXPECT_EQ(VorbelConstantShown(vorbel, window, c.operand), c.shown);
    }
    // A scan moves the PLC's counters on; a constant stays its own value.
    EXPECT_EQ(frame.RunCommand(CVorbelMainFrame::kCmdMonitorScan), 1);
    EXPECT_EQ(VorbelConstantShown(vorbel, window, "99999"), "99999");
    EXPECT_EQ(frame.RunCommand(CVorbelMainFrame::kCmdMonitorEnd), 1);
}

TEST(VorbelForce, AConstantRowIsNotForced)
{
    CVorbelWithSample sample;
    ILWindowId window = 0;
    ASSERT_TRUE(sample.StartOnSample(window));
    CVorbelApp& vorbel = sample.vorbel;
    CVorbelHost& host = vorbel.GetHost();
    int dialogs = 0;
    host.SetForceHandler([&](const std::string&, std::uint32_t) { return ++dialogs; });
    for (const char* constant : {"10", "T#5S", "16#FF", "TRUE"}) {
        SCOPED_TRACE(constant);
        ILMonitorEntry entry{};
        ILSetText(entry.name, constant);
        const std::size_t messages = host.MessagesShown().size();
        EXPECT_EQ(host.ForceVariable(window, 0, 1, entry, 2, "Instance1"), 0);
        ASSERT_EQ(host.MessagesShown().size(), messages + 1);
        EXPECT_NE(Cp949ToUtf8(host.MessagesShown().back()).find("상수이므로 강제 설정할 수 없습니다"),
                  std::string::npos);
    }
    EXPECT_EQ(dialogs, 0) << "no force dialog opens for a constant";
    EXPECT_FALSE(vorbel.GetMainFrame()->GetPlc().HasForced());
}

// The window brought forward with the keyboard on its lines, the caret on line.
void VorbelConstantRowsAt(CVorbelMainFrame& frame, ILWindowId window, int line)
{
    QMdiSubWindow* sub = frame.GetSubWindow(window);
    sub->mdiArea()->setActiveSubWindow(sub);
    auto* rows = sub->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    ASSERT_NE(rows, nullptr);
    rows->setFocus();
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(rows, &home);
    for (int i = 0; i < line; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(rows, &down);
    }
}

// A constant pasted from another program is taken as typing it is: shown as its own value, or
// refused with the message typing it gives (a program file may hold what the entry refuses).
TEST(VorbelConstants, APastedConstantIsTakenOrRefusedAsTypingIt)
{
    CVorbelWithSample sample;
    const VorbelConstantCase cases[] = {
        {"LD 99999", "99999", "99999", nullptr},
        {"LD 16#FF_FF", "16#FF_FF", "65535", nullptr},
        {"LD 1.5E2", "1.5E2", "150.0", nullptr},
        {"LD T#1S500MS", "T#1S500MS", "T#1s500ms", nullptr},
        {"LD 2#102", "2#102", nullptr, "2진수에는 0과 1만"},
        {"LD INT#32768", "INT#32768", nullptr, "INT 상수는 -32768..32767 범위여야"},
        {"LD T#1S500", "T#1S500", nullptr, "단위(D, H, M, S, MS)"},
        {"ADD T#5S", "T#5S", nullptr, "TIME 상수를 받지 않습니다"},
    };
    std::vector<ILLine> lines;
    for (const VorbelConstantCase& c : cases) {
        const std::string typed(c.typed);
        lines.push_back(ILMakeLine(1, typed.substr(0, typed.find(' ')), c.operand));
    }
    const std::string source = sample.dir.filePath("constants.src").toStdString();
    const auto image = VorbelProgramWithLines(sample.path, lines);
    ASSERT_TRUE(image.has_value());
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(image->data()), static_cast<std::streamsize>(image->size()));
    ILWindowId target = 0;
    ASSERT_TRUE(sample.StartOnSample(target));
    CVorbelMainFrame& frame = *sample.vorbel.GetMainFrame();
    CVorbelHost& host = sample.vorbel.GetHost();
    ASSERT_TRUE(frame.OpenProgram(QString::fromStdString(source)));
    const ILWindowId copied = frame.GetActiveILWindow();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const VorbelConstantCase& c = cases[i];
        SCOPED_TRACE(c.typed);
        VorbelConstantRowsAt(frame, copied, static_cast<int>(i));
        ASSERT_EQ(frame.RunCommand(ilcmd::kCopy), 1);
        const std::size_t rowsBefore = VorbelWindowRows(host, target).size();
        const std::size_t messagesBefore = host.MessagesShown().size();
        VorbelConstantRowsAt(frame, target, 0);
        frame.RunCommand(ilcmd::kPaste);
        if (c.shown == nullptr) {
            EXPECT_EQ(VorbelWindowRows(host, target).size(), rowsBefore);
            ASSERT_EQ(host.MessagesShown().size(), messagesBefore + 1);
            const std::string message = Cp949ToUtf8(host.MessagesShown().back());
            EXPECT_NE(message.find(std::string("'") + c.operand + "'"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            continue;
        }
        EXPECT_EQ(VorbelWindowRows(host, target).size(), rowsBefore + 1);
        EXPECT_EQ(host.MessagesShown().size(), messagesBefore);
    }
    EXPECT_EQ(frame.RunCommand(CVorbelMainFrame::kCmdMonitorStart), 1);
    for (const VorbelConstantCase& c : cases)
        if (c.shown != nullptr)
            EXPECT_EQ(VorbelConstantShown(sample.vorbel, target, c.operand), c.shown) << c.typed;
    EXPECT_EQ(frame.RunCommand(CVorbelMainFrame::kCmdMonitorEnd), 1);
}

} // namespace
