#include "schematic/commands/CUndoCommand.h"

#include "schematic/commands/CUndoManager.h"

CUndoCommand::CUndoCommand(CUndoManager* manager, const void* owner, std::int32_t nameId, bool submit)
    : m_strName(nameId != 0 ? LoadName(nameId) : std::string()), m_pOwner(owner), m_pManager(manager),
      m_bSubmit(submit ? 1 : 0), m_nNameId(nameId)
{
    if (m_pManager)
        m_pManager->NoteCommandCreated(this);
}

CUndoCommand::~CUndoCommand()
{
    if (m_pManager)
        m_pManager->NoteCommandDestroyed(this);
}

void CUndoCommand::Execute()
{
    // Executed once: a second Execute (a view carrying out a drag that the next command already
    // carried out) must not hand the command to the history twice.
    if (m_bExecuted)
        return;
    if (m_bSubmit && m_pManager)
        m_pManager->Do(m_pOwner, std::unique_ptr<CUndoCommand>(this)); // whoever made it has let go
    m_bExecuted = 1;
}

void CUndoCommand::Undo()
{
    m_bUndone = 1;
}

void CUndoCommand::Redo()
{
    m_bUndone = 0;
}

void CUndoCommand::Commit()
{
    m_bCommitted = 1;
}

std::string CUndoCommand::LoadName(std::int32_t id)
{
    switch (id) {
    case 10001: return "Add";
    case 10002: return "Move";
    case 10003: return "Cut";
    case 10004: return "Paste";
    case 10005: return "Clear";
    case 10006: return "Delete";
    case 10007: return "Clone";
    case 10008: return "Rotate";
    default: return {};
    }
}
