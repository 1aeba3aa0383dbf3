#include "platform/script/CScriptHost.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

const char* const kEnvMetaKey = "zarvo.script.envmeta";

// The names under which a script sees the block. Entries 11 to 21 are the table var[0..10].
struct NamedSlot {
    const char* name;
    int slot;
};
constexpr NamedSlot kNamedSlots[] = {
    {"state", ScriptSlot::nState},
    {"terminal", ScriptSlot::nTerminal},
    {"result", ScriptSlot::nResult},
    {"power", ScriptSlot::nPower},
    {"max_current", ScriptSlot::nMaxCurrent},
    {"max_voltage", ScriptSlot::nMaxVoltage},
    {"voltage_in", ScriptSlot::nVoltageIn},
    {"current_in", ScriptSlot::nCurrentIn},
    {"voltage", ScriptSlot::nVoltage},
    {"current", ScriptSlot::nCurrent},
    {"phase", ScriptSlot::nPhase},
};

// Base functions a script may use. Left out on purpose: load, loadstring, dofile, loadfile,
// require, print, collectgarbage (reach outside the sandbox or disturb the host) and rawset (would
// write into the read-only library tables that all scripts share).
const char* const kSafeBaseFunctions[] = {
    "assert", "error",  "ipairs",       "next",     "pairs",    "pcall", "rawequal", "rawget",
    "rawlen", "select", "getmetatable", "tonumber", "tostring", "type",  "xpcall",   "_VERSION",
};

const char* const kSafeStringFunctions[] = {
    "byte", "char", "format", "len", "lower", "rep", "reverse", "sub", "upper",
};

int ReadOnlyNewIndex(lua_State* L)
{
    return luaL_error(L, "the libraries of element scripts are read-only");
}

// Finalizers would run script code at arbitrary later times, even while the interpreter closes,
// outside any instruction budget; a metatable with __gc is therefore refused.
int SafeSetMetatable(lua_State* L)
{
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL)
            return luaL_error(L, "finalizers (__gc) are not allowed in element scripts");
        lua_pop(L, 1);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

void PushReadOnlyProxy(lua_State* L, const char* globalName)
{
    lua_createtable(L, 0, 0);
    lua_createtable(L, 0, 3);
    lua_getglobal(L, globalName);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, ReadOnlyNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushliteral(L, "locked");
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
}

void SetIntegerField(lua_State* L, const char* name, lua_Integer value)
{
    lua_pushinteger(L, value);
    lua_setfield(L, -2, name);
}

// The instructions one run may still spend: its own budget and, inside a step, what the step has
// left. The count hook fires after `armed` instructions; library functions with costly arguments
// charge their work directly.
struct RunBudget {
    std::int64_t callLeft = 0;
    std::int64_t stepLeft = -1; // -1: no step is open
    std::int64_t armed = 0;
    bool exhausted = false;
    std::int64_t Left() const { return stepLeft < 0 ? callLeft : std::min(callLeft, stepLeft); }
    void Spend(std::int64_t n)
    {
        callLeft -= n;
        if (stepLeft >= 0)
            stepLeft = std::max<std::int64_t>(stepLeft - n, 0);
    }
};

// Hook counts are ints; a small count also keeps the step's tally close to what was spent.
constexpr std::int64_t kHookChunk = 1000;

RunBudget*& BudgetOf(lua_State* L)
{
    return *static_cast<RunBudget**>(lua_getextraspace(L));
}

void BudgetHook(lua_State* L, lua_Debug*);

[[noreturn]] void Exhaust(lua_State* L, RunBudget* budget)
{
    // From now on every instruction fails, so a script cannot catch the error with pcall and go on.
    if (budget)
        budget->exhausted = true;
    lua_sethook(L, BudgetHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "instruction budget exhausted");
    std::abort(); // luaL_error does not return
}

void Arm(lua_State* L, RunBudget* budget)
{
    budget->armed = std::clamp<std::int64_t>(budget->Left(), 1, kHookChunk);
    lua_sethook(L, BudgetHook, LUA_MASKCOUNT, static_cast<int>(budget->armed));
}

void BudgetHook(lua_State* L, lua_Debug*)
{
    RunBudget* budget = BudgetOf(L);
    if (!budget || budget->exhausted)
        Exhaust(L, budget);
    budget->Spend(budget->armed);
    if (budget->Left() <= 0)
        Exhaust(L, budget);
    Arm(L, budget);
}

