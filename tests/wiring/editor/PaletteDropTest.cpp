// A part dragged from the palette is placed where the mouse enters a view in select mode; the copy
// buffer of one view is taken over by another through the identifier it publishes.
#include "tests/wiring/editor/MouseToolTestSupport.h"
#include "wiring/editor/CRealShareSlots.h"

#include <cstdlib>
#include <string>

using mousetooltest::MouseToolFixture;

namespace {
// Each test writes a text into a CRealShareSlots slot, sends mouse events to a command processor,
// and then reads the document tree and the slot again. A drop request has the form "true <kind>"
// and is acted on by the next mouse move, while a copy is published as a number that another
// command processor's ImportClipboard looks up before PasteClipboard. The slots are static state
// shared by all tests, so they are emptied before and after each one.
class PaletteDrop : public MouseToolFixture {
protected:
    void SetUp() override
    {
        MouseToolFixture::SetUp();
        // This has to follow the base SetUp, which sets the zoom to 1. At 0.75 client and page
        // coordinates differ, so a missing conversion shows up in the position checks.
        m_doc.SetZoom(0.75f);
        CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
        CRealShareSlots::Set(CRealShareSlots::kClipboardSlot, "");
    }
    void TearDown() override
    {
        // The slots outlive the fixture, so a request left here would be picked up by the first
        // mouse move of a later test.
        CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
        CRealShareSlots::Set(CRealShareSlots::kClipboardSlot, "");
    }
    static constexpr int kGreenLamp = 68;
};
} // namespace

TEST_F(PaletteDrop, GreenLampIsPlacedCentredUnderTheCursorAndSelected)
{
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "true " + std::to_string(kGreenLamp));
    // Flags 0 means no button is down: the move alone places the part and uses up the request.
    Move({300, 150}, 0);
    ASSERT_EQ(m_doc.GetTree().GetCount(), 1);
    CObj* lamp = m_doc.GetTree().GetLastObject();
    EXPECT_EQ(lamp->GetKind(), kGreenLamp);
    EXPECT_EQ(m_cmd.GetSelection(), std::vector<CObj*>{lamp});
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "");
    EXPECT_TRUE(m_doc.IsModified());
    // The cursor at client (300, 150) is page (400, 200) at zoom 0.75; the lamp's centre lies within a
    // grid step of it.
    const CRect r = lamp->GetObjRect().Normalized();
    EXPECT_LE(std::abs((r.left + r.right) / 2 - 400), 5);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - 200), 5);
    EXPECT_EQ(lamp->IsPlacing(), 1);

    // It follows the mouse until the release.
    Move({330, 180}, 0);
    const CRect moved = lamp->GetObjRect().Normalized();
    // The mouse went 30 client pixels each way, which at zoom 0.75 is 30 / 0.75 = 40 page units.
    EXPECT_EQ(moved.left - r.left, 40);
    EXPECT_EQ(moved.top - r.top, 40);
    Up({330, 180});
    EXPECT_EQ(lamp->IsPlacing(), 0);
    // The lamp alone, with the labels its undo step laid out.
    EXPECT_EQ(realedittest::WithoutPartLabels(m_doc.GetTree().Roots()), std::vector<CObj*>{lamp});
}

TEST_F(PaletteDrop, DroppedPartTakesTheDocumentsDefaultInformation)
{
    CObjInfo info;
    // The defaults are read first and written back with one field changed, so the others keep
    // their values.
    m_doc.GetDefaultInfo(info);
    info.SetHideInternalCircuit(1);
    m_doc.SetDefaultInfo(info);
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "true 68");
    Move({300, 150}, 0);
    ASSERT_EQ(m_doc.GetTree().GetCount(), 1);
    EXPECT_EQ(m_doc.GetTree().GetLastObject()->IsInternalCircuitHidden(), 1);
}

TEST_F(PaletteDrop, NothingIsPlacedOutsideSelectModeAndTheRequestWaits)
{
    for (std::int32_t mode : {CRealDoc::kToolConnect, CRealDoc::kToolRectangle, CRealDoc::kToolSimulation}) {
        m_doc.SetToolMode(mode);
        // The request is set afresh for each mode, and the document is shared, so a part placed in
        // one mode would also fail the count in the next.
        CRealShareSlots::Set(CRealShareSlots::kDropSlot, "true 68");
        Move({300, 150}, 0);
        EXPECT_EQ(m_doc.GetTree().GetCount(), 0) << mode;
        EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "true 68") << mode;
    }
}

TEST_F(PaletteDrop, NothingIsPlacedInAViewThatIsNotActiveOrWithoutTheCursor)
{
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "true 68");
    m_view.m_bActive = false;
    Move({300, 150}, 0);
    // The active flag is restored before the cursor flag is cleared, so each of the two moves has
    // just one condition against it.
    m_view.m_bActive = true;
    m_view.m_bCursorInClient = false;
    Move({300, 150}, 0);
    EXPECT_EQ(m_doc.GetTree().GetCount(), 0);
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "true 68");
}

