#pragma once
// Undo histories of any number of owners (every schematic document), one stack per owner. The
// application makes one manager and hands it to the documents it creates; tests make their own.
#include "schematic/commands/CUndoStack.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CUndoCommand;

class CUndoManager {
public:
    // The three operations as the notification names them.
    static constexpr std::uint32_t MsgDo = 0xC101;   // "UndoManager:Do"
    static constexpr std::uint32_t MsgUndo = 0xC102; // "UndoManager:Undo"
    static constexpr std::uint32_t MsgRedo = 0xC103; // "UndoManager:Redo"

    CUndoManager();
    virtual ~CUndoManager();
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // A new owner gets an empty stack with the save point 0; a known owner gets the new callback and
    // the new limit.
    virtual void Register(const void* owner, std::int32_t limit, UndoCallback callback);
    // Deletes the owner's stack with all its commands.
    virtual void Unregister(const void* owner);
    // Takes ownership of the command. A command for an owner that is not registered is kept until
    // the manager dies, so its caller may go on using it without it ever being undone.
    virtual void Do(const void* owner, std::unique_ptr<CUndoCommand> command);
    // Takes ownership of a command that changed nothing, without putting it into any history: its
    // caller may still hold it, so it lives until the manager dies.
    void Adopt(std::unique_ptr<CUndoCommand> command);
    // The owner's newest done command turned out to leave nothing behind (a wire of one point): it is
    // undone and freed, so no undo step is left that does nothing and no redo brings it back. False,
    // and nothing done, when it is not the newest done command.
    bool Withdraw(const void* owner, const CUndoCommand* command);
    virtual void Undo(const void* owner, std::int32_t n);
    virtual bool CanUndo(const void* owner, std::int32_t n) const;
    virtual void Redo(const void* owner, std::int32_t n);
    virtual bool CanRedo(const void* owner, std::int32_t n) const;

    // The owner was saved: its current undo depth becomes the save point.
    void SetSavePoint(const void* owner);
    bool IsModified(const void* owner) const;
    // True while the command is in one of the owner's queues (alive and owned by this manager).
    bool HoldsCommand(const void* owner, const CUndoCommand* command) const;

    CUndoStack* FindStack(const void* owner) const;

    // Every command made for this manager notes its birth and death here, so a view's pointer to
    // its last command can be checked before it is used: a command still waiting for Execute is
    // owned by its view, one already executed by this manager, and either may be gone.
    void NoteCommandCreated(CUndoCommand* command) { m_live.emplace(command, m_nNextSerial++); }
    void NoteCommandDestroyed(CUndoCommand* command) { m_live.erase(command); }
    bool IsLiveCommand(const CUndoCommand* command) const
    {
        return command && m_live.count(const_cast<CUndoCommand*>(command)) != 0;
    }
    // The owner's commands that were made and are still alive but not executed yet, oldest first.
    std::vector<CUndoCommand*> GetPendingCommands(const void* owner) const;

private:
    std::vector<std::unique_ptr<CUndoStack>> m_stacks;
    std::vector<std::unique_ptr<CUndoCommand>> m_orphans;
    std::unordered_map<CUndoCommand*, std::uint64_t> m_live; // command, order of making
    std::uint64_t m_nNextSerial = 0;
};