// Charges work a library function is about to do; refuses it when more than is left.
void Charge(lua_State* L, lua_Unsigned cost)
{
    RunBudget* budget = BudgetOf(L);
    if (!budget)
        return;
    if (budget->exhausted || cost >= static_cast<lua_Unsigned>(budget->Left()))
        Exhaust(L, budget);
    budget->Spend(static_cast<std::int64_t>(cost));
}

lua_Integer IntegerArg(lua_State* L, int index, lua_Integer fallback)
{
    int isInteger = 0;
    const lua_Integer v = lua_tointegerx(L, index, &isInteger);
    return isInteger ? v : fallback;
}

// The length of the table argument as the library function will see it (its __len included).
lua_Integer LengthArg(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TTABLE)
        return 0;
    lua_len(L, index);
    const lua_Integer n = IntegerArg(L, -1, 0);
    lua_pop(L, 1);
    return n;
}

lua_Unsigned RangeCost(lua_Integer first, lua_Integer last)
{
    return last >= first ? static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first) + 1 : 0;
}

lua_Unsigned CostOfRep(lua_State* L)
{
    return static_cast<lua_Unsigned>(std::max<lua_Integer>(IntegerArg(L, 2, 0), 0));
}
lua_Unsigned CostOfMove(lua_State* L)
{
    return RangeCost(IntegerArg(L, 2, 1), IntegerArg(L, 3, 0));
}
lua_Unsigned CostOfRangeFrom2(lua_State* L)
{
    const lua_Integer first = lua_isnoneornil(L, 2) ? 1 : IntegerArg(L, 2, 1);
    const lua_Integer last = lua_isnoneornil(L, 3) ? LengthArg(L, 1) : IntegerArg(L, 3, 0);
    return RangeCost(first, last);
}
lua_Unsigned CostOfConcat(lua_State* L)
{
    const lua_Integer first = lua_isnoneornil(L, 3) ? 1 : IntegerArg(L, 3, 1);
    const lua_Integer last = lua_isnoneornil(L, 4) ? LengthArg(L, 1) : IntegerArg(L, 4, 0);
    return RangeCost(first, last);
}
lua_Unsigned CostOfLength(lua_State* L)
{
    return static_cast<lua_Unsigned>(std::max<lua_Integer>(LengthArg(L, 1), 0));
}
lua_Unsigned CostOfSort(lua_State* L)
{
    const lua_Unsigned n = CostOfLength(L);
    lua_Unsigned log = 1;
    for (lua_Unsigned m = n; m > 1; m >>= 1)
        ++log;
    return n > std::numeric_limits<lua_Unsigned>::max() / log ? std::numeric_limits<lua_Unsigned>::max() : n * log;
}

