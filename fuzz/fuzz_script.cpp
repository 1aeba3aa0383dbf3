// Element scripts on arbitrary text, as libraries and drawings bring them: every script ends within
// its instruction and memory budget, and a failed run hands back the block it was given with no
// passing signal. The input's first 88 bytes are the parameter block, the rest the script.
// Seeds: fuzz/corpus/fuzz_script.
#include "platform/script/CScripProcess.h"
#include "platform/script/CScriptHost.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One host per input, as each simulated element's thread has its own; small budgets keep
    // every input well under a millisecond's worth of instructions.
    static CScriptHost host;
    host.SetInstructionBudget(20000);
    host.SetMemoryLimit(std::size_t(8) << 20);

    ScriptBlock block{};
    const std::size_t blockBytes = sizeof(ScriptBlock);
    if (size >= blockBytes) {
        std::memcpy(block.data(), data, blockBytes);
        data += blockBytes;
        size -= blockBytes;
    }
    const std::string script(reinterpret_cast<const char*>(data), size);

    CScripProcess process(&host);
    host.BeginStep(60000);
    for (int run = 0; run < 2; ++run) { // the second run takes the compiled script from the cache
        process.SetParameter(block);
        if (!process.Progress(script)) {
            ScriptBlock expected = block;
            expected[ScriptSlot::nResult] = -1;
            if (process.GetParameter() != expected || process.GetLastError().empty())
                __builtin_trap();
        }
    }
    host.EndStep();
    return 0;
}
