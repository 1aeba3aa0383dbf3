#include "model/CPlcSimLink.h"

#include "model/IFaultSink.h"
#include "platform/io/SafeSave.h"
#include "platform/ipc/CNamedEvent.h"
#include "platform/ipc/CSharedMemory.h"
#include "platform/settings/CInstallFolder.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint8_t kSimulatorFileMark = 42; // '*'
// The simulator file is two bytes; anything much longer is not one.
constexpr std::size_t kMaxSimulatorFileSize = 1 << 20;

} // namespace

CPlcSimLink::CPlcSimLink(std::string installFolder, IPlcLinkShell* shell, IFaultSink* faults, std::string ipcPrefix)
    : m_strInstallFolder(std::move(installFolder)), m_strIpcPrefix(std::move(ipcPrefix)), m_pShell(shell),
      m_pFaults(faults)
{
}

CPlcSimLink::~CPlcSimLink()
{
    Close();
}

bool CPlcSimLink::CreateEvents()
{
    m_nCpuType = kCpuType;
    m_nInputOffset = kInputImageOffset;
    m_nOutputOffset = kOutputImageOffset;
    // Every simulation start asks again; the events of the first start serve all later ones.
    if (!m_pEventOne) {
        auto event = std::make_unique<CNamedEvent>();
        if (event->Create(IpcName(kEventOneName))) {
            m_pEventOne = std::move(event);
        }
    }
    if (!m_pEventTwo) {
        auto event = std::make_unique<CNamedEvent>();
        if (event->Create(IpcName(kEventTwoName))) {
            m_pEventTwo = std::move(event);
        }
    }
    return m_pEventOne && m_pEventTwo;
}

std::string CPlcSimLink::IpcPrefixFromEnvironment()
{
    const char* prefix = std::getenv("ZARVO_IPC_PREFIX");
    return prefix != nullptr ? prefix : "";
}

std::int32_t CPlcSimLink::CpuTypeOfCode(std::uint8_t code)
{
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: return code;
    case 6:
    case 96: return 6;
    case 7:
    case 112: return 7;
    default: return 0;
    }
}

std::string CPlcSimLink::GetSimulatorFilePath() const
{
    return CInstallFolder::ResolveBelow(m_strInstallFolder, kSimulatorFileSubPath);
}

int CPlcSimLink::CheckSimulatorFile()
{
    const auto bytes = ReadWholeFile(GetSimulatorFilePath(), kMaxSimulatorFileSize);
    if (!bytes || bytes->empty() || (*bytes)[0] != kSimulatorFileMark) {
        if (m_pShell != nullptr) {
            m_pShell->ShowErrorBox("시뮬레이션을 시작할수 없습니다.");
        }
        return 0;
    }
    // A file that ends after the mark names no CPU.
    if (bytes->size() < 2) {
        return 0;
    }
    return m_nCpuType != 0 && CpuTypeOfCode((*bytes)[1]) == m_nCpuType ? 1 : 0;
}

int CPlcSimLink::OpenSharedMemory()
{
    UnmapShared();
    auto data = std::make_unique<CSharedMemory>();
    if (!data->Open(IpcName(kDataMemoryName), 0)) {
        // No section: the simulator is not running, and the engine says so. A section that is
        // there but cannot be used is the view's failure.
        if (!data->WasMissing() && m_pShell != nullptr) {
            m_pShell->ShowErrorBox(" 맵파일 접근 에러");
        }
        return 0;
    }
    // A section too small for the images is refused like one that cannot be mapped, rather than
    // read beyond its end.
    if (data->GetSize() < kMinDataMemorySize || data->GetData() == nullptr) {
        if (m_pShell != nullptr) {
            m_pShell->ShowErrorBox(" 맵파일 접근 에러");
        }
        return 0;
    }
    auto io = std::make_unique<CSharedMemory>();
    if (!io->Open(IpcName(kIoMemoryName), 0)) {
        if (m_pShell != nullptr) {
            m_pShell->ShowErrorBox(" 임시 IO 열기 에러");
        }
        return 0;
    }
    if (io->GetSize() < kMinIoSize || io->GetData() == nullptr) {
        if (m_pShell != nullptr) {
            m_pShell->ShowErrorBox(" 임시 IO 접근 에러");
        }
        return 0;
    }
    m_pDataMemory = std::move(data);
    m_pIoMemory = std::move(io);
    m_pDataView = static_cast<std::uint8_t*>(m_pDataMemory->GetData());
    m_pIoView = static_cast<std::uint8_t*>(m_pIoMemory->GetData());
    CopyImagesFromDataMemory();
    return 1;
}

