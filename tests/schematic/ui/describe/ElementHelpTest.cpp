// The element description window with the help books of the build's install folder: the topic of
// an element by its type, state and terminals, the mode button's codes, every key's page and
// operation page in the built help book, our own page for a missing one, and the help window
// opening each book, its index and its search.
#include "model/CDrawPlug.h"
#include "model/CElectricObj.h"
#include "model/CElementLibrary.h"
#include "schematic/ElementHelpTopics.h"
#include "schematic/ui/describe/CElementHelpDlg.h"
#include "platform/ui/help/CHelpBooks.h"
#include "platform/ui/help/CHelpBrowser.h"
#include "schematic/ui/describe/CHelpWindow.h"
#include "schematic/ui/palette/CCircuitTab.h"
#include "schematic/ui/palette/CCircuitTree.h"

#include "tests/support/QtTestApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An element of the type and category with the number of terminals, in the state.
std::unique_ptr<CElectricObj> Element(std::int32_t type, std::int32_t category, int terminals, std::int32_t state)
{
    auto e = std::make_unique<CElectricObj>();
    e->SetType(type);
    e->SetCategory(category);
    e->SetState(state);
    e->SetSymbolRect(CRect(0, 0, 90, 90));
    // Terminals are 10-unit squares 40 apart, so three of them end at 2 * 40 + 10 = 90, the bottom
    // edge of the symbol. They are added before BuildPorts runs, so that it finds them in place.
    for (int i = 0; i < terminals; ++i)
        e->AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(40, i * 40, 50, i * 40 + 10)));
    e->BuildPorts();
    return e;
}

// Gives each test the installed help books with a collection file of its own in a temporary
// folder, so no test sees a cache or search index left by another. Windows and browsers in the
// tests take the raw pointer to m_books; being locals, they are gone before the fixture releases
// it.
class HelpBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        m_books = std::make_unique<CHelpBooks>(ZARVO_BUILD_INSTALL_DIR, m_cache.path() + "/zarvo.qhc");
    }
    // Declared before m_books and therefore destroyed after it: the books let go of their
    // collection file before the folder holding it is removed.
    QTemporaryDir m_cache;
    std::unique_ptr<CHelpBooks> m_books;
};

} // namespace

