/*
 * Finds the plug-in among several possible paths, opens it and hands out its entry point and
 * exports. Load walks the list that Candidates builds and keeps the handle, entry point and path
 * together; CreatePlugin and FindExport return null until a Load has succeeded. A failed Load
 * replaces only the error text, so a library loaded earlier stays usable.
 */
#include "ileditor/vorbel/CTarquilLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

const char* const CTarquilLibrary::kEnvVariable = "VORBEL_TARQUIL";

CTarquilLibrary::~CTarquilLibrary()
{
    if (m_pHandle)
        dlclose(m_pHandle);
}

std::vector<std::string> CTarquilLibrary::Candidates(const std::string& explicitPath, const std::string& builtInPath,
                                                     const std::string& programFolder)
{
    std::vector<std::string> paths;
    if (!explicitPath.empty())
        paths.push_back(explicitPath);
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv(kEnvVariable); env && *env)
        paths.emplace_back(env);
    if (!builtInPath.empty())
        paths.push_back(builtInPath);
    if (!programFolder.empty()) {
        const std::filesystem::path folder(programFolder);
        paths.push_back((folder / "libtarquil.so").string());
        paths.push_back((folder / ".." / "libtarquil.so").string());
        paths.push_back((folder / ".." / "lib" / "libtarquil.so").string());
    }
    return paths;
}

bool CTarquilLibrary::Load(const std::vector<std::string>& candidates)
{
    m_error.clear();
    for (const auto& path : candidates) {
        std::error_code ec;
        // Only paths without a regular file are passed over. The first file found settles the
        // search: if it can't be opened or lacks the entry point, Load fails without trying the
        // rest.
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // dlerror may return null, which must not be added to a string, and reading it clears
            // the message, so it is called once and kept.
            const char* why = dlerror();
            m_error = "IL 편집기 플러그인을 불러올 수 없습니다: " + path + "\n" + (why ? why : "");
            return false;
        }
        auto entry = reinterpret_cast<TarquilCreatePluginFn>(dlsym(handle, TARQUIL_ENTRY_NAME));
        if (!entry) {
            dlclose(handle);
            m_error = "IL 편집기 플러그인에 시작 함수가 없습니다: " + path;
            return false;
        }
        // The old library is closed only after the new one has proved usable, so plug-ins made
        // from the old one must be gone before Load is called again.
        if (m_pHandle)
            dlclose(m_pHandle);
        m_pHandle = handle;
        m_pEntry = entry;
        m_path = path;
        return true;
    }
    m_error = "IL 편집기 플러그인(libtarquil.so)을 찾을 수 없습니다.";
    if (!candidates.empty()) {
        m_error += " 찾아본 곳:";
        for (const auto& path : candidates)
            m_error += "\n  " + path;
    }
    m_error += std::string("\n--tarquil 옵션이나 환경 변수 ") + kEnvVariable + "로 위치를 알려 주십시오.";
    return false;
}

ILPlugin* CTarquilLibrary::CreatePlugin(ILHost* host) const
{
    return m_pEntry ? m_pEntry(host) : nullptr;
}

void* CTarquilLibrary::FindExport(const char* name) const
{
    return m_pHandle && name ? dlsym(m_pHandle, name) : nullptr;
}
