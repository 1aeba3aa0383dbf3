#pragma once
// A wiring frame on a drawing with a fake application around it: the host answers from its fields
// and records what it was asked; its prompt is the scripted one. The frame is made on the heap and
// may delete itself when it closes; the fixture deletes what is left, before the drawing.
#include "platform/doc/CScriptedPrompt.h"
#include "platform/draw/FontMap.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/editor/ui/IRealFrameHost.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CTreeManager.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace realframetest {

// The page area a text covers as CObjFont::Draw draws it: from its top-left, in the font it is
// drawn with.
inline QRect DrawnRect(const CObjFont& text)
{
    const CLogFont f = text.GetLogFont();
    const int pixels = f.lfHeight == 0 ? 16 : std::abs(f.lfHeight);
    const QFontMetrics metrics(MakePixelFont(f.lfFaceName, pixels, f.lfWeight >= 600, f.lfItalic != 0));
    const CRect at = text.GetObjRect().Normalized();
    return metrics.boundingRect(QRect(at.left, at.top, 100000, 100000), Qt::AlignLeft | Qt::AlignTop,
                                QString::fromStdString(text.GetText()));
}

// The widest reading a current label shows in the lessons: two digits before the point.
inline QRect DrawnRectOfWidestReading(const CObjFont& label)
{
    CObjFont widest(CObjFont::kFreeText, 0, "88.88A");
    widest.SetLogFont(label.GetLogFont());
    widest.MoveTo(label.GetObjRect(), 0);
    return DrawnRect(widest).united(DrawnRect(label));
}

class CFakeRealFrameHost : public IRealFrameHost {
public:
    bool IsSimulating() const override { return m_bGlobalSimulating; }
    IUserPrompt& GetPrompt() override { return m_prompt; }
    int RunDialog(QDialog& dialog) override
    {
        ++m_nDialogs;
        return m_runDialog ? m_runDialog(dialog) : int(QDialog::Rejected);
    }
    bool IsRegistered(const std::string& title) const override { return m_registry.count(title) != 0; }
    void Unregister(const std::string& title) override
    {
        m_registry.erase(title);
        m_unregistered.push_back(title);
    }
    void Retitle(const std::string& oldTitle, const std::string& path, CRealDoc*) override
    {
        m_registry.erase(oldTitle);
        m_registry.insert(path);
        m_retitled.push_back({oldTitle, path});
    }
    bool AddRealCircuit(const std::string& path) override
    {
        m_treeAsked.push_back(path);
        return m_bTreeAccepts;
    }
    bool WriteArchive(const std::string& path, CRealDoc* document, bool existing) override
    {
        m_writes.push_back({path, existing});
        if (document)
            m_written.push_back(document->StoreToBytes());
        return m_bWriteOk;
    }
    void AddRecentFile(const std::string& path) override { m_recent.push_back(path); }
    bool LoadPartsMap(const std::string& path) override
    {
        m_partsMaps.push_back(path);
        return true;
    }
    std::vector<SRealPartListEntry> GetPartList() override { return m_partList; }
    void ShowZoomPercent(int percent) override { m_zoomBox.push_back(percent); }
    std::string GetFontFaceChoice() const override { return m_fontFace; }
    std::string GetFontSizeChoice() const override { return m_fontSize; }
    QRect GetToolbarButtonRect(std::uint32_t) const override { return {}; }
    bool IsSoundOn() const override { return m_bSound; }
    void SetSoundOn(bool on) override { m_bSound = on; }
    void StopAllSounds() override { ++m_nSoundStops; }
    void NewFile() override { ++m_nNewFiles; }
    void OpenRealFile() override { ++m_nOpens; }
    void OpenTextbook() override { ++m_nTextbooks; }
    bool OpenExamples() override
    {
        ++m_nExamples;
        return m_bExamplesInstalled;
    }
    bool LaunchPlcEnvironment() override
    {
        ++m_nPlcLaunches;
        return m_bPlcInstalled;
    }
    CHelpBooks* GetHelpBooks() override { return m_pBooks; }
    bool EditProperties(int kind, CObjInfo& info) override
    {
        return m_editProperties ? m_editProperties(kind, info) : false;
    }
    bool AskText(std::string&) override { return false; }
    void ShowContextMenu(CRealFrame&, CPoint) override {}
    void BeginProgress(const std::string&, int) override {}
    void StepProgress() override {}
    void EndProgress() override {}

