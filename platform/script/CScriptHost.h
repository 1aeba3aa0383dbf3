#pragma once
// One sandboxed Lua 5.4 interpreter and the cache of the element scripts compiled on it.
//
// Scripts come from symbol libraries and drawings, that is from files anybody may hand the user, so
// the interpreter offers only the safe base functions, math, table and string without its pattern
// functions (no io, os, package, load, dofile, debug or coroutine), accepts only source text (never
// precompiled chunks), caps its memory and stops every run after an instruction budget. A script cannot disturb
// another: each run gets fresh globals, and the shared libraries are read-only.
//
// Budget: every run may spend the per-run instruction budget, and while a simulation step is open
// (BeginStep .. EndStep) all runs of the step together may spend the step budget. The library
// functions whose work grows with an argument rather than with memory (string.rep, table.move,
// table.concat, table.unpack, table.insert, table.remove, table.sort) are charged that work as
// instructions before they run, so no single call can loop past the budget.
//
// A host is not thread-safe; use one per thread (ForThisThread) or give each owner its own.
#include "platform/script/CScripProcess.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

struct lua_State;

class CScriptHost {
public:
    static constexpr std::int32_t nDefaultInstructionBudget = 100000;
    // About a tenth of the 100 ms tick on a current machine.
    static constexpr std::int64_t nDefaultStepBudget = 5000000;
    static constexpr std::size_t nDefaultMemoryLimit = std::size_t(32) << 20;
    // The cache is emptied when it would grow beyond this many scripts, so a file full of distinct
    // scripts cannot hold the interpreter's memory forever.
    static constexpr std::size_t nMaxCachedScripts = 4096;

    CScriptHost();
    ~CScriptHost();
    CScriptHost(const CScriptHost&) = delete;
    CScriptHost& operator=(const CScriptHost&) = delete;

    // The host of the calling thread, made on first use.
    static CScriptHost& ForThisThread();

    // Runs the script over the block. On failure the block keeps its input values except the result
    // (-1), and the reason is written to error when given.
    bool Run(const std::string& script, ScriptBlock& block, std::string* error = nullptr);

    void SetInstructionBudget(std::int32_t instructions) { m_nBudget = instructions > 0 ? instructions : 1; }
    std::int32_t GetInstructionBudget() const { return m_nBudget; }
    // Opens a step: the runs until EndStep share `instructions` between them.
    void BeginStep(std::int64_t instructions = nDefaultStepBudget)
    {
        m_nStepLeft = instructions > 0 ? instructions : 1;
    }
    void EndStep() { m_nStepLeft = -1; }
    // What the open step may still spend; -1 while no step is open.
    std::int64_t GetStepBudgetLeft() const { return m_nStepLeft; }
    void SetMemoryLimit(std::size_t bytes) { m_nMemoryLimit = bytes; }

    // Scripts compiled so far (each distinct text once, unless the cache was emptied in between).
    std::size_t GetCompileCount() const { return m_nCompileCount; }
    std::size_t GetCachedCount() const { return m_cache.size(); }

private:
    struct CacheEntry {
        int nRef = -2;        // registry reference of the compiled chunk; -2 (LUA_NOREF) when it failed
        std::string strError; // why it failed to compile
    };

    bool EnsureState(std::string* error);
    void ClearCache();
    static void* Allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize);

    lua_State* m_pState = nullptr;
    std::unordered_map<std::string, CacheEntry> m_cache;
    std::int32_t m_nBudget = nDefaultInstructionBudget;
    std::int64_t m_nStepLeft = -1;
    std::size_t m_nMemoryLimit = nDefaultMemoryLimit;
    std::size_t m_nMemoryUsed = 0;
    std::size_t m_nCompileCount = 0;
};
