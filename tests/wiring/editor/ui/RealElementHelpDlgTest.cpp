// The wiring drawing's element description window with the help books of the build's install
// folder: the help key of every part kind, every key's page and operation page in the built help
// book, the page of the object's kind, the "플래쉬" button between the page and the operation page,
// and pictures of the window for a person to look at.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"

#include "platform/ui/help/CHelpBooks.h"
#include "platform/ui/help/CHelpBrowser.h"
#include "platform/ui/help/COperationView.h"
#include "wiring/editor/ui/CRealElementHelpDlg.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/parts/CPartFactory.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

class RealElementHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_books = std::make_unique<CHelpBooks>(ZARVO_BUILD_INSTALL_DIR, m_cache.path() + "/zarvo.qhc");
        m_pictures.m_strInstallFolder = ZARVO_BUILD_INSTALL_DIR;
        CImageProcessing::SetServices(&m_pictures);
    }
    void TearDown() override { CImageProcessing::SetServices(nullptr); }

    static std::unique_ptr<CObj> Part(int kind)
    {
        CPartFactory factory;
        return factory.CreateObjectByType(kind, 0, 1);
    }

    QTemporaryDir m_cache;
    std::unique_ptr<CHelpBooks> m_books;
    CPictureServices m_pictures;
};

} // namespace

TEST(RealElementHelpKeys, EveryKindGetsTheKeyOfItsPage)
{
    struct Case {
        int first, last;
        const char* page;
        const char* operation;
    };
    const Case cases[] = {
        {-5, 0, "zv_no", "zv_no"},
        {1, 12, "zv_power", "zv_power"},
        {13, 14, "zv_toggle_switch_c", "zv_toggle_switch_c"},
        {15, 15, "zv_cam_switch", "zv_cam_switch"},
        {16, 17, "zv_no", "zv_no"},
        {18, 18, "zv_selector_switch", "zv_selector_switch"},
        {19, 19, "zv_key_switch", "zv_key_switch"},
        {20, 20, "zv_emergency_switch", "zv_emergency_switch"},
        {21, 21, "zv_joungyoek_switch", "zv_joungyoek_switch"},
        {22, 22, "zv_push_switch_c", "zv_push_switch_c"},
        {23, 23, "zv_no", "zv_no"}, // the push switch with a lamp
        {24, 24, "zv_foot_switch", "zv_foot_switch"},
        {25, 25, "zv_limit_switch", "zv_limit_switch_c"},
        {26, 27, "zv_micro_switch_c", "zv_micro_switch_c"},
        {28, 28, "zv_residual_switch_c", "zv_residual_switch_c"},
        {29, 29, "zv_cover_knife_switch", "zv_cover_knife_switch"},
        {30, 30, "zv_cover_knife_switch", "zv_caver_knife_switch"},
        {31, 31, "zv_proximity_switch", "zv_proximity_switch"},
        {32, 32, "zv_photo_switch", "zv_photo_switch"},
        {33, 34, "zv_mccb", "zv_mccb"},
        {35, 36, "zv_elcb", "zv_elcb"},
        {37, 40, "zv_fuse", "zv_fuse"},
        {41, 42, "zv_eocr", "zv_eocr"},
        {43, 44, "zv_mc", "zv_mc"},
        {45, 47, "zv_thermal_relay", "zv_thermal_relay"},
        {48, 49, "zv_power_relay", "zv_power_relay"},
        {50, 52, "zv_relay_c", "zv_relay_c"},
        {53, 53, "zv_time_on", "zv_time_on"},
        {54, 54, "zv_time_off", "zv_time_off"},
        {55, 55, "zv_flicker_relay", "zv_flicker_relay"},
        {56, 56, "zv_counter", "zv_counter"},
        {57, 58, "zv_floatless_relay", "zv_floatless_relay"},
        {59, 60, "zv_temperature_relay", "zv_temperature_relay"},
        {61, 61, "zv_motor03", "zv_motor03"},
        {62, 62, "zv_motor01", "zv_motor01"},
        {63, 63, "zv_motor06", "zv_motor06"},
        {64, 64, "zv_motor05", "zv_motor05"},
        {65, 65, "zv_motor04", "zv_motor04"},
        {66, 70, "zv_lamp", "zv_lamp"},
        {71, 71, "zv_buzzer", "zv_buzzer"},
        {72, 72, "zv_bell", "zv_bell"},
        {73, 73, "zv_plc", "zv_plc"},
        {74, 74, "zv_sr_relay", "zv_sr_relay"},
        {75, 79, "zv_fixed", "zv_fixed"},
        {80, 1000, "zv_no", "zv_no"},
    };
    std::set<std::string> keys;
    for (const Case& c : cases)
        for (int kind = c.first; kind <= c.last; ++kind) {
            EXPECT_EQ(CRealElementHelpDlg::KeyForKind(kind, 1), c.page) << kind;
            EXPECT_EQ(CRealElementHelpDlg::KeyForKind(kind, 0), c.operation) << kind;
            keys.insert(c.page);
            keys.insert(c.operation);
        }
    EXPECT_EQ(keys.size(), 43u);
}

