// The stand-in environment's own semantics file (environment.txt, read by CILEnvironment) on
// arbitrary text: every input either reads or is refused with a message naming its line. What reads
// answers every question the host asks of it, for every name it holds and for the input's own
// words. Seeds: fuzz/corpus/fuzz_vorbel_environment.
#include "ileditor/vorbel/CILEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
// Enough words of the input to ask about, few enough to keep each input quick.
constexpr int kMaxAsked = 64;

void Ask(const CILEnvironment& environment, std::string_view word)
{
    std::uint8_t flag = 0;
    bool keyword = false;
    (void)environment.TokenClass(word, &flag, &keyword);
    (void)environment.IsKeyword(word);
    const int function = environment.FindFunction(word);
    if (function >= 0 && std::size_t(function) >= environment.GetFunctions().size())
        __builtin_trap();
    const int block = environment.FindFunctionBlock(word);
    if (block >= 0 && std::size_t(block) >= environment.GetFunctionBlocks().size())
        __builtin_trap();
    (void)environment.DirectComment(word);
    (void)environment.HasDirectComment(word);
    (void)environment.LexClass(word);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CILEnvironment environment;
    std::string error;
    if (!environment.Parse(text, &error)) {
        if (error.empty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    for (const CILEnvironment::Function& f : environment.GetFunctions())
        Ask(environment, f.name);
    for (const CILEnvironment::FunctionBlock& b : environment.GetFunctionBlocks())
        Ask(environment, b.name);
    for (const auto& [code, type] : environment.GetTypes()) {
        (void)environment.TypeMask(code, true);
        (void)environment.TypeMask(code, false);
        Ask(environment, type.name);
    }
    for (int code : {-1, 0, 1, 255, 65536})
        (void)environment.TypeMask(code, false);
    int asked = 0;
    std::size_t i = 0;
    while (i < text.size() && asked < kMaxAsked) {
        const std::size_t end = text.find_first_of(" \t\r\n", i);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > i) {
            Ask(environment, text.substr(i, stop - i));
            ++asked;
        }
        i = stop + 1;
    }
    return 0;
}
