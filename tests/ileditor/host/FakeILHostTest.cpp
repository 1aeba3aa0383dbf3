/*
 * Checks the scripted host that stands in for the editor's environment, and the lookup of message
 * texts. The first test queues two box answers and one search result, makes calls, then reads back
 * the call log and the shown messages. The second looks texts up by id, in both encodings.
 */
#include "tests/ileditor/host/FakeILHost.h"

#include "ileditor/files/ILStrings.h"

#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(FakeILHost, LogsCallsInOrderAndAnswersAsScripted)
{
    FakeILHost host;
    ASSERT_TRUE(host.LoadFixtureEnvironment());
    const ILWindowId w = host.AddWindow();
    host.MemCreate(0, w, 1, 65);
    host.MySetWindowLong(w, 32, 5);
    host.ScriptAnswers({kILIdNo, kILIdYes});
    host.ScriptSearchFB("MYFB", 7);
    EXPECT_EQ(host.ILMessageBox(15491, ILLoadString(15491), ILLoadString(kILStrCaption), kILMbIconStop), kILIdNo);
    EXPECT_EQ(host.ILMessageBox(0, "q", "c", kILMbYesNo), kILIdYes);
    EXPECT_EQ(host.ILMessageBox(0, "q", "c", kILMbYesNo), kILIdOk); // the default once the script ran out
    EXPECT_EQ(host.SearchFB(w, "MYFB"), 7);
    EXPECT_EQ(host.SearchFB(w, "TON"), 0);
    const std::vector<std::string> expected = {
        "MemCreate 0 1 1 65", "MySetWindowLong 1 32 5", "ILMessageBox 15491 16", "ILMessageBox 0 4",
        "ILMessageBox 0 4",   "SearchFB 1 MYFB",        "SearchFB 1 TON",
    };
    // The log holds a box's id and style, not its wording: id 15491 with style 16 gives
    // "ILMessageBox 15491 16". Text and caption are in Messages().
    EXPECT_EQ(host.Calls(), expected);
    ASSERT_EQ(host.Messages().size(), 3u);
    EXPECT_EQ(host.Messages()[0].text, Utf8ToCp949("IL 의 용량을 초과합니다."));
    EXPECT_EQ(host.Messages()[0].caption, "Vorbel");
    EXPECT_EQ(host.CallsStartingWith("ILMessageBox").size(), 3u);
}

TEST(ILStrings, TextsComeAsCp949ByIdAndUnknownIdsAreEmpty)
{
    EXPECT_EQ(ILLoadString(15383), Utf8ToCp949("메모리가 부족합니다."));
    EXPECT_STREQ(ILStringUtf8(16836), "런중 수정중에는 END를 편집할 수 없습니다.");
    EXPECT_STREQ(ILStringUtf8(16610), "변수 설명문\tF7");
    EXPECT_EQ(ILLoadString(15360), "");
    // An unknown id gives null here, while ILLoadString turns id 15360 into an empty string.
    EXPECT_EQ(ILStringUtf8(-1), nullptr);
}

} // namespace
