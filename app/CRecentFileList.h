#pragma once
// A list of recently used files kept in the settings file: the newest first, at most a fixed
// number, each path once. The application keeps one for projects and one for drawings; the File
// menu shows them.
#include <string>
#include <vector>

class CSettings;

class CRecentFileList {
public:
    // section: the profile section ("Recent Project List"); entries are named "File1", "File2", ...
    CRecentFileList(std::string section, int nSize) : m_strSection(std::move(section)), m_nSize(nSize) {}

    // Puts the path at the top; an entry already there moves up, the oldest drops off.
    void Add(const std::string& path);
    void Remove(std::size_t nIndex);
    const std::vector<std::string>& GetEntries() const { return m_entries; }
    std::size_t GetSize() const { return std::size_t(m_nSize); }

    void ReadList(const CSettings& settings);
    void WriteList(CSettings& settings) const;

    // The menu text of entry nIndex: "&1 " and the path, shortened in the middle to about
    // nMaxChars characters.
    std::string GetDisplayName(std::size_t nIndex, std::size_t nMaxChars = 30) const;

private:
    std::string m_strSection;
    int m_nSize;
    std::vector<std::string> m_entries;
};
