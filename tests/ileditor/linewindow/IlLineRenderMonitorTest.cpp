// Monitored values and compile error marks: value texts by type, entries matched to rows, and what
// the two passes draw where.
#include "tests/ileditor/linewindow/IlLineRenderFixture.h"

#include "tests/support/CRecordingPaintDevice.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

// Builds monitor entries by hand and follows them from raw bits to drawn text. Entries go singly
// or as a STRING through FormatILMonitorValue, then against a program's rows through
// MatchILMonitorValues, and finally from a host block through PaintILMonitorValues;
// PaintILErrorMarks is checked on the same program with records of its own. The fixture's rows and
// entries have to stay in step: both are walked in order, and a row may take no entry, one or
// several, so a change to one list means a change to the other.
ILMonitorEntry IlEntry(std::uint32_t type, std::uint32_t low, std::uint32_t high = 0, std::uint8_t mask = 0)
{
    ILMonitorEntry e{};
    e.type = type;
    e.valueLow = low;
    e.valueHigh = high;
    e.bitMask = mask;
    return e;
}

// The four entries of a STRING holding text (at most 32 bytes).
std::vector<ILMonitorEntry> IlStringEntries(const std::string& text)
{
    std::vector<ILMonitorEntry> out;
    // Zeroed first, so short text is padded: HELLO fills bytes 0 to 4 and the last three entries
    // are all zero.
    std::uint8_t bytes[32] = {};
    std::memcpy(bytes, text.data(), std::min<std::size_t>(text.size(), 32));
    for (int k = 0; k < 4; ++k) {
        // Entry k carries bytes 8k to 8k + 7, the first four in the low word: entry 1 has bytes 8
        // to 11 low and 12 to 15 high.
        out.push_back(IlEntry(19, ILGetU32(bytes + 8 * k), ILGetU32(bytes + 8 * k + 4)));
    }
    return out;
}

struct IlValueCase {
    ILMonitorEntry entry;
    const char* expected; // nullptr: no text
};

TEST(IlLineRenderMonitor, ValueTextsFollowTheirType)
{
    // The type sets how many bits count and whether they are signed. 0xFF is -1 for type 5, while
    // type 9 keeps the low byte of 0x1FF and gives 255. Type 12 joins both words, so a high word
    // of 1 is 4294967296. Type 0 tests the value against the mask: 4 with mask 4 is 1, with mask 2
    // it is 0.
    const IlValueCase cases[] = {
        {IlEntry(0, 0x04, 0, 0x04), "1"},
        {IlEntry(0, 0x04, 0, 0x02), "0"},
        {IlEntry(1, 10), "16#0a"},
        {IlEntry(2, 0x12345), "16#2345"},
        {IlEntry(3, 0xABCDEF), "16#00abcdef"},
        {IlEntry(4, 0x89ABCDEF, 0x01234567), "16#0123456789abcdef"},
        {IlEntry(5, 0xFF), "-1"},
        {IlEntry(5, 0x7F), "127"},
        {IlEntry(6, 0xFFFF), "-1"},
        {IlEntry(7, 0xFFFFFFFE), "-2"},
        {IlEntry(8, 0xFFFFFFFF, 0xFFFFFFFF), "-1"},
        {IlEntry(9, 0x1FF), "255"},
        {IlEntry(10, 65535), "65535"},
        {IlEntry(11, 0xFFFFFFFF), "4294967295"},
        {IlEntry(12, 0, 1), "4294967296"},
        {IlEntry(13, 0x3F800000), nullptr}, // the environment's conversion
        {IlEntry(23, 1), nullptr},
    };
    for (const IlValueCase& c : cases) {
        const auto text = FormatILMonitorValue({c.entry}, 0);
        if (c.expected) {
            ASSERT_TRUE(text.has_value()) << c.expected;
            EXPECT_EQ(*text, c.expected);
        } else {
            // The message is evaluated just when the expectation fails, and then there is a value
            // to print.
            EXPECT_FALSE(text.has_value()) << *text;
        }
    }
}

