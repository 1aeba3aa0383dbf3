#pragma once
// The link between a simulated PLC unit and the outside PLC simulator. Once per simulation step the
// PLC's 32 input bits go to the simulator and its 32 output bits come back, through two named
// shared-memory sections and three named events (a strict alternation, nothing else synchronises).
//
// Ownership: the application owns the one link and hands a pointer to every simulation engine; the
// link owns its event and shared-memory handles and the PLC's bits; the shell and the fault sink it
// reports to are used, not owned.
#include "model/CPlcImage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CSharedMemory;
class CNamedEvent;
class IFaultSink;

// The error boxes of the link: an OK box with no owner window, the caption "Zarvo" and the error icon.
class IPlcLinkShell {
public:
    virtual ~IPlcLinkShell() = default;
    virtual void ShowErrorBox(const std::string& text) = 0;
};

class CPlcSimLink {
public:
    static constexpr int kBitCount = CPlcImage::kBitCount; // input bits and output bits each
    static constexpr std::size_t kImageSize = 64;          // 8 slots of 8 bytes
    static constexpr int kSlotCount = 8;
    static constexpr int kBitsPerSlot = 64;
    static constexpr std::int32_t kCpuType = 4;
    static constexpr std::int32_t kInputImageOffset = 1600;
    static constexpr std::int32_t kOutputImageOffset = 2112;
    // The data memory must hold both images; the I/O section the new input image.
    static constexpr std::size_t kMinDataMemorySize = kOutputImageOffset + kImageSize;
    static constexpr std::size_t kMinIoSize = kImageSize;
    static constexpr int kHandshakeTimeoutMs = 3000;
    static constexpr std::int32_t kFaultSimulatorError = 1135;

    // Names as the simulator knows them; ipcPrefix is put in front of each (empty in the program,
    // unique per process in tests so parallel runs do not meet).
    static constexpr const char* kDataMemoryName = "DRAMMAP";
    static constexpr const char* kIoMemoryName = "IODATAMAP";
    static constexpr const char* kEventOneName = "Event_One_ZurezivIrarur";
    static constexpr const char* kEventTwoName = "Event_Two_ZurezivIrarur";
    static constexpr const char* kReadyEventName = "VorbelReadyEvent";
    // Under the install folder; the simulator writes it when it starts.
    static constexpr const char* kSimulatorFileSubPath = "\\Vorbel\\simulate.sm0";

    enum class Handshake {
        Exchanged,   // the simulator answered; the inputs went to the I/O section
        TimedOut,    // no answer within 3000 ms; fault 1135 was sent
        NoSimulator, // no ready event: the step ends without exchange and without a fault
        NotOpen,     // the shared memory is not mapped
    };

    // The time-out fault 1135 is sent (not posted) to faults: the main frame may stop the simulation
    // before EndStep returns. Either pointer may be null (no boxes, no fault reports).
    CPlcSimLink(std::string installFolder, IPlcLinkShell* shell, IFaultSink* faults, std::string ipcPrefix = {});
    ~CPlcSimLink(); // Close
    CPlcSimLink(const CPlcSimLink&) = delete;
    CPlcSimLink& operator=(const CPlcSimLink&) = delete;

    // Fixes the CPU type and its image offsets and creates (or keeps) the two events of the link.
    // False when an event cannot be created; the handshake then never reaches the simulator.
    bool CreateEvents();
    // 1 when the simulator file says the simulator runs this link's CPU type, else 0.
    int CheckSimulatorFile();
    // 1 when both sections are mapped and the images were read, else 0 (nothing stays open).
    int OpenSharedMemory();
    void ClearIO();
    void ClearOutputs();
    // Before the engine's passes: reads both images and the output bits from them.
    void BeginStep();
    // After the engine's passes: writes the input bits and hands the step to the simulator.
    Handshake EndStep();
    void ReadOutputBits();
    void WriteInputBits();
    // area 0 is the local input image, 1 the output image; any other area shows "SLOT 타입 미설정".
    // Slots and bits outside the image read 0 and are not written.
    int GetBit(int area, int slot, int bit);
    void SetBit(int area, int slot, int bit, int value);
    void UnmapShared();
    void Close();

    // The bits the path tracing reads and writes: input n is the PLC input of terminal 4 + n,
    // output n drives terminal 36 + n. Inputs 0-15 are slot 0, 16-31 slot 1; outputs 0-15 come
    // from slot 2, 16-31 from slot 3.
    CPlcImage& GetImage() { return m_Bits; }
    const CPlcImage& GetImage() const { return m_Bits; }

    bool IsMapped() const { return m_pDataView != nullptr && m_pIoView != nullptr; }
    std::int32_t GetCpuType() const { return m_nCpuType; }
    const std::array<std::uint8_t, kImageSize>& GetInputImage() const { return m_InputImage; }
    const std::array<std::uint8_t, kImageSize>& GetOutputImage() const { return m_OutputImage; }

    // The prefix the program uses: $ZARVO_IPC_PREFIX, as the stand-in simulator reads it too, so a
    // test run or a second trainer on one machine can keep its own simulator.
    static std::string IpcPrefixFromEnvironment();
    // The simulator's CPU code byte as the CPU type it stands for; 0 for none.
    static std::int32_t CpuTypeOfCode(std::uint8_t code);
    std::string GetSimulatorFilePath() const;

private:
    Handshake DoHandshake();
    void CopyImagesFromDataMemory();
    std::string IpcName(const char* name) const { return m_strIpcPrefix + name; }

    CPlcImage m_Bits;
    std::int32_t m_nCpuType = 0;
    std::int32_t m_nInputOffset = 0;
    std::int32_t m_nOutputOffset = 0;
    std::unique_ptr<CNamedEvent> m_pEventOne;
    std::unique_ptr<CNamedEvent> m_pEventTwo;
    std::unique_ptr<CSharedMemory> m_pDataMemory;
    std::unique_ptr<CSharedMemory> m_pIoMemory;
    std::uint8_t* m_pDataView = nullptr; // inside m_pDataMemory, at least kMinDataMemorySize bytes
    std::uint8_t* m_pIoView = nullptr;   // inside m_pIoMemory, at least kMinIoSize bytes
    std::array<std::uint8_t, kImageSize> m_InputImage{};
    std::array<std::uint8_t, kImageSize> m_OutputImage{};

    std::string m_strInstallFolder;
    std::string m_strIpcPrefix;
    IPlcLinkShell* m_pShell;
    IFaultSink* m_pFaults;
};
