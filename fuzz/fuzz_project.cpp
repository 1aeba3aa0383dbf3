// The project file (".EPJ") on arbitrary bytes, read as a project is opened: the file manager's text
// reader (CR LF to LF, an empty file marked "0"), the split into the lines the program takes and the
// tail, each line's kind and name helpers. Whatever is read writes back, as the program rewrites a
// project file, to a text that reads again to the same lines and tail. Seeds: fuzz/corpus/fuzz_project.
#include "app/CFileManager.h"
#include "app/project/CProjectFile.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/text/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
std::string g_projectPath;

// What ReadTextFile gives for these bytes.
std::string ExpectedText(const std::string& bytes)
{
    if (bytes.empty())
        return "0";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text.push_back(bytes[i]);
    return text;
}

void CheckLineHelpers(const std::string& line)
{
    const std::string utf8 = Cp949ToUtf8(line);
    if (CProjectFile::IsFaithfulCp949(line) && Utf8ToCp949(utf8) != line)
        __builtin_trap();
    (void)CProjectFile::KindOf(utf8);
    if (CFileManager::GetDirectory(utf8) + CFileManager::GetFileName(utf8) != utf8)
        __builtin_trap();
    const std::string name = CFileManager::StripExtension(utf8);
    if (utf8.compare(0, name.size(), name) != 0)
        __builtin_trap();
    (void)CFileManager::GetExtension(utf8);
    const std::string stripped = CFileManager::StripDollar(utf8);
    if (utf8.compare(0, stripped.size(), stripped) != 0)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char path[] = "/tmp/zarvo-fuzz-project-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0)
        std::abort();
    ::close(fd);
    g_projectPath = path;
    std::atexit([] { ::unlink(g_projectPath.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > CFileManager::kMaxTextFileSize)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Written plainly: the reader is under test, not the save (whose flushes would slow every run).
    std::FILE* f = std::fopen(g_projectPath.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
        std::abort();
    CScriptedPrompt prompt;
    CFileManager files(nullptr, &prompt);
    const std::string text = files.ReadTextFile(g_projectPath);
    if (text != ExpectedText(bytes))
        __builtin_trap();

    const CProjectFile::Contents contents = CProjectFile::Parse(text);
    for (const std::string& line : contents.lines) {
        if (line.empty() || line.find('\n') != std::string::npos)
            __builtin_trap(); // the lines end at the first empty one
        CheckLineHelpers(line);
    }
    if (!contents.tail.empty() && !contents.tail.front().empty())
        __builtin_trap();

    // The rewrite: the faithful lines through the tree's map, the others carried as read.
    CFileManager::ProjectLines map;
    std::vector<std::string> carried;
    for (const std::string& line : contents.lines) {
        if (CProjectFile::IsFaithfulCp949(line))
            map.emplace(Cp949ToUtf8(line), Cp949ToUtf8(line));
        else
            carried.push_back(line);
    }
    const std::string rewritten = CProjectFile::Compose(map, carried, contents.tail);
    const CProjectFile::Contents again = CProjectFile::Parse(ExpectedText(rewritten));
    // A project file never loses or changes a line the program did not put there.
    if (again.tail != contents.tail || again.lines.size() != map.size() + carried.size())
        __builtin_trap();
    for (std::size_t i = 0; i < carried.size(); ++i)
        if (again.lines[map.size() + i] != carried[i])
            __builtin_trap();
    return 0;
}
