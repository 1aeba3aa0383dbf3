// The stand-in environment's status bar: the caret line's text, handed over as one text, shows its
// line number and its insert or modify mode in panes of their own, the mode's key at the pane's right.
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "platform/text/CodePage.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>

namespace {

struct VorbelStatusCase {
    const char* text; // as the plug-in hands it over (UTF-8 here, CP949 to the host)
    const char* line;
    const char* mode;
    const char* key;
};

QString VorbelStatusPane(CVorbelMainFrame& frame, const char* name)
{
    const auto* pPane = frame.statusBar()->findChild<QLabel*>(QString::fromLatin1(name));
    return pPane ? pPane->text() : QStringLiteral("<no pane>");
}

} // namespace

// Regression: the line number and the mode ran together as "행 6삽입F8" in one message.
TEST(VorbelStatusBar, LineNumberAndModeRunTogetherInOneMessage)
{
    EnsureQtApplication();
    const VorbelStatusCase cases[] = {
        {"행 6삽입\tF8", "행 6", "삽입", "F8"},
        {"행 120수정\tF8", "행 120", "수정", "F8"},
        {"", "", "", ""},
    };
    CVorbelHost host;
    CVorbelMainFrame frame(host, nullptr);
    for (const VorbelStatusCase& c : cases) {
        SCOPED_TRACE(c.text);
        host.SetLineNumText(Utf8ToCp949(c.text));
        EXPECT_EQ(VorbelStatusPane(frame, "linePane"), QString::fromUtf8(c.line));
        EXPECT_EQ(VorbelStatusPane(frame, "modePane"), QString::fromUtf8(c.mode));
        EXPECT_EQ(VorbelStatusPane(frame, "modeKeyPane"), QString::fromUtf8(c.key));
    }
}

// A passing message leaves the panes as they are.
TEST(VorbelStatusBar, PassingMessageKeepsTheLinePane)
{
    EnsureQtApplication();
    CVorbelHost host;
    CVorbelMainFrame frame(host, nullptr);
    host.SetLineNumText(Utf8ToCp949("행 3삽입\tF8"));
    frame.statusBar()->showMessage(QString::fromUtf8("모니터 중"));
    EXPECT_EQ(VorbelStatusPane(frame, "linePane"), QString::fromUtf8("행 3"));
    EXPECT_EQ(frame.statusBar()->currentMessage(), QString::fromUtf8("모니터 중"));
}
