// The value column while monitoring: it widens to the values it shows, so that none is cut.
#include "tests/ileditor/monitor/IlMonitorTestWindow.h"
#include "tests/support/CRecordingPaintDevice.h"

#include <QPainter>

namespace {

using IlMonitorValueColumn = IlMonitorWindow;

// Regression: a TIME of 1.3 s read "T#1s300m.." and a DWORD "16#00ab.." in the value column, which
// kept its width of ten characters whatever it showed.
TEST_F(IlMonitorValueColumn, ShowsEachValueWhole)
{
    host.m_types["ELAPSED"] = 15; // TIME
    host.m_types["COUNT"] = 3;    // DWORD
    Load({{"LD", "ELAPSED"}, {"ST", "COUNT"}});
    ASSERT_EQ(StartMonitoring(), 1);
    ASSERT_EQ(EntryNames(), (std::vector<std::string>{"ELAPSED", "COUNT"}));
    {
        const ILBlockId block = host.MyGetWindowLong(window->id, kILSlotMonitorBlock);
        const ILBlockView bytes = host.BlockLock(block);
        ASSERT_NE(bytes.data, nullptr);
        auto entries = Entries();
        entries[0].valueLow = 1300;
        entries[1].valueLow = 0xABCDEF;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            ILStoreRecord(bytes.data + i * sizeof(ILMonitorEntry), entries[i]);
        }
        host.BlockUnlock(block);
    }
    view->sendMessage(ilmsg::kMonitorData, 0, 0);

    CRecordingPaintDevice device(lines->viewport()->width(), lines->viewport()->height());
    lines->viewport()->render(&device);
    const QString shown = device.AllText();
    EXPECT_TRUE(shown.contains(QStringLiteral("T#1s300ms"))) << device.Dump();
    EXPECT_TRUE(shown.contains(QStringLiteral("16#00abcdef"))) << device.Dump();
}

} // namespace
