#pragma once
// A drawing, a view and a command processor for the tests of the mouse handlers, wire drawing and
// the palette drop: a fresh wiring context whose host records the cursors asked for and the texts
// asked for, zoom 1 unless a test says otherwise, and small helpers that press, move and release
// the mouse at client points as the view would.
#include "tests/wiring/editor/RealEditFakes.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WiringServices.h"

#include <QCursor>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mousetooltest {

class CRecordingWiringHost : public IWiringHost {
public:
    bool HasMainWindow() const override { return false; }
    std::int32_t PlaySound(int) override { return 0; }
    void StopSound(std::int32_t) override {}
    IRealView* GetActiveRealView() override { return nullptr; }
    void ShowMessage(const std::string& text) override { m_messages.push_back(text); }
    void ReportMessage(const std::string& text) override { m_messages.push_back(text); }
    std::optional<std::string> AskText(const std::string& text) override
    {
        m_asked.push_back(text);
        return m_answer;
    }
    void SetCursor(const QCursor& cursor) override { m_cursors.push_back(cursor.shape()); }

    std::vector<std::string> m_messages;
    std::vector<std::string> m_asked;
    std::optional<std::string> m_answer;
    std::vector<Qt::CursorShape> m_cursors;
};

// A plain object that remembers the hit type of every hit test that reached it.
class CHitRecordingObj : public CObj {
public:
    int HitTest(int x, int y, QPainter* dc, IRealView* view, int hitType) override
    {
        m_hitTypes.push_back(hitType);
        return CObj::HitTest(x, y, dc, view, hitType);
    }
    std::vector<int> m_hitTypes;
};

class MouseToolFixture : public ::testing::Test {
protected:
    MouseToolFixture() { m_context.SetHost(&m_host); }
    void SetUp() override { m_doc.SetZoom(1.0f); }

    void Down(CPoint client, unsigned flags = CCommand_m::kFlagLButton)
    {
        m_cmd.OnLButtonDown(flags, client, &m_doc, &m_view);
    }
    void Move(CPoint client, unsigned flags = CCommand_m::kFlagLButton)
    {
        m_cmd.OnMouseMove(flags, client, &m_doc, &m_view);
    }
    void Up(CPoint client, unsigned flags = 0) { m_cmd.OnLButtonUp(flags, client, &m_doc, &m_view); }
    void Click(CPoint client, unsigned flags = CCommand_m::kFlagLButton)
    {
        Down(client, flags);
        Up(client, flags & ~CCommand_m::kFlagLButton);
    }
    // A plain object of the drawing at the page rectangle.
    CObj* AddPlain(const CRect& rect)
    {
        std::unique_ptr<CObj> o = m_doc.GetFactory().CreateObjectByType(kKindPlainObject, 0, 1);
        o->MoveTo(rect, 0);
        return m_doc.AddRootObject(std::move(o));
    }

    CRecordingWiringHost m_host;
    CWiringContext m_context;
    CRealDoc m_doc;
    realedittest::CFakeRealEditView m_view{&m_doc};
    CCommand_m m_cmd;
};

} // namespace mousetooltest