// A library function behind a cost: upvalue 1 is the original, the template argument prices the
// arguments.
template <lua_Unsigned (*Cost)(lua_State*)> int Costed(lua_State* L)
{
    Charge(L, Cost(L));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

struct CostedFunction {
    const char* library;
    const char* name;
    lua_CFunction wrapper;
};

const CostedFunction kCostedFunctions[] = {
    {LUA_STRLIBNAME, "rep", Costed<CostOfRep>},       {LUA_TABLIBNAME, "move", Costed<CostOfMove>},
    {LUA_TABLIBNAME, "concat", Costed<CostOfConcat>}, {LUA_TABLIBNAME, "unpack", Costed<CostOfRangeFrom2>},
    {LUA_TABLIBNAME, "insert", Costed<CostOfLength>}, {LUA_TABLIBNAME, "remove", Costed<CostOfLength>},
    {LUA_TABLIBNAME, "sort", Costed<CostOfSort>},
};

// Runs protected: builds the libraries and the metatable every run's globals get.
int OpenSandbox(lua_State* L)
{
    luaL_requiref(L, "_G", luaopen_base, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    lua_settop(L, 0);

    // The pattern functions (find, match, gmatch, gsub) are left out: their backtracking runs inside
    // one library call, where no instruction budget can stop it.
    lua_createtable(L, 0, 10);
    lua_getglobal(L, LUA_STRLIBNAME);
    for (const char* name : kSafeStringFunctions) {
        lua_getfield(L, -1, name);
        lua_setfield(L, -3, name);
    }
    lua_pop(L, 1);
    lua_setglobal(L, LUA_STRLIBNAME);

    for (const CostedFunction& f : kCostedFunctions) {
        lua_getglobal(L, f.library);
        lua_getfield(L, -1, f.name);
        lua_pushcclosure(L, f.wrapper, 1);
        lua_setfield(L, -2, f.name);
        lua_pop(L, 1);
    }

    // Strings share one metatable: methods come from the reduced table, and the metatable is hidden
    // so no script can change what ("x"):rep means for others.
    lua_pushliteral(L, "");
    if (lua_getmetatable(L, -1)) {
        lua_getglobal(L, LUA_STRLIBNAME);
        lua_setfield(L, -2, "__index");
        lua_pushliteral(L, "locked");
        lua_setfield(L, -2, "__metatable");
    }
    lua_settop(L, 0);

    lua_createtable(L, 0, 32); // 1: what every script sees besides its own globals
    for (const char* name : kSafeBaseFunctions) {
        lua_getglobal(L, name);
        lua_setfield(L, 1, name);
    }
    lua_getglobal(L, "setmetatable");
    lua_pushcclosure(L, SafeSetMetatable, 1);
    lua_setfield(L, 1, "setmetatable");
    for (const char* lib : {LUA_MATHLIBNAME, LUA_STRLIBNAME, LUA_TABLIBNAME}) {
        PushReadOnlyProxy(L, lib);
        lua_setfield(L, 1, lib);
    }
    SetIntegerField(L, "NONE", -1);
    SetIntegerField(L, "ENDS_HERE", 255);
    SetIntegerField(L, "ANY_PHASE", 255);
    SetIntegerField(L, "NO_PHASE", std::numeric_limits<std::int32_t>::max());

    lua_createtable(L, 0, 2); // 2: metatable of each run's globals
    lua_pushvalue(L, 1);
    lua_setfield(L, 2, "__index");
    lua_pushliteral(L, "locked");
    lua_setfield(L, 2, "__metatable");
    lua_setfield(L, LUA_REGISTRYINDEX, kEnvMetaKey);
    return 0;
}

struct CompileArgs {
    const std::string* pText = nullptr;
    int nRef = LUA_NOREF;
    int nLoadStatus = LUA_OK;
};

int Compile(lua_State* L)
{
    auto* args = static_cast<CompileArgs*>(lua_touserdata(L, 1));
    // Text mode only: precompiled chunks can break the interpreter's memory safety.
    args->nLoadStatus = luaL_loadbufferx(L, args->pText->data(), args->pText->size(), "=script", "t");
    if (args->nLoadStatus != LUA_OK)
        return lua_error(L);
    args->nRef = luaL_ref(L, LUA_REGISTRYINDEX);
    return 0;
}

struct ExecuteArgs {
    int nRef = LUA_NOREF;
    RunBudget* pBudget = nullptr;
    ScriptBlock in{};
    ScriptBlock out{};
};

std::int32_t CheckInt32(lua_State* L, int index, const char* what)
{
    if (lua_type(L, index) == LUA_TNUMBER) {
        int isInteger = 0;
        const lua_Integer v = lua_tointegerx(L, index, &isInteger);
        if (isInteger && v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
    }
    luaL_error(L, "%s must be a 32-bit integer, not %s", what, luaL_typename(L, index));
    return 0;
}

int Execute(lua_State* L)
{
    auto* args = static_cast<ExecuteArgs*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, args->nRef); // 2: the chunk

    lua_createtable(L, 0, 12); // 3: this run's globals
    for (const NamedSlot& s : kNamedSlots)
        SetIntegerField(L, s.name, args->in[s.slot]);
    lua_createtable(L, ScriptSlot::nVariableCount, 1);
    for (int i = 0; i < ScriptSlot::nVariableCount; ++i) {
        lua_pushinteger(L, args->in[ScriptSlot::nFirstVariable + i]);
        lua_rawseti(L, -2, i);
    }
    lua_setfield(L, 3, "var");
    lua_getfield(L, LUA_REGISTRYINDEX, kEnvMetaKey);
    lua_setmetatable(L, 3);

    // A main chunk's first upvalue is its _ENV.
    lua_pushvalue(L, 3);
    if (!lua_setupvalue(L, 2, 1))
        lua_pop(L, 1);

    lua_pushvalue(L, 2);
    BudgetOf(L) = args->pBudget;
    Arm(L, args->pBudget);
    lua_call(L, 0, 1); // 4: what the script returned
    lua_sethook(L, nullptr, 0, 0);
    BudgetOf(L) = nullptr;

    args->out = args->in;
    for (const NamedSlot& s : kNamedSlots) {
        lua_pushstring(L, s.name);
        lua_rawget(L, 3);
        args->out[s.slot] = CheckInt32(L, -1, s.name);
        lua_pop(L, 1);
    }
    if (!lua_isnil(L, 4))
        args->out[ScriptSlot::nResult] = CheckInt32(L, 4, "the returned terminal");

    lua_pushliteral(L, "var");
    if (lua_rawget(L, 3) != LUA_TTABLE)
        return luaL_error(L, "var must stay a table");
    for (int i = 0; i < ScriptSlot::nVariableCount; ++i) {
        lua_rawgeti(L, -1, i);
        args->out[ScriptSlot::nFirstVariable + i] = CheckInt32(L, -1, "a script variable");
        lua_pop(L, 1);
    }
    return 0;
}

std::string ErrorText(lua_State* L)
{
    if (lua_type(L, -1) == LUA_TSTRING)
        return lua_tostring(L, -1);
    return "script error";
}

} // namespace

CScriptHost::CScriptHost() = default;

CScriptHost::~CScriptHost()
{
    if (m_pState)
        lua_close(m_pState);
}

CScriptHost& CScriptHost::ForThisThread()
{
    thread_local CScriptHost host;
    return host;
}

void* CScriptHost::Allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize)
{
    auto* host = static_cast<CScriptHost*>(ud);
    if (!ptr)
        osize = 0; // for a new block Lua passes the kind of object here, not a size
    if (nsize == 0) {
        std::free(ptr);
        host->m_nMemoryUsed -= osize;
        return nullptr;
    }
    // Lua expects shrinking to succeed; only growth counts against the limit.
    if (nsize > osize && host->m_nMemoryUsed + (nsize - osize) > host->m_nMemoryLimit)
        return nullptr;
    void* p = std::realloc(ptr, nsize);
    if (!p)
        return nullptr;
    host->m_nMemoryUsed = host->m_nMemoryUsed - osize + nsize;
    return p;
}

