#include "app/project/CProjectFile.h"

#include "platform/text/AsciiCase.h"
#include "platform/text/CodePage.h"

CProjectFile::Contents CProjectFile::Parse(const std::string& bytes)
{
    Contents contents;
    bool inTail = false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string::npos;
        // The file manager's reader has taken the CR of every CR LF already: a CR left at a line's
        // end is a byte of the line, kept so that the line is written back as it was.
        std::string line = bytes.substr(start, last ? std::string::npos : end - start);
        if (line.empty())
            inTail = true;
        (inTail ? contents.tail : contents.lines).push_back(std::move(line));
        if (last)
            break;
        start = end + 1;
    }
    return contents;
}

bool CProjectFile::IsFaithfulCp949(const std::string& bytes)
{
    return Utf8ToCp949(Cp949ToUtf8(bytes)) == bytes;
}

CProjectFile::LineKind CProjectFile::KindOf(const std::string& line)
{
    const std::string extension = CFileManager::GetExtension(line);
    if (EqualNoCaseAscii(extension, "CPG"))
        return LineKind::schematic;
    if (EqualNoCaseAscii(extension, "XLS"))
        return LineKind::workbook;
    if (EqualNoCaseAscii(extension, "RPG"))
        return LineKind::realWiring;
    if (EqualNoCaseAscii(extension, "ECT"))
        return LineKind::otherSchematic;
    return LineKind::other;
}

std::string CProjectFile::Compose(const CFileManager::ProjectLines& lines, const std::vector<std::string>& carried,
                                  const std::vector<std::string>& tail)
{
    std::string text;
    for (const auto& [key, line] : lines)
        text += Utf8ToCp949(line) + "\r\n";
    for (const std::string& line : carried)
        text += line + "\r\n";
    for (const std::string& line : tail)
        text += line + "\r\n";
    return text;
}