TEST_F(PaletteDrop, DropWhileSimulatingPlacesNothingAndEmptiesTheRequest)
{
    // Only the simulating flag is set here, not the tool mode. Unlike the simulation tool mode,
    // where the request waits, this state discards it.
    m_doc.SetSimulating(1);
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "true 68");
    Move({300, 150}, 0);
    EXPECT_EQ(m_doc.GetTree().GetCount(), 0);
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "");
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(PaletteDrop, KindIdIsReadAfterTheWordTrueAsANumberIsRead)
{
    const struct {
        const char* request;
        int kind; // 0: nothing placed
    } cases[] = {
        {"true 68", 68},
        {"true 68 and more", 68},
        {"true   7x", 7},
        {"true abc", kKindPlainObject}, // no number: id 0, no part kind
        {"true 999", kKindPlainObject},
        {"false 68", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        // A new document and command processor for each case keep the count at one, and no part
        // still being placed from the case before can follow the mouse.
        CRealDoc doc;
        realedittest::CFakeRealEditView view(&doc);
        CCommand_m cmd;
        CRealShareSlots::Set(CRealShareSlots::kDropSlot, c.request);
        cmd.OnMouseMove(0, {300, 150}, &doc, &view);
        if (c.kind == 0) {
            EXPECT_EQ(doc.GetTree().GetCount(), 0) << c.request;
            continue;
        }
        ASSERT_EQ(doc.GetTree().GetCount(), 1) << c.request;
        EXPECT_EQ(doc.GetTree().GetLastObject()->GetKind(), c.kind) << c.request;
    }
}

// This test has no fixture, so it empties both slots itself at the end.
TEST(PaletteDropSlots, SlotsHoldAtMost1023BytesOfTextWithoutNul)
{
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, std::string(2000, '7'));
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), std::string(1023, '7'));
    // The length 5 is given because construction from a plain C string would already stop at the
    // NUL. The literal is split because "\034" would be read as a single octal escape.
    CRealShareSlots::Set(CRealShareSlots::kClipboardSlot, std::string("12\0"
                                                                      "34",
                                                                      5));
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kClipboardSlot), "12");
    // A name that is neither of the two slots stores nothing and reads back empty.
    CRealShareSlots::Set("other", "x");
    EXPECT_EQ(CRealShareSlots::Get("other"), "");
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
    CRealShareSlots::Set(CRealShareSlots::kClipboardSlot, "");
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "");
}

TEST_F(PaletteDrop, CopyInOneViewIsPastedInAnotherFifteenUnitsOff)
{
    CObj* source = AddPlain({100, 100, 200, 200});
    m_cmd.GetSelection().assign(1, source);
    m_cmd.CopySelection(&m_doc);
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kClipboardSlot), std::to_string(m_cmd.GetClipboardId()));

    CRealDoc other;
    realedittest::CFakeRealEditView otherView(&other);
    CCommand_m b;
    b.OnMouseMove(0, {0, 0}, &other, &otherView); // the view B of the other drawing has been used
    b.ImportClipboard();
    ASSERT_EQ(b.GetClipboard().size(), 1u);
    // Importing publishes the buffer again under b's own identifier.
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kClipboardSlot), std::to_string(b.GetClipboardId()));
    b.PasteClipboard(&other);
    ASSERT_EQ(other.GetTree().GetCount(), 1);
    // Both corners move by 15: 100 becomes 115 and 200 becomes 215.
    EXPECT_EQ(other.GetTree().GetLastObject()->GetObjRect(), CRect(115, 115, 215, 215));
}

TEST_F(PaletteDrop, ClosedViewsBufferIsNotImported)
{
    auto a = std::make_unique<CCommand_m>();
    CObj* source = AddPlain({100, 100, 200, 200});
    a->GetSelection().assign(1, source);
    a->CopySelection(&m_doc);
    const std::string published = CRealShareSlots::Get(CRealShareSlots::kClipboardSlot);
    // Only the command processor goes; the source object belongs to m_doc. The slot keeps the
    // number, so the import below meets an identifier whose owner no longer exists.
    a.reset();
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kClipboardSlot), published);
    m_cmd.OnMouseMove(0, {0, 0}, &m_doc, &m_view);
    m_cmd.ImportClipboard();
    EXPECT_TRUE(m_cmd.GetClipboard().empty());
}

TEST_F(PaletteDrop, OwnAndMalformedIdentifiersAreIgnored)
{
    CCommand_m a;
    CObj* source = AddPlain({100, 100, 200, 200});
    a.GetSelection().assign(1, source);
    a.CopySelection(&m_doc);
    const std::string id = std::to_string(a.GetClipboardId());
    // While a is alive, reading these texts leniently would find its buffer: with identifier 7
    // they are "7x", " 7" and "-7". The last text is too large for 32 bits.
    for (const std::string& text : {id + "x", " " + id, "-" + id, std::string("0"), std::string("99999999999")}) {
        CRealShareSlots::Set(CRealShareSlots::kClipboardSlot, text);
        m_cmd.OnMouseMove(0, {0, 0}, &m_doc, &m_view);
        m_cmd.ImportClipboard();
        EXPECT_TRUE(m_cmd.GetClipboard().empty()) << text;
    }
    // Its own identifier: a takes over nothing from itself.
    CRealShareSlots::Set(CRealShareSlots::kClipboardSlot, id);
    a.ImportClipboard();
    // The buffer still holds the one copied object, neither emptied nor doubled.
    EXPECT_EQ(a.GetClipboard().size(), 1u);
}