bool CScriptHost::EnsureState(std::string* error)
{
    if (m_pState)
        return true;
    lua_State* L = lua_newstate(&CScriptHost::Allocate, this);
    if (!L) {
        if (error)
            *error = "cannot create the script interpreter";
        return false;
    }
    lua_pushcfunction(L, OpenSandbox);
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
        if (error)
            *error = ErrorText(L);
        lua_close(L);
        return false;
    }
    lua_settop(L, 0);
    m_pState = L;
    return true;
}

void CScriptHost::ClearCache()
{
    for (auto& [text, entry] : m_cache)
        if (entry.nRef != LUA_NOREF)
            luaL_unref(m_pState, LUA_REGISTRYINDEX, entry.nRef);
    m_cache.clear();
}

bool CScriptHost::Run(const std::string& script, ScriptBlock& block, std::string* error)
{
    auto fail = [&](const std::string& why) {
        block[ScriptSlot::nResult] = -1;
        if (error)
            *error = why;
        return false;
    };
    std::string why;
    if (!EnsureState(&why))
        return fail(why);
    lua_State* L = m_pState;

    auto it = m_cache.find(script);
    if (it == m_cache.end()) {
        if (m_cache.size() >= nMaxCachedScripts)
            ClearCache();
        CompileArgs args;
        args.pText = &script;
        lua_settop(L, 0);
        lua_pushcfunction(L, Compile);
        lua_pushlightuserdata(L, &args);
        const int status = lua_pcall(L, 1, 0, 0);
        ++m_nCompileCount;
        CacheEntry entry;
        if (status == LUA_OK) {
            entry.nRef = args.nRef;
        } else {
            entry.strError = ErrorText(L);
            lua_settop(L, 0);
            // A text that ran out of memory may compile another time; only a syntax error is final.
            if (args.nLoadStatus != LUA_ERRSYNTAX)
                return fail(entry.strError);
        }
        lua_settop(L, 0);
        it = m_cache.emplace(script, std::move(entry)).first;
    }
    if (it->second.nRef == LUA_NOREF)
        return fail(it->second.strError);

    if (m_nStepLeft == 0)
        return fail("instruction budget of the step exhausted");
    RunBudget budget;
    budget.callLeft = m_nBudget;
    budget.stepLeft = m_nStepLeft;
    ExecuteArgs args;
    args.nRef = it->second.nRef;
    args.pBudget = &budget;
    args.in = block;
    lua_settop(L, 0);
    lua_pushcfunction(L, Execute);
    lua_pushlightuserdata(L, &args);
    const int status = lua_pcall(L, 1, 0, 0);
    lua_sethook(L, nullptr, 0, 0);
    BudgetOf(L) = nullptr;
    if (m_nStepLeft >= 0)
        m_nStepLeft = budget.stepLeft;
    if (status != LUA_OK) {
        why = ErrorText(L);
        lua_settop(L, 0);
        return fail(why);
    }
    lua_settop(L, 0);
    block = args.out;
    return true;
}
