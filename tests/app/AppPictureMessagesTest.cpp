// Picture failures of the wiring parts wait in a queue and are shown once the event loop is back:
// one message per failing file, never in the middle of the work that asked for the picture.
#include "app/CAppPictureMessages.h"
#include "platform/doc/CScriptedPrompt.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(AppPictureMessages, ShownOnceTheEventLoopIsBackOncePerFile)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    CAppPictureMessages messages([&prompt] { return &prompt; });
    messages.ShowPictureMessage("파일 읽기에 실패했습니다.", "/i/data/a.bmp");
    messages.ShowPictureMessage("파일 읽기에 실패했습니다.", "/i/data/b.bmp");
    messages.ShowPictureMessage("파일 읽기에 실패했습니다.", "/i/data/a.bmp");
    // Nothing is shown from inside the work that failed.
    EXPECT_EQ(prompt.GetCount(), 0u);
    EXPECT_TRUE(messages.IsShowingScheduled());
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt.GetMessageTexts(), (std::vector<std::string>{"파일 읽기에 실패했습니다.\n/i/data/a.bmp",
                                                                  "파일 읽기에 실패했습니다.\n/i/data/b.bmp"}));
    EXPECT_FALSE(messages.HasPending());
    // A file told about is not told again in this run.
    messages.ShowPictureMessage("파일 읽기에 실패했습니다.", "/i/data/b.bmp");
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt.GetCount(), 2u);
}
