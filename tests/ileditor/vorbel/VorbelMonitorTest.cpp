// Monitoring in the stand-in environment with the real plug-in: the fake PLC's values reach the
// window's request and its value texts, and move on with each scan.
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/CVorbelVariableView.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The value texts of the window's monitor entries, as the plug-in writes them.
std::vector<std::string> VorbelMonitorTexts(CVorbelApp& vorbel, ILWindowId window)
{
    CVorbelHost& host = vorbel.GetHost();
    std::vector<ILMonitorEntry> entries;
    const ILBlockId block = host.MyGetWindowLong(window, kILSlotMonitorBlock);
    const ILBlockView bytes = host.BlockLock(block);
    for (std::size_t at = 0; bytes.data && at + sizeof(ILMonitorEntry) <= bytes.size; at += sizeof(ILMonitorEntry))
        entries.push_back(ILLoadRecord<ILMonitorEntry>(bytes.data + at));
    if (bytes.data)
        host.BlockUnlock(block);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string text;
        vorbel.GetPlugin()->StrTypeDef(&entries[i], entries.size() - i, text);
        texts.push_back(ILGetText(entries[i].name) + "=" + text);
    }
    return texts;
}

// The value texts of the rows by operand: the first of a row's entries names it.
std::map<std::string, std::string> VorbelRowValues(CVorbelApp& vorbel, ILWindowId window)
{
    std::map<std::string, std::string> values;
    for (const std::string& text : VorbelMonitorTexts(vorbel, window)) {
        const std::size_t equals = text.find('=');
        values.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return values;
}

// What the variable list above the rows shows: each row's name and value.
std::map<std::string, std::string> VorbelListedValues(CVorbelMainFrame& frame, ILWindowId window)
{
    std::map<std::string, std::string> values;
    const auto* list = frame.GetSubWindow(window)->widget()->findChild<CVorbelVariableView*>();
    if (!list)
        return values;
    for (int row = 0; row < list->rowCount(); ++row)
        values[list->item(row, 0)->text().toStdString()] = list->item(row, 1)->text().toStdString();
    return values;
}

// The fixture program's IL section replaced by lines.
void VorbelRewriteProgram(const std::string& path, const std::vector<ILLine>& lines)
{
    const auto spliced = VorbelProgramWithLines(path, lines);
    ASSERT_TRUE(spliced.has_value());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fwrite(spliced->data(), 1, spliced->size(), file), spliced->size());
    std::fclose(file);
}

struct VorbelListedValueCase {
    const char* name;
    int forced;           // the counter the PLC holds (a BOOL's lowest bit, a TIME's tenths of a second)
    const char* expected; // the text of the value, in the list and on the row that names it
};

TEST(VorbelMonitor, FakePlcValuesReachTheValueTextsAndMoveOnEachScan)
{
    CVorbelWithSample sample;
    ASSERT_TRUE(sample.Start());
    CVorbelApp& vorbel = sample.vorbel;
    const std::string& path = sample.path;
    CVorbelMainFrame* frame = vorbel.GetMainFrame();
    ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(path)));
    const ILWindowId window = frame->GetActiveILWindow();

    frame->GetPlc().SetValue("%IX0.0", 1);
    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorStart), 1);
    const std::vector<std::string> first = VorbelMonitorTexts(vorbel, window);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0], "%IX0.0=1");
    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorScan), 1);
    EXPECT_EQ(VorbelMonitorTexts(vorbel, window)[0], "%IX0.0=0") << "a BOOL counts its lowest bit";
    // The display option of the environment: decimal, then hexadecimal.
    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorOption), 1);
    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorOption), 1);
    EXPECT_EQ(VorbelMonitorTexts(vorbel, window)[0], "%IX0.0=16#00");
    std::string instance;
    EXPECT_EQ(vorbel.GetPlugin()->GetILInstanceName(window, instance), 1u);
    EXPECT_EQ(instance, "Instance1");
    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorEnd), 1);
    EXPECT_EQ(vorbel.GetHost().MyGetWindowLong(window, kILSlotMonitorBlock), 0u);
}

} // namespace

// Regression: the variable list showed every BOOL as 0, a forced TRUE too, and block instances as
// bare numbers, where the rows showed 1 and the instances' members by their types.
TEST(VorbelMonitor, TheVariableListShowsEachValueAsTheRowsDo)
{
    CVorbelWithSample sample;
    VorbelRewriteProgram(sample.path,
                         {ILMakeLine(1, "LD", "MOTOR"), ILMakeLine(1, "AND", "START"), ILMakeLine(1, "ST", "STOP"),
                          ILMakeLine(1, "LD", "I"), ILMakeLine(1, "LD", "T1.Q"), ILMakeLine(1, "LD", "T1.ET"),
                          ILMakeLine(1, "LD", "C1.CV")});
    ASSERT_TRUE(sample.Start());
    CVorbelApp& vorbel = sample.vorbel;
    CVorbelMainFrame* frame = vorbel.GetMainFrame();
    frame->resize(900, 700); // every row in sight, each monitored
    frame->show();
    ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(sample.path)));
    const ILWindowId window = frame->GetActiveILWindow();
    // The environment file's variables: START, STOP and MOTOR BOOLs, T1 a TON, C1 a CTU, TABLE an
    // array of ten INTs, I an INT.
    const VorbelListedValueCase cases[] = {
        {"MOTOR", 1, "1"}, {"START", 0, "0"}, {"I", 7, "7"},     {"T1.ET", 3, "T#300ms"}, {"T1.Q", 1, "1"},
        {"C1.CV", 5, "5"}, {"C1.Q", 0, "0"},  {"T1.IN", 1, "1"}, {"T1.PT", 50, "T#5s"},   {"C1.PV", 3, "3"},
        {"T1", -1, ""},    {"C1", -1, ""},    {"TABLE", -1, ""},
    };
    for (const VorbelListedValueCase& c : cases)
        if (c.forced >= 0)
            frame->GetPlc().Force(c.name, c.forced);
    ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorStart), 1);
    for (int scan = 0; scan < 2; ++scan) {
        SCOPED_TRACE(scan);
        const std::map<std::string, std::string> rows = VorbelRowValues(vorbel, window);
        const std::map<std::string, std::string> listed = VorbelListedValues(*frame, window);
        ASSERT_EQ(rows.size(), 7u) << "a value on every row";
        for (const VorbelListedValueCase& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_EQ(listed.count(c.name), 1u);
            EXPECT_EQ(listed.at(c.name), c.expected);
            if (rows.count(c.name))
                EXPECT_EQ(rows.at(c.name), c.expected);
        }
        // What is not forced moves on with the scans, on the rows and in the list alike.
        ASSERT_EQ(rows.count("STOP"), 1u);
        EXPECT_EQ(listed.at("STOP"), rows.at("STOP"));
        EXPECT_EQ(rows.at("STOP"), scan == 0 ? "0" : "1");
        ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorScan), 1);
    }
    // Monitoring ended: names without values.
    ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorEnd), 1);
    EXPECT_EQ(VorbelListedValues(*frame, window).at("MOTOR"), "-");
}
