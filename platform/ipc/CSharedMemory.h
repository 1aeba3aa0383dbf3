#pragma once
// A named shared-memory section, standing in for a named file mapping: the PLC simulator's
// "DRAMMAP" and "IODATAMAP", and the palette's "share" and "shareCopy". The section lives until it
// is unlinked or the machine restarts, like a mapping that some process still holds.
//
// Ownership: the object owns its mapping and descriptor and releases both when destroyed; the
// section itself stays until Unlink.
#include <cstddef>
#include <string>
#include <string_view>

class CSharedMemory {
public:
    CSharedMemory() = default;
    ~CSharedMemory();
    CSharedMemory(CSharedMemory&& other) noexcept;
    CSharedMemory& operator=(CSharedMemory&& other) noexcept;
    CSharedMemory(const CSharedMemory&) = delete;
    CSharedMemory& operator=(const CSharedMemory&) = delete;

    // Creates the section zero-filled with size bytes, or opens it when it exists already (then
    // AlreadyExisted() is true and a smaller section is grown to size), and maps all of it
    // read-write: GetSize() may exceed size when another program made the section larger. An
    // existing section of another user, or one that others may open, is refused (as by Open). An
    // existing section that no program has open any more (left by one that ended) is cleared and
    // counts as newly made.
    bool Create(std::string_view name, std::size_t size);
    // Opens an existing section and maps all of it. Refuses a section smaller than minimumSize, so
    // that no reader runs past the end of a section another program made too small, and one that
    // another program holds under an exclusive lock (it is being cleared): Open never waits.
    bool Open(std::string_view name, std::size_t minimumSize);
    // Unmaps and closes; the section stays for others.
    void Close();
    // Removes the name; programs that have it mapped keep their view.
    static bool Unlink(std::string_view name);

    bool IsOpen() const { return m_pData != nullptr; }
    bool AlreadyExisted() const { return m_bExisted; }
    void* GetData() const { return m_pData; }
    std::size_t GetSize() const { return m_nSize; }
    // Why the last Create or Open failed.
    const std::string& GetLastError() const { return m_strError; }
    // The last Open failed because there is no section of that name (rather than one that exists
    // but cannot be used).
    bool WasMissing() const { return m_bMissing; }

private:
    bool Fail(std::string why);
    bool Map(std::size_t size);

    int m_fd = -1;
    void* m_pData = nullptr;
    std::size_t m_nSize = 0;
    bool m_bExisted = false;
    bool m_bMissing = false;
    std::string m_strError;
};