// The type codes behind kinds 63 and 64 lead, on the schematic side, to the pages of a three-phase
// motor and of a reverse-wired three-phase motor: a learner asking about the single-phase capacitor
// motor read about a three-phase one.
TEST(RealElementHelpKeys, CapacitorMotorPageIsNotTheThreePhaseMotorPage)
{
    EXPECT_EQ(CRealElementHelpDlg::KeyForKind(63, 1), "zv_motor06");
    EXPECT_EQ(CRealElementHelpDlg::KeyForKind(64, 1), "zv_motor05");
}

TEST_F(RealElementHelp, EveryKeyHasItsPageAndOperationPageInTheBuiltBook)
{
    for (int kind = 0; kind <= 80; ++kind) {
        const QString page = QString::fromStdString(CRealElementHelpDlg::KeyForKind(kind, 1));
        const QByteArray html = m_books->PageData(m_books->ElementPage(page + ".html"));
        EXPECT_TRUE(html.contains("<h1>")) << page.toStdString();
        const QString op = QString::fromStdString(CRealElementHelpDlg::KeyForKind(kind, 0));
        const QString steps = QString::fromUtf8(m_books->PageData(m_books->ElementPage(op + "_op.html")));
        EXPECT_FALSE(COperationView::ParseSteps(steps).empty()) << op.toStdString();
    }
    // A page of a part the schematic side has no element for, and a shared page with its part.
    EXPECT_TRUE(QString::fromUtf8(m_books->PageData(m_books->ElementPage("zv_fixed.html"))).contains("고정 단자대"));
    EXPECT_TRUE(QString::fromUtf8(m_books->PageData(m_books->ElementPage("zv_mc.html"))).contains("실배선에서"));
}

// A supply placed from the palette gives 0 V, and with it every current reads "0.00A" and no thermal
// relay can trip: the description window of every supply says where its voltage is set.
TEST_F(RealElementHelp, EverySuppliesPageSaysWhereItsVoltageIsSet)
{
    for (int kind = 1; kind <= 12; ++kind) {
        const QString page = QString::fromStdString(CRealElementHelpDlg::KeyForKind(kind, 1));
        const QString html = QString::fromUtf8(m_books->PageData(m_books->ElementPage(page + ".html")));
        EXPECT_TRUE(html.contains("0 V")) << kind;
        EXPECT_TRUE(html.contains("객체 속성")) << kind;
        EXPECT_TRUE(html.contains("현재전압(V)")) << kind;
    }
}

