/*
 * Keeps the paths in memory in menu order and copies them to and from numbered settings entries.
 * Index 0 is the newest and corresponds to "File1". Add and ReadList both hold the list to its
 * size and free of empty or repeated paths, so the other methods need not check for them.
 */
#include "app/CRecentFileList.h"

#include "platform/settings/CSettings.h"

#include <QString>

#include <algorithm>

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty())
        return;
    // Removing first makes a known path move rather than repeat: adding a to b, a, c gives a, b,
    // c. Paths are compared exactly, including case.
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > GetSize())
        m_entries.resize(GetSize());
}

void CRecentFileList::Remove(std::size_t nIndex)
{
    if (nIndex < m_entries.size())
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(nIndex));
}

void CRecentFileList::ReadList(const CSettings& settings)
{
    m_entries.clear();
    // Gaps and repeats close up: the entries a, empty, a, b are read as a, b.
    for (int i = 1; i <= m_nSize; ++i) {
        std::string path = settings.GetProfileString(m_strSection, "File" + std::to_string(i));
        if (!path.empty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end())
            m_entries.push_back(path);
    }
}

void CRecentFileList::WriteList(CSettings& settings) const
{
    // Every slot is written, the unused ones as empty text, so an entry removed from the list does
    // not come back from an old setting.
    for (int i = 1; i <= m_nSize; ++i) {
        const std::size_t k = std::size_t(i - 1);
        settings.WriteProfileString(m_strSection, "File" + std::to_string(i), k < m_entries.size() ? m_entries[k] : "");
    }
}

std::string CRecentFileList::GetDisplayName(std::size_t nIndex, std::size_t nMaxChars) const
{
    if (nIndex >= m_entries.size())
        return {};
    // Shortened by characters, not bytes, so a Korean name is never cut inside a character.
    QString path = QString::fromStdString(m_entries[nIndex]);
    if (std::size_t(path.size()) > nMaxChars && nMaxChars > 6) {
        // For 30 characters keep is 27: 13 from the front, three dots and 14 from the end, which
        // holds the file name.
        const qsizetype keep = qsizetype(nMaxChars) - 3;
        path = path.left(keep / 2) + QStringLiteral("...") + path.right(keep - keep / 2);
    }
    return "&" + std::to_string(nIndex + 1) + " " + path.toStdString();
}
