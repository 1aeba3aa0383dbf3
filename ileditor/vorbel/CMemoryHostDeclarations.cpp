// CMemoryHost: each program's own declarations, kept in the declarations file beside the program.
#include "ileditor/vorbel/CMemoryHost.h"

#include "ileditor/vorbel/CILEnvironment.h"
#include "platform/io/SafeSave.h"
#include "platform/text/CodePage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <sys/stat.h>

namespace {

// Rows whose operand names no variable: labels, jump and subroutine targets, comments, the end.
bool VorbelRowNamesNoVariable(const std::string& instruction)
{
    static const std::set<std::string, std::less<>> kNoVariable = {"NOP",   "END",  "#",    "^^",    "^/*",   "^*/",
                                                                   "JMP",   "JMPC", "JMPN", "JMPNC", "SCAL",  "SCALC",
                                                                   "SCALN", "RET",  "RETC", "RETN",  "RETNC", ")"};
    return kNoVariable.count(instruction) != 0;
}

} // namespace

std::vector<VorbelDeclaration> CMemoryHost::OwnDeclarations(ILWindowId window)
{
    std::set<std::string, std::less<>> shared;
    if (m_environment)
        for (const auto& variable : m_environment->GetVariables())
            shared.insert(variable.name);
    std::vector<VorbelDeclaration> own;
    const std::uint32_t count = MemCount(kVariableArray, window);
    if (count == 0 || MemRecordSize(kVariableArray, window) != sizeof(ILVariableRecord))
        return own;
    const ILBlockId block = MemRead(kVariableArray, window, 0, count);
    const ILBlockView bytes = BlockLock(block);
    for (std::uint32_t i = 0; bytes.data && i < count; ++i) {
        const auto record = ILLoadRecord<ILVariableRecord>(bytes.data + std::size_t(i) * sizeof(ILVariableRecord));
        VorbelDeclaration d;
        d.name = ILGetText(record.name);
        if (d.name.empty() || shared.count(d.name) != 0)
            continue;
        d.kind = record.kind;
        d.typeCode = record.typeCode;
        if (d.typeCode == 27)
            d.fbType = ILGetText(record.fbType);
        if (d.typeCode == 23) {
            d.arrayCount = record.arrayCount;
            d.elementType = record.elementType;
        }
        own.push_back(std::move(d));
    }
    if (bytes.data)
        BlockUnlock(block);
    return own;
}