// A teacher who builds a lesson from the palette finds on the part's description page which
// property sets its reading or trip point: a placed motor is 10 W and reads 0.05 A like a coil, a
// placed thermal relay or EOCR trips only above 100 A, a placed counter's preset is 0. The counter's
// page names its pins in words (its internal picture is too small to read) and says that its
// inputs need a voltage. A part placed from the palette keeps the values the pages quote. The
// schematic's reverse-wired motor shares the motor pages' wording.
TEST_F(RealElementHelp, EachPageSaysWhichPropertySetsItsReadingOrTripPoint)
{
    using Words = std::vector<const char*>;
    const Words motor = {"객체 속성", "소비전력(W)", "현재전압(V)", "10 W", "최대허용전압(V)"};
    const Words relay = {"객체 속성", "최대허용전류(A)", "100 A", "소비전력(W)", "현재전압(V)"};
    const Words counter = {"객체 속성",      "숫자",           "2번과 7번", "4번(계수 입력)",
                           "3번(리셋 입력)", "1번(입력 공통)", "6번과 8번", "무전압"};
    const std::pair<int, const Words*> kinds[] = {{61, &motor}, {62, &motor}, {63, &motor}, {64, &motor},  {65, &motor},
                                                  {45, &relay}, {41, &relay}, {42, &relay}, {56, &counter}};
    std::vector<std::pair<QString, const Words*>> pages;
    for (const auto& [kind, words] : kinds) {
        pages.emplace_back(QString::fromStdString(CRealElementHelpDlg::KeyForKind(kind, 1)), words);
        // What the pages quote of a part placed from the palette: the information record's defaults.
        const auto part = Part(kind);
        CObjInfo info;
        part->GetInfo(info);
        EXPECT_EQ(info.GetPower(), 10.0) << kind;
        EXPECT_EQ(info.GetMaxCurrent(), 100.0) << kind;
        EXPECT_EQ(info.GetMaxVoltage(), 250.0) << kind;
        EXPECT_EQ(info.GetSetValue(), 0.0) << kind;
    }
    pages.emplace_back("zv_motor02", &motor);
    for (const auto& [page, words] : pages) {
        const QString html = QString::fromUtf8(m_books->PageData(m_books->ElementPage(page + ".html")));
        ASSERT_TRUE(html.contains("<h1>")) << page.toStdString();
        for (const char* word : *words)
            EXPECT_TRUE(html.contains(QString::fromUtf8(word))) << page.toStdString() << " does not say " << word;
    }
}

// The 8-pin timers' pages named no pin: a teacher fed MC2 through 1-3, the instantaneous contact,
// and MC2 started with MC1, and the internal-circuit view cannot tell the contacts apart even at
// 200 %. Each page names every pin in words, as the counter's does: the coil 2 and 7, the common 8
// with the timed make 6 and break 5, the instantaneous 1-3 (none on the flicker relay), as the
// picture numbers the screws.
TEST_F(RealElementHelp, TheEightPinTimersPagesNameEveryPinInWords)
{
    using Words = std::vector<const char*>;
    const Words timer = {"2번과 7번", "8번(공통)", "6번", "5번", "1번과 3번", "순시", "한시", "4번"};
    const Words flicker = {"2번과 7번", "8번(공통)", "6번", "5번", "1번, 3번, 4번"};
    const std::pair<int, const Words*> kinds[] = {{53, &timer}, {54, &timer}, {55, &flicker}};
    for (const auto& [kind, words] : kinds) {
        const QString page = QString::fromStdString(CRealElementHelpDlg::KeyForKind(kind, 1));
        const QString html = QString::fromUtf8(m_books->PageData(m_books->ElementPage(page + ".html")));
        ASSERT_TRUE(html.contains("<h1>")) << page.toStdString();
        for (const char* word : *words)
            EXPECT_TRUE(html.contains(QString::fromUtf8(word))) << page.toStdString() << " does not say " << word;
    }
}

