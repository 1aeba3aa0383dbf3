#include "schematic/commands/CElementSettingsCommand.h"

#include "model/CElectricObj.h"
#include "schematic/ISchematicView.h"

#include <utility>

CElementSettingsCommand::CElementSettingsCommand(ISchematicView* view, std::int32_t nameId, CElectricObj* element)
    : CEditCommand(view, nameId), m_pElement(element), m_settings(Capture(*element))
{
}

CElementSettingsCommand::CSettings CElementSettingsCommand::Capture(const CElectricObj& element)
{
    CSettings settings;
    settings.m_strName = element.GetName();
    settings.m_strSecondText = element.GetSecondText();
    settings.m_rcLabel = element.GetLabelRect();
    for (int i = 0; i < static_cast<int>(settings.m_values.size()); ++i)
        settings.m_values[static_cast<std::size_t>(i)] = element.GetStoredValue(i);
    settings.m_nAccumulator = element.GetAccumulator();
    return settings;
}

bool CElementSettingsCommand::ChangesNothing() const
{
    return !m_pElement || Capture(*m_pElement) == m_settings;
}

void CElementSettingsCommand::Execute()
{
    Submit();
    Commit();
}

void CElementSettingsCommand::SwapSettings()
{
    if (!m_pElement)
        return;
    CCircuitDoc::CUndoableChange change(GetDoc());
    CSettings current = Capture(*m_pElement);
    ISchematicView* view = View();
    if (view)
        view->InvalidateObject(m_pElement);
    m_pElement->SetName(m_settings.m_strName);
    m_pElement->SetSecondText(m_settings.m_strSecondText);
    m_pElement->SetLabelRect(m_settings.m_rcLabel);
    for (int i = 0; i < static_cast<int>(m_settings.m_values.size()); ++i)
        m_pElement->SetStoredValue(i, m_settings.m_values[static_cast<std::size_t>(i)]);
    m_pElement->SetAccumulator(m_settings.m_nAccumulator);
    m_settings = std::move(current);
    GetDoc()->SetModifiedFlag(true);
    if (view) {
        view->InvalidateObject(m_pElement);
        view->InvalidateView(false);
    }
}

void CElementSettingsCommand::Undo()
{
    CEditCommand::Undo();
    SwapSettings();
}

void CElementSettingsCommand::Redo()
{
    CEditCommand::Redo();
    SwapSettings();
}

void CElementSettingsCommand::DropObjects(const std::unordered_set<const CElectricObj*>* leaving)
{
    if (m_pElement && IsLeaving(leaving, m_pElement))
        m_pElement = nullptr;
}
