/*
 * Checks a document's life on disk and its ties to views and frames. A small list document
 * supplies Serialize and DeleteContents, while the base class opens and saves files, reports
 * failures through the prompt and keeps the path and the modified flag. The fixture gives each
 * test a temporary folder and a scripted prompt, which records messages and hands out queued
 * answers instead of showing dialogs. Later tests cover joining views, update broadcasts and the
 * frame title.
 */
#include "platform/archive/CArchive.h"
#include "platform/io/SafeSave.h"
#include "platform/ui/CDocumentBase.h"
#include "platform/ui/CFrameBase.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/ui/CViewBase.h"

#include "tests/support/QtTestApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {
// A document of one counted text and a list of 32-bit values.
class CListDoc : public CDocumentBase {
public:
    // Serves both directions, so the two branches must handle the same fields in the same order.
    // Loading appends to m_values and does not clear it, so it depends on the document having been
    // emptied before.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_name;
            ar.WriteCount(std::uint32_t(m_values.size()));
            for (std::int32_t v : m_values) ar << v;
        } else {
            ar >> m_name;
            // The 4 is the number of bytes each value takes in the file. The count comes from the
            // file and may be far larger than the data behind it, as in the damaged-file cases
            // below.
            std::uint32_t n = ar.ReadCount(4);
            for (std::uint32_t i = 0; i < n; ++i) {
                std::int32_t v;
                ar >> v;
                m_values.push_back(v);
            }
        }
    }
    void DeleteContents() override
    {
        m_name.clear();
        m_values.clear();
        ++m_nDeletes;
    }
    std::string m_name;
    std::vector<std::int32_t> m_values;
    int m_nDeletes = 0;
};

class DocumentBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(dir.isValid());
        doc.SetPrompt(&prompt);
    }
    std::string PathOf(const char* name) const { return (dir.path() + "/" + name).toStdString(); }

    QTemporaryDir dir;
    // Declared before doc and therefore destroyed after it, so the pointer given to SetPrompt
    // stays valid for the document's whole life.
    CScriptedPrompt prompt;
    CListDoc doc;
};
} // namespace

TEST_F(DocumentBaseTest, SaveThenOpenRoundTripsAndClearsModified)
{
    doc.m_name = "회로 1";
    // A negative value and one above 65535 show that the full signed 32 bits survive the round
    // trip.
    doc.m_values = {1, -2, 70000};
    doc.SetModifiedFlag();
    std::string path = PathOf("a.CPG");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), path);

    CListDoc other;
    other.SetPrompt(&prompt);
    other.m_values = {99}; // stale contents must go
    ASSERT_TRUE(other.OnOpenDocument(path));
    EXPECT_EQ(other.m_name, "회로 1");
    EXPECT_EQ(other.m_values, (std::vector<std::int32_t>{1, -2, 70000}));
    EXPECT_EQ(other.GetPathName(), path);
    // Both documents share this prompt, so a count of 0 means that neither the save nor the open
    // raised a message.
    EXPECT_EQ(prompt.GetCount(), 0u);
}

TEST_F(DocumentBaseTest, StoredBytesAreTheArchiveLayout)
{
    doc.m_name = "AB";
    doc.m_values = {5};
    std::string path = PathOf("b.CPG");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    auto bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes);
    // Counted text (length byte 2, "AB"), a 16-bit count of 1, one little-endian 32-bit value.
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{2, 'A', 'B', 1, 0, 5, 0, 0, 0}));
}

TEST_F(DocumentBaseTest, DamagedFileIsRefusedWithAMessageAndLeavesTheDocumentEmpty)
{
    // Each case breaks off at another point of Serialize: before the text's length byte, after 2
    // of 5 announced characters, at a huge count with no values behind it, and after 2 of the 4
    // bytes of the only value.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut in the text", {5, 'A', 'B'}},
        {"count beyond the end", {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"cut in a value", {0, 1, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        std::string path = PathOf("bad.CPG");
        ASSERT_TRUE(SafeSaveFile(path, c.bytes));
        // The prompt gathers messages across the loop, so without clearing it the exact comparison
        // below would fail from the second case on.
        prompt.Clear();
        doc.m_name = "old";
        // A refused open empties the contents but keeps the earlier path, so the new path may be
        // taken over only once reading has succeeded.
        doc.SetPathName("/old/path.CPG");
        EXPECT_FALSE(doc.OnOpenDocument(path)) << c.name;
        EXPECT_TRUE(doc.m_name.empty() && doc.m_values.empty()) << c.name;
        EXPECT_EQ(doc.GetPathName(), "/old/path.CPG") << c.name;
        EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"'" + path + "' 파일을 읽을 수 없습니다."}) << c.name;
        EXPECT_EQ(prompt.GetRecords().at(0).icon, PromptIcon::error);
    }
}