// The code starts as the element type. State 1 adds 50 (6 becomes 56), and three terminals add 100
// whatever the state, so relay 18 in state 1 gives 118, not 168. State 2 adds nothing. These are
// plain functions, so neither the fixture nor a Qt application is needed.
TEST(HelpTopics, ElementTypeStateAndTerminalsGiveTheTopic)
{
    struct Case {
        std::int32_t type, category;
        int terminals;
        std::int32_t state;
        std::int32_t code;
        const char* key;
    };
    const Case cases[] = {
        {6, 2, 2, 0, 6, "zv_push_switch_a"},
        {6, 2, 2, 1, 56, "zv_push_switch_b"},
        {5, 2, 3, 0, 105, "zv_toggle_switch_c"},
        {18, 3, 3, 1, 118, "zv_relay_c"},
        {16, 7, 2, 0, 116, "zv_mc"},  // a coil with two terminals counts as three
        {36, 1, 2, 0, 36, "zv_no"},   // the level switch has no page of its own
        {12, 1, 6, 2, 12, "zv_mccb"}, // a tripped breaker shows its rest-state topic
        {30, 8, 2, 1, 80, "zv_lamp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(helptopic::DescriptionCode(c.type, c.category, c.state, c.terminals), c.code) << c.key;
        EXPECT_EQ(helptopic::KeyOfCode(c.code), c.key);
        // The mode button's own offsets lead to the same key for every type up to 50.
        EXPECT_EQ(helptopic::KeyOfCode(helptopic::OperationCode(c.type, c.category, c.state, c.terminals)), c.key);
    }
    // A code without a row falls back to the general topic, so a caller gets a usable key for
    // unknown codes too.
    EXPECT_EQ(helptopic::KeyOfCode(0), "zv_no");
    EXPECT_EQ(helptopic::KeyOfCode(999), "zv_no");
}

TEST_F(HelpBooks, EveryKeyHasItsPageAndOperationPage)
{
    std::vector<std::string_view> keys{helptopic::kNoTopic};
    for (const helptopic::CTopicRow& row : helptopic::kTopics)
        keys.push_back(row.key);
    // 38 table rows plus the fallback key. A new topic row needs this count raised and both of its
    // pages, name.html and name_op.html, added to the book.
    ASSERT_EQ(keys.size(), 39u);
    for (std::string_view key : keys) {
        // A string_view need not end in a null character, so its length is passed along.
        const QString k = QString::fromLatin1(key.data(), int(key.size()));
        const QByteArray page = m_books->PageData(m_books->ElementPage(k + ".html"));
        EXPECT_TRUE(page.contains("<h1>")) << k.toStdString();
        const QString op = QString::fromUtf8(m_books->PageData(m_books->ElementPage(k + "_op.html")));
        // Reads the page itself instead of going through the dialog, because the dialog puts a
        // step of its own in place of a missing operation page and would hide the gap.
        EXPECT_FALSE(COperationView::ParseSteps(op).empty()) << k.toStdString();
    }
}

TEST_F(HelpBooks, WindowShowsTheDescriptionAndTheButtonSwitchesToTheOperationPage)
{
    CElementHelpDlg dlg(m_books.get());
    auto relay = Element(18, 3, 3, 0);
    dlg.ShowElement(*relay);
    // Mode 1 is the description and mode 0 the operation page. The button names the mode a click
    // leads to, not the one on display, which is why its text changes the opposite way.
    EXPECT_EQ(dlg.GetMode(), 1);
    EXPECT_EQ(dlg.GetCodeShown(), 118);
    EXPECT_EQ(dlg.GetTopicKey(), "zv_relay_c");
    EXPECT_TRUE(dlg.GetBrowser()->toPlainText().contains("c접점")) << dlg.GetBrowser()->toPlainText().toStdString();
    EXPECT_EQ(dlg.GetModeButton()->text(), "플래쉬");

    dlg.ToggleMode();
    EXPECT_EQ(dlg.GetMode(), 0);
    // The button uses OperationCode, which adds 200 for three terminals where DescriptionCode adds
    // 100: 18 + 200 = 218 against 118. Both codes lead to the same key.
    EXPECT_EQ(dlg.GetCodeShown(), 218);
    EXPECT_EQ(dlg.GetTopicKey(), "zv_relay_c");
    EXPECT_EQ(dlg.GetModeButton()->text(), "설명");
    const auto& steps = dlg.GetOperationView()->GetSteps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].picture, 0);
    EXPECT_EQ(steps[1].picture, 1);
    EXPECT_TRUE(dlg.GetOperationView()->IsRunning());
    // The step order wraps: with two steps it goes 0, 1, 0. No events are processed between these
    // calls, so a timer cannot move the step in the meantime.
    dlg.GetOperationView()->NextStep();
    EXPECT_EQ(dlg.GetOperationView()->GetCurrentStep(), 1);
    dlg.GetOperationView()->NextStep();
    EXPECT_EQ(dlg.GetOperationView()->GetCurrentStep(), 0);

    dlg.ToggleMode(); // back to the description, still by the button's code
    EXPECT_EQ(dlg.GetMode(), 1);
    // Going back does not restore 118; code that compares the shown code has to accept either
    // value for the same topic.
    EXPECT_EQ(dlg.GetCodeShown(), 218);
    EXPECT_EQ(dlg.GetTopicKey(), "zv_relay_c");
    EXPECT_FALSE(dlg.GetOperationView()->IsRunning());
}

TEST_F(HelpBooks, WindowKeepsItsOwnCopyOfTheElement)
{
    CElementHelpDlg dlg(m_books.get());
    auto lamp = Element(30, 8, 2, 0);
    dlg.ShowElement(*lamp);
    // From here on, whatever ToggleMode and NextStep need of the element has to come from the
    // dialog's copy; a kept pointer would dangle.
    lamp.reset(); // the drawing deleted it
    dlg.ToggleMode();
    dlg.GetOperationView()->NextStep();
    dlg.GetOperationView()->repaint();
    EXPECT_EQ(dlg.GetTopicKey(), "zv_lamp");
}