    CScriptedPrompt m_prompt;
    bool m_bGlobalSimulating = false;
    CHelpBooks* m_pBooks = nullptr;
    std::function<int(QDialog&)> m_runDialog;
    // Answers the property sheet (the record may be changed); cancelled when unset.
    std::function<bool(int, CObjInfo&)> m_editProperties;
    int m_nDialogs = 0;
    std::set<std::string> m_registry;
    std::vector<std::string> m_unregistered;
    std::vector<std::pair<std::string, std::string>> m_retitled;
    bool m_bTreeAccepts = true;
    std::vector<std::string> m_treeAsked;
    bool m_bWriteOk = true;
    std::vector<std::pair<std::string, bool>> m_writes;
    // The drawing's file body as each write would have written it.
    std::vector<std::vector<std::uint8_t>> m_written;
    std::vector<std::string> m_recent;
    std::vector<std::string> m_partsMaps;
    std::vector<int> m_zoomBox;
    std::string m_fontFace;
    std::string m_fontSize;
    bool m_bSound = false;
    int m_nSoundStops = 0;
    int m_nNewFiles = 0;
    int m_nOpens = 0;
    int m_nTextbooks = 0;
    int m_nExamples = 0;
    std::vector<SRealPartListEntry> m_partList; // what 파트리스트 열기 places
    bool m_bExamplesInstalled = true;
    int m_nPlcLaunches = 0;
    bool m_bPlcInstalled = true;
};

// Kind 68 is a green lamp, kind 73 the PLC unit (the engine refuses to start it without a link to a
// PLC simulator).
constexpr int kGreenLampKind = 68;
constexpr int kPlcUnitKind = 73;

class RealFrameFixture : public ::testing::Test {
protected:
    static constexpr const char* kTitle = "RealCircuit1";

    void SetUp() override
    {
        m_doc.SetTitle(kTitle);
        m_host.m_registry.insert(kTitle);
        m_frame = new CRealFrame(m_host, &m_doc);
        m_frame->resize(800, 600);
    }
    void TearDown() override
    {
        delete m_frame.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Lets a frame that closed delete itself.
    void FlushDeletes() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A part of its own size with its top-left corner at the point.
    CObj* AddPart(int kind, CPoint topLeft)
    {
        std::unique_ptr<CObj> part = m_doc.GetFactory().CreateObjectByType(kind, 1, 1);
        const CRect r = part->GetObjRect().Normalized();
        part->MoveTo(CRect(topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + r.Height()), 0);
        return m_doc.AddRootObject(std::move(part));
    }
    CObjFont* AddText(const std::string& text, CPoint at)
    {
        auto font = std::make_unique<CObjFont>(CObjFont::kFreeText, 0, text);
        font->MoveTo(CRect(at.x, at.y, at.x + 10, at.y + 10), 0);
        CObjFont* raw = font.get();
        m_doc.GetTree().Add(std::move(font));
        return raw;
    }
    // The root texts of the drawing with the text.
    int CountTexts(const std::string& text)
    {
        int n = 0;
        for (CObj* root : m_doc.GetTree().Roots())
            if (auto* font = dynamic_cast<CObjFont*>(root); font && font->GetText() == text)
                ++n;
        return n;
    }
    bool Run(std::uint32_t command) { return m_frame->OnCmdMsg(command); }
    std::vector<std::string> Messages() const { return m_host.m_prompt.GetMessageTexts(); }

    CRealDoc m_doc;
    CFakeRealFrameHost m_host;
    QPointer<CRealFrame> m_frame;
};

} // namespace realframetest
