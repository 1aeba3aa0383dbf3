#include "wiring/parts/CPartPictureCache.h"

#include "wiring/objects/CImageProcessing.h"

#include <map>
#include <set>

namespace {

// Keyed by install folder and name, so a test (or a program) that changes the install folder does not
// get the pictures of the old one.
std::map<std::string, CDibImage>& PartPictureStore()
{
    static std::map<std::string, CDibImage> store;
    return store;
}

// The pictures that could not be read: the loader has told the user about each once.
std::set<std::string>& PartPictureFailures()
{
    static std::set<std::string> failures;
    return failures;
}

std::string PartPictureKey(const std::string& name)
{
    const CPictureServices* services = CImageProcessing::GetServices();
    return (services ? services->m_strInstallFolder : std::string()) + '\n' + name;
}

} // namespace

int CPartPictureCache::Load(CImageProcessing& image, const std::string& name)
{
    if (name.empty())
        return 0;
    auto& store = PartPictureStore();
    const std::string key = PartPictureKey(name);
    const auto it = store.find(key);
    if (it == store.end()) {
        if (PartPictureFailures().count(key))
            return 0;
        if (!image.LoadFromDataFolder(name)) {
            PartPictureFailures().insert(key);
            return 0;
        }
        const auto stored = store.emplace(key, static_cast<const CDibImage&>(image)).first;
        // The drawable image is made once per picture: every part taking this state later shares
        // it instead of converting the picture again in the paint after its change of state.
        stored->second.PrepareDrawing();
        static_cast<CDibImage&>(image) = stored->second;
        return 1;
    }
    static_cast<CDibImage&>(image) = it->second;
    image.SetFileName(name);
    image.SetPlacementDirect(CRect(0, 0, it->second.GetWidth(), it->second.GetHeight()));
    return 1;
}

void CPartPictureCache::Clear()
{
    PartPictureStore().clear();
    PartPictureFailures().clear();
}

int CPartPictureCache::GetCount()
{
    return static_cast<int>(PartPictureStore().size());
}