TEST_F(HelpBooks, CloseButtonHidesTheWindowAndTellsTheOwnerAfterwards)
{
    // On the heap because the close handler deletes it, as an owner may do. After processEvents
    // below the pointer is dead and must not be used.
    auto* dlg = new CElementHelpDlg(m_books.get());
    bool told = false;
    dlg->SetCloseHandler([&] {
        told = true;
        delete dlg;
    });
    auto level = Element(36, 1, 2, 0);
    dlg->ShowElement(*level);
    EXPECT_EQ(dlg->GetTopicKey(), "zv_no");
    dlg->show();
    dlg->GetCloseButton()->click();
    // click() runs its slots before it returns. If the handler ran inside it, the dialog would be
    // deleted together with the button still sending the signal, so the call has to wait for the
    // event loop.
    EXPECT_FALSE(told);
    QApplication::processEvents();
    EXPECT_TRUE(told);
}

TEST_F(HelpBooks, TitleBarCloseHidesTheWindowForTheNextDescription)
{
    // Declared before dlg, so the reference held by the close handler stays valid for as long as
    // the dialog lives.
    bool told = false;
    CElementHelpDlg dlg(m_books.get());
    dlg.SetCloseHandler([&] { told = true; });
    auto timer = Element(19, 4, 2, 0);
    dlg.ShowElement(*timer);
    dlg.ToggleMode();
    dlg.show();
    // Without a running operation view, the later check that closing stops it would pass for
    // nothing.
    ASSERT_TRUE(dlg.GetOperationView()->IsRunning());
    dlg.close();
    // Gives a deferred handler call the chance to arrive; told staying false then shows that this
    // way of closing does not notify the owner, unlike the close button.
    QApplication::processEvents();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.GetOperationView()->IsRunning());
    EXPECT_FALSE(told);
    auto lamp = Element(30, 8, 2, 1);
    dlg.ShowElement(*lamp);
    EXPECT_EQ(dlg.GetTopicKey(), "zv_lamp");
}

// A suite name of its own, since GoogleTest does not allow TEST and TEST_F to share one. The books
// point at an empty folder, so each page lookup fails and both modes have to supply their own
// text.
TEST(HelpBooksMissing, MissingPageShowsOurOwnText)
{
    EnsureQtApplication();
    QTemporaryDir empty;
    CHelpBooks books(empty.path().toStdString(), empty.path() + "/zarvo.qhc");
    CElementHelpDlg dlg(&books);
    auto lamp = Element(30, 8, 2, 0);
    dlg.ShowElement(*lamp);
    EXPECT_TRUE(dlg.GetBrowser()->toPlainText().contains("페이지를 찾을 수 없습니다"));
    dlg.ToggleMode();
    // The operation view gets one step that carries the message instead of an empty list; the size
    // is asserted first because the next line indexes it.
    ASSERT_EQ(dlg.GetOperationView()->GetSteps().size(), 1u);
    EXPECT_TRUE(dlg.GetOperationView()->GetSteps()[0].caption.contains("동작 페이지가 없습니다"));
}

TEST_F(HelpBooks, HelpWindowOpensEachBookAndFindsWords)
{
    CHelpWindow window(m_books.get());
    struct Book {
        const char* path;
        const char* heading;
    };
    for (const Book& b : {Book{CHelpBooks::kTextbook, "시퀀스 제어 전자 교재"},
                          Book{CHelpBooks::kExamples, "실습 예제"}, Book{CHelpBooks::kElementBook, "요소 설명"}}) {
        ASSERT_TRUE(window.OpenBook(b.path)) << b.path;
        EXPECT_TRUE(window.GetBrowser()->toPlainText().startsWith(QString::fromUtf8(b.heading))) << b.path;
    }
    // The collection is new for this test, so its search index is too. The count is read as soon
    // as the call returns, so Search may not return before the index can answer.
    EXPECT_GT(window.Search("PLC"), 0);
    EXPECT_GT(window.Search("MCCB"), 0);
    EXPECT_GT(window.Search("자기유지"), 0);
    // A word found in no book gives 0, which shows that the counts above come from real matches.
    EXPECT_EQ(window.Search("qwxzvbnm"), 0);
    EXPECT_GE(window.ShowIndex("인터록"), 1);
    // A path that is none of the books is reported by false, so callers can tell it from an opened
    // page.
    EXPECT_FALSE(window.OpenBook("\\Library\\Rorivav\\UseExprain.chm"));
}

