#include "schematic/commands/CElementSettingsCommand.h"

#include "model/CElectricObj.h"
#include "schematic/ISchematicView.h"

CElementSettingsCommand::CElementSettingsCommand(ISchematicView* view, std::int32_t nameId, CElectricObj* element)
    : CEditCommand(view, nameId), m_pElement(element), m_before(Capture(*element))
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

bool CElementSettingsCommand::Finish()
{
    if (!m_pElement)
        return false;
    m_after = Capture(*m_pElement);
    m_bName = m_after.m_strName != m_before.m_strName;
    m_bSecondText = m_after.m_strSecondText != m_before.m_strSecondText;
    m_bLabel = m_after.m_rcLabel != m_before.m_rcLabel;
    m_bAccumulator = m_after.m_nAccumulator != m_before.m_nAccumulator;
    bool changed = m_bName || m_bSecondText || m_bLabel || m_bAccumulator;
    for (std::size_t i = 0; i < m_changedValues.size(); ++i) {
        m_changedValues[i] = m_after.m_values[i] != m_before.m_values[i];
        changed = changed || m_changedValues[i];
    }
    return changed;
}

void CElementSettingsCommand::Execute()
{
    Submit();
    Commit();
}

void CElementSettingsCommand::Apply(const CSettings& settings)
{
    if (!m_pElement)
        return;
    CCircuitDoc::CUndoableChange change(GetDoc());
    ISchematicView* view = View();
    if (view)
        view->InvalidateObject(m_pElement);
    if (m_bName)
        m_pElement->SetName(settings.m_strName);
    if (m_bSecondText)
        m_pElement->SetSecondText(settings.m_strSecondText);
    if (m_bLabel)
        m_pElement->SetLabelRect(settings.m_rcLabel);
    for (std::size_t i = 0; i < m_changedValues.size(); ++i)
        if (m_changedValues[i])
            m_pElement->SetStoredValue(static_cast<int>(i), settings.m_values[i]);
    if (m_bAccumulator)
        m_pElement->SetAccumulator(settings.m_nAccumulator);
    GetDoc()->SetModifiedFlag(true);
    if (view) {
        view->InvalidateObject(m_pElement);
        view->InvalidateView(false);
    }
}

void CElementSettingsCommand::Undo()
{
    CEditCommand::Undo();
    Apply(m_before);
}

void CElementSettingsCommand::Redo()
{
    CEditCommand::Redo();
    Apply(m_after);
}

void CElementSettingsCommand::DropObjects(const std::unordered_set<const CElectricObj*>* leaving)
{
    if (m_pElement && IsLeaving(leaving, m_pElement))
        m_pElement = nullptr;
}
