/*
 * Exercises a document's life through a small concrete document: saving, opening, refusing damaged
 * files, asking before changes are lost, and telling its views. A scripted prompt stands in for
 * the user, so a test queues answers beforehand and reads the shown messages afterwards. Files go
 * to a temporary folder that belongs to the fixture. The view tests use a windowless view that
 * joins its document on construction and leaves on destruction, and the last test reaches the
 * prompt through the application hook instead.
 */
#include "platform/archive/CArchive.h"
#include "platform/doc/AppPrompt.h"
#include "platform/doc/CDocumentBase.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/IDocumentView.h"
#include "platform/io/SafeSave.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// A document of one counted text and a list of 32-bit values.
class CListDoc : public CDocumentBase {
public:
    // Both branches must keep the same order, text, count, values, as nothing in the file marks
    // the fields. Loading appends to m_values, so it relies on the contents having been cleared
    // beforehand.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_name;
            ar.WriteCount(std::uint32_t(m_values.size()));
            for (std::int32_t v : m_values)
                ar << v;
        } else {
            ar >> m_name;
            // The 4 equals the bytes one stored value takes. A damaged count must end in a refused
            // file, not in a long loop or a huge vector.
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
        ASSERT_TRUE(dir.isValid());
        doc.SetPrompt(&prompt);
    }
    std::string PathOf(const char* name) const { return (dir.path() + "/" + name).toStdString(); }

    QTemporaryDir dir;
    // Declared before doc so that it is destroyed after it; doc is given its address in SetUp.
    CScriptedPrompt prompt;
    CListDoc doc;
};
} // namespace

TEST_F(DocumentBaseTest, SaveThenOpenRoundTripsAndClearsModified)
{
    doc.m_name = "회로 1";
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
    // A successful save and open show the user nothing.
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
    // The files fail at different depths. The second announces 5 text bytes and holds 2; the third
    // has an empty text and then a count far larger than the bytes left; the last has an empty
    // text and a count of 1, but two of the value's four bytes.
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
        // The prompt and document are shared by the passes, so the records are cleared and old
        // contents put back before each open.
        prompt.Clear();
        doc.m_name = "old";
        doc.SetPathName("/old/path.CPG");
        EXPECT_FALSE(doc.OnOpenDocument(path)) << c.name;
        EXPECT_TRUE(doc.m_name.empty() && doc.m_values.empty()) << c.name;
        // A failed open empties the contents but keeps the former path name; the refused file's
        // path is not taken over.
        EXPECT_EQ(doc.GetPathName(), "/old/path.CPG") << c.name;
        EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"'" + path + "' 파일을 읽을 수 없습니다."})
            << c.name;
        EXPECT_EQ(prompt.GetRecords().at(0).icon, PromptIcon::error);
    }
}

TEST_F(DocumentBaseTest, MissingFileIsReportedAsNotOpened)
{
    std::string path = PathOf("none.CPG");
    EXPECT_FALSE(doc.OnOpenDocument(path));
    // A missing file gets the "cannot open" text, while a damaged one gets "cannot read", so the
    // two failures can be told apart.
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"'" + path + "' 파일을 열 수 없습니다."});
}

TEST_F(DocumentBaseTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    // The folder is not there, so the save fails when it comes to creating the file.
    std::string path = PathOf("nofolder/c.CPG");
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(path));
    // The flag has to survive the failure, or SaveModified would later let the changes go without
    // asking.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"'" + path + "' 파일을 만들 수 없습니다."});
}

TEST_F(DocumentBaseTest, SaveModifiedFollowsTheAnswer)
{
    struct Case {
        PromptAnswer answer;
        bool result;
        bool saved;
    } cases[] = {
        {PromptAnswer::yes, true, true}, {PromptAnswer::no, true, false}, {PromptAnswer::cancel, false, false}};
    for (const Case& c : cases) {
        std::string path = PathOf("m.CPG");
        // Removes what an earlier pass wrote; otherwise the yes case's file would make the no and
        // cancel cases look saved.
        std::remove(path.c_str());
        doc.SetPathName(path);
        doc.SetModifiedFlag();
        prompt.Clear();
        prompt.QueueAnswer(c.answer);
        // The result says whether the caller may go on, not whether a file was written: no gives
        // true with nothing saved, and cancel gives false.
        EXPECT_EQ(doc.SaveModified(), c.result);
        EXPECT_EQ(ReadWholeFile(path).has_value(), c.saved);
    }
    doc.SetModifiedFlag(false);
    prompt.Clear();
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(prompt.GetCount(), 0u) << "an unmodified document asks nothing";
}