TEST(IlLineRenderMonitor, StringIsAssembledFromFourEntriesAndCutAt32Characters)
{
    EXPECT_EQ(FormatILMonitorValue(IlStringEntries("HELLO"), 0), std::optional<std::string>("HELLO"));
    // All 32 bytes are in use, so no zero byte ends the text and the length limit has to.
    const std::string full(32, 'x');
    EXPECT_EQ(FormatILMonitorValue(IlStringEntries(full), 0), std::optional<std::string>(full));
    auto three = IlStringEntries("HELLO");
    three.pop_back();
    EXPECT_FALSE(FormatILMonitorValue(three, 0).has_value()) << "a STRING needs its four entries";
    // Index 7 lies past the three entries and must give no text.
    EXPECT_FALSE(FormatILMonitorValue(three, 7).has_value());
}

// A ten-row program with the nine entries that belong to it. The scripted lexer results tell
// variables, the array element and the constant apart, which decides the rows that take entries.
class IlLineRenderMonitorRows : public IlLineRenderFixture {
protected:
    void SetUp() override
    {
        IlLineRenderFixture::SetUp();
        SetVariables({{"START", "", "", ""}, {"T1", "TON", "", ""}});
        for (const char* name : {"START", "TABLE", "S", "I"}) {
            m_host.ScriptLex(name, {104, 0, false});
        }
        // The record writes the element as TABLE(I), but the name scripted for it has square
        // brackets.
        m_host.ScriptLex("TABLE[I]", {106, 0, false});
        m_host.ScriptLex("16#FF", {0, 1, false});
        m_rows = {ILMakeLine(1, "JMP", "L1"),   ILMakeLine(1, "LD", "START"),
                  ILMakeLine(1, "LD", "TABLE"), ILMakeLine(1, "LD", "TABLE(I)"),
                  ILMakeLine(1, "LD", "S"),     ILMakeLine(1, "CAL", "T1"),
                  ILMakeLine(1, "#", "L1"),     ILMakeLine(1, "LD", "16#FF"),
                  ILMakeLine(1, "ADD", "I"),    ILMakeLine(1, "NOP")};
        m_entries = {IlEntry(0, 1, 0, 1), IlEntry(23, 0), IlEntry(6, 3), IlEntry(6, 7)};
        for (const ILMonitorEntry& e : IlStringEntries("AB")) {
            m_entries.push_back(e);
        }
        m_entries.push_back(IlEntry(6, 5));
    }

    std::vector<ILLine> m_rows;
    std::vector<ILMonitorEntry> m_entries;
};

TEST_F(IlLineRenderMonitorRows, EntriesAreMatchedToTheRowsThatAskForValues)
{
    bool elementShown = false;
    const auto values = MatchILMonitorValues(m_host, m_window, m_rows, m_entries, &elementShown);
    EXPECT_TRUE(elementShown);
    ASSERT_EQ(values.size(), m_rows.size());
    const std::vector<std::optional<std::string>> expected = {
        std::nullopt, "1", std::nullopt, "7", "AB", std::nullopt, std::nullopt, std::nullopt, "5", std::nullopt};
    EXPECT_EQ(values, expected);
    // Fewer entries than rows: the walk stops when they are used up.
    const std::vector<ILMonitorEntry> two(m_entries.begin(), m_entries.begin() + 2);
    // Set back so that the true from the first call can't be mistaken for this one's result.
    elementShown = false;
    const auto some = MatchILMonitorValues(m_host, m_window, m_rows, two, &elementShown);
    EXPECT_FALSE(elementShown);
    EXPECT_EQ(some[1], std::optional<std::string>("1"));
    // START and TABLE have used up both entries, so none is left for the element.
    EXPECT_FALSE(some[3].has_value());
}