TEST_F(HelpBooks, ExampleLinksOpenOnlyAPlainFileName)
{
    CHelpBrowser browser(m_books.get());
    std::vector<std::string> opened;
    // Links with the zarvo-example scheme go to this callback. It receives only what follows the
    // last slash: "../../etc/passwd" arrives as "passwd", and a bare file name arrives unchanged.
    browser.SetExampleOpener([&](const std::string& name) { opened.push_back(name); });
    browser.setSource(QUrl("zarvo-example:02_self_holding_KS.CPG"));
    browser.setSource(QUrl("zarvo-example:../../etc/passwd"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "02_self_holding_KS.CPG");
    EXPECT_EQ(opened[1], "passwd");
}

// Pictures of the palette, the description window in both modes and the help window, written to
// the build folder for a person to look at.
TEST_F(HelpBooks, PicturesOfThePaletteTheDescriptionAndTheTextbook)
{
    const QString folder = QStringLiteral(ZARVO_BINARY_DIR);
    CCircuitTab tab(ZARVO_BUILD_INSTALL_DIR, nullptr);
    tab.resize(260, 760);
    tab.show();
    for (int standard : {0, 1}) {
        tab.setCurrentIndex(standard);
        CCircuitTree* tree = tab.GetTree(standard);
        tree->expandItem(tree->GetLibraryItem(standard == 0 ? 2 : 5));
        tree->ClickItem(tree->GetLibraryItem(standard == 0 ? 2 : 5)->child(3));
        // Lets pending layout and paint events run, so that the picture shows the expanded and
        // clicked item.
        QApplication::processEvents();
        // The check covers only whether the file could be written; a wrong picture does not fail
        // the test.
        EXPECT_TRUE(tab.grab().save(folder + (standard == 0 ? "/palette-ks.png" : "/palette-iec.png")));
    }

    CElementLibrary* coils = tab.GetTree(0)->GetLibrary(5);
    CElementHelpDlg dlg(m_books.get());
    dlg.ShowElement(*coils->GetAt(3)); // the on-delay timer
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(folder + "/description-page.png"));
    dlg.ToggleMode();
    dlg.GetOperationView()->NextStep();
    dlg.GetOperationView()->NextStep();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(folder + "/description-operation.png"));

    CHelpWindow window(m_books.get());
    ASSERT_TRUE(window.OpenBook(CHelpBooks::kTextbook));
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(folder + "/textbook-index.png"));
    window.GetBrowser()->setSource(QUrl("qthelp://org.zarvo.textbook/Rorivav/ch03.html"));
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(folder + "/textbook-chapter.png"));
}

// The fault: the search tab showed the help library's English ("Search", "0 - 0 of 0 Hits").
// Every text the tab shows, before and after a search, is Korean.
TEST_F(HelpBooks, TheSearchTabSpeaksKorean)
{
    CHelpWindow window(m_books.get());
    ASSERT_TRUE(window.OpenBook(CHelpBooks::kTextbook));
    // The search tab is found by position; the title check below fails if the tabs are ever
    // reordered.
    QWidget* tab = window.GetSideTabs()->widget(2);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(window.GetSideTabs()->tabText(2), QStringLiteral("검색"));
    // Collects the texts of labels and buttons at any depth, tooltips included. It is called again
    // for each entry of the loop, because a search can change what the labels say.
    auto shown = [tab] {
        QStringList texts;
        for (QLabel* l : tab->findChildren<QLabel*>())
            texts << l->text();
        for (QAbstractButton* b : tab->findChildren<QAbstractButton*>())
            texts << b->text() << b->toolTip();
        return texts.join(QLatin1Char('|'));
    };
    for (const char* search : {"", "자기유지"}) {
        SCOPED_TRACE(search);
        if (*search)
            window.Search(QString::fromUtf8(search));
        const QString texts = shown();
        EXPECT_FALSE(texts.contains(QStringLiteral("Search"))) << texts.toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Hits"))) << texts.toStdString();
        // Without this, a tab that yields no texts at all would pass the two checks above.
        EXPECT_TRUE(texts.contains(QStringLiteral("검색"))) << texts.toStdString();
    }
}