namespace {
// A view without a window: joins and leaves its document as the widget view does and notes what
// the document tells it.
class CNoteView : public IDocumentView {
public:
    explicit CNoteView(CDocumentBase* document) : m_pDocument(document) { m_pDocument->AddView(this); }
    ~CNoteView() override
    {
        // Null once OnDocumentGone has run, so a view that outlives its document does not call
        // into freed memory.
        if (m_pDocument)
            m_pDocument->RemoveView(this);
    }
    void OnUpdate(IDocumentView* sender, std::intptr_t hint, void*) override
    {
        ++m_nUpdates;
        m_lastHint = hint;
        m_pLastSender = sender;
        // Lets a test act in the middle of UpdateAllViews, for instance by destroying another
        // view.
        if (m_onUpdate)
            m_onUpdate();
    }
    void OnDocumentTitleChanged() override { ++m_nTitles; }
    void OnDocumentGone() override { m_pDocument = nullptr; }

    CDocumentBase* m_pDocument;
    std::function<void()> m_onUpdate;
    int m_nUpdates = 0;
    int m_nTitles = 0;
    std::intptr_t m_lastHint = 0;
    IDocumentView* m_pLastSender = nullptr;
};

// Puts a hook in place for one test and the one before it back afterwards.
class CHookScope {
public:
    // The fixture of these tests leaves the application hook alone, so a test that sets one needs
    // this scope to restore it, also when an assertion returns early.
    explicit CHookScope(AppPromptHook hook) : m_previous(AfxSetAppPromptHook(hook)) {}
    ~CHookScope() { AfxSetAppPromptHook(m_previous); }

private:
    AppPromptHook m_previous;
};

CScriptedPrompt* g_pAppPrompt = nullptr;
IUserPrompt* TestAppPrompt()
{
    return g_pAppPrompt;
}
} // namespace

TEST_F(DocumentBaseTest, ViewsJoinOnceLeaveAndOutliveTheirDocument)
{
    auto d = std::make_unique<CListDoc>();
    CNoteView v1(d.get());
    CNoteView v2(d.get());
    // v2 joined in its constructor already; the second call must not list it twice, or it would be
    // updated twice and leave a dangling entry behind. The list keeps the order of joining.
    d->AddView(&v2);
    EXPECT_EQ(d->GetViews(), (std::vector<IDocumentView*>{&v1, &v2}));
    EXPECT_EQ(d->GetFirstView(), &v1);
    {
        CNoteView v3(d.get());
        EXPECT_EQ(d->GetViews().size(), 3u);
    }
    EXPECT_EQ(d->GetViews(), (std::vector<IDocumentView*>{&v1, &v2}));
    // Destroys the document ahead of its views, the reverse of the usual order.
    d.reset();
    // Both were told; their destructors must not reach the freed document.
    EXPECT_EQ(v1.m_pDocument, nullptr);
    EXPECT_EQ(v2.m_pDocument, nullptr);
}

TEST_F(DocumentBaseTest, UpdatesSkipTheSenderAndTitlesReachEveryView)
{
    CNoteView a(&doc), b(&doc);
    doc.UpdateAllViews(&a, 7);
    EXPECT_EQ(a.m_nUpdates, 0);
    EXPECT_EQ(b.m_nUpdates, 1);
    EXPECT_EQ(b.m_lastHint, 7);
    EXPECT_EQ(b.m_pLastSender, &a);
    // With a null sender nobody is skipped: a goes from 0 to 1 and b from 1 to 2.
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(a.m_nUpdates, 1);
    EXPECT_EQ(b.m_nUpdates, 2);
    doc.SetTitle("회로 2");
    EXPECT_EQ(a.m_nTitles, 1);
    EXPECT_EQ(b.m_nTitles, 1);
}

TEST_F(DocumentBaseTest, AViewClosedDuringAnUpdateIsNotUpdated)
{
    CNoteView first(&doc);
    auto second = std::make_unique<CNoteView>(&doc);
    // first joined earlier and is updated earlier, so it destroys second while the document is
    // still going through its views. The document must notice that second has left, or it would
    // call a freed view.
    first.m_onUpdate = [&second] { second.reset(); };
    doc.UpdateAllViews(nullptr, 1);
    EXPECT_EQ(first.m_nUpdates, 1);
    EXPECT_EQ(doc.GetViews(), std::vector<IDocumentView*>{&first});
}

TEST_F(DocumentBaseTest, WithoutAPromptOfItsOwnTheDocumentTalksThroughTheApplication)
{
    CScriptedPrompt appPrompt;
    g_pAppPrompt = &appPrompt;
    CHookScope hook(&TestAppPrompt);
    CListDoc own; // no SetPrompt
    std::string path = PathOf("none.CPG");
    EXPECT_FALSE(own.OnOpenDocument(path));
    EXPECT_EQ(appPrompt.GetMessageTexts(), std::vector<std::string>{"'" + path + "' 파일을 열 수 없습니다."});
    // The pointer is cleared while appPrompt still exists. The hook stays in place until the end
    // of the scope and answers null from here on.
    g_pAppPrompt = nullptr;
}