TEST_F(IlLineRenderMonitorRows, ValuePassDrawsEachValueAtTheValueSlotOverBlanks)
{
    SetRecords(m_rows);
    // Monitoring: the value column is header column 5 at the slot where the line comment was.
    m_state.mode = 1;
    m_state.colX[7] = 536;
    m_state.colWidth[5] = 10 * kCharWidth;
    m_state.caretLine = 4;
    m_state.hScrollPos = 1;
    m_state.visibleRows = 10;
    const ILBlockId block = m_host.BlockAlloc(m_entries.size() * sizeof(ILMonitorEntry));
    const ILBlockView view = m_host.BlockLock(block);
    ASSERT_NE(view.data, nullptr);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        ILStoreRecord(view.data + i * sizeof(ILMonitorEntry), m_entries[i]);
    }
    m_host.BlockUnlock(block);
    ASSERT_TRUE(m_host.MySetWindowLong(m_window, kILSlotMonitorBlock, block));
    // The count claims 59 entries where the block has nine, so reading has to stop at the block's
    // size.
    m_state.monitorCount = static_cast<std::uint32_t>(m_entries.size()) + 50; // more than the block holds

    CRecordingPaintDevice device(800, 800);
    int ascent = 0;
    {
        QPainter painter(&device);
        ascent = QFontMetrics(painter.font()).ascent();
        PaintILMonitorValues(painter, Paint());
    }
    const auto texts = device.OfKind(CRecordedPrimitive::Kind::text);
    // Four values, each drawn as a blank text and then the value. TABLE has an entry but no text,
    // and gets neither.
    ASSERT_EQ(texts.size(), 8u) << device.Dump();
    const std::pair<int, const char*> shown[] = {{1, "1"}, {3, "7"}, {4, "AB"}, {8, "5"}};
    const QColor caretText = QGuiApplication::palette().color(QPalette::HighlightedText);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& blank = texts[2 * i];
        const auto& value = texts[2 * i + 1];
        const int row = shown[i].first;
        // Ten spaces fill the column's ten cells, so a shorter new value leaves nothing of a
        // longer old one.
        EXPECT_EQ(blank.text, QString(10, ' '));
        EXPECT_EQ(value.text, shown[i].second);
        // Scrolling by one cell moves the slot from 536 to 528, in step with the row texts.
        EXPECT_EQ(value.points.first(), QPointF(536 - 8, row * kRowHeight + ascent));
        EXPECT_EQ(value.pen.color(), row == 4 ? caretText : QColor(0, 100, 0)) << row;
    }
}

TEST_F(IlLineRenderMonitorRows, ValuePassWithoutAMonitorBlockDrawsNothing)
{
    SetRecords(m_rows);
    // The count promises three entries, but this test stores no block in the window's monitor
    // slot.
    m_state.monitorCount = 3;
    CRecordingPaintDevice device(800, 800);
    {
        QPainter painter(&device);
        PaintILMonitorValues(painter, Paint());
    }
    EXPECT_TRUE(device.Items().empty()) << device.Dump();
}

TEST_F(IlLineRenderMonitorRows, ErrorMarksRedrawTheVisibleLineNumbersInTheirColours)
{
    SetRecords(m_rows);
    const MPSRecord marks[] = {{}, {}, {}, {}};
    std::vector<MPSRecord> records(std::begin(marks), std::end(marks));
    records[0].line = 2;
    records[0].kind = 0;
    records[1].line = 4;
    records[1].kind = 1;
    records[2].line = 50; // below the window
    records[3].line = kMPSLineGone;
    // The block is smaller than mpsCount says, so the count alone can't bound the reading.
    const ILBlockId block = m_host.BlockAlloc(3 * sizeof(MPSRecord)); // holds three of the four
    const ILBlockView view = m_host.BlockLock(block);
    ASSERT_NE(view.data, nullptr);
    std::memcpy(view.data, records.data(), 3 * sizeof(MPSRecord));
    m_host.BlockUnlock(block);
    m_state.hMPS = block;
    m_state.mpsCount = 4;
    m_state.topLine = 1;
    m_state.visibleRows = 10;

    CRecordingPaintDevice device(800, 800);
    int ascent = 0;
    {
        QPainter painter(&device);
        ascent = QFontMetrics(painter.font()).ascent();
        PaintILErrorMarks(painter, Paint());
    }
    const auto texts = device.OfKind(CRecordedPrimitive::Kind::text);
    ASSERT_EQ(texts.size(), 2u) << device.Dump();
    EXPECT_EQ(texts[0].text, "2");
    EXPECT_EQ(texts[0].points.first(), QPointF(0, 1 * kRowHeight + ascent));
    EXPECT_EQ(texts[0].pen.color(), QColor(255, 0, 0));
    EXPECT_EQ(texts[1].text, "4");
    EXPECT_EQ(texts[1].points.first(), QPointF(0, 3 * kRowHeight + ascent));
    EXPECT_EQ(texts[1].pen.color(), QColor(0, 0, 255));
}

} // namespace