// The declarations file is the program's side file: a link in its place is followed only to a file in
// the program's folder (or below it), so that a folder received from someone else cannot turn a save
// into a write elsewhere.
bool CMemoryHost::SaveDeclarations(ILWindowId window, const std::string& programPath, std::string& error)
{
    const std::string path = VorbelDeclarationsPath(programPath);
    if (path.empty()) {
        error = "프로그램 파일의 이름이 없습니다.";
        return false;
    }
    std::string why;
    if (!SafeSaveFileInFolder(path, VorbelDeclarationsText(OwnDeclarations(window)), &why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

bool CMemoryHost::SaveNoDeclarations(const std::string& programPath, std::string& error)
{
    const std::string path = VorbelDeclarationsPath(programPath);
    std::string why;
    if (path.empty() || !SafeSaveFileInFolder(path, VorbelDeclarationsText({}), &why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

bool CMemoryHost::LoadDeclarations(ILWindowId window, const std::string& programPath, std::string& error,
                                   std::string* keptAsOut)
{
    std::string keptAs;
    if (keptAsOut)
        keptAsOut->clear();
    const std::string path = VorbelDeclarationsPath(programPath);
    struct stat st {};
    if (path.empty() || (::stat(path.c_str(), &st) != 0 && errno == ENOENT))
        return true; // a program without a file of its own declares nothing of its own
    std::vector<VorbelDeclaration> declarations;
    std::string why;
    const auto bytes = ReadWholeFile(path, kVorbelMaxDeclarationsBytes);
    if (!bytes)
        why = "읽을 수 없거나 너무 큰 파일입니다.";
    else
        VorbelSalvageDeclarations(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                  declarations, why);
    if (!why.empty()) {
        error = path + ": " + why;
        // Kept whole under a name no save writes (a link is moved as the link it is).
        for (int n = 1; n < 100 && keptAs.empty(); ++n) {
            const std::string aside = path + ".damaged" + (n > 1 ? std::to_string(n) : std::string());
            struct stat taken {};
            if (::lstat(aside.c_str(), &taken) != 0 && errno == ENOENT && std::rename(path.c_str(), aside.c_str()) == 0)
                keptAs = aside;
        }
        if (keptAsOut)
            *keptAsOut = keptAs;
        if (keptAs.empty())
            return false;
        // The sound lines of the damaged file are declared all the same: the copy moved aside keeps
        // what could not be read, and the next save keeps what could.
    }
    for (const VorbelDeclaration& d : declarations) {
        // The environment's shared variable of the same name stands; a keyword (declared by mistake
        // in an earlier round) is no variable, and the next save leaves it out.
        if (SearchTable(window, d.name) >= 0 || IsKeywordName(d.name))
            continue;
        if (!DeclareVariable(window, d.name, d.kind, d.typeCode, d.fbType, d.arrayCount, d.elementType)) {
            if (!keptAs.empty())
                continue; // the copy moved aside keeps it; the message has named the file
            error = path + ": '" + Cp949ToUtf8(d.name) + "' 변수를 선언할 수 없습니다.";
            return false;
        }
    }
    return true;
}

std::vector<std::string> CMemoryHost::UndeclaredNames(ILWindowId window)
{
    std::vector<std::string> names;
    const std::uint32_t count = MemCount(kILLineArray, window);
    if (count == 0 || MemRecordSize(kILLineArray, window) != sizeof(ILLine) || !m_environment)
        return names;
    const int plainName = m_environment->LexClass("NAME");
    const int member = m_environment->LexClass("MEMBER");
    const int elementByName = m_environment->LexClass("ELEMENT_NAME_INDEX");
    const int element = m_environment->LexClass("ELEMENT_CONST_INDEX");
    auto check = [&](std::string_view text) {
        const ILLexResult lex = lex1(window, 1, text);
        if (lex.flag != 0 || lex.keyword ||
            (lex.tokenClass != plainName && lex.tokenClass != member && lex.tokenClass != elementByName &&
             lex.tokenClass != element))
            return;
        const std::string name(VariableNameOf(text));
        if (!name.empty() && SearchTable(window, name) < 0 &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    const ILBlockId block = MemRead(kILLineArray, window, 0, count);
    const ILBlockView bytes = BlockLock(block);
    for (std::uint32_t i = 0; bytes.data && i < count; ++i) {
        const auto line = ILLoadRecord<ILLine>(bytes.data + std::size_t(i) * sizeof(ILLine));
        const std::string operand = ILGetText(line.operand);
        if (operand.empty() || operand == "^CR" || VorbelRowNamesNoVariable(ILGetText(line.instruction)))
            continue;
        check(operand);
        // An element named by a variable's value: that variable too.
        if (lex1(window, 1, operand).tokenClass == elementByName) {
            const std::size_t open = operand.find('[');
            const std::size_t close = operand.find(']', open);
            if (open != std::string::npos && close != std::string::npos)
                check(std::string_view(operand).substr(open + 1, close - open - 1));
        }
    }
    if (bytes.data)
        BlockUnlock(block);
    return names;
}

bool CMemoryHost::IsKeywordName(std::string_view name) const
{
    return m_environment && m_environment->IsKeyword(name);
}

int CMemoryHost::RemoveVariable(ILWindowId view, std::string_view name)
{
    const int index = SearchTable(view, name);
    RecordArray* records = FindArray(kVariableArray, view);
    if (index < 0 || !records || records->recordSize != sizeof(ILVariableRecord))
        return 0;
    if (m_environment)
        for (const auto& variable : m_environment->GetVariables())
            if (variable.name == name)
                return 0;
    const auto at = records->bytes.begin() + static_cast<std::ptrdiff_t>(index) * sizeof(ILVariableRecord);
    // A declaration the entry made and took back again (its line was refused) goes with no event.
    if (const auto noted = m_entryDeclared.find(view); noted != m_entryDeclared.end()) {
        auto& bytes = noted->second;
        for (std::size_t i = 0; i + sizeof(ILVariableRecord) <= bytes.size(); i += sizeof(ILVariableRecord))
            if (std::equal(at, at + sizeof(ILVariableRecord), bytes.begin() + static_cast<std::ptrdiff_t>(i))) {
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                            bytes.begin() + static_cast<std::ptrdiff_t>(i + sizeof(ILVariableRecord)));
                break;
            }
    }
    records->bytes.erase(at, at + sizeof(ILVariableRecord));
    return 1;
}

CMemoryHost::VariableList CMemoryHost::SaveVariableList(ILWindowId window)
{
    VariableList list;
    if (const RecordArray* records = FindArray(kVariableArray, window)) {
        list.recordSize = records->recordSize;
        list.bytes = records->bytes;
    }
    return list;
}

void CMemoryHost::RestoreVariableList(ILWindowId window, const VariableList& list)
{
    RecordArray* records = FindArray(kVariableArray, window);
    if (!records && list.recordSize != 0 && MemCreate(kVariableArray, window, 0, list.recordSize))
        records = FindArray(kVariableArray, window);
    if (records && (records->recordSize == list.recordSize || list.recordSize == 0))
        records->bytes = list.bytes;
}
