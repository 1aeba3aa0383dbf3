/*
 * Builds the pane's two pages, with the schematic one at index 0 and shown first; addTab reparents
 * both, so the tab widget destroys them and the member pointers own nothing.
 */
#include "schematic/ui/palette/cElementTab.h"

#include "schematic/ui/palette/CCircuitTab.h"

#include <QSplitter>

cElementTab::cElementTab(std::string installFolder, IPaletteHost* host, QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("ElementTab"));
    m_pCircuitTab = new CCircuitTab(std::move(installFolder), host);
    addTab(m_pCircuitTab, QStringLiteral("회로도"));
    m_pWiringSplitter = new QSplitter(Qt::Vertical);
    m_pWiringSplitter->setObjectName(QStringLiteral("WiringPage"));
    addTab(m_pWiringSplitter, QStringLiteral("실배선"));
    setCurrentIndex(0);
}