void CPlcSimLink::ClearIO()
{
    m_Bits.ClearAll();
}

void CPlcSimLink::ClearOutputs()
{
    m_Bits.ClearOutputs();
}

void CPlcSimLink::CopyImagesFromDataMemory()
{
    if (m_pDataView == nullptr) {
        return;
    }
    // Offsets are those of the CPU type the events were made for; before that, of type 4.
    const std::size_t in = m_nCpuType != 0 ? m_nInputOffset : kInputImageOffset;
    const std::size_t out = m_nCpuType != 0 ? m_nOutputOffset : kOutputImageOffset;
    assert(in + kImageSize <= kMinDataMemorySize && out + kImageSize <= kMinDataMemorySize);
    std::memcpy(m_InputImage.data(), m_pDataView + in, kImageSize);
    std::memcpy(m_OutputImage.data(), m_pDataView + out, kImageSize);
}

void CPlcSimLink::BeginStep()
{
    CopyImagesFromDataMemory();
    m_Bits.ClearOutputs();
    ReadOutputBits();
}

CPlcSimLink::Handshake CPlcSimLink::EndStep()
{
    WriteInputBits();
    return DoHandshake();
}

void CPlcSimLink::ReadOutputBits()
{
    for (int slot = 2; slot <= 3; ++slot) {
        for (int bit = 0; bit < 16; ++bit) {
            m_Bits.SetOutputBit((slot - 2) * 16 + bit, GetBit(1, slot, bit));
        }
    }
}

void CPlcSimLink::WriteInputBits()
{
    for (int slot = 0; slot <= 1; ++slot) {
        for (int bit = 0; bit < 16; ++bit) {
            SetBit(0, slot, bit, m_Bits.GetInputBit(slot * 16 + bit));
        }
    }
}

int CPlcSimLink::GetBit(int area, int slot, int bit)
{
    if (area != 0 && area != 1) {
        if (m_pShell != nullptr) {
            m_pShell->ShowErrorBox("SLOT 타입 미설정");
        }
        return 0;
    }
    if (slot < 0 || slot >= kSlotCount || bit < 0 || bit >= kBitsPerSlot) {
        return 0;
    }
    const auto& image = area == 0 ? m_InputImage : m_OutputImage;
    return (image[slot * 8 + bit / 8] >> (bit % 8)) & 1;
}

void CPlcSimLink::SetBit(int area, int slot, int bit, int value)
{
    if (area != 0) {
        if (m_pShell != nullptr) {
            m_pShell->ShowErrorBox("SLOT 타입 미설정");
        }
        return;
    }
    if (slot < 0 || slot >= kSlotCount || bit < 0 || bit >= kBitsPerSlot) {
        return;
    }
    std::uint8_t& byte = m_InputImage[slot * 8 + bit / 8];
    const std::uint8_t mask = static_cast<std::uint8_t>(1u << (bit % 8));
    byte = value == 1 ? (byte | mask) : (byte & ~mask);
}

CPlcSimLink::Handshake CPlcSimLink::DoHandshake()
{
    if (m_pIoView == nullptr) {
        return Handshake::NotOpen;
    }
    CNamedEvent ready;
    if (!ready.Open(IpcName(kReadyEventName))) {
        return Handshake::NoSimulator;
    }
    if (m_pEventOne) {
        m_pEventOne->Set();
    }
    if (ready.Wait(kHandshakeTimeoutMs) != CNamedEvent::signalled) {
        ready.Close();
        // Sent last: the main frame may stop the simulation, and with it unmap the sections,
        // before this call returns.
        if (m_pFaults != nullptr) {
            m_pFaults->SendFault(kFaultSimulatorError);
        }
        return Handshake::TimedOut;
    }
    std::memcpy(m_pIoView, m_InputImage.data(), kImageSize);
    if (m_pEventTwo) {
        m_pEventTwo->Set();
    }
    ready.Close();
    return Handshake::Exchanged;
}

void CPlcSimLink::UnmapShared()
{
    m_pDataView = nullptr;
    m_pIoView = nullptr;
    m_pDataMemory.reset();
    m_pIoMemory.reset();
}

void CPlcSimLink::Close()
{
    // The link made the two events, so it takes their names away again; a simulator still
    // running finds them anew when the program starts next.
    if (m_pEventOne) {
        m_pEventOne->Close();
        CNamedEvent::Unlink(IpcName(kEventOneName));
        m_pEventOne.reset();
    }
    if (m_pEventTwo) {
        m_pEventTwo->Close();
        CNamedEvent::Unlink(IpcName(kEventTwoName));
        m_pEventTwo.reset();
    }
    UnmapShared();
}
