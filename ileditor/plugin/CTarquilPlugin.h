#pragma once
// The plug-in as the environment sees it (ILPlugin): it makes and ends the IL windows, passes them
// the environment's messages and commands, answers the command states of the environment's menus
// and keeps the shared fonts and popup menu.
//
// Ownership: owns the IL windows it made (by window id) and the popup menu; uses the host, which
// outlives it.
#include "ileditor/plugin/ILPlugin.h"

#include <QPointer>

#include <map>
#include <memory>

class CILChildFrame;
class CILPopupMenu;

class CTarquilPlugin : public ILPlugin {
public:
    explicit CTarquilPlugin(ILHost& host);
    ~CTarquilPlugin() override;

    void CreateILRMenu() override;
    void DeleteILRMenu() override;
    void CreateILFont(int dpiY) override;
    void DeleteILFont() override;

    QWidget* CreateILWindow(ILWindowId window, const std::string& path, int kind) override;
    int SendILMessage(ILWindowId window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override;
    int ILCommand(ILWindowId window, int nID, std::intptr_t lParam) override;
    ILCommandState QueryILCommandState(ILWindowId window, int nID) override;
    void ActivateILWindow(ILWindowId window, bool active) override;
    int SaveILProgram(ILWindowId window) override;
    int QueryCloseILWindow(ILWindowId window) override;
    void DestroyILWindow(ILWindowId window) override;
    void Destroy() override;

    // ---- Find and replace (exports; their bodies live in the module's own source file).
    int MultiFindIL(int fd) override;
    int CrossReferenceIL(int fd) override;
    void ReplaceVarIL(ILWindowId view, const std::string& oldName, const std::string& newName, std::uint32_t first,
                      std::uint32_t count) override;
    int strreplace(char* target, const char* find, const char* replace) override;
    int DlgStatusRead(const std::string& key, std::uint8_t* block) override;
    int DlgStatusWrite(const std::string& key, std::uint8_t* block) override;
    // (end of find and replace)

    // ---- Monitoring (exports; their bodies live in the module's own source file).
    bool StrTypeDef(const ILMonitorEntry* entry, std::size_t available, std::string& text) override;
    std::uint32_t GetILInstanceName(ILWindowId window, std::string& instance) override;
    std::string ExtractArrayVar(std::string_view operand) override;
    // (end of monitoring)

    // ---- Debugging (exports; their bodies live in the module's own source file).
    int GetBreakPoint(int how, ILWindowId window, std::uint32_t& line, const std::string& instance,
                      std::uint32_t resource) override;
    // (end of debugging)

    // ---- Printing (exports; their bodies live in the module's own source file).
    int ILPreview(ILWindowId window) override;
    int ILPrintFromProject(ILWindowId window, ILPrintTarget& dc) override;
    int SFCILPrint(ILWindowId window, ILPrintTarget& dc) override;
    // (end of printing)

    // The entry's check of every line of a window (CTarquilPluginCheck.cpp).
    std::vector<RefusedLine> RefusedILLines(ILWindowId window) override;

    CILPopupMenu* GetPopupMenu() const { return m_pPopup.get(); }
    ILHost& Host() const { return m_host; }
    // The plug-in made last and not yet ended, which the library's plain C exports serve; null
    // when there is none.
    static CTarquilPlugin* Current();

private:
    CILChildFrame* Frame(ILWindowId window) const;
    QWidget* CreateILActionWindow(ILWindowId window);

    ILHost& m_host;
    std::unique_ptr<CILPopupMenu> m_pPopup;
    struct Window {
        // The environment's MDI child may end the frame's widget before the plug-in does.
        QPointer<CILChildFrame> frame;
        ILBlockId programInfo = 0;
    };
    std::map<ILWindowId, Window> m_windows;
};