// The timers' pages called both the schematic symbol's terminals 0 and 1 and the socket's pins 2
// and 7 "the coil" without saying which was which. Every paragraph or list item of the timer,
// flicker and counter pages that names a symbol terminal says it is the schematic symbol's, every
// one that names the coil pins says they are the socket's; the symbol's terminal paragraph also
// says which socket pins are the coil.
TEST_F(RealElementHelp, TheTimersPagesSayWhichCoilIsTheSymbolsAndWhichTheSockets)
{
    const QRegularExpression block(QStringLiteral("<(p|li)>(.*?)</\\1>"));
    for (const char* key : {"zv_time_on", "zv_time_off", "zv_time", "zv_flicker_relay", "zv_counter"}) {
        const QString html =
            QString::fromUtf8(m_books->PageData(m_books->ElementPage(QString::fromUtf8(key) + ".html")));
        ASSERT_TRUE(html.contains("<h1>")) << key;
        int symbolBlocks = 0, socketBlocks = 0;
        for (auto it = block.globalMatch(html); it.hasNext();) {
            const QString text = it.next().captured(2);
            if (text.contains(QString::fromUtf8("단자 0"))) {
                ++symbolBlocks;
                EXPECT_TRUE(text.contains(QString::fromUtf8("회로도 기호"))) << key << ": " << text.toStdString();
                EXPECT_TRUE(text.contains(QString::fromUtf8("2번과 7번"))) << key << ": " << text.toStdString();
            }
            if (text.contains(QString::fromUtf8("2번과 7번"))) {
                ++socketBlocks;
                EXPECT_TRUE(text.contains(QString::fromUtf8("소켓"))) << key << ": " << text.toStdString();
            }
        }
        EXPECT_GT(socketBlocks, 0) << key;
        // The relay of the wiring drawing has no symbol of its own; the others describe theirs.
        if (std::string(key) != "zv_flicker_relay")
            EXPECT_GT(symbolBlocks, 0) << key;
    }
}

TEST_F(RealElementHelp, OpeningShowsThePageOfThePartsKindAndReplacesTheWindow)
{
    std::unique_ptr<CRealElementHelpDlg> slot;
    auto contactor = Part(43);
    CRealElementHelpDlg::OpenFor(slot, nullptr, contactor.get(), m_books.get());
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_FALSE(slot->isModal());
    EXPECT_EQ(slot->windowTitle(), "요소 설명");
    EXPECT_EQ(slot->GetCloseButton()->text(), "닫기");
    EXPECT_EQ(slot->GetFlashButton()->text(), "플래쉬");
    EXPECT_EQ(slot->GetShownKey(), "zv_mc");
    EXPECT_TRUE(slot->GetBrowser()->toPlainText().contains("전자 접촉기"))
        << slot->GetBrowser()->toPlainText().toStdString();

    QPointer<CRealElementHelpDlg> first = slot.get();
    auto lamp = Part(67);
    CRealElementHelpDlg::OpenFor(slot, nullptr, lamp.get(), m_books.get());
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(slot->GetShownKey(), "zv_lamp");

    // Without an object the window opens without a page; the button only changes its flag.
    CRealElementHelpDlg::OpenFor(slot, nullptr, nullptr, m_books.get());
    EXPECT_FALSE(slot->HasObject());
    EXPECT_EQ(slot->GetShownKey(), "");
    slot->GetFlashButton()->click();
    EXPECT_TRUE(slot->IsFlashShown());
    EXPECT_EQ(slot->GetFlashButton()->text(), "플래쉬");
    EXPECT_EQ(slot->GetShownKey(), "");
}

// The program never sets a process-wide help book instance: the wiring frame's description window
// showed "page not found" for every part while the schematic's showed its page.
TEST_F(RealElementHelp, FrameDescriptionWindowReadsTheHostsBooks)
{
    ASSERT_EQ(CHelpBooks::Instance(), nullptr);
    CRealDoc doc;
    realframetest::CFakeRealFrameHost host;
    host.m_pBooks = m_books.get();
    CRealFrame frame(host, &doc);
    auto contactor = Part(43);
    frame.ShowDescription(contactor.get());
    auto* dlg = frame.findChild<CRealElementHelpDlg*>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->GetBrowser()->toPlainText().contains("전자 접촉기"))
        << dlg->GetBrowser()->toPlainText().toStdString();
}

