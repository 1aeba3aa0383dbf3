#pragma once
// The symbol page of the element palette: the tabs "KS" (shown first) and "IEC", each a splitter
// of a library tree over a library view. Loads the 13 library files of each standard from the
// install folder's Library folder when it is made (KS first; "PLC.LIB" into both trees) and keeps
// them until it is destroyed. The files are only read, never changed.
#include "platform/geometry/CGeometry.h"

#include <QTabWidget>

#include <string>
#include <vector>

class CCircuitTree;
class CElectricObj;
class CElementLibrary;
class CIECCircuitTree;
class CIECCircuitView;
class CKSCircuitTree;
class CKSCircuitView;
class CLibraryView;
class IPaletteHost;
class QPainter;
class QSplitter;

class CCircuitTab : public QTabWidget {
    Q_OBJECT
public:
    static const std::vector<std::string>& KsFiles();
    static const std::vector<std::string>& IecFiles();
    static constexpr const char* kLoadFailed = "라이브러리 파일을 로드할 수 없습니다.";

    // installFolder: where "Library" lies; host may be null (then nothing is armed or inserted).
    CCircuitTab(std::string installFolder, IPaletteHost* host, QWidget* parent = nullptr);
    ~CCircuitTab() override;

    void SetHost(IPaletteHost* host) { m_pHost = host; }
    IPaletteHost* GetHost() const { return m_pHost; }

    // Appends a library to the tree of the standard (0 KS, 1 IEC) and reads the file into it; a
    // file that cannot be read gives one message and leaves what was read (no message when the
    // install folder has no Library folder at all). Other standards do nothing. False when the
    // file failed.
    bool LoadSymbolLibrary(int standard, const std::string& fileName);
    // 1 when read (an empty file reads as an empty library), 0 when it cannot be opened or read.
    static int ReadLibraryFile(const std::string& path, CElementLibrary& library, std::string* error = nullptr);

    void DrawKSLibrary(QPainter& painter, CLibraryView* view);
    void DrawIECLibrary(QPainter& painter, CLibraryView* view);
    // flag 0 KS, any other IEC.
    int HitTestLibrary(int flag, int x, int y);
    CElectricObj* GetLibraryElementAt(int flag, int x, int y);

    CKSCircuitTree* GetKSTree() const { return m_pKSTree; }
    CKSCircuitView* GetKSView() const { return m_pKSView; }
    CIECCircuitTree* GetIECTree() const { return m_pIECTree; }
    CIECCircuitView* GetIECView() const { return m_pIECView; }
    CCircuitTree* GetTree(int standard) const;
    CLibraryView* GetView(int standard) const;

private:
    std::string m_strInstallFolder;
    IPaletteHost* m_pHost;
    QSplitter* m_pIECSplitter = nullptr;
    QSplitter* m_pKSSplitter = nullptr;
    CKSCircuitTree* m_pKSTree = nullptr;
    CKSCircuitView* m_pKSView = nullptr;
    CIECCircuitTree* m_pIECTree = nullptr;
    CIECCircuitView* m_pIECView = nullptr;
};
