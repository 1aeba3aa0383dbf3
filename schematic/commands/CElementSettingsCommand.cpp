#include "schematic/commands/CElementSettingsCommand.h"

#include "model/CElectricObj.h"
#include "model/CSimEngine.h"
#include "model/CircuitCodes.h"
#include "schematic/ISchematicView.h"

#include <optional>

namespace {

using RestValue = CSimEngine::RestValue;

// The stored values that a run changes and its stop gives back.
std::optional<RestValue> RunReadingOf(int index)
{
    switch (index) {
    case CCircuitObj::kState: return RestValue::state;
    case CCircuitObj::kPowered: return RestValue::powered;
    case CCircuitObj::kPresentCurrent: return RestValue::presentCurrent;
    case CCircuitObj::kPresentVoltage: return RestValue::presentVoltage;
    default: return std::nullopt;
    }
}

} // namespace

CElementSettingsCommand::CElementSettingsCommand(ISchematicView* view, std::int32_t nameId, CElectricObj* element)
    : CEditCommand(view, nameId), m_pElement(element)
{
    m_bInRun = RunOfElement() != nullptr;
    m_before = Capture(*element);
}

CSimEngine* CElementSettingsCommand::RunOfElement() const
{
    CCircuitDoc* doc = GetDoc();
    if (!doc || !m_pElement)
        return nullptr;
    CSimEngine& engine = doc->GetSimEngine();
    return engine.IsSimulated(m_pElement) ? &engine : nullptr;
}

CElementSettingsCommand::CSettings CElementSettingsCommand::Capture(const CElectricObj& element) const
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
    // What the dialog loaded: in a run, its readings are the run's.
    const CSettings loaded = m_before;
    if (m_bInRun) {
        // Before the dialog the readings were the run's; the drawing holds its own, which the
        // dialog loaded as well (unless the run was stepped while it was open).
        if (const CSimEngine* run = RunOfElement()) {
            for (int i = 0; i < static_cast<int>(m_before.m_values.size()); ++i)
                if (const std::optional<RestValue> reading = RunReadingOf(i))
                    if (const std::optional<std::int32_t> rest = run->GetRestValue(m_pElement, *reading))
                        m_before.m_values[static_cast<std::size_t>(i)] = *rest;
            if (const std::optional<std::int32_t> rest = run->GetRestValue(m_pElement, RestValue::accumulator))
                m_before.m_nAccumulator = *rest;
        }
    }
    m_bName = m_after.m_strName != m_before.m_strName;
    m_bSecondText = m_after.m_strSecondText != m_before.m_strSecondText;
    m_bLabel = m_after.m_rcLabel != m_before.m_rcLabel;
    // The dialogs never set the count; in a run it is the run's.
    m_bAccumulator = !m_bInRun && m_after.m_nAccumulator != m_before.m_nAccumulator;
    bool changed = m_bName || m_bSecondText || m_bLabel || m_bAccumulator;
    for (std::size_t i = 0; i < m_changedValues.size(); ++i) {
        m_changedValues[i] = m_after.m_values[i] != m_before.m_values[i];
        // In a run the readings are the run's, but for the one a dialog edits: a source's voltage,
        // when the learner typed another one than the dialog showed (it showed the run's); the
        // stop gives back the drawing's.
        if (m_bInRun && RunReadingOf(static_cast<int>(i)))
            m_changedValues[i] = i == CCircuitObj::kPresentVoltage &&
                                 m_pElement->GetCategory() == circuit::kCatSource &&
                                 m_after.m_values[i] != loaded.m_values[i] && m_changedValues[i];
        changed = changed || m_changedValues[i];
    }
    return changed;
}

void CElementSettingsCommand::Execute()
{
    Submit();
    // The dialog has changed the element already; in a run, what it changed of a reading is the
    // drawing's from now on.
    GiveReadingsToTheDrawing(m_after);
    Commit();
}

void CElementSettingsCommand::GiveReadingsToTheDrawing(const CSettings& settings)
{
    CSimEngine* run = RunOfElement();
    if (!run)
        return;
    for (std::size_t i = 0; i < m_changedValues.size(); ++i)
        if (const std::optional<RestValue> reading = RunReadingOf(static_cast<int>(i)); reading && m_changedValues[i])
            run->SetRestValue(m_pElement, *reading, settings.m_values[i]);
    if (m_bAccumulator)
        run->SetRestValue(m_pElement, RestValue::accumulator, settings.m_nAccumulator);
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
    // While a run simulates the element, its readings are the run's: the step sets the drawing's.
    const bool running = RunOfElement() != nullptr;
    for (std::size_t i = 0; i < m_changedValues.size(); ++i)
        if (m_changedValues[i] && !(running && RunReadingOf(static_cast<int>(i))))
            m_pElement->SetStoredValue(static_cast<int>(i), settings.m_values[i]);
    if (m_bAccumulator && !running)
        m_pElement->SetAccumulator(settings.m_nAccumulator);
    GiveReadingsToTheDrawing(settings);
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