TEST_F(RealElementHelp, FlashButtonShowsTheOperationPageAndThenThePageAgain)
{
    CRealElementHelpDlg dlg(m_books.get(), nullptr);
    auto knife = Part(30);
    dlg.ShowDescription(knife.get(), 1);
    EXPECT_EQ(dlg.GetShownKey(), "zv_cover_knife_switch");

    dlg.GetFlashButton()->click();
    EXPECT_TRUE(dlg.IsFlashShown());
    EXPECT_EQ(dlg.GetShownKey(), "zv_caver_knife_switch");
    EXPECT_EQ(dlg.GetFlashButton()->text(), "요소설명");
    const COperationView* op = dlg.GetOperationView();
    EXPECT_TRUE(op->isVisibleTo(&dlg));
    ASSERT_EQ(op->GetSteps().size(), 2u);
    EXPECT_EQ(op->GetSteps()[1].picture, 1);
    EXPECT_TRUE(op->IsRunning());

    dlg.GetFlashButton()->click();
    EXPECT_FALSE(dlg.IsFlashShown());
    EXPECT_EQ(dlg.GetShownKey(), "zv_cover_knife_switch");
    EXPECT_EQ(dlg.GetFlashButton()->text(), "FLASH");
    EXPECT_TRUE(dlg.GetBrowser()->isVisibleTo(&dlg));
    EXPECT_FALSE(op->IsRunning());
    EXPECT_TRUE(dlg.GetBrowser()->toPlainText().contains("커버나이프"));
}

TEST_F(RealElementHelp, WindowKeepsTheKindWhenTheDrawingDeletesThePart)
{
    CRealElementHelpDlg dlg(m_books.get(), nullptr);
    auto limit = Part(25);
    dlg.ShowDescription(limit.get(), 1);
    limit.reset();
    dlg.GetFlashButton()->click();
    EXPECT_EQ(dlg.GetShownKey(), "zv_limit_switch_c");
    dlg.GetOperationView()->NextStep();
    dlg.GetOperationView()->repaint();
    dlg.GetFlashButton()->click();
    EXPECT_EQ(dlg.GetShownKey(), "zv_limit_switch");
}

TEST_F(RealElementHelp, OperationPageShowsThePartInItsRestAndItsOtherState)
{
    const QImage rest = CRealElementHelpDlg::PartPicture(22, 0);
    const QImage pressed = CRealElementHelpDlg::PartPicture(22, 1);
    ASSERT_FALSE(rest.isNull());
    ASSERT_FALSE(pressed.isNull());
    EXPECT_NE(rest, pressed);
    EXPECT_TRUE(CRealElementHelpDlg::PartPicture(0, 0).isNull());
    // The PLC unit is brought down to what the page shows.
    const QImage plc = CRealElementHelpDlg::PartPicture(73, 0);
    ASSERT_FALSE(plc.isNull());
    EXPECT_LE(std::max(plc.width(), plc.height()), 260);
}

TEST(RealElementHelpMissing, MissingBookShowsOurOwnTexts)
{
    QTemporaryDir empty;
    CHelpBooks books(empty.path().toStdString(), empty.path() + "/zarvo.qhc");
    CRealElementHelpDlg dlg(&books, nullptr);
    CPartFactory factory;
    auto lamp = factory.CreateObjectByType(66, 0, 1);
    dlg.ShowDescription(lamp.get(), 1);
    EXPECT_TRUE(dlg.GetBrowser()->toPlainText().contains("페이지를 찾을 수 없습니다"));
    dlg.GetFlashButton()->click();
    ASSERT_EQ(dlg.GetOperationView()->GetSteps().size(), 1u);
    EXPECT_TRUE(dlg.GetOperationView()->GetSteps()[0].caption.contains("동작 페이지가 없습니다"));
}

// Pictures of the window with a page and with the operation page, written to the build folder for
// a person to look at.
TEST_F(RealElementHelp, PicturesOfTheDescriptionWindow)
{
    const QString folder = QStringLiteral(ZARVO_BINARY_DIR);
    CRealElementHelpDlg dlg(m_books.get(), nullptr);
    auto contactor = Part(43);
    dlg.ShowDescription(contactor.get(), 1);
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(folder + "/real-description-page.png"));
    auto push = Part(22);
    dlg.ShowDescription(push.get(), 1);
    dlg.GetFlashButton()->click();
    dlg.GetOperationView()->NextStep();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.grab().save(folder + "/real-description-operation.png"));
}