TEST_F(DocumentBaseTest, MissingFileIsReportedAsNotOpened)
{
    std::string path = PathOf("none.CPG");
    EXPECT_FALSE(doc.OnOpenDocument(path));
    // The wording differs from that for a damaged file: this one says the file could not be
    // opened, the other that it could not be read.
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"'" + path + "' 파일을 열 수 없습니다."});
}

TEST_F(DocumentBaseTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    // The folder nofolder is never created, so the file cannot be made there and the save has to
    // fail.
    std::string path = PathOf("nofolder/c.CPG");
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"'" + path + "' 파일을 만들 수 없습니다."});
}

TEST_F(DocumentBaseTest, SaveModifiedFollowsTheAnswer)
{
    // The result tells the caller whether it may go on, not whether anything was saved: "no" gives
    // true without a file, and only "cancel" gives false.
    struct Case {
        PromptAnswer answer;
        bool result;
        bool saved;
    } cases[] = {{PromptAnswer::yes, true, true}, {PromptAnswer::no, true, false}, {PromptAnswer::cancel, false, false}};
    for (const Case& c : cases) {
        std::string path = PathOf("m.CPG");
        // The existence of the file is the sign that a save took place. The one written in the
        // "yes" pass would otherwise make the "no" pass look saved.
        std::remove(path.c_str());
        doc.SetPathName(path);
        // Needed in each pass, since the save in the "yes" pass clears the flag and an unmodified
        // document asks nothing.
        doc.SetModifiedFlag();
        prompt.Clear();
        prompt.QueueAnswer(c.answer);
        EXPECT_EQ(doc.SaveModified(), c.result);
        EXPECT_EQ(ReadWholeFile(path).has_value(), c.saved);
    }
    doc.SetModifiedFlag(false);
    prompt.Clear();
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(prompt.GetCount(), 0u) << "an unmodified document asks nothing";
}

TEST_F(DocumentBaseTest, ViewsJoinAndLeaveAndOutliveTheirDocument)
{
    auto d = std::make_unique<CListDoc>();
    CViewBase v1, v2;
    v1.SetDocument(d.get());
    v2.SetDocument(d.get());
    // Joining the same document a second time must leave a single entry, so the list stays at v1
    // and v2 in the order they joined.
    v2.SetDocument(d.get());
    EXPECT_EQ(d->GetViews(), (std::vector<CViewBase*>{&v1, &v2}));
    {
        CViewBase v3;
        v3.SetDocument(d.get());
        EXPECT_EQ(d->GetViews().size(), 3u);
    }
    EXPECT_EQ(d->GetViews().size(), 2u);
    // The document dies before its views here, so it has to clear their pointers or v1 would keep
    // a dangling one.
    d.reset();
    EXPECT_EQ(v1.GetDocument(), nullptr);
}

namespace {
class CCountingView : public CViewBase {
public:
    void OnUpdate(CViewBase* sender, std::intptr_t hint, void*) override
    {
        ++m_nUpdates;
        m_lastHint = hint;
        m_pLastSender = sender;
    }
    int m_nUpdates = 0;
    std::intptr_t m_lastHint = 0;
    CViewBase* m_pLastSender = nullptr;
};
} // namespace

TEST_F(DocumentBaseTest, UpdateAllViewsSkipsTheSender)
{
    CCountingView a, b;
    a.SetDocument(&doc);
    b.SetDocument(&doc);
    // The sender is left out because it is the one announcing the change. The other view receives
    // the hint 7 and learns who sent it.
    doc.UpdateAllViews(&a, 7);
    EXPECT_EQ(a.m_nUpdates, 0);
    EXPECT_EQ(b.m_nUpdates, 1);
    EXPECT_EQ(b.m_lastHint, 7);
    EXPECT_EQ(b.m_pLastSender, &a);
}

TEST_F(DocumentBaseTest, FrameTitleIsTheDocumentTitle)
{
    auto* frame = new CFrameBase;
    auto* view = new CViewBase;
    view->SetDocument(&doc);
    doc.SetTitle("[ECT] - 1");
    // The title was set before the view joined the frame, so SetView must take it over. The second
    // SetTitle shows that later changes follow too.
    frame->SetView(view);
    EXPECT_EQ(frame->windowTitle(), QString("[ECT] - 1"));
    doc.SetTitle("/home/u/회로.CPG");
    EXPECT_EQ(frame->windowTitle(), QString("/home/u/회로.CPG"));
    EXPECT_EQ(view->GetParentFrame(), frame);
    EXPECT_EQ(frame->GetActiveDocument(), &doc);
    delete frame;
    EXPECT_TRUE(doc.GetViews().empty());
}
