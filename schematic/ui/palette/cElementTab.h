#pragma once
// The "Element Tree - View" pane's content: the page "회로도" with the symbol libraries of both
// standards and the page "실배선" for the part palette of real-wiring drawings (empty until the
// wiring editor puts its part tree there).
#include <QTabWidget>

#include <string>

class CCircuitTab;
class IPaletteHost;
class QSplitter;

class cElementTab : public QTabWidget {
    Q_OBJECT
public:
    cElementTab(std::string installFolder, IPaletteHost* host, QWidget* parent = nullptr);

    CCircuitTab* GetCircuitTab() const { return m_pCircuitTab; }
    // The wiring page: a splitter whose row 0 takes the part tree and row 1 its preview.
    QSplitter* GetWiringSplitter() const { return m_pWiringSplitter; }

private:
    QSplitter* m_pWiringSplitter = nullptr;
    CCircuitTab* m_pCircuitTab = nullptr;
};
