// The stand-in's profile files and project-wide find (the find and replace services of ILHost).
#include "ileditor/vorbel/CMemoryHost.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/VorbelIniText.h"
#include "platform/io/SafeSave.h"

#include <cstring>

namespace {

// Profile files of up to 1 MiB are read.
constexpr std::size_t kVorbelProfileMaxBytes = 1 << 20;
constexpr std::size_t kVorbelFindTextWidth = 100;
// The 100-byte text field is followed by a 4-byte flag. SetProjectFind writes that flag at offset
// 100, so the two sizes must change together.
constexpr std::size_t kVorbelFindInformSize = 104;

// A profile file's name is a plain file name in the profile folder, never a path.
bool VorbelProfileNameIsPlain(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string VorbelProfileKey(std::string_view file, std::string_view section, std::string_view key)
{
    // The separators keep different splits apart: section "a" with key "bc" and section "ab" with
    // key "c" would otherwise share one entry.
    return std::string(file) + '\n' + std::string(section) + '\n' + std::string(key);
}

} // namespace

// Values come from memory while no profile folder is set and from files in that folder once one
// is. Values held in memory are not consulted after that. Returns 1 when the value is found and 0
// otherwise.
int CMemoryHost::GetPrivateProfileText(std::string_view fileName, std::string_view section, std::string_view key,
                                       std::string& text)
{
    if (!VorbelProfileNameIsPlain(fileName)) {
        return 0;
    }
    if (m_profileFolder.empty()) {
        const auto it = m_profiles.find(VorbelProfileKey(fileName, section, key));
        if (it == m_profiles.end()) {
            return 0;
        }
        text = it->second;
        return 1;
    }
    const auto bytes = ReadWholeFile(m_profileFolder + "/" + std::string(fileName), kVorbelProfileMaxBytes);
    if (!bytes) {
        return 0;
    }
    return VorbelReadIniValue(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), section,
                              key, text)
               ? 1
               : 0;
}

int CMemoryHost::WritePrivateProfileText(std::string_view fileName, std::string_view section, std::string_view key,
                                         std::string_view text)
{
    // A line break in the value would start a new line in the file, and "=" in the key would move
    // the point where key and value part. Both are refused for the memory store too, so the two
    // stores accept the same input.
    if (!VorbelProfileNameIsPlain(fileName) || text.find('\n') != std::string_view::npos ||
        key.find('=') != std::string_view::npos) {
        return 0;
    }
    if (m_profileFolder.empty()) {
        m_profiles[VorbelProfileKey(fileName, section, key)] = std::string(text);
        return 1;
    }
    const std::string path = m_profileFolder + "/" + std::string(fileName);
    const auto bytes = ReadWholeFile(path, kVorbelProfileMaxBytes);
    // A file that does not exist yet counts as empty text, so the first write creates it.
    const std::string old = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    return SafeSaveFile(path, VorbelWriteIniValue(old, section, key, text)) ? 1 : 0;
}

void CMemoryHost::SetProjectFind(std::string_view text, bool wholeText)
{
    // The block is allocated once and reused, so its handle stays the same from one find to the
    // next.
    if (m_findInform == 0) {
        m_findInform = BlockAlloc(kVorbelFindInformSize);
    }
    const ILBlockView view = BlockLock(m_findInform);
    if (!view.data) {
        return;
    }
    std::memset(view.data, 0, view.size);
    // At most 99 bytes are taken, which leaves the last byte of the cleared text field as the
    // closing zero.
    const std::size_t n = ILFitCp949(text, kVorbelFindTextWidth - 1);
    std::memcpy(view.data, text.data(), n);
    ILPutU32(view.data + kVorbelFindTextWidth, wholeText ? 1 : 0);
    BlockUnlock(m_findInform);
}

void CMemoryHost::AddMultiFindResult(const std::uint8_t* record, std::size_t size)
{
    // A null record is ignored. Otherwise its bytes are copied, so the caller may reuse its buffer
    // after the call.
    if (record) {
        m_multiFindResults.emplace_back(record, record + size);
    }
}

void CMemoryHost::AddCrossReferenceResult(const std::uint8_t* record, std::size_t size)
{
    if (record) {
        m_crossReferenceResults.emplace_back(record, record + size);
    }
}

void CMemoryHost::ClearProjectResults()
{
    m_multiFindResults.clear();
    m_crossReferenceResults.clear();
}

// Contexts 2039 to 2041 have a page; any other gives an empty one, which ShowILHelp takes as
// having no help.
CMemoryHost::HelpPage CMemoryHost::GetHelpPage(int context)
{
    switch (context) {
    case 2039:
        return {"찾기", "찾을 문자열을 입력하고 찾을 곳(명령어 또는 오퍼랜드), 범위(커서 위치부터 또는 프로그램 전체), "
                        "방향(아래로 또는 위로)과 일치 방법(전체 일치 또는 부분 일치)을 고른 뒤 확인을 누르십시오.\n"
                        "찾은 행으로 커서가 옮겨 가며, 다음 찾기로 같은 조건의 다음 행을 찾습니다."};
    case 2040:
        return {"바꾸기",
                "오퍼랜드에서 찾을 문자열과 바꿀 문자열을 입력하십시오.\n"
                "바꾸기는 찾은 행마다 바꿀지 묻고, 모두 바꾸기는 묻지 않고 범위 안의 모든 오퍼랜드를 바꿉니다. "
                "바꾼 오퍼랜드는 다시 검사되며, 맞지 않는 행은 바꾸지 않습니다."};
    case 2041:
        return {"줄 이동", "이동할 행 번호를 입력하고 확인을 누르십시오. 행 번호는 행 번호 칸에 보이는 번호이며, "
                           "0부터 괄호 안에 보이는 가장 큰 번호까지 지정할 수 있습니다."};
    default: return {};
    }
}

int CMemoryHost::ShowILHelp(int context, QWidget*)
{
    // The test comes before the recording, so m_helpShown lists only contexts that have a page, in
    // the order they were asked for and with repeats kept.
    if (GetHelpPage(context).text.empty())
        return 0;
    m_helpShown.push_back(context);
    return 1;
}
