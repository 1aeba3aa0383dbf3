// The stand-in environment's compile check of a program: what its compiler would refuse in the IL
// lines that the entry cannot see line by line (a label written twice, a jump to a label that no
// line has).
#include "ileditor/vorbel/CMemoryHost.h"

#include "ileditor/files/ILRecords.h"
#include "platform/text/CodePage.h"

#include <map>

std::vector<std::string> CMemoryHost::CompileProblems(ILWindowId window)
{
    const std::vector<ILLine> lines = PlcUnitLines(ProgramPathOf(window), window);
    std::map<std::string, std::size_t> labels;
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (ILGetText(lines[i].instruction) != "#")
            continue;
        const std::string label = ILGetText(lines[i].operand);
        const auto [first, added] = labels.emplace(label, i);
        if (!added)
            problems.push_back("레이블 " + Cp949ToUtf8(label) + " 이(가) " + std::to_string(first->second) + "행과 " +
                               std::to_string(i) + "행에 두 번 있습니다.");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string instruction = ILGetText(lines[i].instruction);
        if (instruction != "JMP" && instruction != "JMPC" && instruction != "JMPN")
            continue;
        const std::string target = ILGetText(lines[i].operand);
        if (labels.count(target) == 0)
            problems.push_back(std::to_string(i) + "행 " + instruction + " " + Cp949ToUtf8(target) + ": 레이블 " +
                               Cp949ToUtf8(target) + " 이(가) 없습니다.");
    }
    return problems;
}
