#pragma once
// The document of an IL window. It stores nothing itself (the program is written by the line store,
// not through archives); its one job is the closing sequence that ends monitoring, the undo history,
// the record arrays and the environment's build of the program, and hands an SFC action's lines back
// to its SFC program, before the frame is destroyed.
//
// Ownership: the frame owns its document; the document names its frame while both live.
#include "ileditor/shell/CExtraBytes.h"
#include "ileditor/host/ILHost.h"

#include <string>

class CILChildFrame;

class CILDoc : public CExtraBytes {
public:
    CILDoc(ILHost& host, ILWindowId window) : m_host(host), m_window(window) {}

    int OnNewDocument() override { return CExtraBytes::OnNewDocument() ? 1 : 0; }
    // The closing sequence; the frame is destroyed at its end.
    void OnCloseDocument();

    void SetFrame(CILChildFrame* pFrame) { m_pFrame = pFrame; }
    CILChildFrame* GetFrame() const { return m_pFrame; }
    ILWindowId GetWindowId() const { return m_window; }

    // The title (CP949): the program path, with the monitored instance or the action name added.
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title);

private:
    ILHost& m_host;
    ILWindowId m_window;
    CILChildFrame* m_pFrame = nullptr;
    std::string m_title;
};
